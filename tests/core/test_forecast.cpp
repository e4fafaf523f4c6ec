// The forecast to the year's end: the last due date before today, the placing of
// each frequency's budget in the week slots and what of it is still to come, and
// a small household read through the store: actuals up to tomorrow, weekly
// actuals with half-open weeks, the opening balance, the left-out split item,
// blue weeks, the running balance and the two CSV exports.
#include <QtTest>

#include "core/budget/calendar.h"
#include "core/figures/forecast.h"
#include "core/format/csv.h"
#include "budgetitems.h"
#include "fixture.h"

using namespace pk;
using pk::test::csvLines;
using pk::test::Fixture;

namespace {

constexpr DayNumber kStart = 40182;  // Monday 4 January 2010
constexpr DayNumber kYearEnd = kStart + 363;
constexpr DayNumber kToday = kStart + 65;  // Wednesday 10 March 2010, in week 10

DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

BudgetYear year(DayNumber today = kToday) { return {kStart, kYearEnd, today}; }

// Which slots hold what: "10-51:50" style runs are easier to read than 53 values.
QString slotText(const ForecastSlots& placed) {
  QStringList runs;
  int from = -1;
  auto value = [&](int i) { return placed[size_t(i)].value_or(0); };
  for (int i = 0; i <= kForecastWeeks; ++i) {
    const bool startsRun = value(i) != 0 && (i == 0 || value(i - 1) != value(i));
    if (startsRun) from = i;
    const bool endsRun = value(i) != 0 && (i == kForecastWeeks || value(i + 1) != value(i));
    if (endsRun) {
      runs << (from == i ? QString::number(i) : QStringLiteral("%1-%2").arg(from).arg(i)) + QLatin1Char(':') +
                  QString::number(value(i));
    }
  }
  return runs.join(QLatin1Char(' '));
}

const ForecastRow* rowNamed(const Forecast& fc, const QString& name) {
  for (const auto* group : {&fc.income, &fc.outgoing}) {
    for (const ForecastRow& r : *group) {
      if (r.name == name) return &r;
    }
  }
  return nullptr;
}

}  // namespace

class TestForecast : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { test::useTestLocale(); }

  void lastDueBeforeToday_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("firstDue");
    QTest::addColumn<double>("expected");
    const double t = kToday;
    QTest::newRow("daily: today") << 1 << day(2009, 5, 1) << t;
    QTest::newRow("weekly, due Mondays") << 2 << kStart - 70 << kStart + 63;
    QTest::newRow("weekly, due today: the one before") << 2 << t - 70 << t - 7;
    QTest::newRow("fortnightly") << 3 << kStart << kStart + 56;
    QTest::newRow("3 weekly") << 4 << kStart << kStart + 63;
    QTest::newRow("weekly, first due after today") << 2 << t + 3 << t - 4;
    QTest::newRow("monthly") << 5 << day(2010, 1, 7) << day(2010, 3, 7);
    QTest::newRow("monthly, due today: the one before") << 5 << day(2009, 11, 10) << day(2010, 2, 10);
    QTest::newRow("monthly, 31st clamps") << 5 << day(2009, 10, 31) << day(2010, 2, 28);
    QTest::newRow("2 monthly, due today: today itself") << 6 << day(2009, 11, 10) << t;
    QTest::newRow("2 monthly") << 6 << day(2009, 12, 1) << day(2010, 2, 1);
    QTest::newRow("quarterly") << 7 << day(2009, 1, 15) << day(2010, 1, 15);
    QTest::newRow("half yearly") << 8 << day(2008, 4, 1) << day(2009, 10, 1);
    QTest::newRow("annually") << 9 << day(2005, 6, 15) << day(2009, 6, 15);
    QTest::newRow("no frequency") << -1 << kStart << 0.0;
  }
  void lastDueBeforeToday() {
    QFETCH(int, frequency);
    QFETCH(double, firstDue);
    QFETCH(double, expected);
    QCOMPARE(dateOf(LastDueBeforeToday(frequency, firstDue, kToday)), dateOf(expected));
  }

  // Each frequency's amounts in their weeks, and the part still to come. D0 is
  // the item's first due date; F is worked out as the page does.
  void placingTheBudget_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("firstDue");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("today");
    QTest::addColumn<QString>("weeks");
    QTest::addColumn<double>("remaining");
    const double t = kToday;
    QTest::newRow("weekly 50.00 since before the year, today in week 10")
        << 2 << 50.0 << kStart - 70 << kYearEnd << t << QStringLiteral("10-51:50") << 2100.0;
    QTest::newRow("weekly, last date in week 15")
        << 2 << 50.0 << kStart - 70 << kStart + 100 << t << QStringLiteral("10-14:50") << 250.0;
    QTest::newRow("daily 2.00 from next Wednesday")
        << 1 << 2.0 << t + 7 << kYearEnd << t << QStringLiteral("10:10 11-51:14") << 584.0;
    QTest::newRow("daily, ending on a Wednesday")
        << 1 << 2.0 << t + 7 << kStart + 100 << t << QStringLiteral("10:10 11-13:14 14:6") << 58.0;
    // Counted from today's own week on, the current week is left to its actual.
    QTest::newRow("daily since long ago") << 1 << 1.0 << day(2000, 1, 1) << kYearEnd << t
                                          << QStringLiteral("9:5 10-51:7") << 294.0;
    // A first payment still to come lies in its own week (fortnightly would
    // otherwise start two weeks later and miss it).
    QTest::newRow("weekly starting next Monday")
        << 2 << 50.0 << kStart + 70 << kYearEnd << t << QStringLiteral("10-51:50") << 2100.0;
    QTest::newRow("fortnightly starting next Monday")
        << 3 << 80.0 << kStart + 70 << kYearEnd << t
        << QStringLiteral("10:80 12:80 14:80 16:80 18:80 20:80 22:80 24:80 26:80 28:80 30:80 32:80 34:80 36:80 38:80 "
                          "40:80 42:80 44:80 46:80 48:80 50:80")
        << 1680.0;
    QTest::newRow("monthly on the 7th, 3/7 already due")
        << 5 << 500.0 << day(2010, 1, 7) << kYearEnd << t
        << QStringLiteral("8:500 13:500 17:500 22:500 26:500 30:500 35:500 39:500 43:500 48:500") << 4500.0;
    QTest::newRow("quarterly from next month")
        << 7 << 300.0 << day(2010, 4, 20) << kYearEnd << t << QStringLiteral("15:300 28:300 41:300") << 900.0;
    // The year that begins today, or has not begun yet: every payment of it is to come.
    QTest::newRow("weekly, today the year's first day")
        << 2 << 50.0 << kStart - 70 << kYearEnd << kStart << QStringLiteral("0-51:50") << 2600.0;
    QTest::newRow("weekly on Fridays, today the year's first day")
        << 2 << 50.0 << kStart - 66 << kYearEnd << kStart << QStringLiteral("0-51:50") << 2600.0;
    QTest::newRow("monthly, today in the year's first week")
        << 5 << 100.0 << day(2009, 12, 20) << kYearEnd << kStart + 2
        << QStringLiteral("2:100 6:100 10:100 15:100 19:100 23:100 28:100 32:100 37:100 41:100 45:100 50:100")
        << 1200.0;
    QTest::newRow("weekly, the year begins in ten days")
        << 2 << 50.0 << kStart - 70 << kYearEnd << kStart - 10 << QStringLiteral("0-51:50") << 2600.0;
    // "Annually - One off": its next due date on or after today, within the year and E.
    QTest::newRow("one off, next due in June") << 9 << 400.0 << day(2009, 6, 15) << kYearEnd << t
                                               << QStringLiteral("23:400") << 400.0;
    QTest::newRow("one off, next due after the last date")
        << 9 << 400.0 << day(2009, 6, 15) << day(2010, 5, 1) << t << QString() << 0.0;
    QTest::newRow("one off, next due after the year") << 9 << 400.0 << day(2010, 2, 1) << kYearEnd << t << QString()
                                                      << 0.0;
    QTest::newRow("one off, due today") << 9 << 400.0 << t << kYearEnd << t << QStringLiteral("9:400") << 400.0;
    QTest::newRow("no frequency") << 0 << 50.0 << kStart << kYearEnd << t << QString() << 0.0;
    QTest::newRow("no first due date") << 2 << 50.0 << 0.0 << kYearEnd << t << QString() << 0.0;
  }
  void placingTheBudget() {
    QFETCH(int, frequency);
    QFETCH(double, amount);
    QFETCH(double, firstDue);
    QFETCH(double, last);
    QFETCH(double, today);
    QFETCH(QString, weeks);
    QFETCH(double, remaining);
    ForecastBudget b;
    b.frequency = frequency;
    b.amount = amount;
    b.firstDue = firstDue;
    b.due = firstDue != 0 ? std::max(LastDueBeforeToday(frequency, firstDue, today), firstDue) : 0;
    b.last = last;
    ForecastSlots placed{};
    QCOMPARE(ForecastWeeks(placed, b, year(today)), remaining);
    QCOMPARE(slotText(placed), weeks);
  }

  void householdThroughTheStore() {
    Fixture f;  // today Wednesday 10 March 2010
    f.data().SetStartBudget(kStart);
    const int bank = f.addAccount(QStringLiteral("Bank"), 1000, kStart - 30);
    f.addAccount(QStringLiteral("Savings"), 500, kStart + 20);  // opened during the year
    const int wages = addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 50, kStart - 70, kStart + 400, 2600});
    const int rent = addBudgetItem(f, QStringLiteral("Rent"), 3, {5, 500, day(2010, 1, 7), day(2011, 1, 6), 6000});
    f.addItem(QStringLiteral("Unallocated Split Income"), 2);
    const int split = f.addItem(QStringLiteral("Unallocated Split Outgoing"), 3);

    f.addTransaction(bank, wages, 200, kStart - 1);            // before the year: in the opening balance
    f.addTransaction(bank, wages, 50, kStart);                 // midnight of the first Monday: week 1
    f.addTransaction(bank, wages, 50, kStart + 7);             // midnight of the next Monday: week 2 only
    f.addTransaction(bank, wages, 50, kStart + 63 + kPickerTimeOfDay);  // this week's Monday
    f.addTransaction(bank, wages, 30, kToday + 0.99);          // late today
    f.addTransaction(bank, wages, 99, kToday + 1);             // tomorrow's midnight: not yet
    f.addTransaction(bank, rent, 500, day(2010, 1, 7) + kPickerTimeOfDay);
    f.addTransaction(bank, rent, 500, day(2010, 2, 7));
    f.addTransaction(bank, split, 20, kStart + 10);

    const Forecast fc = BuildForecastRows(f.data());
    QCOMPARE(fc.year.start, kStart);
    QCOMPARE(fc.year.end, kYearEnd);
    QCOMPARE(fc.opening, 1700.0);
    QVERIFY(fc.missingFrequency);  // the split items have none

    // The unused split item is left out; the one with an actual stays.
    QCOMPARE(fc.income.size(), size_t(1));
    QCOMPARE(fc.outgoing.size(), size_t(2));
    QVERIFY(!rowNamed(fc, QStringLiteral("Unallocated Split Income")));

    const ForecastRow& w = *rowNamed(fc, QStringLiteral("Wages"));
    QCOMPARE(w.actual, 180.0);
    QCOMPARE(w.remaining, 2100.0);
    QCOMPARE(w.forecast, 2280.0);
    QCOMPARE(w.difference, -320.0);
    QCOMPARE(rowNamed(fc, QStringLiteral("Rent"))->forecast, 5500.0);
    QCOMPARE(rowNamed(fc, QStringLiteral("Unallocated Split Outgoing"))->forecast, 20.0);

    QCOMPARE(fc.incomeTotal.forecast, 2280.0);
    QCOMPARE(fc.outgoingTotal.forecast, 5520.0);
    QCOMPARE(fc.outgoingTotal.budget, 6000.0);
    QCOMPARE(fc.netForecast, -3240.0);
    QCOMPARE(fc.netBudget, -3400.0);

    // Weeks that began before today show actuals (a Monday's midnight belongs to
    // that week alone); the others the budget.
    QCOMPARE(w.weekValue(0, fc.year), 50.0);
    QCOMPARE(w.weekValue(1, fc.year), 50.0);
    QCOMPARE(w.weekValue(9, fc.year), 179.0);  // this week, tomorrow's payment included
    QCOMPARE(w.weekValue(10, fc.year), 50.0);
    const ForecastWeek& week1 = fc.weeks[0];
    QCOMPARE(week1.number, 1);
    QCOMPARE(dateOf(week1.ending), QDate(2010, 1, 10));
    QVERIFY(week1.past);
    QCOMPARE(week1.income, 50.0);
    QCOMPARE(week1.outgoing, 500.0);
    QCOMPARE(week1.balance, 1250.0);
    QCOMPARE(fc.weeks[1].outgoing, 20.0);
    QVERIFY(fc.weeks[9].past && !fc.weeks[10].past);
    QCOMPARE(fc.weeks[13].outgoing, 500.0);  // 7 April's rent, to come
    // Week 52: the opening balance plus every week's income less its outgoings.
    QCOMPARE(fc.weeks[51].number, 52);
    QCOMPARE(dateOf(fc.weeks[51].ending), QDate(2011, 1, 2));
    QCOMPARE(fc.weeks[51].balance, 1700.0 + 2379.0 - 5520.0);

    const QStringList summary = csvLines(ForecastCsv(fc));
    QCOMPARE(summary, (QStringList{
                          QStringLiteral("group,item,forecast,budget,difference"),
                          QStringLiteral("Income,Wages,2280.00,2600.00,-320.00"),
                          QStringLiteral("Outgoing,Rent,5500.00,6000.00,-500.00"),
                          QStringLiteral("Outgoing,Unallocated Split Outgoing,20.00,0.00,20.00"),
                          QStringLiteral("Income,Income total,2280.00,2600.00,-320.00"),
                          QStringLiteral("Outgoing,Outgoing total,5520.00,6000.00,-480.00"),
                          QStringLiteral(",Incoming - outgoing,-3240.00,-3400.00,160.00"),
                          QStringLiteral(",Balance of all accounts,-1540.00,-1700.00,160.00"),
                      }));
    const QStringList weeks = csvLines(ForecastWeeksCsv(fc));
    QCOMPARE(weeks.size(), 53);
    QCOMPARE(weeks[0], QStringLiteral("week,week_ending,income,outgoing,minus,balance"));
    QCOMPARE(weeks[1], QStringLiteral("1,2010-01-10,50.00,500.00,-450.00,1250.00"));
    QCOMPARE(weeks[52], QStringLiteral("52,2011-01-02,50.00,0.00,50.00,-1441.00"));
  }

  void aWeekThatBeginsTodayShowsTheBudget() {
    Fixture f(QDate(2010, 3, 8));  // Monday of week 10
    f.data().SetStartBudget(kStart);
    const int acc = f.addAccount(QStringLiteral("Bank"));
    const int wages = addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 50, kStart - 70, kYearEnd, 2600});
    f.addTransaction(acc, wages, 45, kStart + 63);  // today, at midnight
    f.addTransaction(acc, wages, 40, kStart + 56);
    const Forecast fc = BuildForecastRows(f.data());
    QVERIFY(fc.weeks[8].past);
    QVERIFY(!fc.weeks[9].past);
    QCOMPARE(fc.weeks[8].income, 40.0);
    QCOMPARE(fc.weeks[9].income, 50.0);
    // Today's transaction is part of the actual; this week's budget is still to come.
    QCOMPARE(fc.income[0].actual, 85.0);
    QCOMPARE(fc.income[0].remaining, 43 * 50.0);
  }

  void emptyDataFile() {
    Fixture f;
    const Forecast fc = BuildForecastRows(f.data());
    QCOMPARE(dateOf(fc.year.start), QDate(2010, 3, 8));  // the Monday on or before today
    QVERIFY(fc.income.empty() && fc.outgoing.empty());
    QVERIFY(!fc.missingFrequency);
    QCOMPARE(fc.weeks[51].balance, 0.0);
    QCOMPARE(csvLines(ForecastCsv(fc)).size(), 5);
  }
};

QTEST_GUILESS_MAIN(TestForecast)
#include "test_forecast.moc"
