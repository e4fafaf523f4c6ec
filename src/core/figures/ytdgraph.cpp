/*
 * Builds the cumulative year-to-date graph of budget against actuals for income and outgoings.
 * PrepareYearToDateGraph loads the year and both item groups, and SpreadBudgetOverWeeks adds up
 * the week-by-week budget that SpreadItemOverWeeks gives each item. LoadWeeklyActuals sums
 * transactions by type over the weeks begun. BuildGraphSeries turns both into running totals and a
 * Verdict per side, which the text and warning functions map to messages. YearToDateGraphCsv
 * writes the four series point by point.
 */
#include "core/figures/ytdgraph.h"

#include <cmath>

#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/money.h"
#include "core/store/tdmdata.h"

namespace pk {

WeekSlots SpreadItemOverWeeks(const BudgetItem& item, const BudgetYear& year) {
  WeekSlots weeks{};
  const int f = item.frequency;
  if (!SpreadsOverYear(item, year.start)) return weeks;
  const DayNumber s = year.start;
  // q is the due date LastDueBefore finds from the year's start and the item's start. r, where the
  // spread ends, is the item's last date clamped to the current week's end.
  const DayNumber q = LastDueBefore(f, s, item.startOrZero());
  const DayNumber r = item.lastOrZero() > year.weekEnding ? year.weekEnding : item.lastOrZero();
  const double a = item.amount;
  // Weeks are counted from the year's start without sign, also for a due date before it.
  int c = WholeWeeksBetween(q, s);
  int k = 0;
  // Each pass fills slot c and moves c by the frequency's step. The loop ends when c passes
  // kLastSlot or when the next week begins after r.
  while (c <= kLastSlot) {
    int step = 1;
    if (f == kDaily) {
      weeks[size_t(c)] = DailyDaysInWeek(s, c, q, r) * a;
    } else if (f <= kThreeWeekly) {
      weeks[size_t(c)] = a;
      step = WeeksPerStep(f);
    } else {
      weeks[size_t(c)] = a;
      // Monthly kinds step to the week of the next due date, q plus (k + 1) steps of months; each
      // date is counted from q, not from the previous date.
      step = WeeksUntil(s, c, AddMonths(q, MonthsPerStep(f) * (k + 1)));
      ++k;
    }
    c += step;
    // The test follows the step, so the slot just filled is kept and only later ones are cut at r.
    if (AddWeeks(s, c) > r) break;
  }
  return weeks;
}

SpreadBudget SpreadBudgetOverWeeks(const std::vector<BudgetItem>& items, const BudgetYear& year) {
  SpreadBudget spread;
  for (const BudgetItem& item : items) {
    if (LacksBudgetData(item)) spread.missingBudgetData = true;
    const WeekSlots one = SpreadItemOverWeeks(item, year);
    for (size_t i = 0; i < one.size(); ++i) spread.weeks[i] += one[i];
  }
  return spread;
}

WeeklyActuals LoadWeeklyActuals(TdmData& data, const BudgetYear& year) {
  WeeklyActuals w;
  const DayNumber s = std::floor(year.start);
  int weeks = 0;
  while (AddWeeks(s, weeks) < year.today) ++weeks;
  w.income.assign(size_t(weeks), 0);
  w.outgoing.assign(size_t(weeks), 0);
  // With no week begun, both lists stay empty and no query runs.
  if (weeks == 0) return w;
  // One pass over the weeks begun: each transaction falls in the week whose Monday
  // is the last one at or before it.
  Stmt q = data.db().prepare(QStringLiteral(
      "SELECT items.type, CAST((transactions.trnDate - :start) / 7 AS INTEGER) AS week, SUM(transactions.amount) "
      "FROM transactions CROSS JOIN items ON items.itemID = transactions.itemID "
      "WHERE transactions.trnDate >= :start AND transactions.trnDate < :end AND items.type IN (2, 3) "
      "GROUP BY items.type, week"));
  q.bind(":start", s).bind(":end", AddWeeks(s, weeks));
  while (q.next()) {
    const qint64 week = q.integer(1);
    // Rows outside the begun weeks are dropped, which keeps the list indices in range.
    if (week < 0 || week >= weeks) continue;
    auto& list = q.integer(0) == typeCode(ItemType::Income) ? w.income : w.outgoing;
    list[size_t(week)] = fromTenThousandths(q.integer(2));
  }
  return w;
}

namespace {

Verdict compare(double actual, double budget) {
  // Compared as whole ten-thousandths, so a floating sum such as 0.1 + 0.2 and 0.3 both become
  // 3000 and count as on budget.
  const qint64 a = toTenThousandths(actual), b = toTenThousandths(budget);
  return a < b ? Verdict::Below : a == b ? Verdict::OnBudget : Verdict::Above;
}

}  // namespace

YearToDateGraph BuildGraphSeries(const BudgetYear& year, const WeekSlots& income, const WeekSlots& outgoing,
                                 const WeeklyActuals& actuals) {
  YearToDateGraph g;
  g.year = year;
  const int n = std::max(0, year.week);
  const int weeksBegun = actuals.weeksBegun();
  auto slot = [](const WeekSlots& weeks, int i) { return i <= kLastSlot ? weeks[size_t(i)] : 0.0; };
  auto week = [weeksBegun](const std::vector<double>& list, int i) { return i < weeksBegun ? list[size_t(i)] : 0.0; };
  // Each series starts with a 0 point, so with n = 2 it holds four values: the start and weeks 0
  // to 2.
  for (auto* list : {&g.incomeBudget, &g.incomeActual, &g.outgoingBudget, &g.outgoingActual}) list->assign(1, 0.0);
  double ib = 0, ob = 0, ia = 0, oa = 0;
  for (int i = 0; i <= n; ++i) {
    ib += slot(income, i);
    ob += slot(outgoing, i);
    g.incomeBudget.push_back(ib);
    g.outgoingBudget.push_back(ob);
    // The budget so far is taken at the last begun week; with no week begun, or that week past n,
    // it keeps its default.
    if (i == weeksBegun - 1) {
      g.incomeBudgetSoFar = ib;
      g.outgoingBudgetSoFar = ob;
    }
    ia += week(actuals.income, i);
    oa += week(actuals.outgoing, i);
    g.incomeActual.push_back(ia);
    g.outgoingActual.push_back(oa);
  }
  // Example: income slots of 100, 100 and 100 with two weeks begun and n = 2 give budget points 0,
  // 100, 200, 300 and a budget so far of 200. Actuals of 90 and 120 sum to 210, so the verdict is
  // Above.
  g.income = compare(ia, g.incomeBudgetSoFar);
  g.outgoing = compare(oa, g.outgoingBudgetSoFar);
  return g;
}

YearToDateGraph PrepareYearToDateGraph(TdmData& data) {
  const BudgetYear year = LoadBudgetYear(data);
  const SpreadBudget income = SpreadBudgetOverWeeks(LoadBudgetItems(data, ItemType::Income), year);
  const SpreadBudget outgoing = SpreadBudgetOverWeeks(LoadBudgetItems(data, ItemType::Outgoing), year);
  YearToDateGraph g = BuildGraphSeries(year, income.weeks, outgoing.weeks, LoadWeeklyActuals(data, year));
  g.missingBudgetData = income.missingBudgetData || outgoing.missingBudgetData;
  return g;
}

QString IncomeVerdictText(Verdict v) {
  switch (v) {
    case Verdict::Below: return QStringLiteral("Warning - your income is less than projected");
    case Verdict::OnBudget: return QStringLiteral("Your income is on budget");
    case Verdict::Above: break;
  }
  return QStringLiteral("Your income is more than projected");
}

QString OutgoingVerdictText(Verdict v) {
  switch (v) {
    case Verdict::Below: return QStringLiteral("You are spending less than projected");
    case Verdict::OnBudget: return QStringLiteral("Your spending is on budget");
    case Verdict::Above: break;
  }
  return QStringLiteral("Warning - you are spending more than your budget projections");
}

bool IncomeVerdictWarns(Verdict v) { return v == Verdict::Below; }
bool OutgoingVerdictWarns(Verdict v) { return v == Verdict::Above; }

CsvWriter YearToDateGraphCsv(const YearToDateGraph& g) {
  CsvWriter csv({QStringLiteral("week"), QStringLiteral("income_budget"), QStringLiteral("income_actual"),
                 QStringLiteral("outgoing_budget"), QStringLiteral("outgoing_actual")});
  // Row j is point j of the series, so row 0 is the zero start and week i's total is on row i + 1.
  for (size_t j = 0; j < g.incomeBudget.size(); ++j) {
    csv.addRow({QString::number(j), CsvAmount(g.incomeBudget[j]), CsvAmount(g.incomeActual[j]),
                CsvAmount(g.outgoingBudget[j]), CsvAmount(g.outgoingActual[j])});
  }
  return csv;
}

}  // namespace pk
