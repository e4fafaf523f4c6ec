#pragma once
// The pies of the budget: for every income and outgoing item the budget that falls
// due from its first due date in the budget year up to the end of the current
// week (the year-to-date pies), and the income items' amounts per period (the
// income pie). Slices take their colour from a palette of 42, by the item's row.
#include <QString>
#include <optional>
#include <vector>

#include "core/figures/budgetweeks.h"
#include "core/format/csv.h"

namespace pk {

class TdmData;

// The colour of row i as 0xRRGGBB; rows beyond the 42nd take the palette again
// from its start.
unsigned PieColour(int row);
constexpr int kPieColours = 42;
QString ColourHex(unsigned rgb);  // "#RRGGBB"

// One item of a year-to-date pie: its first due date in the year (none for an item
// that does not spread over the year, SpreadsOverYear), the end of its span and
// its budget placed in the weeks.
struct PieRow {
  BudgetItem item;
  std::optional<DayNumber> first;
  DayNumber end = 0;
  WeekSlots weeks{};
};
PieRow SpreadPieItem(const BudgetItem& item, const BudgetYear& year);

struct PieBudget {
  std::vector<PieRow> rows;  // one per item, in the items' order
  bool missingBudgetData = false;
};
PieBudget SpreadPieBudget(const std::vector<BudgetItem>& items, const BudgetYear& year);

struct PieSlice {
  int itemID = 0;
  QString name;
  double value = 0;
  unsigned colour = 0;  // 0xRRGGBB
};

// The slices of the rows that have a first date: each the sum of its weeks from
// the one of its first date to the one after the current week.
std::vector<PieSlice> BuildPieSlices(const std::vector<PieRow>& rows, const BudgetYear& year);

struct YearToDatePies {
  BudgetYear year;
  std::vector<PieSlice> income, outgoing;
  bool missingBudgetData = false;
};
YearToDatePies PrepareYearToDatePies(TdmData& data);

// The income items with their amount per period (0 when empty), whatever the frequency.
std::vector<PieSlice> BuildBudgetAmountSlices(TdmData& data);

// group,item,value,colour: the income slices, then the outgoing ones.
CsvWriter YearToDatePiesCsv(const YearToDatePies& pies);
// item,value,colour: the slices of the income pie.
CsvWriter IncomePieCsv(const std::vector<PieSlice>& slices);

}  // namespace pk
