// Times the view pages: from ShowPage(n) to the page shown with its report in the
// preview, for the annual budget (9), the forecast with its eleven weekly pages
// (10), the year-to-date pies (12), table (13) and graphs (14), on a program
// folder (bench/generate_household makes a large one), with the share of the
// figures alone; then the forecast's pagination and the budget pack written as PDF.
// Usage: bench_views DIR [RUNS]   (BENCH_PARTS=1 for the reads behind the figures)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <vector>

#include "ui/tfrabasframe.h"
#include "app/tfrmmain.h"
#include "core/figures/annualbudget.h"
#include "core/figures/yeartodate.h"
#include "core/figures/ytdgraph.h"
#include "core/figures/ytdpies.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"
#include "core/figures/forecast.h"
#include "views/forecastreport.h"
#include "views/packreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"

using namespace pk;

namespace {

struct Stats {
  std::vector<double> ms;
  void print(const QString& what) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-36s median %7.1f ms, best %7.1f ms, worst %7.1f ms over %zu runs\n", qPrintable(what),
                ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
  }
};

double timed(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_views DIR [RUNS]\n");
    return 2;
  }
  const ProgramFolder folder(QString::fromLocal8Bit(argv[1]));
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
  Clock clock = Clock::fromEnvironment();
  ConsolePrompter prompter;
  TfrmMain main(clock, prompter, folder);
  main.show();
  QCoreApplication::processEvents();
  TdmData& data = main.dmData();

  const struct {
    int page;
    std::function<void()> figures;
  } pages[] = {
      {9, [&] { PrepareAnnualItems(data, AnnualBudgetSource::ViewPage); }},
      {10, [&] { BuildForecastRows(data); }},
      {12, [&] { PrepareYearToDatePies(data); }},
      {13, [&] { BuildYearToDateRows(data); }},
      {14, [&] { PrepareYearToDateGraph(data); }},
  };
  // BENCH_PARTS=1 also times the reads behind the year-to-date figures and the
  // preparing and drawing of the table and the pies.
  if (qEnvironmentVariableIsSet("BENCH_PARTS")) {
    const BudgetYear y = LoadBudgetYear(data);
    for (int i = 0; i < 5; ++i) {
      std::printf("balance %.1f ms, ", timed([&] { AllAccountsBalanceBefore(data, y.start); }));
      std::printf("weekly %.1f ms, ", timed([&] { LoadWeeklyActuals(data, y); }));
      report::Document table;
      const YearToDate t = BuildYearToDateRows(data);
      std::printf("table prepared %.1f ms, ", timed([&] { table = report::Document::prepare(BuildYearToDateTableReport(t, folder)); }));
      std::printf("table pages drawn %.1f ms, ", timed([&] { for (int i = 0; i < table.pageCount(); ++i) table.renderPage(i, 96); }));
      report::Document pies;
      std::printf("pies prepared %.1f ms, ", timed([&] { pies = report::Document::prepare(BuildYearToDatePiesReport(PrepareYearToDatePies(data))); }));
      std::printf("pie pages drawn %.1f ms, ", timed([&] { pies.renderPage(0, 96); pies.renderPage(1, 96); }));
      std::printf("year's transactions %.1f ms\n", timed([&] { YearTransactions(data, y.start, y.weekEnding); }));
    }
  }
  for (const auto& p : pages) {
    Stats shown, figures;
    for (int i = 0; i < runs; ++i) {
      main.ShowPage(8);
      QCoreApplication::processEvents();
      shown.ms.push_back(timed([&] {
        main.ShowPage(p.page);
        main.currentPage()->repaint();
        QCoreApplication::processEvents();
      }));
      figures.ms.push_back(timed(p.figures));
    }
    shown.print(QStringLiteral("ShowPage(%1) to page shown:").arg(p.page));
    figures.print(QStringLiteral("  of which figures:"));
  }

  Stats forecastPages, pack;
  QTemporaryDir out;
  for (int i = 0; i < runs; ++i) {
    const Forecast fc = BuildForecastRows(data);
    report::Document doc;
    forecastPages.ms.push_back(
        timed([&] { doc = report::Document::prepare(BuildForecastReport(fc, FolderIcons(folder))); }));
    if (i == 0) std::printf("forecast: %zu items on %d pages\n", fc.income.size() + fc.outgoing.size(), doc.pageCount());
    pack.ms.push_back(timed([&] {
      const report::Document packDoc = PrepareBudgetPack(data, prompter, folder);
      if (!packDoc.writePdf(out.filePath(QStringLiteral("pack.pdf")))) std::exit(1);
      if (i == 0) std::printf("pack: %d pages\n", packDoc.pageCount());
    }));
  }
  forecastPages.print(QStringLiteral("forecast report built and paginated:"));
  pack.print(QStringLiteral("export pack (prepare + PDF):"));
  return 0;
}
