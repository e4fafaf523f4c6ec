#pragma once
// The year-to-date views' budget: the first and last due dates of an item's
// budget around the year's start, and the items' budgets as read.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/dates.h"
#include "core/figures/budgetyear.h"
#include "core/itemtype.h"

namespace pk {

class TdmData;

// The first day on or after start on which a budget that began on first falls
// due: first itself when it is not before start; start for a daily budget;
// otherwise first stepped on by whole periods of the frequency. Day zero for no
// frequency.
DayNumber FirstDueFrom(int frequency, DayNumber start, DayNumber first);
// The last due date before start of a budget that began on first (first itself
// when it is not before start; start for a daily budget). Day zero for no frequency.
DayNumber LastDueBefore(int frequency, DayNumber start, DayNumber first);

// The days of a daily budget in week c of the year that starts on s, from q up to
// r (r itself not counted): a week that q cuts counts from q, one that r cuts up to r.
int DailyDaysInWeek(DayNumber s, int c, DayNumber q, DayNumber r);
// The smallest j >= 0 for which week c + j of the year that starts on s begins on
// or after due.
int WeeksUntil(DayNumber s, int c, DayNumber due);

// An item's budget as stored. An empty frequency reads as 0.
struct BudgetItem {
  int itemID = 0;
  QString name;
  ItemType type = ItemType::Income;
  QString icon;
  int frequency = 0;
  double amount = 0;  // per period; 0 when empty
  std::optional<DayNumber> start, last;
  bool budgetFree = false;  // an import or system item: no budget by design
  // An empty date counts as day zero.
  DayNumber startOrZero() const { return start.value_or(0); }
  DayNumber lastOrZero() const { return last.value_or(0); }
  bool hasDates() const { return start && last; }
};

// Whether the graphs and pies give the item's budget weeks of the year: it needs a
// frequency and both budget dates, and a budget that ended before the year has
// nothing to give. (Without this a daily budget with no last date would count
// every day since 1899.)
bool SpreadsOverYear(const BudgetItem& item, DayNumber yearStart);
// The item lacks budget data the user is asked to fill in: a frequency (empty, 0
// or -1) or, with a frequency, its dates.
bool LacksBudgetData(const BudgetItem& item);

// The income or outgoing items, in the order they were made.
std::vector<BudgetItem> LoadBudgetItems(TdmData& data, ItemType type);

// The budget amounts of one item (or summed over several) placed in the budget
// weeks 0 to 52 of the year.
using WeekSlots = std::array<double, 53>;
constexpr int kLastSlot = 52;

// Shown once per showing of a view when an item has no frequency.
QString FillBudgetDataMessage();

}  // namespace pk
