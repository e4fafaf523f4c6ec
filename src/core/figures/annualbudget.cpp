/*
 * Computes the annual budget report. AnnualReportPeriods and AnnualReportItemTotal count an item's
 * periods within the budget year. PrepareAnnualItems reads every item into income and outgoing
 * lists with their subtotals, and AnnualBudgetCsv writes the result. The source decides the item
 * order and what counts as a missing frequency. The computed total only filters out empty
 * "Unallocated Split" items; the subtotals add each item's stored budgetTotal.
 */
#include "core/figures/annualbudget.h"

#include <algorithm>

#include "core/budget/budgettotals.h"
#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/format/csv.h"
#include "core/itemtype.h"
#include "core/setupstate.h"
#include "core/store/tdmdata.h"

namespace pk {

QString FillAllBudgetMessage() { return QStringLiteral("Please fill all your budget."); }

int AnnualReportPeriods(int frequency, DayNumber p, DayNumber q) {
  // A span that runs backwards counts nothing for any frequency, the one-off included.
  if (p > q) return 0;
  switch (frequency) {
    case kDaily:
      return WholeDaysBetween(p, q);
    case kAnnuallyOneOff:
      // A one-off counts once whenever p is not after q, even when they are the same day.
      return 1;
    default:
      // The stepped counts match the annual budget total; an empty span counts nothing.
      return IsFrequency(frequency) && p < q ? PeriodsInSpan(frequency, p, q) : 0;
  }
}

double AnnualReportItemTotal(int frequency, double amount, std::optional<DayNumber> start,
                             std::optional<DayNumber> last, DayNumber yearStart) {
  const DayNumber p = std::max(start.value_or(0), yearStart);
  // The span is clipped to the year: p is the later of start and yearStart, q the earlier of last
  // and 52 weeks on. An empty last reads as day 0, so q is 0 and, for any yearStart after day 0, p
  // > q yields no periods.
  const DayNumber q = std::min(last.value_or(0), AddWeeks(yearStart, 52));
  return AnnualReportPeriods(frequency, p, q) * amount;
}

AnnualBudget PrepareAnnualItems(TdmData& data, AnnualBudgetSource source) {
  AnnualBudget result;
  result.start = BudgetStart(data);
  result.today = data.clock().todayNumber();
  const bool viewPage = source == AnnualBudgetSource::ViewPage;
  // Items of the same type come in the order they were made in the print host.
  Stmt s = data.db().prepare(QStringLiteral("SELECT *, %1 AS budgetFree FROM items ORDER BY type, %2")
                                 .arg(BudgetFreeItemSql(), viewPage ? QStringLiteral("name") : QStringLiteral("itemID")));
  // Reads a nullable date column of the current row as an empty optional or its day.
  auto optionalDay = [&s](const char* column) -> std::optional<DayNumber> {
    if (s.isNull(column)) return std::nullopt;
    return s.real(column);
  };
  while (s.next()) {
    AnnualBudgetRow row;
    row.itemID = int(s.integer("itemID"));
    row.name = s.text("name");
    row.type = int(s.integer("type"));
    const bool noFrequency = s.isNull("budgetFrequency");
    // An empty frequency reads as 0, which passes to FrequencyName and AnnualReportItemTotal like
    // any other code.
    const int frequency = noFrequency ? 0 : int(s.integer("budgetFrequency"));
    row.frequencyName = FrequencyName(frequency);
    // Import and system items have no budget by design: nobody is asked to fill it.
    const bool budgetFree = s.boolean("budgetFree");
    // ViewPage treats an empty, 0 or negative frequency as missing; PrintHost treats only an empty
    // one as missing. Budget-free items never raise the flag, and one item is enough to raise it.
    if (!budgetFree && (viewPage ? (noFrequency || frequency <= 0) : noFrequency)) result.missingFrequency = true;
    row.start = optionalDay("budgetStartDate");
    row.last = optionalDay("budgetLastDate");
    row.amount = s.isNull("budgetAmount") ? 0 : s.real("budgetAmount");
    row.budgetTotal = s.isNull("budgetTotal") ? 0 : s.real("budgetTotal");

    const double total = AnnualReportItemTotal(frequency, row.amount, row.start, row.last, result.start);
    // The test runs before the rows are sorted into groups, so a skipped item adds to no list and
    // no subtotal.
    if (row.name.startsWith(QLatin1String("Unallocated Split")) && total == 0) continue;
    // Rows whose type is neither income nor outgoing are dropped here, although they may already
    // have raised missingFrequency.
    const std::optional<ItemType> type = itemTypeOf(row.type);
    if (type == ItemType::Income) {
      // The subtotal adds the stored annual amount, not the total computed above.
      result.incomeSubtotal += row.budgetTotal;
      result.income.push_back(std::move(row));
    } else if (type == ItemType::Outgoing) {
      result.outgoingSubtotal += row.budgetTotal;
      result.outgoing.push_back(std::move(row));
    }
  }
  result.grandTotal = result.incomeSubtotal - result.outgoingSubtotal;
  return result;
}

CsvWriter AnnualBudgetCsv(const AnnualBudget& budget) {
  CsvWriter csv({QStringLiteral("group"), QStringLiteral("item"), QStringLiteral("frequency"), QStringLiteral("start"),
                 QStringLiteral("last"), QStringLiteral("annual")});
  // An empty date writes an empty cell.
  auto date = [](const std::optional<DayNumber>& d) { return d ? CsvDate(*d) : QString(); };
  auto group = [&](const QString& title, const std::vector<AnnualBudgetRow>& rows, double subtotal) {
    if (rows.empty()) return;  // as the report, which shows no empty group
    for (const AnnualBudgetRow& r : rows) {
      csv.addRow({title, r.name, r.frequencyName, date(r.start), date(r.last), CsvAmount(r.budgetTotal)});
    }
    csv.addRow({title, QStringLiteral("Subtotal"), QString(), QString(), QString(), CsvAmount(subtotal)});
  };
  // Income is written before outgoing; a group with no rows writes no subtotal line.
  group(QStringLiteral("Income"), budget.income, budget.incomeSubtotal);
  group(QStringLiteral("Outgoing"), budget.outgoing, budget.outgoingSubtotal);
  csv.addRow({QString(), QStringLiteral("Grand Total"), QString(), QString(), QString(), CsvAmount(budget.grandTotal)});
  return csv;
}

}  // namespace pk
