#include "views/exportcommand.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/store/tdmdata.h"
#include "views/accountprintreport.h"
#include "views/annualbudgetreport.h"
#include "views/forecastreport.h"
#include "views/packreport.h"
#include "views/ytdgraphreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"

namespace pk {

const std::vector<ExportView>& ExportViews() {
  static const std::vector<ExportView> views = {
      {"annual-budget", WriteAnnualBudgetPdf, WriteAnnualBudgetCsv},
      {"ytd-table", WriteYearToDateTablePdf, WriteYearToDateTableCsv},
      {"ytd-graphs", WriteYearToDateGraphPdf, WriteYearToDateGraphCsv},
      {"pies", WriteYearToDatePiesPdf, WriteYearToDatePiesCsv},
      {"income-pie", WriteIncomePiePdf, WriteIncomePieCsv},
      {"forecast", WriteForecastPdf, WriteForecastCsv},
      {"forecast-weeks", nullptr, WriteForecastWeeksCsv},
      {"account", nullptr, nullptr, WriteAccountPrintPdf, WriteAccountPrintCsv},
      {"pack", WriteBudgetPackPdf, nullptr},
  };
  return views;
}

QString ExportFormats(const ExportView& v) {
  const bool pdf = v.pdf || v.pdfWith, csv = v.csv || v.csvWith;
  return pdf && csv ? QStringLiteral("pdf, csv") : pdf ? QStringLiteral("pdf") : QStringLiteral("csv");
}

namespace {

const QString kUsage = QStringLiteral("export VIEW FILE.pdf|FILE.csv");
const QString kAccountUsage =
    QStringLiteral("export account --account NAME --from YYYY-MM-DD --to YYYY-MM-DD FILE.pdf|FILE.csv");

QString knownViews() {
  QStringList names;
  for (const ExportView& v : ExportViews()) names << QString::fromLatin1(v.name);
  return names.join(QStringLiteral(", "));
}


// Writes through a file beside the target, so that a failure leaves any earlier file as it was.
bool writeReplacing(const QString& file, QString* error, const std::function<bool(const QString&)>& write) {
  const QString part = file + QStringLiteral(".part");
  if (!write(part)) {
    QFile::remove(part);
    return false;
  }
  QFile::remove(file);
  if (!QFile::rename(part, file)) {
    QFile::remove(part);
    if (error) *error = QStringLiteral("Could not write %1").arg(file);
    return false;
  }
  return true;
}

}  // namespace

int RunExportCommand(const QStringList& args, const CommandEnv& env) {
  if (args.isEmpty()) return CommandUsage(kUsage);
  const QString name = args.at(0);
  const auto view = std::find_if(ExportViews().begin(), ExportViews().end(),
                                 [&](const ExportView& v) { return name == QLatin1String(v.name); });
  if (view == ExportViews().end()) {
    std::fprintf(stderr, "unknown view %s (known: %s)\n", qPrintable(name), qPrintable(knownViews()));
    return 2;
  }
  // A view with options takes the account and the two days of the command line
  // (both today unless given).
  const bool takesOptions = view->pdfWith || view->csvWith;
  if (args.size() != 2 || (takesOptions && env.options.account.isEmpty())) {
    return CommandUsage(takesOptions ? kAccountUsage : kUsage);
  }
  const QString file = args.at(1);
  ExportOptions options;
  options.account = env.options.account;
  options.from = env.options.from.isValid() ? env.options.from : env.clock.today();
  options.to = env.options.to.isValid() ? env.options.to : env.clock.today();

  const QString suffix = QFileInfo(file).suffix().toLower();
  const bool pdf = suffix == QLatin1String("pdf"), csv = suffix == QLatin1String("csv");
  const ExportWriter writer = pdf ? view->pdf : csv ? view->csv : nullptr;
  const ExportOptionsWriter writerWith = pdf ? view->pdfWith : csv ? view->csvWith : nullptr;
  if (!writer && !writerWith) {
    std::fprintf(stderr, "%s is written as %s\n", qPrintable(name), qPrintable(ExportFormats(*view)));
    return 2;
  }
  if (QFileInfo(file).isDir()) return CommandFailure(QStringLiteral("%1 is a folder, not a file name").arg(file));
  // Messages the view would show go to stderr; they do not stop the export.
  ConsolePrompter prompter(true);
  TdmData data(prompter, env.clock);
  try {
    data.OpenDatabase(env.folder.dataFile());
    QString error;
    const bool written = writeReplacing(file, &error, [&](const QString& target) {
      return writer ? writer(data, prompter, target, &error) : writerWith(data, prompter, options, target, &error);
    });
    if (!written) return CommandFailure(error);
  } catch (const AppError& e) {
    return CommandFailure(e.text());
  }
  return 0;
}

}  // namespace pk
