// Times what the user writes, on a copy of each program folder given, side by
// side: a plain transaction saved and the register shown again, a split of two
// lines saved and the register shown again, and 10 000 statement lines imported
// into the account (duplicates looked for, items learned, the balance stored).
// A folder without accounts or items (pursekeep init DIR) gets one of each, so
// the import into an empty household can stand beside the others.
// Usage: bench_edits DIR... [--runs N] [--account NAME]
//   (the account with most transactions when none is named; PURSEKEEP_TODAY as
//   the household was made for)
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "app/tfrmmain.h"
#include "benchkit.h"
#include "core/entry/accountregister.h"
#include "core/entry/simpleedit.h"
#include "core/import/importstatement.h"
#include "core/store/balances.h"
#include "core/store/splitedit.h"
#include "core/store/tdmdata.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "ui/tfrabasframe.h"

using namespace pk;
using namespace pk::bench;

namespace {

bool copyFolder(const QString& folder, const QString& to) {
  const QString from = QFileInfo(folder).absoluteFilePath();
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).path());
    if (!QFile::copy(file, target)) return false;
  }
  return true;
}

// An account and an outgoing item to write to, made when the folder has none.
void chooseAccount(TdmData& data, const QString& name, int* itemID) {
  Db& db = data.db();
  if (db.scalar(QStringLiteral("SELECT count(*) FROM accounts")) == 0) {
    db.exec(QStringLiteral("INSERT INTO accounts (name, bankNum, initialBalance, currentBalance) "
                           "VALUES ('Cheque', '1234567890', 0, 0)"));
  }
  if (db.scalar(QStringLiteral("SELECT count(*) FROM items WHERE type = 3")) == 0) {
    db.exec(QStringLiteral("INSERT INTO categories (name, type) VALUES ('Groceries', 3)"));
    db.exec(QStringLiteral("INSERT INTO items (name, type, catID) VALUES ('Groceries', 3, last_insert_rowid())"));
  }
  *itemID = int(db.scalar(QStringLiteral("SELECT min(itemID) FROM items WHERE type = 3")));
  QString error;
  if (!name.isEmpty() && !SelectAccountByName(data, name, &error)) qFatal("%s", qPrintable(error));
  if (name.isEmpty()) {
    Stmt s = db.prepare(QStringLiteral(
        "SELECT accounts.accID, accounts.name FROM accounts LEFT JOIN transactions ON transactions.accID = "
        "accounts.accID GROUP BY accounts.accID ORDER BY count(transactions.trnID) DESC, accounts.accID LIMIT 1"));
    s.next();
    data.CurrentAccountID = int(s.integer(0));
    data.CurrentAccountName = s.text(1);
  }
}

// n lines as a bank's statement gives them: the last 300 days, 200 payees, each
// with a key of its own (run decides the keys, so no run's lines are skipped).
QList<StatementLine> statementLines(int n, int run, const QDate& today) {
  QRandomGenerator rng(20100310u + quint32(run));
  QList<StatementLine> lines;
  for (int i = 0; i < n; ++i) {
    StatementLine l;
    l.number = i + 1;
    l.date = today.addDays(-300 + i * 300 / n);
    const int payee = int(rng.bounded(200));
    l.direction = payee < 20 ? ItemType::Income : ItemType::Outgoing;
    l.amount = 10000 * (1 + qint64(rng.bounded(500)));
    l.description = QStringLiteral("PAYEE %1 STORE").arg(payee, 3, 10, QLatin1Char('0'));
    l.memo = QStringLiteral("POS REF %1").arg(rng.bounded(1000000));
    l.bankKey = QStringLiteral("BENCH%1-%2").arg(run).arg(i);
    lines.append(l);
  }
  return lines;
}

void measure(const QString& dir, const Arguments& args, Figures& figures) {
  QTemporaryDir copy;
  if (!copyFolder(dir, copy.path())) qFatal("cannot copy %s", qPrintable(dir));
  const ProgramFolder folder(copy.path());
  const int runs = args.number(QStringLiteral("runs"), 10);
  Clock clock = Clock::fromEnvironment();
  ConsolePrompter prompter(true);
  TfrmMain main(clock, prompter, folder);
  TdmData& data = main.dmData();
  int itemID = 0;
  chooseAccount(data, args.options.value(QStringLiteral("account")), &itemID);
  main.show();
  main.ShowPage(7);
  QCoreApplication::processEvents();
  auto* page = qobject_cast<TfraEnterInfoAccountDetails*>(main.currentPage());
  const int accID = data.CurrentAccountID;
  const DayNumber balanceDate = GetAccountBalanceDate(data, accID);

  std::vector<double> plain, plainShown, split, splitShown, plainCpu, splitCpu;
  for (int i = 0; i < runs; ++i) {
    double started = cpuMs();
    plain.push_back(timedMs([&] {
      SimpleTransactionEdit e = SimpleTransactionEdit::ForNew(data, itemID, balanceDate, 0);
      e.row.amount = 12.34 + i;
      e.row.description = QStringLiteral("Bench plain");
      if (e.Save() != SimpleTransactionEdit::Check::Done) qFatal("the plain transaction was not saved");
    }));
    plainShown.push_back(plain.back() + timedMs([&] { page->LoadRegister(); }));
    plainCpu.push_back(cpuMs() - started);
    started = cpuMs();
    split.push_back(timedMs([&] {
      SplitEdit s(data, 30, ItemType::Outgoing);
      if (!s.StartNewSplit(itemID, balanceDate)) qFatal("the split did not open");
      s.line().amount = 10;
      s.btnEnterClick();
      s.btnAddClick();
      s.line().itemID = itemID;
      s.line().amount = 20;
      s.btnEnterClick();
      s.btnSaveClick();
      if (!s.CanClose()) qFatal("the split was not saved");
    }));
    splitShown.push_back(split.back() + timedMs([&] { page->LoadRegister(); }));
    splitCpu.push_back(cpuMs() - started);
  }
  figures.add(QStringLiteral("plain transaction saved"), median(plain));
  figures.add(QStringLiteral("  and the register shown again"), median(plainShown));
  figures.add(QStringLiteral("  both, processor"), median(plainCpu));
  figures.add(QStringLiteral("split of two lines saved"), median(split));
  figures.add(QStringLiteral("  and the register shown again "), median(splitShown));
  figures.add(QStringLiteral("  both, processor "), median(splitCpu));

  std::vector<double> imported, importedCpu;
  const int importRuns = std::max(1, runs / 3);
  for (int i = 0; i < importRuns; ++i) {
    const QList<StatementLine> lines = statementLines(10000, i, clock.today());
    const double started = cpuMs();
    imported.push_back(timedMs([&] {
      const ImportCounts c = ImportStatementLines(data, accID, lines);
      if (c.imported != lines.size()) qFatal("only %d of the lines were imported", c.imported);
    }));
    importedCpu.push_back(cpuMs() - started);
  }
  figures.add(QStringLiteral("10 000 statement lines imported"), median(imported));
  figures.add(QStringLiteral("  processor"), median(importedCpu));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return sideBySide(QStringLiteral("bench_edits DIR... [--runs N] [--account NAME]"), measure);
}
