/*
 * Derives the budget year from its first day and today. It gives week indexes counted from the
 * start, the current week number, the Sunday that ends that week, and the BudgetYear that holds
 * them together.
 */
#include "core/figures/budgetyear.h"

#include <cmath>

#include "core/budget/calendar.h"
#include "core/store/tdmdata.h"

namespace pk {

// floor makes days before the start negative: the day before the start is week -1.
int BudgetYear::weekOf(DayNumber d) const { return int(std::floor((d - start) / 7.0)); }

DayNumber BudgetYear::weekStart(int week) const { return AddWeeks(start, week); }

int CurrentWeekNumber(DayNumber today, DayNumber start) {
  int n = WholeWeeksBetween(today, start);
  if (today > AddWeeks(start, n)) ++n;
  // Each test adds at most one. On the start day itself n becomes 1; three days later it is also
  // 1, since that day is not past start plus 6.
  if (today > AddDays(AddWeeks(start, n), -1)) ++n;
  return n;
}

DayNumber WeekEndingDate(DayNumber start, int week) { return AddDays(AddWeeks(start, week), -1); }

BudgetYear BudgetYearFor(DayNumber start, DayNumber today) {
  BudgetYear y;
  y.start = start;
  y.end = BudgetYearEnd(start);
  // today is cut to midnight before the week number is worked out, so the time of day cannot
  // change the week.
  y.today = wholeDay(today);
  y.week = CurrentWeekNumber(y.today, start);
  y.weekEnding = WeekEndingDate(start, y.week);
  return y;
}

BudgetYear LoadBudgetYear(TdmData& data) { return BudgetYearFor(BudgetStart(data), data.clock().todayNumber()); }

}  // namespace pk
