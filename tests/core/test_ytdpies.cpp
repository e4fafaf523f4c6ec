// The pies: each budget placed in the weeks from its first due date, the slice
// summed up to the week after the current one, the palette by row, and the
// income pie of amounts per period.
#include <QtTest>

#include "budgetitems.h"
#include "core/figures/ytdpies.h"

using namespace pk;
using namespace pk::test;

namespace {
constexpr DayNumber S = 40182;  // Monday 4 January 2010
}

class TestYtdPies : public QObject {
  Q_OBJECT
 private slots:
  // Each row is one budget of 10 a period that runs to S + 364. The frequency codes follow the row
  // names: 1 daily, 2 weekly, 3 fortnightly, 5 monthly and 9 annual. `placed` is the spread as
  // week:amount pairs, and `value` is what the slice sums. For example, the daily row gives 70 +
  // 70 + 60 = 200. The annual row's only payment lands in week 48, well after today at S + 15, so
  // its slice is 0.
  void sliceOfOneItem_data() {
    QTest::addColumn<double>("today");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<double>("value");
    QTest::newRow("weekly, today the start") << S << 2 << S << "0:10" << 10.0;
    QTest::newRow("weekly from a Wednesday of week 3") << S + 28 << 2 << S + 16 << "3:10 4:10" << 20.0;
    QTest::newRow("fortnightly, first due in week 2") << S + 28 << 3 << S - 7 << "1:10 3:10" << 20.0;
    QTest::newRow("monthly from a Thursday") << S + 60 << 5 << S + 3 << "1:10 5:10" << 20.0;
    QTest::newRow("daily") << S + 15 << 1 << S - 30 << "0:70 1:70 2:60" << 200.0;
    QTest::newRow("annual, due later in the year") << S + 15 << 9 << S - 30 << "48:10" << 0.0;
  }
  void sliceOfOneItem() {
    QFETCH(double, today);
    QFETCH(int, frequency);
    QFETCH(double, start);
    QFETCH(QString, placed);
    QFETCH(double, value);
    const BudgetYear year = BudgetYearFor(S, today);
    const PieRow row = SpreadPieItem(budgetItem(frequency, 10, start, S + 364), year);
    QCOMPARE(slotText(row.weeks), placed);
    // A single row still gives exactly one slice, even when its value is 0.
    const std::vector<PieSlice> slices = BuildPieSlices({row}, year);
    QCOMPARE(slices.size(), size_t(1));
    QCOMPARE(slices[0].value, value);
  }

  // Without dates, or ended before the year, an item has no slice.
  void noSliceWithoutABudgetInTheYear_data() {
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("last");
    QTest::newRow("daily without dates") << 1 << QVariant() << QVariant();
    QTest::newRow("weekly without a last date") << 2 << QVariant(S) << QVariant();
    QTest::newRow("daily, ended before the year") << 1 << QVariant(S - 70) << QVariant(S - 5);
  }
  // Food is added first and takes row 0, so Fuel takes row 1 and gets the palette's second colour
  // (#FF0000). This holds even though Food has no slice: colours follow the item's row, not its
  // place among the slices.
  void noSliceWithoutABudgetInTheYear() {
    QFETCH(int, frequency);
    QFETCH(QVariant, start);
    QFETCH(QVariant, last);
    Fixture f(QDate(2010, 1, 19));
    f.data().SetStartBudget(S);
    addBudgetItem(f, QStringLiteral("Food"), 3, {frequency, 10, start, last});
    addBudgetItem(f, QStringLiteral("Fuel"), 3, {2, 20, S, S + 364});
    const YearToDatePies p = PrepareYearToDatePies(f.data());
    QCOMPARE(p.outgoing.size(), size_t(1));
    QCOMPARE(p.outgoing[0].name, QStringLiteral("Fuel"));
    QCOMPARE(ColourHex(p.outgoing[0].colour), QStringLiteral("#FF0000"));
    // Only a missing date sets the flag. An item that merely ended before the year does not.
    QCOMPARE(p.missingBudgetData, last.isNull());
  }

  // The palette has 42 colours, and row 42 wraps back to the first.
  void paletteByRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("hex");
    QTest::newRow("first") << 0 << "#C00000";
    QTest::newRow("second") << 1 << "#FF0000";
    QTest::newRow("green") << 5 << "#00B050";
    QTest::newRow("last") << 41 << "#E36C0A";
    QTest::newRow("after the last, from the start again") << 42 << "#C00000";
  }
  void paletteByRow() {
    QFETCH(int, row);
    QFETCH(QString, hex);
    QCOMPARE(ColourHex(PieColour(row)), hex);
  }

  void piesOfAHousehold() {
    // Income and outgoing items number their rows separately. Wages is income row 0 and takes
    // #C00000, while Misc, Rent and Food are outgoing rows 0, 1 and 2.
    Fixture f(QDate(2010, 1, 19));  // week 3, ending S + 20
    f.data().SetStartBudget(S);
    const QVariant yearEnd = S + 364;
    // Weekly 500 from S is due at S, S + 7 and S + 14, all by today at S + 15, so it comes to
    // 1500. Food works the same way: 3 × 50 = 150. Monthly Rent from S + 3 has one payment, 800.
    addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 500, S, yearEnd});
    addBudgetItem(f, QStringLiteral("Misc"), 3);  // row 0: no frequency, no slice
    addBudgetItem(f, QStringLiteral("Rent"), 3, {5, 800, S + 3, yearEnd});
    addBudgetItem(f, QStringLiteral("Food"), 3, {2, 50, S, yearEnd});
    const YearToDatePies p = PrepareYearToDatePies(f.data());
    // Misc, which has no budget dates, is what sets the flag.
    QVERIFY(p.missingBudgetData);
    QCOMPARE(csvLines(YearToDatePiesCsv(p)), (QStringList{QStringLiteral("group,item,value,colour"),
                                                         QStringLiteral("Income,Wages,1500.00,#C00000"),
                                                         QStringLiteral("Outgoing,Rent,800.00,#FF0000"),
                                                         QStringLiteral("Outgoing,Food,150.00,#FFC000")}));
  }

  // Only income items give slices here, and each is its budget amount for one period rather than a
  // sum over weeks. Gifts has no budget but still gets a slice of 0. The outgoing Food item gets
  // no slice at all.
  void incomePieShowsAmountsPerPeriod() {
    Fixture f;
    addBudgetItem(f, QStringLiteral("Salary"), 2, {5, 1000, S, S + 364});
    addBudgetItem(f, QStringLiteral("Rent in"), 2, {2, 250, S, S + 364});
    addBudgetItem(f, QStringLiteral("Gifts"), 2);
    addBudgetItem(f, QStringLiteral("Food"), 3, {2, 70, S, S + 364});
    const std::vector<PieSlice> s = BuildBudgetAmountSlices(f.data());
    QCOMPARE(s.size(), size_t(3));
    QCOMPARE(s[0].name, QStringLiteral("Salary"));
    QCOMPARE(s[0].value, 1000.0);
    QCOMPARE(s[1].value, 250.0);
    QCOMPARE(s[2].value, 0.0);
  }
};

QTEST_GUILESS_MAIN(TestYtdPies)
#include "test_ytdpies.moc"
