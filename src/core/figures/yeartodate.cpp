/*
 * Computes year-to-date actual and budget figures for each income and outgoing item.
 * BuildYearToDateRows loads the year and the opening balance, then reads once into a
 * YearTransactions every transaction from the year's start to the current week's end. addRows then
 * runs ItemYearToDate over the income items and then the outgoing ones, summing their totals. An
 * item's budget is its count of due dates from YearToDatePeriods times its amount, and its actual
 * comes from the shared transactions or from a query per item. The net and the balance are derived
 * from the two group totals.
 */
#include "core/figures/yeartodate.h"

#include <algorithm>
#include <cmath>

#include "core/budget/budgettotals.h"
#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

int YearToDatePeriods(int frequency, DayNumber first, DayNumber last) {
  if (first > last) return 0;
  switch (frequency) {
    case kDaily:
      return WholeDaysBetween(first, last) + 1;
    case kAnnuallyOneOff: {
      // Counted as an annual budget that recurs.
      const int y = WholeYearsBetween(first, last);
      return y + (AddYears(first, y) < last ? 1 : 0);
    }
    default:
      return PeriodsInSpan(frequency, first, last);
  }
}

namespace {

// Whole days from first to last as stored stamps: from first's midnight up to, not
// including, the midnight after last.
struct DayRange {
  DayNumber from, to;
  // Example: first 100.6 and last 105.2 give from 100 and to 106, covering days 100 to 105 whole.
  // The range is empty only when first falls on a later day than last.
  DayRange(DayNumber first, DayNumber last) : from(std::floor(first)), to(std::floor(last) + 1) {}
  bool empty() const { return !(from < to); }
};

}  // namespace

YearTransactions::YearTransactions(TdmData& data, DayNumber first, DayNumber last) {
  const DayRange days(first, last);
  if (days.empty()) return;
  // Amounts stay as integer ten-thousandths, and total converts only the final sum.
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT itemID, trnDate, amount FROM transactions WHERE trnDate >= :from AND trnDate < :to"));
  s.bind(":from", days.from).bind(":to", days.to);
  while (s.next()) lines_.push_back({int(s.integer(0)), s.real(1), s.integer(2)});
  // Sorted here, so that the engine reads by date alone.
  std::sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
    return a.itemID < b.itemID || (a.itemID == b.itemID && a.date < b.date);
  });
}

double YearTransactions::total(int itemID, DayNumber first, DayNumber last) const {
  const DayRange days(first, last);
  if (days.empty()) return 0;
  // A binary search finds this item's first line dated at or after from; the loop then sums until
  // another item or the range's end. Only lines in the constructor's range exist, so a wider
  // request sums what was read.
  auto at = std::lower_bound(lines_.begin(), lines_.end(), std::make_pair(itemID, days.from),
                             [](const Line& l, const std::pair<int, DayNumber>& k) {
                               return l.itemID < k.first || (l.itemID == k.first && l.date < k.second);
                             });
  qint64 sum = 0;
  for (; at != lines_.end() && at->itemID == itemID && at->date < days.to; ++at) sum += at->amount;
  return fromTenThousandths(sum);
}

double ItemActualTotal(TdmData& data, int itemID, DayNumber first, DayNumber last) {
  const DayRange days(first, last);
  if (days.empty()) return 0;
  const DayNumber from = days.from, to = days.to;
  Stmt& s = data.cached(QStringLiteral(
      "SELECT SUM(amount) FROM transactions WHERE itemID = :item AND trnDate >= :from AND trnDate < :to"));
  s.bind(":item", itemID).bind(":from", from).bind(":to", to);
  const qint64 total = s.next() ? s.integer(0) : 0;
  // Reset so that the cached statement can be bound and run again on the next call.
  s.reset();
  return fromTenThousandths(total);
}

ActualBudget ItemYearToDate(TdmData& data, const BudgetItem& item, const BudgetYear& year,
                            const YearTransactions* transactions) {
  // Uses the shared list when given, else a query per call; both sum the same day range.
  auto actual = [&](DayNumber first, DayNumber last) {
    return transactions ? transactions->total(item.itemID, first, last)
                        : ItemActualTotal(data, item.itemID, first, last);
  };
  ActualBudget r;
  if (!IsFrequency(item.frequency) || !item.start || !item.last) {
    // Without a budget there is nothing due, but what was spent still counts.
    r.actual = actual(year.start, year.weekEnding);
    return r;
  }
  // first is counted from the year's start by FirstDueFrom. When it lies after last,
  // YearToDatePeriods gives 0 and so does the budget.
  const DayNumber first = FirstDueFrom(item.frequency, year.start, *item.start);
  const DayNumber last = *item.last > year.weekEnding ? year.weekEnding : *item.last;
  r.actual = actual(first, last);
  // Example: weekly at 25 with four due dates from first to last gives a budget of 100.
  r.budget = YearToDatePeriods(item.frequency, first, last) * item.amount;
  return r;
}

namespace {

void add(ActualBudget& sum, const ActualBudget& part, double sign = 1) {
  sum.actual += sign * part.actual;
  sum.budget += sign * part.budget;
}

void addRows(TdmData& data, const BudgetYear& year, const YearTransactions& transactions, ItemType type,
             std::vector<YearToDateRow>& rows, ActualBudget& total) {
  for (const BudgetItem& item : LoadBudgetItems(data, type)) {
    YearToDateRow row;
    // Assigns only the ActualBudget base of the row; the identity fields are filled below, after
    // the skip test.
    static_cast<ActualBudget&>(row) = ItemYearToDate(data, item, year, &transactions);
    if (item.name.startsWith(QLatin1String("Unallocated Split")) && row.actual == 0 && row.budget == 0) continue;
    row.itemID = item.itemID;
    row.name = item.name;
    row.type = type;
    row.icon = item.icon;
    add(total, row);
    rows.push_back(std::move(row));
  }
}

}  // namespace

YearToDate BuildYearToDateRows(TdmData& data) {
  YearToDate t;
  t.year = LoadBudgetYear(data);
  t.openingBalance =
      AllAccountsBalanceBefore(data, t.year.start) + OpeningBalancesBetween(data, t.year.start, t.year.end);
  // Every item's span lies within the year's start and the week's end: one read serves all.
  const YearTransactions transactions(data, t.year.start, t.year.weekEnding);
  addRows(data, t.year, transactions, ItemType::Income, t.income, t.incomeTotal);
  addRows(data, t.year, transactions, ItemType::Outgoing, t.outgoing, t.outgoingTotal);
  add(t.net, t.incomeTotal);
  add(t.net, t.outgoingTotal, -1);
  // Example: a net actual of 200, a net budget of 150 and an opening of 1000 give a balance of
  // 1200 and 1150.
  t.balance = {t.net.actual + t.openingBalance, t.net.budget + t.openingBalance};
  return t;
}

CsvWriter YearToDateCsv(const YearToDate& figures) {
  CsvWriter csv({QStringLiteral("group"), QStringLiteral("item"), QStringLiteral("actual"), QStringLiteral("budget"),
                 QStringLiteral("difference")});
  auto line = [&csv](const QString& group, const QString& item, const ActualBudget& v, double difference) {
    csv.addRow({group, item, CsvAmount(v.actual), CsvAmount(v.budget), CsvAmount(difference)});
  };
  const QString income = QStringLiteral("Income"), outgoing = QStringLiteral("Outgoing");
  for (const auto& r : figures.income) line(income, r.name, r, r.difference());
  for (const auto& r : figures.outgoing) line(outgoing, r.name, r, r.difference());
  line(income, QStringLiteral("Income total"), figures.incomeTotal, figures.incomeTotal.difference());
  line(outgoing, QStringLiteral("Outgoing total"), figures.outgoingTotal, figures.outgoingTotal.difference());
  line(QString(), QStringLiteral("Income - outgoing"), figures.net, figures.net.difference());
  // The balance's difference is that of the two nets, as the report shows it.
  line(QString(), QStringLiteral("Balance of all accounts"), figures.balance, figures.net.difference());
  return csv;
}

}  // namespace pk
