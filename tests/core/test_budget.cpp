// Budget frequencies, the calendar arithmetic every budget figure uses, the annual
// total of one item and the recomputation of all stored totals.
#include <QtTest>
#include <cmath>

#include "core/budget/budgettotals.h"
#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/store/records.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {
// A day number at midnight of the given date.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }
// Lets one double column in the data rows stand for an optional date. maybe turns kNoDate into
// nullopt.
const double kNoDate = -1;  // a table value meaning "column empty"
std::optional<DayNumber> maybe(double v) { return v == kNoDate ? std::nullopt : std::optional<DayNumber>(v); }
// The time of day of a day number in whole milliseconds.
qint64 msOfDay(DayNumber d) { return qRound64((d - std::floor(d)) * 86400000.0); }
constexpr qint64 kPickerMs = 72960308;  // 20:16:00.308, the pickers' time of day
}  // namespace

class TestBudget : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { pk::test::useTestLocale(); }

  // Codes 1 to 9 map one-to-one to these names, in this order, in both directions.
  void frequencyNamesAndCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    const char* names[] = {"Daily",   "Weekly",    "Fortnightly", "3 Weekly",          "Monthly",
                           "2 Monthly", "Quarterly", "Half Yearly", "Annually - One off"};
    for (int code = 1; code <= 9; ++code) {
      QTest::addRow("%d", code) << code << QString::fromLatin1(names[code - 1]);
    }
  }
  void frequencyNamesAndCodes() {
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(FrequencyName(code), name);
    QCOMPARE(FrequencyCode(name), code);
  }

  void noFrequency() {
    // Codes outside 1 to 9 have an empty name.
    for (int code : {0, -1, 10, 100}) QCOMPARE(FrequencyName(code), QString());
    // Name lookup is an exact match, so differences in case or trailing spaces give -1.
    QCOMPARE(FrequencyCode(QStringLiteral("monthly")), -1);  // letter case counts
    QCOMPARE(FrequencyCode(QStringLiteral("Monthly ")), -1);
    QCOMPARE(FrequencyCode(QString()), -1);
  }

  // Each unit is the absolute span divided by a fixed length and truncated: 7 days a week, 30.4375
  // days a month, 365.25 days a year. The calendar is not used. So 31 Jan to 28 Feb is 28 days, 4
  // weeks and 0 months. The 364-day budget year gives 364 / 30.4375 = 11.96, which truncates to 11
  // months.
  void wholeUnitsBetween_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    // Both ends of the first rows carry the same picker time, so only whole-day differences
    // remain.
    const double p = kPickerStart;
    QTest::newRow("same instant") << p << p << 0 << 0 << 0 << 0;
    QTest::newRow("half a day") << p << p + 0.5 << 0 << 0 << 0 << 0;
    QTest::newRow("a week, picker time both ends") << p << p + 7 << 7 << 1 << 0 << 0;
    // Swapping the ends gives the same counts.
    QTest::newRow("reversed order") << p + 7 << p << 7 << 1 << 0 << 0;
    QTest::newRow("6.99 days") << p << p + 6.99 << 6 << 0 << 0 << 0;
    QTest::newRow("31 Jan to 28 Feb") << day(2011, 1, 31) << day(2011, 2, 28) << 28 << 4 << 0 << 0;
    QTest::newRow("30.4375 days") << 40000.0 << 40030.4375 << 30 << 4 << 1 << 0;
    QTest::newRow("a day short of average month") << 40000.0 << 40030.0 << 30 << 4 << 0 << 0;
    QTest::newRow("budget year") << day(2009, 1, 5) << day(2010, 1, 4) << 364 << 52 << 11 << 0;
    QTest::newRow("365.25 days") << 40000.0 << 40365.25 << 365 << 52 << 12 << 1;
    QTest::newRow("365 days") << 40000.0 << 40365.0 << 365 << 52 << 11 << 0;
  }
  void wholeUnitsBetween() {
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, days);
    QFETCH(int, weeks);
    QFETCH(int, months);
    QFETCH(int, years);
    QCOMPARE(WholeDaysBetween(a, b), days);
    QCOMPARE(WholeWeeksBetween(a, b), weeks);
    QCOMPARE(WholeMonthsBetween(a, b), months);
    QCOMPARE(WholeYearsBetween(a, b), years);
  }

  void addMonthsClampsAndKeepsTime_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDate>("expected");
    // A day past the end of the target month is clamped to that month's last day. For example, 31
    // Aug 2010 + 13 months gives 31 Sep 2011, which is clamped to 30 Sep 2011.
    QTest::newRow("31 Jan + 1") << QDate(2011, 1, 31) << 1 << QDate(2011, 2, 28);
    QTest::newRow("31 Jan + 1, leap year") << QDate(2012, 1, 31) << 1 << QDate(2012, 2, 29);
    QTest::newRow("31 Mar - 1") << QDate(2011, 3, 31) << -1 << QDate(2011, 2, 28);
    QTest::newRow("15 Jan - 1") << QDate(2011, 1, 15) << -1 << QDate(2010, 12, 15);
    QTest::newRow("31 Aug + 13") << QDate(2010, 8, 31) << 13 << QDate(2011, 9, 30);
    QTest::newRow("0") << QDate(2011, 1, 31) << 0 << QDate(2011, 1, 31);
  }
  void addMonthsClampsAndKeepsTime() {
    QFETCH(QDate, from);
    QFETCH(int, n);
    QFETCH(QDate, expected);
    const DayNumber result = AddMonths(withDate(kPickerStart, from), n);
    QCOMPARE(dateOf(result), expected);
    // The time of day of the starting day number survives the month arithmetic to the millisecond.
    QCOMPARE(msOfDay(result), kPickerMs);
    // Adding a year to 29 Feb lands on 28 Feb in a non-leap year.
    QCOMPARE(dateOf(AddYears(dayNumber(QDate(2008, 2, 29)), 1)), QDate(2009, 2, 28));
    // Days and weeks are plain additions, so the fraction .25 stays.
    QCOMPARE(AddDays(40000.25, -3), 39997.25);
    QCOMPARE(AddWeeks(40000.25, 2), 40014.25);
  }

  void addPeriod_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("31 Jan + 1 month") << 0 << 1 << 0 << QDate(2011, 1, 31) << QDate(2011, 2, 28);
    QTest::newRow("15 Jan - 1 month") << 0 << -1 << 0 << QDate(2011, 1, 15) << QDate(2010, 12, 15);
    QTest::newRow("12 months from 29 Feb") << 0 << 12 << 0 << QDate(2008, 2, 29) << QDate(2009, 2, 28);
    // Negative months cross year boundaries: 15 Mar 2011 - 13 months gives 15 Feb 2010.
    QTest::newRow("-13 months") << 0 << -13 << 0 << QDate(2011, 3, 15) << QDate(2010, 2, 15);
    QTest::newRow("+14 months into next-but-one year") << 0 << 14 << 0 << QDate(2010, 11, 15) << QDate(2012, 1, 15);
    // 31 Jan + 1 month clamps to 28 Feb 2011, and the 3 days then land on 3 March.
    QTest::newRow("days after clamping") << 3 << 1 << 0 << QDate(2011, 1, 31) << QDate(2011, 3, 3);
    // 31 Dec 2009 + 1 year + 2 months ends in February 2011, clamped to the 28th.
    QTest::newRow("years and months") << 0 << 2 << 1 << QDate(2009, 12, 31) << QDate(2011, 2, 28);
  }
  void addPeriod() {
    QFETCH(int, days);
    QFETCH(int, months);
    QFETCH(int, years);
    QFETCH(QDate, from);
    QFETCH(QDate, expected);
    const DayNumber result = AddPeriod(days, months, years, withDate(kPickerStart, from));
    QCOMPARE(dateOf(result), expected);
    QCOMPARE(msOfDay(result), kPickerMs);
  }

  void mondays_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("monday");
    QTest::addColumn<QDate>("next");
    QTest::addColumn<QDate>("budgetStart");  // DefaultBudgetStart when this is today
    // NextMonday returns the same day for a Monday and otherwise the following Monday.
    // DefaultBudgetStart returns the Monday on or before the clock's date, at midnight.
    QTest::newRow("Monday") << QDate(2009, 1, 5) << true << QDate(2009, 1, 5) << QDate(2009, 1, 5);
    QTest::newRow("Tuesday") << QDate(2009, 1, 6) << false << QDate(2009, 1, 12) << QDate(2009, 1, 5);
    QTest::newRow("Sunday") << QDate(2009, 1, 11) << false << QDate(2009, 1, 12) << QDate(2009, 1, 5);
    QTest::newRow("Wednesday across a year") << QDate(2009, 12, 30) << false << QDate(2010, 1, 4)
                                             << QDate(2009, 12, 28);
  }
  void mondays() {
    QFETCH(QDate, date);
    QFETCH(bool, monday);
    QFETCH(QDate, next);
    QFETCH(QDate, budgetStart);
    const DayNumber d = withDate(kPickerStart, date);
    QCOMPARE(IsMonday(d), monday);
    QCOMPARE(dateOf(NextMonday(d)), next);
    QCOMPARE(msOfDay(NextMonday(d)), kPickerMs);  // time of day kept
    const DayNumber start = DefaultBudgetStart(Clock(date));
    QCOMPARE(dateOf(start), budgetStart);
    QCOMPARE(msOfDay(start), qint64(0));  // midnight
  }

  void budgetStartFromOptionsOrToday() {
    // The fixture's clock reads 10 March 2010, a Wednesday, so with no stored start the budget
    // starts on the Monday of that week.
    Fixture f(QDate(2010, 3, 10));
    QCOMPARE(BudgetStart(f.data()), 40245.0);  // Monday 8 March 2010
    // A stored start date overrides the clock.
    f.data().SetStartBudget(39818);           // Monday 5 January 2009
    QCOMPARE(BudgetStart(f.data()), 39818.0);
    // The year end is 363 days after the start: 40181 - 39818.
    QCOMPARE(BudgetYearEnd(39818), 40181.0);  // Sunday 3 January 2010
  }

  // Budget year from Monday 5 January 2009; amounts of 100.
  void annualBudgetTotal_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("expected");
    const double y = day(2009, 1, 5);
    // Whole-year counts of each frequency, times 100. For example, 52 weekly payments give 5200
    // and 12 monthly payments give 1200.
    const double full[] = {36500, 5200, 2600, 1800, 1200, 600, 400, 200, 100};
    const double half[] = {18300, 2600, 1300, 900, 600, 300, 200, 100, 100};
    for (int code = 1; code <= 9; ++code) {
      QTest::addRow("full year, %d", code) << code << y << day(2010, 1, 5) << full[code - 1];
      QTest::addRow("from 6 July, %d", code) << code << day(2009, 7, 6) << day(2009, 7, 6) + 364 << half[code - 1];
      // A span that ends before the year or starts on its last day gives 0.
      QTest::addRow("ends before the year, %d", code) << code << day(2008, 1, 7) << day(2009, 1, 4) << 0.0;
      QTest::addRow("starts at the year's end, %d", code) << code << day(2010, 1, 4) << day(2010, 6, 1) << 0.0;
      // With neither date set, the item runs for the whole budget year.
      QTest::addRow("no dates, %d", code) << code << kNoDate << kNoDate << full[code - 1];
    }
    // A one-off with equal dates spans no days and gives 0. A span of one day holds the payment.
    QTest::newRow("one-off, equal dates") << 9 << day(2009, 3, 2) << day(2009, 3, 2) << 0.0;
    QTest::newRow("one-off, one day") << 9 << day(2009, 3, 2) << day(2009, 3, 3) << 100.0;
    QTest::newRow("monthly, 20 days before the end") << 5 << day(2009, 12, 15) << kNoDate << 100.0;
    // A span of exactly one period holds one payment, and one more day holds a second. Fortnightly
    // gives 14 days → 100 and 15 days → 200. The same holds for 3 weekly at 21 and 22 days.
    QTest::newRow("fortnightly, 14 days") << 3 << day(2009, 3, 2) << day(2009, 3, 16) << 100.0;
    QTest::newRow("fortnightly, 15 days") << 3 << day(2009, 3, 2) << day(2009, 3, 17) << 200.0;
    QTest::newRow("monthly, 31 Jan to 28 Feb") << 5 << day(2009, 1, 31) << day(2009, 2, 28) << 100.0;
    // Weekly over 14 days gives two payments. The equal picker times cancel out.
    QTest::newRow("weekly, picker times, 14 days") << 2 << day(2009, 3, 2) + kPickerTimeOfDay
                                                   << day(2009, 3, 16) + kPickerTimeOfDay << 200.0;
    QTest::newRow("3 weekly, 21 days") << 4 << day(2009, 3, 2) << day(2009, 3, 23) << 100.0;
    QTest::newRow("3 weekly, 22 days") << 4 << day(2009, 3, 2) << day(2009, 3, 24) << 200.0;
    // A start before the year with no last date still yields 200 for a quarterly item.
    QTest::newRow("quarterly, start only, before the year") << 7 << day(2008, 6, 2) << kNoDate << 200.0;
    // Any code outside 1 to 9 gives 0 regardless of dates.
    QTest::newRow("no frequency") << 0 << y << kNoDate << 0.0;
    QTest::newRow("frequency -1") << -1 << y << kNoDate << 0.0;
    QTest::newRow("frequency 10") << 10 << y << kNoDate << 0.0;
  }
  void annualBudgetTotal() {
    QFETCH(int, frequency);
    QFETCH(double, start);
    QFETCH(double, last);
    QFETCH(double, expected);
    ItemBudget b;
    b.frequency = frequency;
    b.amount = 100;
    b.start = maybe(start);
    b.last = maybe(last);
    QCOMPARE(AnnualBudgetTotal(b, day(2009, 1, 5)), expected);
  }

  void recalcStoresEveryTotal() {
    Fixture f;
    const DayNumber y = day(2009, 1, 5);
    // Loads the item, sets its frequency and amount, and plants a stale total of 999. The lambda
    // returns the item id, or 0 if the save is not Saved.
    auto item = [&](const QString& name, std::optional<int> frequency, std::optional<double> amount) -> int {
      ItemRecord r = *LoadItem(f.data(), f.addItem(name, 3));
      r.budgetFrequency = frequency;
      r.budgetAmount = amount;
      r.budgetTotal = 999;
      return SaveItem(f.data(), r) == SaveResult::Saved ? r.itemID : 0;
    };
    // Weekly 50 over the whole year recalculates to 52 × 50 = 2600.
    const int weekly = item(QStringLiteral("Groceries"), 2, 50.0);
    // A missing frequency or a missing amount both recalculate to 0 rather than keeping 999.
    const int none = item(QStringLiteral("Rent"), std::nullopt, 700.0);
    const int noAmount = item(QStringLiteral("Water"), 5, std::nullopt);
    RecalcBudgetTotals(f.data(), y);
    QCOMPARE(LoadItem(f.data(), weekly)->budgetTotal, std::optional<double>(2600));
    QCOMPARE(LoadItem(f.data(), none)->budgetTotal, std::optional<double>(0));
    QCOMPARE(LoadItem(f.data(), noAmount)->budgetTotal, std::optional<double>(0));
    // The recalculation must leave no database transaction open and must raise no message.
    QVERIFY(!f.db().inTransaction());
    QVERIFY(f.prompter().records().empty());
  }

  void recalcStopsAtARefusedItem() {
    // "Bills" and "Phone" share a category named "Bills": saving "Phone" would give
    // it a second item of that name, which is refused. Items after it in name order
    // keep their old totals.
    Fixture f;
    const int cat = f.addCategory(QStringLiteral("Bills"), 3);
    const int bills = f.addItem(QStringLiteral("Bills"), 3, cat);
    const int phone = f.addItem(QStringLiteral("Phone"), 3, cat);
    const int water = f.addItem(QStringLiteral("Water"), 3);
    // Every item becomes a one-off of 10 with a stale total of 5. The new total of 10 therefore
    // shows which items were saved.
    f.db().exec(QStringLiteral("UPDATE items SET budgetFrequency = 9, budgetAmount = 10, budgetTotal = 5"));
    RecalcBudgetTotals(f.data(), day(2009, 1, 5));
    // The refused save raises exactly one error message.
    QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("Item already exists, please select another one.")});
    QCOMPARE(f.prompter().records().front().kind, MessageKind::Error);
    // "Bills" comes before "Phone" in name order, so it is saved with the new total. "Phone" and
    // the later "Water" keep 5.
    QCOMPARE(LoadItem(f.data(), bills)->budgetTotal, std::optional<double>(10));
    QCOMPARE(LoadItem(f.data(), phone)->budgetTotal, std::optional<double>(5));
    QCOMPARE(LoadItem(f.data(), phone)->name, QStringLiteral("Phone"));
    QCOMPARE(LoadItem(f.data(), water)->budgetTotal, std::optional<double>(5));
    QVERIFY(!f.db().inTransaction());
  }
};

QTEST_GUILESS_MAIN(TestBudget)
#include "test_budget.moc"
