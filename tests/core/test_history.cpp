// Years of history cost nothing: the totals the engine keeps per account and
// item follow every kind of write and are made again at open when a trigger is
// gone; the balance of all accounts at a day is the same read from either side
// of it; no view and no register read goes through every transaction.
#include <QtTest>
#include <sqlcipher/sqlite3.h>

#include "budgetitems.h"
#include "core/entry/accountregister.h"
#include "core/entry/registerreader.h"
#include "core/figures/accountprint.h"
#include "core/figures/annualbudget.h"
#include "core/figures/forecast.h"
#include "core/figures/yeartodate.h"
#include "core/figures/ytdgraph.h"
#include "core/figures/ytdpies.h"
#include "core/import/importstatement.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "core/store/records.h"
#include "core/store/splitedit.h"
#include "core/store/totals.h"
#include "fixture.h"
#include "totalsrows.h"

using namespace pk;
using pk::test::Fixture;

namespace {

const DayNumber kToday = dayNumber(QDate(2010, 3, 10));

// The table of totals itself, as totalsFromRows writes it.
QStringList keptTotals(Db& db) {
  QStringList out;
  Stmt s = db.prepare(QStringLiteral("SELECT accID, itemID, amount, lines, splits FROM transactionTotals ORDER BY 1, 2"));
  while (s.next()) out << QStringList{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4)}.join(u'|');
  return out;
}
QStringList countedTotals(Db& db) { return pk::test::totalsFromRows(db); }

// The history of one account (or of all) from the rows themselves, and as read
// from the totals: "net|register net|rows|first lines".
QString historyCounted(Db& db, std::optional<int> accID) {
  HistoryTotals h;
  Stmt s = db.prepare(QStringLiteral(
      "SELECT t.accID, i.type, t.amount, t.sortNum FROM transactions t, items i WHERE t.itemID = i.itemID"));
  while (s.next()) {
    if (accID && (s.isNull(0) || s.integer(0) != *accID)) continue;
    const qint64 amount = s.integer(2);
    h.net += s.integer(1) == 2 ? amount : s.integer(1) == 3 ? -amount : 0;
    h.registerNet += s.integer(1) == 2 ? amount : -amount;
    ++h.lines;
    h.splits += !s.isNull(3) && s.integer(3) == 1 ? 1 : 0;
  }
  return QStringLiteral("%1|%2|%3|%4").arg(h.net).arg(h.registerNet).arg(h.lines).arg(h.splits);
}
QString historyRead(Db& db, std::optional<int> accID) {
  const HistoryTotals h = ReadHistoryTotals(db, accID);
  return QStringLiteral("%1|%2|%3|%4").arg(h.net).arg(h.registerNet).arg(h.lines).arg(h.splits);
}

struct Household {
  Fixture f;
  int cheque = 0, savings = 0, salary = 0, food = 0, fuel = 0;
  Household() {
    cheque = f.addAccount(QStringLiteral("Cheque"), 100, dayNumber(QDate(2000, 1, 1)));
    savings = f.addAccount(QStringLiteral("Savings"), 50, dayNumber(QDate(2009, 6, 1)));
    salary = f.addItem(QStringLiteral("Salary"), 2);
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
  }
  // A split of two lines, the first its own parent.
  int addSplit(int acc, double a, double b, DayNumber date) {
    const int first = f.addTransaction(acc, food, a, date);
    const int second = f.addTransaction(acc, fuel, b, date);
    f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1, sortNum = trnID - %1 + 1 WHERE trnID IN (%1, %2)")
                    .arg(first)
                    .arg(second));
    return first;
  }
};

// Every statement the engine runs while the work is done, as written.
QStringList statementsRun(Db& db, const std::function<void()>& work) {
  QStringList texts;
  const auto trace = [](unsigned, void* context, void*, void* sql) -> int {
    static_cast<QStringList*>(context)->append(QString::fromUtf8(static_cast<const char*>(sql)));
    return 0;
  };
  sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, trace, &texts);
  work();
  sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
  texts.removeDuplicates();
  return texts;
}

// The steps of the plan that read the transactions table from end to end, or
// every row of an account or of an item whatever its date.
QStringList fullReadsOfTransactions(Db& db, const QString& sql) {
  QStringList found;
  Stmt plan = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
  while (plan.next()) {
    const QString step = plan.text(3);
    if (step == QLatin1String("SCAN TABLE transactions") || step.startsWith(QLatin1String("SCAN TABLE transactions ")) ||
        step.endsWith(QLatin1String("_trnDate (accID=?)")) || step.endsWith(QLatin1String("_trnDate (itemID=?)"))) {
      found << step + QStringLiteral(": ") + sql;
    }
  }
  return found;
}

}  // namespace

class TestHistory : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { pk::test::useTestLocale(); }

  void totalsFollowEveryWrite() {
    Household h;
    Fixture& f = h.f;
    // What is read over the history is what the rows hold, for each account and
    // for all; once the new rows are counted in, the table alone holds it all.
    const auto same = [&](const char* step) {
      for (std::optional<int> acc : {std::optional<int>(), std::optional(h.cheque), std::optional(h.savings)}) {
        QVERIFY2(historyRead(f.db(), acc) == historyCounted(f.db(), acc),
                 qPrintable(QStringLiteral("%1, account %2: %3 read, %4 counted")
                                .arg(QLatin1String(step)).arg(acc.value_or(0))
                                .arg(historyRead(f.db(), acc), historyCounted(f.db(), acc))));
      }
      CountNewTransactions(f.db());
      QVERIFY2(keptTotals(f.db()) == countedTotals(f.db()), step);
    };
    const int pay = f.addTransaction(h.cheque, h.salary, 1000, kToday - 40);
    f.addTransaction(h.cheque, h.food, 12.34, kToday - 3);
    const int split = h.addSplit(h.cheque, 10, 5.5, kToday - 2);
    same("inserts and a split made by hand");

    // The editors' saves: another amount, item and account; then the same row again.
    TransactionRecord row = *LoadTransaction(f.data(), pay);
    row.amount = 999.99;
    row.itemID = h.fuel;
    row.accID = h.savings;
    SaveTransaction(f.data(), row);
    SaveTransaction(f.data(), row);
    same("a row saved with another amount, item and account");

    // A split edited and saved, another edit cancelled.
    {
      SplitEdit edit(f.data(), 15.5, ItemType::Outgoing);
      QVERIFY(edit.OpenSplit(split, split));
      edit.line().amount = 11;
      edit.btnEnterClick();
      same("a split edit under way");
      edit.btnCancelClick();
    }
    same("a split edit cancelled");
    {
      SplitEdit edit(f.data(), 15.5, ItemType::Outgoing);
      QVERIFY(edit.OpenSplit(split, split));
      edit.btnSaveClick();
    }
    same("a split edit saved");

    StatementLine line;
    line.date = QDate(2010, 3, 1);
    line.amount = 250000;
    line.description = QStringLiteral("CORNER SHOP");
    line.bankKey = QStringLiteral("K1");
    QList<StatementLine> lines{line};
    line.bankKey = QStringLiteral("K2");
    line.direction = ItemType::Income;
    lines << line;
    QCOMPARE(ImportStatementLines(f.data(), h.cheque, lines).imported, 2);
    same("a statement imported");

    // A row without an account or an item, and the work of a write that is undone.
    f.db().exec(QStringLiteral("INSERT INTO transactions (amount, trnDate) VALUES (70000, 40000)"));
    same("a row without account and item");
    {
      WriteTransaction undone(f.db());
      f.db().exec(QStringLiteral("DELETE FROM transactions WHERE accID IS NULL"));
      f.db().exec(QStringLiteral("UPDATE transactions SET amount = amount * 2"));
    }
    same("a write rolled back");

    const std::vector<RegisterRow> shown = BuildRegisterRows(f.data(), h.cheque, 100);
    DeleteRegisterRows(f.data(), {{shown.front().trnID, shown.front().parentID}, {shown.back().trnID, 0}});
    f.db().exec(QStringLiteral("DELETE FROM transactions"));
    same("every row deleted");
    QVERIFY(keptTotals(f.db()).isEmpty());
  }

  // The table or a trigger not as this program writes it: the totals are made
  // again when the file is opened, from the rows as they stand.
  void openRebuildsTotalsNotKeptAsWritten_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("as written") << QString();
    QTest::newRow("update trigger dropped") << QStringLiteral("DROP TRIGGER transactionTotals_update");
    QTest::newRow("delete trigger altered")
        << QStringLiteral("DROP TRIGGER transactionTotals_delete; CREATE TRIGGER transactionTotals_delete AFTER DELETE "
                          "ON transactions BEGIN SELECT 1; END");
    QTest::newRow("an unknown trigger")
        << QStringLiteral("CREATE TRIGGER transactionTotals_insert AFTER INSERT ON transactions BEGIN SELECT 1; END");
    QTest::newRow("all gone") << QStringLiteral("DROP TRIGGER transactionTotals_update; DROP TRIGGER "
                                               "transactionTotals_delete; DROP TABLE transactionTotals; "
                                               "DROP TABLE transactionTotalsCounted");
  }
  void openRebuildsTotalsNotKeptAsWritten() {
    QFETCH(QString, damage);
    Household h;
    Fixture& f = h.f;
    f.addTransaction(h.cheque, h.food, 5, kToday);
    f.addTransaction(h.cheque, h.fuel, 6, kToday);
    CountNewTransactions(f.db());
    if (!damage.isEmpty()) f.db().exec(damage);
    // Changes the damaged file counts wrongly, or not at all.
    f.db().exec(QStringLiteral("UPDATE transactions SET amount = amount + 10000; DELETE FROM transactions WHERE itemID = %1")
                    .arg(h.fuel));
    QCOMPARE(CheckTransactionTotals(f.db()), !damage.isEmpty());
    QCOMPARE(keptTotals(f.db()), countedTotals(f.db()));
    QVERIFY(!CheckTransactionTotals(f.db()));
    // Opening the file runs the same check; the triggers count again afterwards.
    if (!damage.isEmpty()) f.db().exec(damage);
    f.data().CloseDatabase();
    f.data().OpenDatabase(f.dataFile());
    f.db().exec(QStringLiteral("UPDATE transactions SET amount = amount + 10000"));
    QCOMPARE(keptTotals(f.db()), countedTotals(f.db()));
  }

  // The balance of all accounts at the start of a day, as the rows before it give
  // it, whether it is read from the rows before the day or from the totals less
  // the rows after it (the nearer side of the day is read).
  void balanceFromEitherSideOfTheDay_data() {
    QTest::addColumn<QDate>("day");
    QTest::newRow("before every row") << QDate(1999, 1, 1);
    QTest::newRow("the first row's day") << QDate(2000, 1, 3);
    QTest::newRow("early") << QDate(2001, 7, 1);
    QTest::newRow("in the middle") << QDate(2005, 5, 5);
    QTest::newRow("late") << QDate(2009, 12, 31);
    QTest::newRow("the last row's day") << QDate(2010, 3, 9);
    QTest::newRow("after every row") << QDate(2011, 1, 1);
  }
  void balanceFromEitherSideOfTheDay() {
    QFETCH(QDate, day);
    Household h;
    Fixture& f = h.f;
    const int odd = f.addItem(QStringLiteral("Odd"), 1);
    const int gone = f.addItem(QStringLiteral("Gone"), 3);
    for (int i = 0; i < 40; ++i) {
      const DayNumber date = dayNumber(QDate(2000, 1, 3).addDays(i * 93)) + (i % 3 ? kPickerTimeOfDay : 0);
      f.addTransaction(i % 2 ? h.cheque : h.savings, i % 5 ? h.food : h.salary, 10 + i, date);
    }
    h.addSplit(h.cheque, 3, 4, dayNumber(QDate(2010, 3, 9)));
    f.addTransaction(h.cheque, odd, 1000, dayNumber(QDate(2004, 1, 1)));   // neither income nor outgoing
    f.addTransaction(h.cheque, gone, 2000, dayNumber(QDate(2004, 1, 1)));  // its item goes
    f.db().exec(QStringLiteral("DELETE FROM items WHERE itemID = %1").arg(gone));
    f.db().exec(QStringLiteral("INSERT INTO transactions (accID, itemID, amount) VALUES (%1, %2, 50000)")
                    .arg(h.cheque).arg(h.salary));  // no date: never before a day

    const DayNumber asked = dayNumber(day) + 0.5;  // the time of day plays no part
    qint64 moved = 0;
    Stmt s = f.db().prepare(QStringLiteral(
        "SELECT t.trnDate, t.amount, i.type FROM transactions t, items i WHERE t.itemID = i.itemID"));
    while (s.next()) {
      if (s.isNull(0) || !(s.real(0) < dayNumber(day))) continue;
      moved += s.integer(2) == 2 ? s.integer(1) : s.integer(2) == 3 ? -s.integer(1) : 0;
    }
    double opening = 0;
    if (dayNumber(QDate(2000, 1, 1)) < dayNumber(day)) opening += 100;
    if (dayNumber(QDate(2009, 6, 1)) < dayNumber(day)) opening += 50;
    QCOMPARE(AllAccountsBalanceBefore(f.data(), asked), fromTenThousandths(moved) + opening);
  }

  // Every statement the views, the account print, the register and an import of
  // a bank's CSV rows run finds its rows through an index: none reads the
  // transactions table from end to end, nor all the years of an account.
  void noViewReadsEveryTransaction() {
    Household h;
    Fixture& f = h.f;
    const DayNumber start = dayNumber(QDate(2010, 1, 4));
    f.data().SetStartBudget(start);
    using pk::test::Budget;
    const int rent = pk::test::addBudgetItem(f, QStringLiteral("Rent"), 3, Budget{5, 800, start, start + 363, 9600});
    pk::test::addBudgetItem(f, QStringLiteral("Wage"), 2, Budget{2, 900, start - 30, start + 363, 46800});
    f.addTransaction(h.cheque, rent, 800, start + 3);
    h.addSplit(h.cheque, 3, 4, start + 10);
    f.addTransaction(h.savings, h.salary, 900, start - 400);

    const QStringList statements = statementsRun(f.db(), [&] {
      BuildYearToDateRows(f.data());
      ItemActualTotal(f.data(), rent, start, kToday);
      BuildForecastRows(f.data());
      PrepareYearToDateGraph(f.data());
      PrepareYearToDatePies(f.data());
      PrepareAnnualItems(f.data(), AnnualBudgetSource::ViewPage);
      PrepareAnnualItems(f.data(), AnnualBudgetSource::PrintHost);
      BuildAccountPrint(f.data(), h.cheque, QStringLiteral("Cheque"), start, kToday);
      AllAccountsBalanceBefore(f.data(), dayNumber(QDate(2000, 1, 1)));
      AllAccountsBalanceBefore(f.data(), kToday);
      const RegisterOpening opening = OpenAccountRegister(f.data(), h.cheque);
      RegisterReader back(f.data(), h.cheque, RegisterReader::Direction::Backward, opening.closing);
      while (!back.atEnd()) back.next(1);
      RegisterReader forward(f.data(), h.cheque, RegisterReader::Direction::Forward, 0, PendingRows::Settled);
      while (!forward.atEnd()) forward.next(1);
      // Rows without the bank's key are looked for by the key made from the row.
      StatementLine line;
      line.date = QDate(2010, 3, 1);
      line.amount = 10000;
      line.description = QStringLiteral("CORNER SHOP");
      line.rowKey = QStringLiteral("2010-03-01|1.00|CORNER SHOP|1");
      ImportStatementLines(f.data(), h.cheque, {line});
    });
    QVERIFY(statements.size() > 20);
    QStringList scans;
    for (const QString& sql : statements) {
      if (!sql.startsWith(QLatin1String("--"))) scans << fullReadsOfTransactions(f.db(), sql);
    }
    QVERIFY2(scans.isEmpty(), qPrintable(scans.join(QLatin1Char('\n'))));
    // The check itself finds a full read when there is one.
    QVERIFY(!fullReadsOfTransactions(f.db(), QStringLiteral("SELECT SUM(amount) FROM transactions WHERE +trnDate < 5")).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
