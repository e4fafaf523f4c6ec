// The year-to-date table: the budget week of today, the first and last due dates
// around the year's start, the periods counted up to the week's end, and the
// table's figures over a small household, with transactions on the day
// boundaries and items without a budget.
#include <QtTest>

#include "budgetitems.h"
#include "core/budget/calendar.h"
#include "core/figures/yeartodate.h"

using namespace pk;
using namespace pk::test;

namespace {

constexpr DayNumber S = 40182;  // Monday 4 January 2010
// Added to a day number, it places a transaction later on that same day, as the row "evening of
// the last day" below expects.
constexpr DayNumber kEvening = kPickerTimeOfDay;

// Gives day numbers on the same scale as S, for the monthly, quarterly and annual rows.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

}  // namespace

class TestYearToDate : public QObject {
  Q_OBJECT
  std::unique_ptr<Fixture> empty;  // a data file without transactions

 private slots:
  // One fixture serves every itemBudget row. It has no transactions, so each row's actual must
  // come out 0.
  void initTestCase() { empty = std::make_unique<Fixture>(); }
  void cleanupTestCase() { empty.reset(); }

  // Weeks count from 1 at S and end on a Sunday, so S+15 is in week 3, which ends on S+20. The
  // year ends on S+363 whatever today is. A day three before S is week 0 and ends on S-1, while a
  // day ten before S is read as week 1.
  void budgetWeekOfToday_data() {
    QTest::addColumn<double>("today");
    QTest::addColumn<int>("week");
    QTest::addColumn<double>("weekEnding");
    QTest::newRow("the budget start") << S << 1 << S + 6;
    QTest::newRow("its Sunday") << S + 6 << 1 << S + 6;
    QTest::newRow("the second Monday") << S + 7 << 2 << S + 13;
    QTest::newRow("Monday of week 3") << S + 14 << 3 << S + 20;
    QTest::newRow("Tuesday of week 3") << S + 15 << 3 << S + 20;
    QTest::newRow("the year's last day") << S + 363 << 52 << S + 363;
    QTest::newRow("three days before the start") << S - 3 << 0 << S - 1;
    QTest::newRow("ten days before the start") << S - 10 << 1 << S + 6;
  }
  void budgetWeekOfToday() {
    QFETCH(double, today);
    QFETCH(int, week);
    QFETCH(double, weekEnding);
    const BudgetYear y = BudgetYearFor(S, today);
    QCOMPARE(y.week, week);
    QCOMPARE(y.weekEnding, weekEnding);
    QCOMPARE(y.end, S + 363);
  }

  // first is the item's start date, or 0 for none. firstDue is the first due date on or after S,
  // and lastDue is the last one before S. Weekly from S-3 steps to S+4 and keeps S-3. Three-weekly
  // from S-21 lands on S itself, which counts as first due, not last. An item that begins inside
  // the year, at S+9, gives S+9 for both.
  void dueDatesAroundTheStart_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("firstDue");
    QTest::addColumn<double>("lastDue");
    QTest::newRow("weekly, begins in the year") << 2 << S + 9 << S + 9 << S + 9;
    QTest::newRow("daily, began before") << 1 << S - 40 << S << S;
    QTest::newRow("daily, no start date") << 1 << 0.0 << S << S;
    QTest::newRow("weekly") << 2 << S - 3 << S + 4 << S - 3;
    QTest::newRow("fortnightly") << 3 << S - 20 << S + 8 << S - 6;
    QTest::newRow("3 weekly, due on the start") << 4 << S - 21 << S << S - 21;
    QTest::newRow("monthly from the 31st") << 5 << day(2009, 10, 31) << day(2010, 1, 31) << day(2009, 12, 31);
    QTest::newRow("quarterly") << 7 << day(2009, 3, 15) << day(2010, 3, 15) << day(2009, 12, 15);
    QTest::newRow("annually") << 9 << day(2008, 2, 10) << day(2010, 2, 10) << day(2009, 2, 10);
    QTest::newRow("monthly, no start date") << 5 << 0.0 << day(2010, 1, 30) << day(2009, 12, 30);
    QTest::newRow("no frequency") << 0 << S - 3 << 0.0 << 0.0;
  }
  void dueDatesAroundTheStart() {
    QFETCH(int, frequency);
    QFETCH(double, first);
    QFETCH(double, firstDue);
    QFETCH(double, lastDue);
    QCOMPARE(FirstDueFrom(frequency, S, first), firstDue);
    QCOMPARE(LastDueBefore(frequency, S, first), lastDue);
  }

  // Due dates from first up to last are counted, but a due date on last itself counts only for
  // daily items. Weekly from S to S+20 has S, S+7 and S+14, so 3; to S+14 it has only 2. Daily
  // from S to S+20 counts 21 days. Annual from S-400 has S-400 and S-35, so 2.
  void periodsUpToTheWeeksEnd_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("periods");
    QTest::newRow("weekly in week 3: S, S+7, S+14") << 2 << S << S + 20 << 3;
    QTest::newRow("weekly, due on the last day") << 2 << S << S + 14 << 2;
    QTest::newRow("monthly, due on the last day") << 5 << S << AddMonths(S, 1) << 1;
    QTest::newRow("monthly, only due date on the last day") << 5 << S + 20 << S + 20 << 0;
    QTest::newRow("daily counts the last day") << 1 << S << S + 20 << 21;
    QTest::newRow("daily, one day") << 1 << S + 20 << S + 20 << 1;
    QTest::newRow("fortnightly, 15 days") << 3 << S << S + 15 << 2;
    QTest::newRow("one-off in the first weeks") << 9 << S + 3 << S + 20 << 1;
    QTest::newRow("one-off on the last day") << 9 << S + 20 << S + 20 << 0;
    QTest::newRow("annual, past a year") << 9 << S - 400 << S << 2;
    QTest::newRow("begins after the week") << 2 << S + 30 << S + 20 << 0;
    QTest::newRow("no frequency") << 0 << S << S + 20 << 0;
  }
  void periodsUpToTheWeeksEnd() {
    QFETCH(int, frequency);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(int, periods);
    QCOMPARE(YearToDatePeriods(frequency, first, last), periods);
  }

  // One item's budget by the end of the current week.
  void itemBudget_data() {
    QTest::addColumn<double>("today");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("budget");
    // Each period is worth 500, and in week 3 the week ends on S+20. Daily from before the year
    // counts S to S+20: 21 × 500 = 10500. An item that ended at S+10 has S and S+7, so 1000.
    // Fortnightly from S-7 is due S+7 and next S+21, so 500. Monthly from S-10 is next due on
    // S+21, past the week, so 0.
    QTest::newRow("week 1 on the budget start") << S << 2 << S << S + 364 << 500.0;
    QTest::newRow("weekly in week 3") << S + 14 << 2 << S << S + 364 << 1500.0;
    QTest::newRow("monthly due on the week's Sunday") << S + 14 << 5 << S + 20 << S + 384 << 0.0;
    QTest::newRow("budget begins after this week") << S + 14 << 2 << S + 30 << S + 364 << 0.0;
    QTest::newRow("monthly stepped past this week") << S + 14 << 5 << S - 10 << S + 364 << 0.0;
    QTest::newRow("budget ended in week 2") << S + 14 << 2 << S << S + 10 << 1000.0;
    QTest::newRow("daily from before the year") << S + 14 << 1 << S - 100 << S + 364 << 10500.0;
    QTest::newRow("one-off") << S + 14 << 9 << S + 3 << S + 364 << 500.0;
    QTest::newRow("fortnightly begun before") << S + 14 << 3 << S - 7 << S + 364 << 500.0;
  }
  void itemBudget() {
    QFETCH(double, today);
    QFETCH(int, frequency);
    QFETCH(double, start);
    QFETCH(double, last);
    QFETCH(double, budget);
    // The year comes from BudgetYearFor, so the week's end, not today, bounds the periods counted;
    // the daily row needs this.
    const ActualBudget r = ItemYearToDate(empty->data(), budgetItem(frequency, 500, start, last), BudgetYearFor(S, today));
    QCOMPARE(r.budget, budget);
    QCOMPARE(r.actual, 0.0);
  }

  // Monday 18 January 2010 is in week 3; the week ends on Sunday 24 January (S + 20).
  void tableOfAHousehold() {
    Fixture f(QDate(2010, 1, 18));
    // Fixes the budget year at S rather than at the start emptyFileGivesZeros gets when none is
    // set.
    f.data().SetStartBudget(S);
    const int a = f.addAccount(QStringLiteral("Bank"), 1000, S - 30);
    f.addAccount(QStringLiteral("Savings"), 300, S + 100);   // opened in the year
    f.addAccount(QStringLiteral("Later"), 50, S + 400);      // opened after it: not counted
    const QVariant yearEnd = S + 364;
    // The braces give frequency, amount, start and last date. An item without braces has no
    // budget.
    const int salary = addBudgetItem(f, QStringLiteral("Salary"), 2, {5, 1000, S - 10, yearEnd});
    const int wages = addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 500, S, yearEnd});
    const int splitIn = addBudgetItem(f, QStringLiteral("Unallocated Split Income"), 2);
    const int rent = addBudgetItem(f, QStringLiteral("Rent"), 3, {5, 800, S + 20, S + 384});
    const int food = addBudgetItem(f, QStringLiteral("Groceries"), 3, {1, 15, S - 100, yearEnd});
    const int gym = addBudgetItem(f, QStringLiteral("Gym"), 3, {2, 10, S + 30, yearEnd});
    const int imported = addBudgetItem(f, QStringLiteral("Imported"), 3);
    addBudgetItem(f, QStringLiteral("Unallocated Split Outgoing"), 3);

    f.addTransaction(a, salary, 1000, S - 10);          // before the year
    f.addTransaction(a, wages, 500, S);                 // midnight of the first day
    f.addTransaction(a, wages, 500, S + 7 + kEvening);
    f.addTransaction(a, wages, 500, S + 14);
    f.addTransaction(a, wages, 500, S + 21);            // midnight after the week's end: next week
    f.addTransaction(a, splitIn, 25, S + 3);
    f.addTransaction(a, rent, 800, S + 20 + kEvening);  // on the last day of the span
    f.addTransaction(a, food, 40, S - 1 + 0.99);        // the Sunday before the year
    f.addTransaction(a, food, 60, S + 10);
    f.addTransaction(a, food, 30, S + 20.9999);
    f.addTransaction(a, gym, 10, S + 5);                // before its budget begins
    f.addTransaction(a, imported, 5, S - 1);
    f.addTransaction(a, imported, 7, S);
    f.addTransaction(a, imported, 11, S + 20.5);
    f.addTransaction(a, imported, 13, S + 21);

    const YearToDate t = BuildYearToDateRows(f.data());
    QCOMPARE(t.year.week, 3);
    QCOMPARE(t.year.weekEnding, S + 20);
    // 1000 opening + 1000 salary - 40 - 5 before the year, and 300 opened in it.
    QCOMPARE(t.openingBalance, 2255.0);

    // Wages at S, S+7 and S+14 make 1500 against three weekly periods. Groceries are 60 + 30 = 90
    // against 21 days × 15 = 315. Imported is 7 + 11 = 18, with its S-1 and S+21 stamps left out.
    // Salary is next due on S+21, and Rent is first due on S+20, the week's last day, so both have
    // a budget of 0. Each difference is actual minus budget. The balance row adds 617 or 1185 to
    // the 2255 opening balance. The trailing empty string is what follows the final CRLF.
    const CsvWriter csv = YearToDateCsv(t);
    QCOMPARE(QString::fromUtf8(csv.bytes()).split(QStringLiteral("\r\n")),
             (QStringList{QStringLiteral("group,item,actual,budget,difference"),
                          QStringLiteral("Income,Salary,0.00,0.00,0.00"),
                          QStringLiteral("Income,Wages,1500.00,1500.00,0.00"),
                          QStringLiteral("Income,Unallocated Split Income,25.00,0.00,25.00"),
                          QStringLiteral("Outgoing,Rent,800.00,0.00,800.00"),
                          QStringLiteral("Outgoing,Groceries,90.00,315.00,-225.00"),
                          QStringLiteral("Outgoing,Gym,0.00,0.00,0.00"),
                          QStringLiteral("Outgoing,Imported,18.00,0.00,18.00"),
                          QStringLiteral("Income,Income total,1525.00,1500.00,25.00"),
                          QStringLiteral("Outgoing,Outgoing total,908.00,315.00,593.00"),
                          QStringLiteral(",Income - outgoing,617.00,1185.00,-568.00"),
                          QStringLiteral(",Balance of all accounts,2872.00,3440.00,-568.00"),
                          QString()}));
  }

  // A transaction stamped at midnight belongs to that day only.
  void actualRangesAreHalfOpen_data() {
    // The range passed starts at S+2 plus the evening time and ends at S+4, yet whole days S+2 to
    // S+4 count. A stamp at midnight of S+2 and one on the evening of S+4 are in; S+5 and S+1.9999
    // are out.
    QTest::addColumn<double>("stamp");
    QTest::addColumn<double>("actual");
    QTest::newRow("midnight of the first day") << S + 2 << 9.0;
    QTest::newRow("evening of the last day") << S + 4 + kEvening << 9.0;
    QTest::newRow("midnight after the last day") << S + 5 << 0.0;
    QTest::newRow("just before the first day") << S + 1.9999 << 0.0;
  }
  void actualRangesAreHalfOpen() {
    QFETCH(double, stamp);
    QFETCH(double, actual);
    Fixture f;
    const int item = f.addItem(QStringLiteral("Fuel"), 3);
    f.addTransaction(f.addAccount(QStringLiteral("Bank")), item, 9, stamp);
    QCOMPARE(ItemActualTotal(f.data(), item, S + 2 + kEvening, S + 4), actual);
    QCOMPARE(ItemActualTotal(f.data(), item, S + 5, S + 4), 0.0);  // a range that begins after it ends
  }

  // Items without a complete budget show what was spent this year, against 0.
  void itemsWithoutABudgetShowTheirActual_data() {
    // QVariant columns let a row leave a value null.
    QTest::addColumn<QVariant>("frequency");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("last");
    QTest::newRow("nothing set") << QVariant() << QVariant() << QVariant();
    QTest::newRow("frequency cell emptied (-1)") << QVariant(-1) << QVariant(S) << QVariant(S + 364);
    QTest::newRow("frequency without dates") << QVariant(2) << QVariant() << QVariant();
    QTest::newRow("no last date") << QVariant(2) << QVariant(S) << QVariant();
  }
  void itemsWithoutABudgetShowTheirActual() {
    QFETCH(QVariant, frequency);
    QFETCH(QVariant, start);
    QFETCH(QVariant, last);
    Fixture f(QDate(2010, 1, 18));
    f.data().SetStartBudget(S);
    const int a = f.addAccount(QStringLiteral("Bank"));
    const int item = addBudgetItem(f, QStringLiteral("Unallocated Split Outgoing"), 3, {frequency, 10, start, last});
    f.addTransaction(a, item, 4, S - 0.25);  // before the year
    f.addTransaction(a, item, 6, S);
    f.addTransaction(a, item, 8, S + 20.75);
    f.addTransaction(a, item, 16, S + 21);   // next week
    const YearToDate t = BuildYearToDateRows(f.data());
    QCOMPARE(t.outgoing.size(), size_t(1));
    // Only the stamps at S and S+20.75 fall between the year's start and the week's end: 6 + 8 =
    // 14.
    QCOMPARE(t.outgoing[0].actual, 14.0);
    QCOMPARE(t.outgoing[0].budget, 0.0);
    // The balance actual is the 4 spent before the year, held in the opening balance, plus this
    // year's 14; both are outgoing.
    QCOMPARE(t.balance.actual, -14.0 - 4.0);
  }

  void emptyFileGivesZeros() {
    // On 10 March 2010, with no budget start set, the year here starts on Monday 8 March, two days
    // earlier.
    Fixture f(QDate(2010, 3, 10));
    const YearToDate t = BuildYearToDateRows(f.data());
    QCOMPARE(dateOf(t.year.start), QDate(2010, 3, 8));
    QVERIFY(t.income.empty() && t.outgoing.empty());
    QCOMPARE(YearToDateCsv(t).rowCount(), 4);
    QCOMPARE(t.balance.actual, 0.0);
  }
};

QTEST_GUILESS_MAIN(TestYearToDate)
#include "test_yeartodate.moc"
