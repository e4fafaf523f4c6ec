#pragma once
// The year-to-date graphs: week by week since the start of the budget year, the
// running total of the budget against the running total of what happened, for
// income and for outgoings, and a verdict on each: below, on or above the
// budget so far.
#include <QString>
#include <vector>

#include "core/figures/budgetweeks.h"
#include "core/format/csv.h"

namespace pk {

class TdmData;

// Places one item's budget amounts in the weeks of the year, up to the earlier of
// its last date and the week's end (the first amount is placed in any case).
// Nothing for an item that does not spread over the year (SpreadsOverYear).
WeekSlots SpreadItemOverWeeks(const BudgetItem& item, const BudgetYear& year);

struct SpreadBudget {
  WeekSlots weeks{};              // summed over the items
  bool missingBudgetData = false;  // some item lacks a frequency or its dates
};
SpreadBudget SpreadBudgetOverWeeks(const std::vector<BudgetItem>& items, const BudgetYear& year);

// What happened in each budget week that began before today (weeks 0 to K - 1):
// the transactions from the week's Monday up to, not including, the next Monday.
struct WeeklyActuals {
  std::vector<double> income, outgoing;  // K values each
  int weeksBegun() const { return int(income.size()); }
};
WeeklyActuals LoadWeeklyActuals(TdmData& data, const BudgetYear& year);

enum class Verdict { Below = 1, OnBudget = 2, Above = 3 };

struct YearToDateGraph {
  BudgetYear year;
  // n + 2 points each (n the current week number): point j is the total up to the
  // end of budget week number j; point 0 is 0.
  std::vector<double> incomeBudget, incomeActual, outgoingBudget, outgoingActual;
  double incomeBudgetSoFar = 0, outgoingBudgetSoFar = 0;  // over the weeks begun before today
  Verdict income = Verdict::OnBudget, outgoing = Verdict::OnBudget;
  bool missingBudgetData = false;
};

// Running sums and verdicts. The actual so far is compared with the budget of the
// weeks begun before today, exactly to the ten-thousandth.
YearToDateGraph BuildGraphSeries(const BudgetYear& year, const WeekSlots& income, const WeekSlots& outgoing,
                                 const WeeklyActuals& actuals);

// Everything the graphs show, read from the data file.
YearToDateGraph PrepareYearToDateGraph(TdmData& data);

// The banner texts; a warning is printed on red, the rest on green.
QString IncomeVerdictText(Verdict v);
QString OutgoingVerdictText(Verdict v);
bool IncomeVerdictWarns(Verdict v);
bool OutgoingVerdictWarns(Verdict v);

// week,income_budget,income_actual,outgoing_budget,outgoing_actual: points 0 to n + 1.
CsvWriter YearToDateGraphCsv(const YearToDateGraph& graph);

}  // namespace pk
