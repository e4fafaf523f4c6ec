/*
 * Turns budget items into year-to-date pie slices and their CSV text. SpreadPieItem places one
 * item's amount in the week slots, from the first week beginning on or after its first due date up
 * to the earlier of its last date and the year's week ending. SpreadPieBudget does this for each
 * item in order and flags items lacking budget data. BuildPieSlices sums each row's slots into a
 * slice coloured by the row's index. PrepareYearToDatePies runs this for outgoing and income items
 * of the loaded year.
 */
#include "core/figures/ytdpies.h"

#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

constexpr unsigned kPalette[kPieColours] = {
    0xC00000, 0xFF0000, 0xFFC000, 0xFFFF00, 0x92D050, 0x00B050, 0x00B0F0, 0x0070C0, 0x7030A0, 0x7F7F7F,
    0xDDD9C3, 0xC6D9F1, 0xDBE5F1, 0xF2DBDB, 0xEAF1DD, 0xE5DFEC, 0xDAEEF3, 0xFDE9D9, 0xC4BC96, 0x8DB30A,
    0xB8CCE4, 0xE5B8B7, 0xD6E3BC, 0xCCC0D9, 0xB6DDE8, 0xD7D4B4, 0x948A54, 0x548DD4, 0x95B3D7, 0xD99594,
    0xC2D69B, 0xB2A1C7, 0x92CDDC, 0xFABF8F, 0x4A442A, 0x17365D, 0x365F91, 0x943634, 0x76923C, 0x5F497A,
    0x31B09B, 0xE36C0A};

}  // namespace

// The double modulo also maps negative rows into the palette: row -1 gives (-1 + 42) % 42 = 41,
// and row 43 gives 1.
unsigned PieColour(int row) { return kPalette[size_t(((row % kPieColours) + kPieColours) % kPieColours)]; }

QString ColourHex(unsigned rgb) {
  // Only the low 24 bits are kept, padded to six hex digits and upper-cased: 0x70C0 becomes
  // "#0070C0".
  return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

PieRow SpreadPieItem(const BudgetItem& item, const BudgetYear& year) {
  PieRow row;
  row.item = item;
  const int f = item.frequency;
  // The row keeps no first date, so BuildPieSlices leaves it out.
  if (!SpreadsOverYear(item, year.start)) return row;
  const DayNumber s = year.start;
  const DayNumber q = FirstDueFrom(f, s, item.startOrZero());
  const DayNumber r = item.lastOrZero() > year.weekEnding ? year.weekEnding : item.lastOrZero();
  row.first = q;
  row.end = r;
  // The first week that begins on or after the first due date.
  int c = WholeWeeksBetween(q, s);
  // When week c still begins before q, the next week is the first one on or after the due date.
  if (AddWeeks(s, c) < q) ++c;
  int k = 0;
  // An amount is written before the end check below, so the first amount is placed even when r
  // falls inside or before that week.
  while (c <= kLastSlot) {
    int step = 1;
    if (f == kDaily) {
      // Slots are assigned, not added to, so revisiting a week overwrites it.
      row.weeks[size_t(c)] = DailyDaysInWeek(s, c, q, r) * item.amount;
    } else if (f <= kThreeWeekly) {
      row.weeks[size_t(c)] = item.amount;
      step = WeeksPerStep(f);
    } else if (f == kAnnuallyOneOff) {
      row.weeks[size_t(c)] = item.amount;  // once, in the first week
      break;
    } else {
      // One amount in the first week beginning on or after each due date.
      row.weeks[size_t(c)] = item.amount;
      // k counts months from q and advances by the frequency's months on each pass.
      step = WeeksUntil(s, c, AddMonths(q, k));
      k += MonthsPerStep(f);
    }
    c += step;
    // Stop once the next week to fill begins after r.
    if (AddWeeks(s, c) > r) break;
  }
  return row;
}

PieBudget SpreadPieBudget(const std::vector<BudgetItem>& items, const BudgetYear& year) {
  PieBudget b;
  for (const BudgetItem& item : items) {
    // The row is still kept, so rows stay index-aligned with the items and their colours.
    if (LacksBudgetData(item)) b.missingBudgetData = true;
    b.rows.push_back(SpreadPieItem(item, year));
  }
  return b;
}

std::vector<PieSlice> BuildPieSlices(const std::vector<PieRow>& rows, const BudgetYear& year) {
  std::vector<PieSlice> slices;
  for (size_t i = 0; i < rows.size(); ++i) {
    const PieRow& row = rows[i];
    // Index i still advances, so each slice keeps the colour of its row rather than of its place
    // among slices.
    if (!row.first) continue;  // its colour is not passed on
    const int b = WholeWeeksBetween(*row.first, year.start);
    const int e = std::min(WholeWeeksBetween(year.weekEnding, year.start) + 1, 57);
    double value = 0;
    // Both the e limit and kLastSlot bound the sum.
    for (int w = b; w <= e && w <= kLastSlot; ++w) value += row.weeks[size_t(w)];
    slices.push_back({row.item.itemID, row.item.name, value, PieColour(int(i))});
  }
  return slices;
}

YearToDatePies PrepareYearToDatePies(TdmData& data) {
  YearToDatePies p;
  p.year = LoadBudgetYear(data);
  const PieBudget outgoing = SpreadPieBudget(LoadBudgetItems(data, ItemType::Outgoing), p.year);
  const PieBudget income = SpreadPieBudget(LoadBudgetItems(data, ItemType::Income), p.year);
  p.outgoing = BuildPieSlices(outgoing.rows, p.year);
  p.income = BuildPieSlices(income.rows, p.year);
  p.missingBudgetData = outgoing.missingBudgetData || income.missingBudgetData;
  return p;
}

std::vector<PieSlice> BuildBudgetAmountSlices(TdmData& data) {
  std::vector<PieSlice> slices;
  // Each amount is taken as it stands, with no spreading over weeks, and coloured by its item's
  // position.
  const std::vector<BudgetItem> items = LoadBudgetItems(data, ItemType::Income);
  for (size_t i = 0; i < items.size(); ++i) {
    slices.push_back({items[i].itemID, items[i].name, items[i].amount, PieColour(int(i))});
  }
  return slices;
}

CsvWriter YearToDatePiesCsv(const YearToDatePies& pies) {
  CsvWriter csv({QStringLiteral("group"), QStringLiteral("item"), QStringLiteral("value"), QStringLiteral("colour")});
  auto add = [&csv](const QString& group, const std::vector<PieSlice>& slices) {
    for (const PieSlice& s : slices) csv.addRow({group, s.name, CsvAmount(s.value), ColourHex(s.colour)});
  };
  // The income slices come first, then the outgoing ones.
  add(QStringLiteral("Income"), pies.income);
  add(QStringLiteral("Outgoing"), pies.outgoing);
  return csv;
}

CsvWriter IncomePieCsv(const std::vector<PieSlice>& slices) {
  CsvWriter csv({QStringLiteral("item"), QStringLiteral("value"), QStringLiteral("colour")});
  for (const PieSlice& s : slices) csv.addRow({s.name, CsvAmount(s.value), ColourHex(s.colour)});
  return csv;
}

}  // namespace pk
