/*
 * Finds the first and last due dates of an item's budget around a start day, counts a daily
 * budget's days in each budget week, and reads the items' budgets. dueAfter steps by weeks when
 * the frequency has a week step and by months otherwise. The remaining functions test a BudgetItem
 * as LoadBudgetItems reads it.
 */
#include "core/figures/budgetweeks.h"

#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/setupstate.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// The due date stepped on from first to the first one on or after start, and
// back by `back` periods.
DayNumber dueAfter(int frequency, DayNumber first, DayNumber start, int back) {
  // A nonzero week step marks a week-based frequency. The span divided by 7 gives
  // FirstStepReaching its starting guess, and `back` takes off whole periods of p weeks.
  if (const int p = WeeksPerStep(frequency)) {
    const int k = FirstStepReaching(first, start, p, int((start - first) / 7.0), false, AddWeeks);
    return AddWeeks(first, k - p * back);
  }
  const int p = MonthsPerStep(frequency);
  // The month-based case runs the same way, with the span divided by 31 days as the starting
  // guess.
  const int k = FirstStepReaching(first, start, p, int((start - first) / 31.0), false, AddMonths);
  return AddMonths(first, k - p * back);
}

}  // namespace

DayNumber FirstDueFrom(int frequency, DayNumber start, DayNumber first) {
  // A budget that starts on or after start is first due on its own first day.
  if (first >= start) return first;
  // A daily budget falls due every day, so start itself is the answer.
  if (frequency == kDaily) return start;
  // Any other code that is not a frequency gives day zero.
  if (!IsFrequency(frequency)) return 0;
  return dueAfter(frequency, first, start, 0);
}

DayNumber LastDueBefore(int frequency, DayNumber start, DayNumber first) {
  if (first >= start) return first;
  if (frequency == kDaily) return start;
  if (!IsFrequency(frequency)) return 0;
  return dueAfter(frequency, first, start, 1);
}

int DailyDaysInWeek(DayNumber s, int c, DayNumber q, DayNumber r) {
  const DayNumber ws = AddWeeks(s, c), ns = AddWeeks(s, c + 1);
  // A week that starts on or after q counts up to r if r cuts it and 7 days otherwise. A week that
  // starts before q counts from q, either to r or to the next week's start, whichever comes first.
  if (ws >= q) return ns >= r ? WholeDaysBetween(ws, r) : 7;
  return ns >= r ? WholeDaysBetween(q, r) : WholeDaysBetween(q, ns);
}

int WeeksUntil(DayNumber s, int c, DayNumber due) {
  int j = 0;
  while (AddWeeks(s, c + j) < due) ++j;
  return j;
}

std::vector<BudgetItem> LoadBudgetItems(TdmData& data, ItemType type) {
  std::vector<BudgetItem> items;
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT itemID, name, icon, budgetFrequency, budgetAmount, budgetStartDate, budgetLastDate, %1 "
      "FROM items WHERE type = :type ORDER BY itemID").arg(BudgetFreeItemSql()));
  s.bind(":type", typeCode(type));
  while (s.next()) {
    BudgetItem item;
    item.itemID = int(s.integer(0));
    item.name = s.text(1);
    item.type = type;
    item.icon = s.text(2);
    // Empty frequency and amount columns read as 0; empty dates stay empty optionals.
    item.frequency = s.isNull(3) ? 0 : int(s.integer(3));
    item.amount = s.isNull(4) ? 0 : s.real(4);
    if (!s.isNull(5)) item.start = s.real(5);
    if (!s.isNull(6)) item.last = s.real(6);
    item.budgetFree = s.integer(7) != 0;
    items.push_back(std::move(item));
  }
  return items;
}

bool SpreadsOverYear(const BudgetItem& item, DayNumber yearStart) {
  // A budget whose last date equals yearStart still spreads; only one that ended earlier does not.
  return IsFrequency(item.frequency) && item.hasDates() && !(*item.last < yearStart);
}

bool LacksBudgetData(const BudgetItem& item) {
  if (item.budgetFree) return false;
  // A frequency below 1 covers empty, 0 and -1; a valid frequency also needs both dates.
  return item.frequency < 1 || (IsFrequency(item.frequency) && !item.hasDates());
}

QString FillBudgetDataMessage() { return QStringLiteral("Please Fill all budget data in budget setup page"); }

}  // namespace pk
