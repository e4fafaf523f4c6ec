#include <QFileInfo>
#include <cstdio>

#include "app/commands.h"
#include "core/store/tdmdata.h"
#include "views/annualbudgetreport.h"
#include "views/ytdgraphreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"

namespace pk {

namespace {

// Messages the report would show go to stderr; they do not stop the export.
class StderrPrompter : public ScriptedPrompter {
 public:
  StderrPrompter() { echo = true; }
};

bool writeAnnualBudgetPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return PrepareAnnualBudgetDocument(data, prompter, AnnualBudgetSource::ViewPage).writePdf(file, error);
}

// Writes a view's figures to file; false with the reason when the file cannot be written.
using ExportWriter = bool (*)(TdmData& data, Prompter& prompter, const QString& file, QString* error);

// A view that can be exported: its printed pages and, for most, its figures as CSV.
struct ExportView {
  const char* name;
  ExportWriter pdf;
  ExportWriter csv;  // nullptr: PDF only
};

const std::vector<ExportView>& views() {
  static const std::vector<ExportView> list = {
      {"annual-budget", writeAnnualBudgetPdf, nullptr},
      {"ytd-table", WriteYearToDateTablePdf, WriteYearToDateTableCsv},
      {"ytd-graphs", WriteYearToDateGraphPdf, WriteYearToDateGraphCsv},
      {"pies", WriteYearToDatePiesPdf, WriteYearToDatePiesCsv},
      {"income-pie", WriteIncomePiePdf, WriteIncomePieCsv},
  };
  return list;
}

QString knownNames() {
  QStringList names;
  for (const ExportView& v : views()) names << QString::fromLatin1(v.name);
  return names.join(QLatin1Char('|'));
}

int usage() {
  std::fprintf(stderr, "usage: pursekeep export %s FILE.pdf|FILE.csv\n", qPrintable(knownNames()));
  return 2;
}

}  // namespace

int RunExportCommand(const QStringList& args, const CommandEnv& env) {
  if (args.size() != 2) return usage();
  const QString what = args.at(0);
  const QString file = args.at(1);
  const ExportView* view = nullptr;
  for (const ExportView& v : views()) {
    if (what == QLatin1String(v.name)) view = &v;
  }
  if (!view) {
    std::fprintf(stderr, "unknown report %s (known: %s)\n", qPrintable(what), qPrintable(knownNames()));
    return 2;
  }
  const QString suffix = QFileInfo(file).suffix().toLower();
  const bool csv = suffix == QLatin1String("csv");
  if (!csv && suffix != QLatin1String("pdf")) {
    std::fprintf(stderr, "%s: the file name must end in .pdf or .csv\n", qPrintable(file));
    return 2;
  }
  if (csv && !view->csv) {
    std::fprintf(stderr, "%s is exported only as PDF\n", view->name);
    return 2;
  }
  if (QFileInfo(file).isDir()) {
    std::fprintf(stderr, "%s is a folder, not a file name\n", qPrintable(file));
    return 1;
  }
  StderrPrompter prompter;
  TdmData data(prompter, env.clock);
  try {
    data.OpenDatabase(env.folder.dataFile());
    QString error;
    if (!(csv ? view->csv : view->pdf)(data, prompter, file, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    return 1;
  }
  return 0;
}

}  // namespace pk
