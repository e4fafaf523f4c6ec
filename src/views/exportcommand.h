#pragma once
// pursekeep export VIEW FILE.pdf|FILE.csv: a view written to a file without a
// window, from the table of views in exportcommand.cpp. A view joins the table
// with one row: {"name", its PDF writer, its CSV writer (nullptr: none)}; a view
// over a span of days (the account print) gives its writers in the last two places.
#include <QDate>
#include <QString>
#include <vector>

#include "ui/command.h"

namespace pk {

class Prompter;
class TdmData;

// Writes a view's figures to file. Messages the view would show go to the
// prompter; an engine error is thrown as DbError; a file that cannot be written
// answers false with the reason in error.
using ExportWriter = bool (*)(TdmData& data, Prompter& prompter, const QString& file, QString* error);

// A writer of a view over a span of days, from and to included.
using ExportSpanWriter = bool (*)(TdmData& data, Prompter& prompter, const QDate& from, const QDate& to,
                                  const QString& file, QString* error);

struct ExportView {
  const char* name;  // as the command line names it: "annual-budget"
  ExportWriter pdf;
  ExportWriter csv;
  // The view is of one account, named with --account NAME (the writer finds it
  // as the data module's current account).
  bool needsAccount = false;
  // Writers over the days of --from and --to (both today unless given).
  ExportSpanWriter pdfSpan = nullptr;
  ExportSpanWriter csvSpan = nullptr;
};

const std::vector<ExportView>& ExportViews();
// What a view is written as, for messages and --help: "pdf", "pdf, csv", "csv; --account NAME".
QString ExportFormats(const ExportView& view);

int RunExportCommand(const QStringList& args, const CommandEnv& env);

}  // namespace pk
