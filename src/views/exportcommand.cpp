/*
 * Writes one named view of the open data file to a PDF or CSV file from the command line, without
 * a window. The static view table pairs each command-line name with plain writers and, for the
 * account view, writers over a span of days. RunExportCommand finds the row by name and picks the
 * writer by the file's suffix. It checks --account, opens the database, settles pending edits and
 * selects the account, then runs the writer into a temporary file beside the target. Usage
 * problems answer through CommandUsage, runtime failures through CommandFailure, and success
 * answers 0.
 */
#include "views/exportcommand.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/entry/accountregister.h"
#include "core/store/pendingedits.h"
#include "core/store/tdmdata.h"
#include "core/tempfiles.h"
#include "entry/registerexport.h"
#include "views/accountprintreport.h"
#include "views/annualbudgetreport.h"
#include "views/forecastreport.h"
#include "views/packreport.h"
#include "views/ytdgraphreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"

namespace pk {

const std::vector<ExportView>& ExportViews() {
  // Built once, on the first call. knownViews lists the names in this order. A nullptr means the
  // view has no writer for that format, and the account row has span writers only.
  static const std::vector<ExportView> views = {
      {"annual-budget", WriteAnnualBudgetPdf, WriteAnnualBudgetCsv},
      {"ytd-table", WriteYearToDateTablePdf, WriteYearToDateTableCsv},
      {"ytd-graphs", WriteYearToDateGraphPdf, WriteYearToDateGraphCsv},
      {"pies", WriteYearToDatePiesPdf, WriteYearToDatePiesCsv},
      {"income-pie", WriteIncomePiePdf, WriteIncomePieCsv},
      {"register", nullptr, WriteRegisterCsv, true},
      {"forecast", WriteForecastPdf, WriteForecastCsv},
      {"forecast-weeks", nullptr, WriteForecastWeeksCsv},
      {"account", nullptr, nullptr, true, WriteAccountPrintPdf, WriteAccountPrintCsv},
      {"pack", WriteBudgetPackPdf, nullptr},
  };
  return views;
}

QString ExportFormats(const ExportView& view) {
  QStringList formats;
  // A view counts as PDF or CSV with either a plain or a span writer: the account row gives "pdf,
  // csv; --account NAME" and the pack row just "pdf".
  if (view.pdf || view.pdfSpan) formats << QStringLiteral("pdf");
  if (view.csv || view.csvSpan) formats << QStringLiteral("csv");
  QString text = formats.join(QStringLiteral(", "));
  if (view.needsAccount) text += QStringLiteral("; --account NAME");
  return text;
}

namespace {

const QString kUsage = QStringLiteral("export VIEW FILE.pdf|FILE.csv");

// The files a view is written as: "FILE.pdf or FILE.csv".
QString files(const ExportView& view) {
  QStringList out;
  if (view.pdf || view.pdfSpan) out << QStringLiteral("FILE.pdf");
  if (view.csv || view.csvSpan) out << QStringLiteral("FILE.csv");
  return out.join(QStringLiteral(" or "));
}

QString knownViews() {
  QStringList names;
  for (const ExportView& v : ExportViews()) names << QString::fromLatin1(v.name);
  return names.join(QStringLiteral(", "));
}

}  // namespace

int RunExportCommand(const QStringList& args, const CommandEnv& env) {
  if (args.size() != 2) return CommandUsage(kUsage);
  const QString name = args.at(0);
  const QString file = args.at(1);
  // A linear search by exact, case-sensitive name. ExportViews() returns the same static vector on
  // every call, so begin and end belong to one container.
  const auto view = std::find_if(ExportViews().begin(), ExportViews().end(),
                                 [&](const ExportView& v) { return name == QLatin1String(v.name); });
  if (view == ExportViews().end()) {
    std::fprintf(stderr, "unknown view %s (known: %s)\n", qPrintable(name), qPrintable(knownViews()));
    return CommandUsage(kUsage);
  }
  // The suffix is compared lower-cased, so FILE.PDF picks the PDF writer; any other suffix, or
  // none, leaves both writers null and answers the usage line.
  const QString suffix = QFileInfo(file).suffix().toLower();
  const bool pdf = suffix == QStringLiteral("pdf"), csv = suffix == QStringLiteral("csv");
  const ExportWriter writer = pdf ? view->pdf : csv ? view->csv : nullptr;
  const ExportSpanWriter spanWriter = pdf ? view->pdfSpan : csv ? view->csvSpan : nullptr;
  if (!writer && !spanWriter) {
    std::fprintf(stderr, "%s is written as %s\n", qPrintable(name), qPrintable(files(*view)));
    return CommandUsage(QStringLiteral("export %1 %2").arg(name, files(*view)));
  }
  // The account is checked after the format, so the usage line can add the --from/--to part when
  // the chosen writer takes a span.
  if (view->needsAccount && env.options.account.isEmpty()) {
    return CommandUsage(QStringLiteral("export %1 --account NAME %2%3")
                            .arg(name, spanWriter ? QStringLiteral("--from YYYY-MM-DD --to YYYY-MM-DD ") : QString(),
                                 files(*view)));
  }
  // An invalid or absent date falls back to the clock's today, so a span export with neither
  // option covers that one day.
  const QDate from = env.options.from.isValid() ? env.options.from : env.clock.today();
  const QDate to = env.options.to.isValid() ? env.options.to : env.clock.today();
  // Checked before the database is opened, so a folder name fails without reading any data.
  if (QFileInfo(file).isDir()) return CommandFailure(QStringLiteral("%1 is a folder, not a file name").arg(file));
  // Messages the view would show go to stderr; they do not stop the export.
  ConsolePrompter prompter(true);
  TdmData data(prompter, env.clock);
  try {
    // An AppError thrown while opening, settling, selecting the account or writing ends in
    // CommandFailure with its text.
    data.OpenDatabase(env.folder.dataFile());
    // Split lines a stopped program left pending would be counted twice.
    if (env.folderLock) SettleUnfinishedEditsWhenAlone(data, env.folderLock);
    QString error;
    // When --account is given, the account is selected for any view, not only those that need one;
    // a name that cannot be selected answers its error.
    if (!env.options.account.isEmpty() && !SelectAccountByName(data, env.options.account, &error)) return CommandFailure(error);
    // The pages go beside the file first, so that a failure leaves any earlier file as it was.
    const bool written = WriteThroughTemporary(file, QStringLiteral("export"), [&](const QString& work, QString* why) {
      // The writer gets the temporary path work, not file, and puts its reason in why.
      return writer ? writer(data, prompter, work, why) : spanWriter(data, prompter, from, to, work, why);
    }, &error);
    if (!written) return CommandFailure(error);
  } catch (const AppError& e) {
    return CommandFailure(e.text());
  }
  return 0;
}

}  // namespace pk
