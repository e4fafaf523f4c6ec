// The year-to-date graphs: each budget placed in the weeks of the year, the weekly
// actuals with their Monday-midnight boundaries, the running sums and the two
// verdicts, and the whole page's figures over a small household.
#include <QtTest>

#include "budgetitems.h"
#include "core/figures/ytdgraph.h"

using namespace pk;
using namespace pk::test;

namespace {

constexpr DayNumber S = 40182;  // Monday 4 January 2010

// Puts the same amount in every weekly slot.
WeekSlots filled(double amount) {
  WeekSlots s;
  s.fill(amount);
  return s;
}

}  // namespace

class TestYtdGraph : public QObject {
  Q_OBJECT
 private slots:
  void budgetPlacedInWeeks_data() {
    QTest::addColumn<double>("today");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("last");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<bool>("asks");  // the user is asked to fill in the budget
    const double yearEnd = S + 364;
    // Each due date is worth 10. Weekly from S with today S+15, in week 3, fills slots 0 to 2.
    // Fortnightly with today S+35 fills slots 0, 2 and 4. Daily from Thursday S+3 puts Thursday to
    // Sunday, 40, in slot 0.
    QTest::newRow("weekly from the start, week 3") << S + 15 << 2 << S << yearEnd << "0:10 1:10 2:10" << false;
    QTest::newRow("weekly, today the start") << S << 2 << S << yearEnd << "0:10" << false;
    QTest::newRow("fortnightly") << S + 35 << 3 << S << yearEnd << "0:10 2:10 4:10" << false;
    // Last due 25 December, 10 days before the start: its week count is 1.
    QTest::newRow("monthly begun before the start")
        << S + 70 << 5 << dayNumber(QDate(2009, 10, 25)) << yearEnd << "1:10 3:10 8:10" << false;
    QTest::newRow("one-off") << S + 300 << 9 << S + 3 << yearEnd << "0:10" << false;
    QTest::newRow("daily, today the start: six days") << S << 1 << S << yearEnd << "0:60" << false;
    QTest::newRow("daily from a Thursday") << S + 15 << 1 << S + 3 << yearEnd << "0:40 1:70 2:60" << false;
    QTest::newRow("weekly, ended before the year") << S + 15 << 2 << S - 70 << S - 5 << "" << false;
    QTest::newRow("daily, ended before the year") << S + 15 << 1 << S - 70 << S - 5 << "" << false;
    // A missing date or frequency sets asks and places nothing. A frequency above 9 also places
    // nothing, but it does not ask.
    QTest::newRow("daily without a last date") << S + 15 << 1 << S << 0.0 << "" << true;
    QTest::newRow("weekly without dates") << S + 15 << 2 << 0.0 << 0.0 << "" << true;
    QTest::newRow("no frequency") << S + 15 << 0 << S << yearEnd << "" << true;
    QTest::newRow("frequency above 9") << S + 15 << 12 << S << yearEnd << "" << false;
  }
  void budgetPlacedInWeeks() {
    QFETCH(double, today);
    QFETCH(int, frequency);
    QFETCH(double, start);
    QFETCH(double, last);
    QFETCH(QString, placed);
    QFETCH(bool, asks);
    // A date of 0 stands for an empty one.
    auto date = [](double d) { return d == 0 ? std::nullopt : std::optional<DayNumber>(d); };
    const BudgetItem item = budgetItem(frequency, 10, date(start), date(last));
    const SpreadBudget spread = SpreadBudgetOverWeeks({item}, BudgetYearFor(S, today));
    QCOMPARE(slotText(spread.weeks), placed);
    QCOMPARE(spread.missingBudgetData, asks);
  }

  void weeklyActualsSplitAtMondayMidnight() {
    Fixture f(QDate(2010, 1, 19));  // Tuesday of week 3: three weeks have begun
    f.data().SetStartBudget(S);
    const int a = f.addAccount(QStringLiteral("Bank"));
    const int in = f.addItem(QStringLiteral("Wages"), 2);
    const int out = f.addItem(QStringLiteral("Food"), 3);
    f.addTransaction(a, in, 100, S);              // Monday midnight: week 0
    f.addTransaction(a, in, 50, S + 6.9999);      // late Sunday: week 0
    f.addTransaction(a, in, 30, S + 7);           // next Monday midnight: week 1 only
    f.addTransaction(a, out, 20, S + 14.5);
    f.addTransaction(a, out, 99, S - 0.001);      // before the year
    f.addTransaction(a, in, 77, S + 21);          // a week not yet begun
    // Each vector holds one entry per week begun, 3 here. Stamps before S and stamps from week 3
    // on are dropped.
    const WeeklyActuals w = LoadWeeklyActuals(f.data(), LoadBudgetYear(f.data()));
    QCOMPARE(w.income, (std::vector<double>{150, 30, 0}));
    QCOMPARE(w.outgoing, (std::vector<double>{0, 0, 20}));

    f.clock().setToday(QDate(2010, 1, 4));  // the start itself: no week has begun
    QCOMPARE(LoadWeeklyActuals(f.data(), LoadBudgetYear(f.data())).weeksBegun(), 0);
  }

  void verdictsCompareWithTheWeeksBegun_data() {
    QTest::addColumn<std::vector<double>>("income");
    QTest::addColumn<std::vector<double>>("outgoing");
    QTest::addColumn<QString>("incomeText");
    QTest::addColumn<QString>("outgoingText");
    // Each week is budgeted 33.33 of income and 50 of outgoing. Three weeks begun give 99.99 and
    // 150, which the first row matches to the cent. Income warns when it is under budget; outgoing
    // warns only when it is over.
    QTest::newRow("on budget to the cent") << std::vector<double>{33.33, 33.33, 33.33}
                                           << std::vector<double>{50, 50, 50} << "Your income is on budget"
                                           << "Your spending is on budget";
    QTest::newRow("one cent under") << std::vector<double>{33.33, 33.33, 33.32} << std::vector<double>{50, 50, 49.99}
                                    << "Warning - your income is less than projected"
                                    << "You are spending less than projected";
    QTest::newRow("over") << std::vector<double>{40, 40, 40} << std::vector<double>{60, 50, 50}
                          << "Your income is more than projected"
                          << "Warning - you are spending more than your budget projections";
  }
  void verdictsCompareWithTheWeeksBegun() {
    QFETCH(std::vector<double>, income);
    QFETCH(std::vector<double>, outgoing);
    QFETCH(QString, incomeText);
    QFETCH(QString, outgoingText);
    // The second day of week 3: placed 0 to 2 against the actual of weeks 1 to 3.
    const YearToDateGraph g = BuildGraphSeries(BudgetYearFor(S, S + 15), filled(33.33), filled(50), {income, outgoing});
    QCOMPARE(IncomeVerdictText(g.income), incomeText);
    QCOMPARE(OutgoingVerdictText(g.outgoing), outgoingText);
    QCOMPARE(IncomeVerdictWarns(g.income), incomeText.startsWith(QLatin1String("Warning")));
    QCOMPARE(OutgoingVerdictWarns(g.outgoing), outgoingText.startsWith(QLatin1String("Warning")));
    QCOMPARE(g.incomeBudget.size(), size_t(5));  // points for weeks 0 to 4
    QCOMPARE(g.outgoingBudget.back(), 200.0);    // the budget runs on to the week after
    QCOMPARE(g.outgoingBudgetSoFar, 150.0);
  }

  void onTheStartNothingIsDue() {
    // With today at S no week has begun. The budget line runs 0, 10, 20, from week 0's start on to
    // the week after, the actuals stay at 0, and both verdicts are on budget.
    const YearToDateGraph g = BuildGraphSeries(BudgetYearFor(S, S), filled(10), filled(20), {});
    QCOMPARE(g.incomeBudget, (std::vector<double>{0, 10, 20}));
    QCOMPARE(g.incomeActual, (std::vector<double>{0, 0, 0}));
    QCOMPARE(g.income, Verdict::OnBudget);
    QCOMPARE(g.outgoing, Verdict::OnBudget);
  }

  void graphOfAHousehold() {
    Fixture f(QDate(2010, 1, 19));
    // Today, 19 January 2010, is S+15, the Tuesday of week 3.
    f.data().SetStartBudget(S);
    const int a = f.addAccount(QStringLiteral("Bank"));
    const QVariant yearEnd = S + 364;
    const int wages = addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 500, S, yearEnd});
    const int gift = addBudgetItem(f, QStringLiteral("Gift"), 2);  // no frequency
    const int rent = addBudgetItem(f, QStringLiteral("Rent"), 3, {5, 800, dayNumber(QDate(2009, 10, 25)), yearEnd});
    f.addTransaction(a, wages, 500, S);
    f.addTransaction(a, wages, 500, S + 7);
    f.addTransaction(a, wages, 500, S + 14.5);
    f.addTransaction(a, gift, 20, S + 8);
    f.addTransaction(a, rent, 800, S + 7);

    // Gift has no budget, so missingBudgetData is set. Its 20 at S+8 lifts income to 1520 against
    // 1500, which makes the income verdict Above.
    const YearToDateGraph g = PrepareYearToDateGraph(f.data());
    QVERIFY(g.missingBudgetData);
    QCOMPARE(g.income, Verdict::Above);
    QCOMPARE(g.outgoing, Verdict::OnBudget);
    // CSV row k holds the running sums through week k-1, so row 0 is all zeros, and row 2 adds
    // week 1's 500 + 20 to week 0's 500. Rent's 800 budget and its 800 paid at S+7 both first show
    // in row 2, so outgoing stays on budget.
    QCOMPARE(csvLines(YearToDateGraphCsv(g)),
             (QStringList{QStringLiteral("week,income_budget,income_actual,outgoing_budget,outgoing_actual"),
                          QStringLiteral("0,0.00,0.00,0.00,0.00"),
                          QStringLiteral("1,500.00,500.00,0.00,0.00"),
                          QStringLiteral("2,1000.00,1020.00,800.00,800.00"),
                          QStringLiteral("3,1500.00,1520.00,800.00,800.00"),
                          QStringLiteral("4,1500.00,1520.00,800.00,800.00")}));
  }
};

QTEST_GUILESS_MAIN(TestYtdGraph)
#include "test_ytdgraph.moc"
