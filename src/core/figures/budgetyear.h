#pragma once
// The budget year as the views see it: its first and last day, today, the
// current budget week and the Sunday that ends it, and the weeks counted from
// its start.
#include "core/dates.h"

namespace pk {

class TdmData;

struct BudgetYear {
  DayNumber start = 0;       // the first day, a Monday
  DayNumber end = 0;         // the last day: 52 weeks less one day later
  DayNumber today = 0;       // midnight of today
  int week = 0;              // the number of the budget week that holds today (1 for the first)
  DayNumber weekEnding = 0;  // the Sunday that ends that week

  // Weeks counted from 0 for the year's first seven days:
  // the week that holds d, negative before the start;
  int weekOf(DayNumber d) const;
  // the first day of week `week`;
  DayNumber weekStart(int week) const;
  // whether week `week` began before today (it has actual figures).
  bool weekIsPast(int week) const { return today > weekStart(week); }
};

// The week number of today within the budget year that starts on start: 1 for
// the year's first seven days, 2 for the next seven, and so on. For a day before
// the start, the number of whole weeks between the two.
int CurrentWeekNumber(DayNumber today, DayNumber start);
// The day before the start of week number week + 1: the Sunday that ends week number week.
DayNumber WeekEndingDate(DayNumber start, int week);

BudgetYear BudgetYearFor(DayNumber start, DayNumber today);
// The budget year of the data file on the clock's today.
BudgetYear LoadBudgetYear(TdmData& data);

}  // namespace pk
