// Balances of all accounts at a day, opening balances in a range, one account's
// stored balance, the settling of pending edits and the learned import item.
#include <QtTest>

#include "core/store/balances.h"
#include "core/store/records.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {
// A whole day number, so adding a fraction to it gives a moment within 10 March 2010.
const DayNumber kDay = dayNumber(QDate(2010, 3, 10));  // midnight
// The fraction of a day that the date pickers give. Rows below add it to a day number to test that
// a time of day on a stored date does not move that date into another day.
const double kTime = kPickerTimeOfDay;
}  // namespace

class TestBalances : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { pk::test::useTestLocale(); }

  // With no accounts and no transactions, both sums return 0 rather than failing, even for a wide
  // range of 100 days either side.
  void emptyFileHasNoBalance() {
    Fixture f;
    QCOMPARE(AllAccountsBalanceBefore(f.data(), kDay), 0.0);
    QCOMPARE(OpeningBalancesBetween(f.data(), kDay - 100, kDay + 100), 0.0);
  }

  // One income transaction of 10 at the given moment; the balance at the start of
  // the asked day either counts it or not.
  void transactionsBeforeTheDay_data() {
    QTest::addColumn<double>("trnDate");
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("expected");
    // The cut falls at the asked day's midnight, so only transactions strictly before that day
    // count. The row at kDay + 0.25 asked at kDay + 0.9 shows this: the asked time is dropped, and
    // the same-day transaction stays out. A date of kDay - 0.0001 lies in the day before, so it
    // counts.
    QTest::newRow("same day, editor time") << kDay + kTime << kDay << 0.0;
    QTest::newRow("same day, midnight") << kDay << kDay << 0.0;
    QTest::newRow("next day counts it") << kDay + kTime << kDay + 1 << 10.0;
    QTest::newRow("time of the asked day plays no part") << kDay + 0.25 << kDay + 0.9 << 0.0;
    QTest::newRow("day before, late") << kDay - 1 + kTime << kDay << 10.0;
    QTest::newRow("just before midnight") << kDay - 0.0001 << kDay << 10.0;
  }
  void transactionsBeforeTheDay() {
    QFETCH(double, trnDate);
    QFETCH(double, asked);
    QFETCH(double, expected);
    Fixture f;
    // The opening balance is 0 and dated far after every asked day, so the expected sum comes from
    // the transaction alone.
    const int acc = f.addAccount(QStringLiteral("Cheque"), 0, kDay + 500);
    // Item type 2 adds its amount, so the one transaction contributes +10 whenever it falls before
    // the cut.
    f.addTransaction(acc, f.addItem(QStringLiteral("Salary"), 2), 10, trnDate);
    QCOMPARE(AllAccountsBalanceBefore(f.data(), asked), expected);
  }

  // An opening balance counts only from its own day onward. At kDay the account dated kDay is not
  // yet counted, so the sum is 20. At kDay + 1 both count, 100 + 20 = 120. A picker time on the
  // day before does not push that account into kDay.
  void openingBalancesCountFromTheirDay() {
    Fixture f;
    f.addAccount(QStringLiteral("On the day"), 100, kDay);
    f.addAccount(QStringLiteral("Day before, editor time"), 20, kDay - 1 + kTime);
    QCOMPARE(AllAccountsBalanceBefore(f.data(), kDay), 20.0);
    QCOMPARE(AllAccountsBalanceBefore(f.data(), kDay + 1), 120.0);
  }

  // Type 2 items add and type 3 items subtract. The type 1 transaction of 5000 is ignored. So is
  // the 7000 whose item row is deleted afterwards, leaving it without an item. The result is 1000
  // + 300 - 120.25 = 1179.75, both for the all-accounts sum and for the stored account balance.
  void onlyIncomeAndOutgoingsCount() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 1000, kDay - 10);
    f.addTransaction(acc, f.addItem(QStringLiteral("Salary"), 2), 300, kDay - 5);
    f.addTransaction(acc, f.addItem(QStringLiteral("Rent"), 3), 120.25, kDay - 4);
    f.addTransaction(acc, f.addItem(QStringLiteral("Odd"), 1), 5000, kDay - 3);
    const int gone = f.addItem(QStringLiteral("Gone"), 3);
    f.addTransaction(acc, gone, 7000, kDay - 3);
    // Deleting the item leaves its transaction in place, so the sums must skip transactions whose
    // item no longer exists.
    f.db().exec(QStringLiteral("DELETE FROM items WHERE itemID = %1").arg(gone));
    QCOMPARE(AllAccountsBalanceBefore(f.data(), kDay), 1000 + 300 - 120.25);
    RecalcAccountBalance(f.data(), acc);
    QCOMPARE(GetAccountBalances(f.data(), acc).second, 1000 + 300 - 120.25);
  }

  // Adding 0.1 ten times in doubles gives 0.9999999999999999. The exact == tests below therefore
  // require that 1.0 - 0.3 comes out as exactly 0.7 in both the all-accounts sum and the
  // recalculated account balance.
  void sumsAreExact() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cash"), 0, kDay + 10);
    const int item = f.addItem(QStringLiteral("Interest"), 2);
    for (int i = 0; i < 10; ++i) f.addTransaction(acc, item, 0.1, kDay - 1);
    f.addTransaction(acc, f.addItem(QStringLiteral("Fees"), 3), 0.3, kDay - 1);
    QVERIFY(AllAccountsBalanceBefore(f.data(), kDay) == 0.7);
    RecalcAccountBalance(f.data(), acc);
    QVERIFY(GetAccountBalances(f.data(), acc).second == 0.7);
  }

  // Opening balances from first's midnight to the midnight after last, both ends in.
  void openingBalancesBetween_data() {
    QTest::addColumn<double>("balanceDate");
    QTest::addColumn<bool>("counted");
    const DayNumber first = kDay;
    const DayNumber last = kDay + 6;
    // Both ends are widened to whole days. A balance dated at first's midnight or later that day
    // counts. One dated on the day before first does not. The midnight after last still counts,
    // but any later moment of that day does not.
    QTest::newRow("first, midnight") << first << true;
    QTest::newRow("first, editor time") << first + kTime << true;
    QTest::newRow("day before first, editor time") << first - 1 + kTime << false;
    QTest::newRow("last, editor time") << last + kTime << true;
    QTest::newRow("day after last, midnight") << last + 1 << true;
    QTest::newRow("day after last, editor time") << last + 1 + kTime << false;
  }
  void openingBalancesBetween() {
    QFETCH(double, balanceDate);
    QFETCH(bool, counted);
    Fixture f;
    // Each row's account holds 250 dated at the row's moment, so the result is either 250 or 0.
    f.addAccount(QStringLiteral("Savings"), 250, balanceDate);
    // The times of day of the arguments play no part.
    QCOMPARE(OpeningBalancesBetween(f.data(), kDay + 0.7, kDay + 6 + 0.3), counted ? 250.0 : 0.0);
  }

  void accountBalance() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 100, kDay + kTime);
    const int other = f.addAccount(QStringLiteral("Other"), 5, kDay);
    // The balance date comes back with its time of day, not cut to midnight.
    QCOMPARE(GetAccountBalanceDate(f.data(), acc), kDay + kTime);
    QVERIFY(!AccountHasTransactions(f.data(), acc));
    const int salary = f.addItem(QStringLiteral("Salary"), 2);
    // Dates play no part in the recalculated balance. Transactions 400 days before and after the
    // balance date both count.
    f.addTransaction(acc, salary, 50, kDay - 400);  // long before the balance date
    f.addTransaction(acc, salary, 25, kDay + 400);
    f.addTransaction(acc, f.addItem(QStringLiteral("Rent"), 3), 30, kDay + kTime);
    // The 1000 belongs to the other account, so it must not reach acc's balance.
    f.addTransaction(other, salary, 1000, kDay);
    QVERIFY(AccountHasTransactions(f.data(), acc));
    QCOMPARE(GetAccountBalances(f.data(), acc), std::make_pair(100.0, 100.0));  // as stored
    RecalcAccountBalance(f.data(), acc);
    // The stored pair is (opening, current). The recalculation gives 100 + 50 + 25 - 30 = 145 and
    // leaves the opening figure alone.
    QCOMPARE(GetAccountBalances(f.data(), acc), std::make_pair(100.0, 145.0));
    // Recalculating acc leaves the other account's stored pair untouched.
    QCOMPARE(GetAccountBalances(f.data(), other), std::make_pair(5.0, 5.0));
  }

  // For an account id that does not exist, every query returns zero or false. The recalculation
  // inserts no account row and raises no message.
  void unknownAccount() {
    Fixture f;
    QCOMPARE(GetAccountBalanceDate(f.data(), 42), 0.0);
    QVERIFY(!AccountHasTransactions(f.data(), 42));
    QCOMPARE(GetAccountBalances(f.data(), 42), std::make_pair(0.0, 0.0));
    RecalcAccountBalance(f.data(), 42);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(0));
    QVERIFY(f.prompter().records().empty());
  }

  void finishPendingEdits_data() {
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("left");  // "trn:saved" of the rows left, in key order
    // Rows 1, 2, 3 are saved 0, 1, 2.
    QTest::newRow("commit") << true << "1:0 2:0";
    QTest::newRow("cancel") << false << "1:0 3:0";
  }
  void finishPendingEdits() {
    QFETCH(bool, commit);
    QFETCH(QString, left);
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    const int item = f.addItem(QStringLiteral("Rent"), 3);
    for (int saved = 0; saved <= 2; ++saved) {
      // A fresh fixture numbers these transactions 1, 2 and 3, which is what the expected strings
      // rely on.
      const int trn = f.addTransaction(acc, item, 1, kDay);
      f.db().exec(QStringLiteral("UPDATE transactions SET saved = %1 WHERE trnID = %2").arg(saved).arg(trn));
    }
    FinishPendingEdits(f.data(), commit);
    QStringList rows;
    Stmt s = f.db().prepare(QStringLiteral("SELECT trnID, saved FROM transactions ORDER BY trnID"));
    while (s.next()) rows << QStringLiteral("%1:%2").arg(s.integer(0)).arg(s.integer(1));
    QCOMPARE(rows.join(QLatin1Char(' ')), left);
    // A second call with the opposite flag finds only settled rows, or the one row the first call
    // reset. It must still leave no row with a nonzero saved flag.
    FinishPendingEdits(f.data(), !commit);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE saved <> 0")), qint64(0));
  }

  void learnedImportItem() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    const int importIn = f.addItem(QStringLiteral("Imported Income"), 2);
    const int importOut = f.addItem(QStringLiteral("Imported Outgoings"), 3);
    const int groceries = f.addItem(QStringLiteral("Groceries"), 3);
    const int petrol = f.addItem(QStringLiteral("Petrol"), 3);
    const int refunds = f.addItem(QStringLiteral("Refunds"), 2);
    // Adds a transaction of 10 with the given item, then sets its bank description and import flag
    // directly in the table.
    auto imported = [&](int item, const QString& description, bool isImport = true) {
      const int trn = f.addTransaction(acc, item, 10, kDay);
      f.db().prepare(QStringLiteral("UPDATE transactions SET description = :d, isImport = :i WHERE trnID = :t"))
          .bind(":d", description).bind(":i", isImport ? 1 : 0).bind(":t", trn).execute();
    };
    const QString shop = QStringLiteral("GREENGATE MARKET 1234");
    // An import placeholder item is never returned as learned, so a match that has only
    // placeholder rows gives 0.
    imported(importOut, shop);
    QCOMPARE(FindLearnedImportItem(f.data(), shop, ItemType::Outgoing, importIn, importOut), 0);
    imported(refunds, shop);  // the other type is never learned
    QCOMPARE(FindLearnedImportItem(f.data(), shop, ItemType::Outgoing, importIn, importOut), 0);
    // The search is limited to items of the asked type. The income item "Refunds" is found only
    // when income is asked.
    QCOMPARE(FindLearnedImportItem(f.data(), shop, ItemType::Income, importIn, importOut), refunds);
    imported(petrol, shop, false);  // typed by hand, not imported
    // Rows entered by hand, with isImport 0, are ignored.
    QCOMPARE(FindLearnedImportItem(f.data(), shop, ItemType::Outgoing, importIn, importOut), 0);
    imported(groceries, shop);
    imported(petrol, shop.toLower());  // descriptions compare without regard to case
    imported(importOut, shop);
    // Among matching imported rows of the asked type, the one added last wins. Here that is the
    // lower-case "Petrol" row over "Groceries". The later placeholder row is skipped rather than
    // ending the search.
    QCOMPARE(FindLearnedImportItem(f.data(), shop, ItemType::Outgoing, importIn, importOut), petrol);  // the last one decides
    QCOMPARE(FindLearnedImportItem(f.data(), QStringLiteral("OTHER"), ItemType::Outgoing, importIn, importOut), 0);
  }
};

// Runs the slots without creating a GUI application.
QTEST_GUILESS_MAIN(TestBalances)
#include "test_balances.moc"
