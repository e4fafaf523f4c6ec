#pragma once
// The year-to-date table: for every income and outgoing item what was actually
// received or spent since its first due date in the budget year against what its
// budget says by the end of the current week, with the totals of each group, the
// net of income less outgoings and the balance of all accounts.
#include <QString>
#include <vector>

#include "core/figures/budgetweeks.h"
#include "core/format/csv.h"

namespace pk {

class TdmData;

struct ActualBudget {
  double actual = 0;
  double budget = 0;
  double difference() const { return actual - budget; }
};

struct YearToDateRow : ActualBudget {
  int itemID = 0;
  QString name;
  ItemType type = ItemType::Income;
  QString icon;  // relative to the images folder
};

struct YearToDate {
  BudgetYear year;
  double openingBalance = 0;  // all accounts before the year, and those opened in it
  std::vector<YearToDateRow> income, outgoing;  // the listed items, in report order
  ActualBudget incomeTotal, outgoingTotal;
  ActualBudget net;      // income less outgoings
  ActualBudget balance;  // the net with the opening balance added to both columns
};

// How many times a budget falls due from first up to last: whole days + 1 for
// "Daily"; whole years and one more for a part year for "Annually - One off";
// otherwise as in the annual total. Nothing when first is after last, and a due
// date that falls on last itself is not counted (except for "Daily").
int YearToDatePeriods(int frequency, DayNumber first, DayNumber last);

// The item's transactions from the midnight that starts first up to, not
// including, the midnight that ends last. Nothing when first is after last.
double ItemActualTotal(TdmData& data, int itemID, DayNumber first, DayNumber last);

// The transactions of every item from the midnight that starts first up to the
// midnight that ends last, read at once, and summed over any days within them as
// ItemActualTotal sums them.
class YearTransactions {
 public:
  YearTransactions(TdmData& data, DayNumber first, DayNumber last);
  double total(int itemID, DayNumber first, DayNumber last) const;

 private:
  struct Line {
    int itemID;
    DayNumber date;
    qint64 amount;
  };
  std::vector<Line> lines_;  // by item, then date
};

// One item's figures. An item with a frequency and both budget dates counts from
// its first due date in the year to the earlier of its last date and the week's
// end; any other item shows what was spent from the year's start to the week's
// end, against a budget of 0. Without transactions given, they are read for the item.
ActualBudget ItemYearToDate(TdmData& data, const BudgetItem& item, const BudgetYear& year,
                            const YearTransactions* transactions = nullptr);

// All figures of the table. "Unallocated Split" items with nothing spent and no
// budget are left out.
YearToDate BuildYearToDateRows(TdmData& data);

// group,item,actual,budget,difference: the items, the two group totals, then the
// net and the balance of all accounts with an empty group.
CsvWriter YearToDateCsv(const YearToDate& figures);

}  // namespace pk
