// Times the view pages on each program folder given, side by side: from
// ShowPage(n) to the page shown with its report in the preview, for the annual
// budget (9), the forecast with its eleven weekly pages (10), the year-to-date
// pies (12), table (13) and graphs (14), with the share of the figures alone;
// then the forecast's pagination and the budget pack written as PDF. The figures
// alone are timed in processor time too, which other programs on the machine
// do not lengthen.
// Usage: bench_views DIR... [--runs N]   (BENCH_PARTS=1 for the reads behind the figures)
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "app/tfrmmain.h"
#include "benchkit.h"
#include "core/figures/annualbudget.h"
#include "core/figures/forecast.h"
#include "core/figures/yeartodate.h"
#include "core/figures/ytdgraph.h"
#include "core/figures/ytdpies.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"
#include "ui/tfrabasframe.h"
#include "views/forecastreport.h"
#include "views/packreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"

using namespace pk;
using namespace pk::bench;

namespace {

// BENCH_PARTS=1: the reads behind the year-to-date figures and the preparing and
// drawing of the table and the pies.
void printParts(TdmData& data, const ProgramFolder& folder) {
  const BudgetYear y = LoadBudgetYear(data);
  for (int i = 0; i < 5; ++i) {
    std::printf("balance %.1f ms, ", timedMs([&] { AllAccountsBalanceBefore(data, y.start); }));
    std::printf("weekly %.1f ms, ", timedMs([&] { LoadWeeklyActuals(data, y); }));
    report::Document table;
    const YearToDate t = BuildYearToDateRows(data);
    std::printf("table prepared %.1f ms, ",
                timedMs([&] { table = report::Document::prepare(BuildYearToDateTableReport(t, folder)); }));
    std::printf("table pages drawn %.1f ms, ",
                timedMs([&] { for (int p = 0; p < table.pageCount(); ++p) table.renderPage(p, 96); }));
    report::Document pies;
    std::printf("pies prepared %.1f ms, ", timedMs([&] {
                  pies = report::Document::prepare(BuildYearToDatePiesReport(PrepareYearToDatePies(data)));
                }));
    std::printf("pie pages drawn %.1f ms, ", timedMs([&] {
                  pies.renderPage(0, 96);
                  pies.renderPage(1, 96);
                }));
    std::printf("year's transactions %.1f ms\n", timedMs([&] { YearTransactions(data, y.start, y.weekEnding); }));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return sideBySide(QStringLiteral("bench_views DIR... [--runs N]"), [](const QString& dir, const Arguments& args,
                                                                         Figures& figures) {
    const ProgramFolder folder(dir);
    const int runs = args.number(QStringLiteral("runs"), 10);
    Clock clock = Clock::fromEnvironment();
    ConsolePrompter prompter;
    TfrmMain main(clock, prompter, folder);
    main.show();
    QCoreApplication::processEvents();
    TdmData& data = main.dmData();
    if (qEnvironmentVariableIsSet("BENCH_PARTS")) printParts(data, folder);

    const struct {
      int page;
      const char* name;
      std::function<void()> figures;
    } pages[] = {
        {9, "annual budget (9)", [&] { PrepareAnnualItems(data, AnnualBudgetSource::ViewPage); }},
        {10, "forecast (10)", [&] { BuildForecastRows(data); }},
        {12, "year-to-date pies (12)", [&] { PrepareYearToDatePies(data); }},
        {13, "year-to-date table (13)", [&] { BuildYearToDateRows(data); }},
        {14, "year-to-date graphs (14)", [&] { PrepareYearToDateGraph(data); }},
    };
    for (const auto& p : pages) {
      std::vector<double> shown, computed, processor;
      for (int i = 0; i < runs; ++i) {
        main.ShowPage(8);
        QCoreApplication::processEvents();
        shown.push_back(timedMs([&] {
          main.ShowPage(p.page);
          main.currentPage()->repaint();
          QCoreApplication::processEvents();
        }));
        const double started = cpuMs();
        computed.push_back(timedMs(p.figures));
        processor.push_back(cpuMs() - started);
      }
      figures.add(QString::fromLatin1(p.name), median(shown));
      figures.add(QStringLiteral("  %1: figures alone").arg(p.page), median(computed));
      figures.add(QStringLiteral("  %1: figures alone, processor").arg(p.page), median(processor));
    }

    std::vector<double> forecastPages, pack;
    QTemporaryDir out;
    for (int i = 0; i < runs; ++i) {
      const Forecast fc = BuildForecastRows(data);
      report::Document doc;
      forecastPages.push_back(
          timedMs([&] { doc = report::Document::prepare(BuildForecastReport(fc, FolderIcons(folder))); }));
      pack.push_back(timedMs([&] {
        const report::Document packDoc = PrepareBudgetPack(data, prompter, folder);
        if (!packDoc.writePdf(out.filePath(QStringLiteral("pack.pdf")))) std::exit(1);
      }));
    }
    figures.add(QStringLiteral("forecast report paginated"), median(forecastPages));
    figures.add(QStringLiteral("budget pack (PDF)"), median(pack));
  });
}
