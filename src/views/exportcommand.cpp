#include "views/exportcommand.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "core/entry/accountregister.h"
#include "core/store/pendingedits.h"
#include "core/store/tdmdata.h"
#include "entry/registerexport.h"
#include "views/annualbudgetreport.h"
#include "views/ytdgraphreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"

namespace pk {

const std::vector<ExportView>& ExportViews() {
  static const std::vector<ExportView> views = {
      {"annual-budget", WriteAnnualBudgetPdf, nullptr},
      {"ytd-table", WriteYearToDateTablePdf, WriteYearToDateTableCsv},
      {"ytd-graphs", WriteYearToDateGraphPdf, WriteYearToDateGraphCsv},
      {"pies", WriteYearToDatePiesPdf, WriteYearToDatePiesCsv},
      {"income-pie", WriteIncomePiePdf, WriteIncomePieCsv},
      {"register", nullptr, WriteRegisterCsv, true},
  };
  return views;
}

QString ExportFormats(const ExportView& view) {
  QStringList formats;
  if (view.pdf) formats << QStringLiteral("pdf");
  if (view.csv) formats << QStringLiteral("csv");
  QString text = formats.join(QStringLiteral(", "));
  if (view.needsAccount) text += QStringLiteral("; --account NAME");
  return text;
}

namespace {

const QString kUsage = QStringLiteral("export VIEW FILE.pdf|FILE.csv");

// The files a view is written as: "FILE.pdf or FILE.csv".
QString files(const ExportView& view) {
  QStringList out;
  if (view.pdf) out << QStringLiteral("FILE.pdf");
  if (view.csv) out << QStringLiteral("FILE.csv");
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
  const auto view = std::find_if(ExportViews().begin(), ExportViews().end(),
                                 [&](const ExportView& v) { return name == QLatin1String(v.name); });
  if (view == ExportViews().end()) {
    std::fprintf(stderr, "unknown view %s (known: %s)\n", qPrintable(name), qPrintable(knownViews()));
    return 2;
  }
  const QString suffix = QFileInfo(file).suffix().toLower();
  const ExportWriter writer = suffix == QStringLiteral("pdf") ? view->pdf
                              : suffix == QStringLiteral("csv") ? view->csv
                                                                : nullptr;
  if (!writer) {
    std::fprintf(stderr, "%s is written as %s\n", qPrintable(name), qPrintable(files(*view)));
    return 2;
  }
  if (view->needsAccount && env.options.account.isEmpty()) {
    return CommandUsage(QStringLiteral("export %1 --account NAME %2").arg(name, files(*view)));
  }
  if (QFileInfo(file).isDir()) return CommandFailure(QStringLiteral("%1 is a folder, not a file name").arg(file));
  // Messages the view would show go to stderr; they do not stop the export.
  ConsolePrompter prompter(true);
  TdmData data(prompter, env.clock);
  try {
    data.OpenDatabase(env.folder.dataFile());
    // Split lines a stopped program left pending would be counted twice.
    if (env.folderLock) SettleUnfinishedEditsWhenAlone(data, env.folderLock);
    QString error;
    if (!env.options.account.isEmpty() && !SelectAccountByName(data, env.options.account, &error)) return CommandFailure(error);
    if (!writer(data, prompter, file, &error)) return CommandFailure(error);
  } catch (const AppError& e) {
    return CommandFailure(e.text());
  }
  return 0;
}

}  // namespace pk
