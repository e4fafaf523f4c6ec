#pragma once
// pursekeep export VIEW FILE.pdf|FILE.csv: a view written to a file without a
// window, from the table of views in exportcommand.cpp. A view joins the table
// with one row: {"name", its PDF writer, its CSV writer (nullptr: none)}; a view
// that takes options (the account print) gives its writers in the last two places.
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

// The options of an export: --account NAME, --from and --to (both today unless given).
struct ExportOptions {
  QString account;
  QDate from, to;
};

// A writer that takes the options; an unknown account is thrown as AppError.
using ExportOptionsWriter = bool (*)(TdmData& data, Prompter& prompter, const ExportOptions& options,
                                     const QString& file, QString* error);

struct ExportView {
  const char* name;  // as the command line names it: "annual-budget"
  ExportWriter pdf;
  ExportWriter csv;
  ExportOptionsWriter pdfWith = nullptr;
  ExportOptionsWriter csvWith = nullptr;
};

const std::vector<ExportView>& ExportViews();

// "pdf, csv", "pdf" or "csv": the files a view is written as.
QString ExportFormats(const ExportView& view);

int RunExportCommand(const QStringList& args, const CommandEnv& env);

}  // namespace pk
