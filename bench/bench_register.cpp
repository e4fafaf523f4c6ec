// Times the account register: from ShowPage(7) to the page shown with its grid
// filled, beside the bare query of the same rows read row by row through the
// program's own database layer, in the same run; then the program's peak memory.
// Usage: bench_register DIR [ACCOUNT] [RUNS]   (the account with most rows when none is named)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

#include "app/tfrmmain.h"
#include "ui/tfrabasframe.h"
#include "core/entry/accountregister.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "entry/registermodel.h"
#include "benchkit.h"

using namespace pk;
using pk::bench::median;

namespace {

// Processor time of the program in milliseconds: what the work costs whatever else
// the machine is doing.
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void print(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%-44s median %7.1f ms, best %7.1f ms, worst %7.1f ms over %zu runs\n", what, v[v.size() / 2],
              v.front(), v.back(), v.size());
}

// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double statusMegabytes(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

// The register's own query, every column of every row read.
int bareQuery(Db& db, int accID) {
  Stmt s = db.prepare(QStringLiteral(
      "SELECT b.icon, b.name, b.type, a.trnDate, a.trnID, a.itemID, a.accID, a.reference, a.description, a.amount, "
      "a.parentID, a.sortNum FROM transactions a, items b WHERE a.itemID = b.itemID AND a.accID = :accID "
      "ORDER BY a.trnDate, a.trnID, a.parentID, a.sortNum"));
  s.bind(":accID", accID);
  int rows = 0;
  double sink = 0;
  while (s.next()) {
    const QString icon = s.text(0), name = s.text(1), reference = s.text(7), description = s.text(8);
    sink += double(s.integer(2)) + s.real(3) + double(s.integer(4)) + s.real(5) + double(s.integer(6)) +
            double(s.integer(9)) + double(s.integer(10)) + double(s.integer(11)) + icon.size() + name.size() +
            reference.size() + description.size();
    ++rows;
  }
  return sink < 0 ? -rows : rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_register DIR [ACCOUNT] [RUNS]\n");
    return 2;
  }
  const ProgramFolder folder(QString::fromLocal8Bit(argv[1]));
  const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 10;
  Clock clock = Clock::fromEnvironment();
  ConsolePrompter prompter(true);
  TfrmMain main(clock, prompter, folder);
  TdmData& data = main.dmData();
  if (argc > 2) {
    QString error;
    if (!SelectAccountByName(data, QString::fromLocal8Bit(argv[2]), &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  } else {
    Stmt s = data.db().prepare(QStringLiteral(
        "SELECT accounts.accID, accounts.name FROM accounts, transactions WHERE transactions.accID = accounts.accID "
        "GROUP BY accounts.accID ORDER BY count(*) DESC LIMIT 1"));
    if (!s.next()) {
      std::fprintf(stderr, "no account has transactions\n");
      return 1;
    }
    data.CurrentAccountID = int(s.integer(0));
    data.CurrentAccountName = s.text(1);
  }
  main.show();
  QCoreApplication::processEvents();
  std::printf("before the register: VmHWM %.1f MB, VmRSS %.1f MB\n", statusMegabytes("VmHWM"), statusMegabytes("VmRSS"));

  std::vector<double> page, query, pageCpu, queryCpu;
  int rows = 0, gridRows = 0;
  for (int i = 0; i < runs; ++i) {
    main.ShowPage(6);
    QCoreApplication::processEvents();
    // Pages left are deleted as the program's event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer t;
    t.start();
    double cpu = cpuMs();
    main.ShowPage(7);
    main.currentPage()->repaint();
    QCoreApplication::processEvents();
    page.push_back(double(t.nsecsElapsed()) / 1e6);
    pageCpu.push_back(cpuMs() - cpu);
    gridRows = qobject_cast<TfraEnterInfoAccountDetails*>(main.currentPage())->registerRows->rowCount();

    t.restart();
    cpu = cpuMs();
    rows = bareQuery(data.db(), data.CurrentAccountID);
    query.push_back(double(t.nsecsElapsed()) / 1e6);
    queryCpu.push_back(cpuMs() - cpu);
  }
  std::printf("account \"%s\": %d transactions, %d grid rows\n", qPrintable(data.CurrentAccountName), rows, gridRows);
  print("ShowPage(7) to page shown, wall:", page);
  print("bare query read row by row, wall:", query);
  print("ShowPage(7) to page shown, processor:", pageCpu);
  print("bare query read row by row, processor:", queryCpu);
  std::printf("ratio page / query: wall %.2f, processor %.2f\n", median(page) / median(query),
              median(pageCpu) / median(queryCpu));
  std::printf("peak memory (VmHWM): %.1f MB, now (VmRSS): %.1f MB\n", statusMegabytes("VmHWM"),
              statusMegabytes("VmRSS"));
  return 0;
}
