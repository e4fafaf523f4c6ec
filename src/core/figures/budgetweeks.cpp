#include "core/figures/budgetweeks.h"

#include <algorithm>

#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// The smallest k >= 0 for which add(first, p * k) is on or after start; one step
// of the calendar addition is never longer than maxDays * p days, which gives a
// first guess that is not too far.
template <class Add>
int stepsToReach(DayNumber first, DayNumber start, int p, double maxDays, Add add) {
  int k = first < start ? int((start - first) / (maxDays * p)) : 0;
  while (k > 0 && add(first, p * k) >= start) --k;
  while (add(first, p * k) < start) ++k;
  return k;
}

// Whole weeks (1) or months (2) and the step in them; 0 for daily, one-off and none.
struct Step {
  enum Unit { None, Weeks, Months } unit = None;
  int p = 0;
};

Step stepOf(int frequency) {
  switch (frequency) {
    case kWeekly: return {Step::Weeks, 1};
    case kFortnightly: return {Step::Weeks, 2};
    case kThreeWeekly: return {Step::Weeks, 3};
    case kMonthly: return {Step::Months, 1};
    case kTwoMonthly: return {Step::Months, 2};
    case kQuarterly: return {Step::Months, 3};
    case kHalfYearly: return {Step::Months, 6};
    case kAnnuallyOneOff: return {Step::Months, 12};
    default: return {};
  }
}

// The due date stepped on from first by k periods, and back by one period.
DayNumber dueAfter(int frequency, DayNumber first, DayNumber start, int back) {
  const Step s = stepOf(frequency);
  if (s.unit == Step::Weeks) {
    const int k = stepsToReach(first, start, s.p, 7.0, AddWeeks);
    return AddWeeks(first, s.p * (k - back));
  }
  const int k = stepsToReach(first, start, s.p, 31.0, AddMonths);
  return AddMonths(first, s.p * (k - back));
}

}  // namespace

int CurrentWeekNumber(DayNumber today, DayNumber start) {
  int n = WholeWeeksBetween(today, start);
  if (today > AddWeeks(start, n)) ++n;
  if (today > AddDays(AddWeeks(start, n), -1)) ++n;
  return n;
}

DayNumber WeekEndingDate(DayNumber start, int week) { return AddDays(AddWeeks(start, week), -1); }

BudgetYear BudgetYearFor(DayNumber start, DayNumber today) {
  BudgetYear y;
  y.start = start;
  y.end = BudgetYearEnd(start);
  y.today = wholeDay(today);
  y.week = CurrentWeekNumber(y.today, start);
  y.weekEnding = WeekEndingDate(start, y.week);
  return y;
}

BudgetYear LoadBudgetYear(TdmData& data) { return BudgetYearFor(BudgetStart(data), data.clock().todayNumber()); }

DayNumber FirstDueFrom(int frequency, DayNumber start, DayNumber first) {
  if (first >= start) return first;
  if (frequency == kDaily) return start;
  if (!IsFrequency(frequency)) return 0;
  return dueAfter(frequency, first, start, 0);
}

DayNumber LastDueBefore(int frequency, DayNumber start, DayNumber first) {
  if (first >= start) return first;
  if (frequency == kDaily) return start;
  if (!IsFrequency(frequency)) return 0;
  return dueAfter(frequency, first, start, 1);
}

std::vector<BudgetItem> LoadBudgetItems(TdmData& data, ItemType type) {
  std::vector<BudgetItem> items;
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT itemID, name, icon, budgetFrequency, budgetAmount, budgetStartDate, budgetLastDate "
      "FROM items WHERE type = :type ORDER BY itemID"));
  s.bind(":type", typeCode(type));
  while (s.next()) {
    BudgetItem item;
    item.itemID = int(s.integer(0));
    item.name = s.text(1);
    item.type = type;
    item.icon = s.text(2);
    item.frequency = s.isNull(3) ? 0 : int(s.integer(3));
    item.amount = s.isNull(4) ? 0 : s.real(4);
    if (!s.isNull(5)) item.start = s.real(5);
    if (!s.isNull(6)) item.last = s.real(6);
    items.push_back(std::move(item));
  }
  return items;
}

bool SpreadsOverYear(const BudgetItem& item, DayNumber yearStart) {
  return IsFrequency(item.frequency) && item.hasDates() && !(*item.last < yearStart);
}

bool LacksBudgetData(const BudgetItem& item) {
  return item.frequency < 1 || (IsFrequency(item.frequency) && !item.hasDates());
}

QString FillBudgetDataMessage() { return QStringLiteral("Please Fill all budget data in budget setup page"); }

}  // namespace pk
