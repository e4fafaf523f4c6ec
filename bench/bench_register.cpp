// Times the account register on each program folder given, side by side: from
// ShowPage(7) to the page shown with its grid filled (wall and processor time)
// and the program's peak memory by then; then a search that finds nothing, the
// register's CSV export, and scrolling up to the first row, as far as the grid
// has to read.
// Usage: bench_register DIR... [--account NAME] [--runs N]
//   (the account with most transactions when none is named)
#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

#include "app/tfrmmain.h"
#include "benchkit.h"
#include "core/entry/accountregister.h"
#include "core/store/tdmdata.h"
#include "entry/registergrid.h"
#include "entry/registerexport.h"
#include "entry/registermodel.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "ui/tfrabasframe.h"

using namespace pk;
using namespace pk::bench;

namespace {

// The account with most transactions, found by a process of its own so that
// counting them weighs on neither the time nor the memory measured.
QString largestAccount(const QString& dir) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PK_BENCH_PICK"), QStringLiteral("1"));
  p.setProcessEnvironment(env);
  p.start(QCoreApplication::applicationFilePath(), {dir});
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int printLargestAccount(const QString& dir) {
  Clock clock;
  ConsolePrompter prompter(true);
  TdmData data(prompter, clock);
  data.OpenDatabase(ProgramFolder(dir).dataFile());
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT accounts.name FROM accounts, transactions WHERE transactions.accID = accounts.accID "
      "GROUP BY accounts.accID ORDER BY count(*) DESC LIMIT 1"));
  if (!s.next()) return 1;
  std::printf("%s\n", qPrintable(s.text(0)));
  return 0;
}

bool chooseAccount(TdmData& data, const QString& dir, QString name) {
  if (name.isEmpty()) name = largestAccount(dir);
  QString error;
  if (SelectAccountByName(data, name, &error)) return true;
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return false;
}

void measure(const QString& dir, const Arguments& args, Figures& figures) {
  const ProgramFolder folder(dir);
  const int runs = args.number(QStringLiteral("runs"), 10);
  Clock clock = Clock::fromEnvironment();
  ConsolePrompter prompter(true);
  TfrmMain main(clock, prompter, folder);
  TdmData& data = main.dmData();
  if (!chooseAccount(data, dir, args.options.value(QStringLiteral("account")))) std::exit(1);
  main.show();
  QCoreApplication::processEvents();
  figures.add(QStringLiteral("memory before the register"), statusMegabytes("VmHWM"), QStringLiteral("MB"));

  std::vector<double> wall, cpu;
  for (int i = 0; i < runs; ++i) {
    main.ShowPage(6);
    QCoreApplication::processEvents();
    // Pages left are deleted as the program's event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double started = cpuMs();
    wall.push_back(timedMs([&] {
      main.ShowPage(7);
      main.currentPage()->repaint();
      QCoreApplication::processEvents();
    }));
    cpu.push_back(cpuMs() - started);
  }
  const double peak = statusMegabytes("VmHWM");
  auto* page = qobject_cast<TfraEnterInfoAccountDetails*>(main.currentPage());
  const qint64 stored = data.db().scalar(
      QStringLiteral("SELECT count(*) FROM transactions WHERE accID = %1").arg(data.CurrentAccountID));
  std::printf("account \"%s\": %lld transactions, %d grid rows read at first\n", qPrintable(data.CurrentAccountName),
              stored, page->registerRows->rowCount());
  figures.add(QStringLiteral("transactions of the account"), double(stored), QStringLiteral("rows"));
  figures.add(QStringLiteral("register shown, wall"), median(wall));
  figures.add(QStringLiteral("register shown, processor"), median(cpu));
  figures.add(QStringLiteral("peak memory with the register"), peak, QStringLiteral("MB"));

  // A search for a text no row holds looks through every row, read or not.
  page->searchBar->edFind->setText(QStringLiteral("no row holds this"));
  const double searched = timedMs([&] { page->searchBar->findNext(true); });
  figures.add(QStringLiteral("search for a text found nowhere"), searched);
  figures.add(QStringLiteral("peak memory after the search"), statusMegabytes("VmHWM"), QStringLiteral("MB"));

  QTemporaryDir out;
  QString error;
  const double exported = timedMs([&] {
    if (!WriteRegisterCsv(data, prompter, out.filePath(QStringLiteral("register.csv")), &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      std::exit(1);
    }
  });
  figures.add(QStringLiteral("register exported as CSV"), exported);
  figures.add(QStringLiteral("peak memory after the export"), statusMegabytes("VmHWM"), QStringLiteral("MB"));

  // Up to the first row, a page of rows at a time as the user's scrolling would.
  RegisterGrid* grid = page->grdTrn;
  int rows = -1;
  const double up = timedMs([&] {
    while (rows != page->registerRows->rowCount()) {
      rows = page->registerRows->rowCount();
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
      QCoreApplication::processEvents();
    }
  });
  figures.add(QStringLiteral("scrolled up to the first row"), up);
  figures.add(QStringLiteral("peak memory, every row read"), statusMegabytes("VmHWM"), QStringLiteral("MB"));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsSet("PK_BENCH_PICK") && argc > 1) return printLargestAccount(QString::fromLocal8Bit(argv[1]));
  return sideBySide(QStringLiteral("bench_register DIR... [--account NAME] [--runs N]"), measure);
}
