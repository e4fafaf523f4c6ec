#include "core/figures/yeartodate.h"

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

double ItemActualTotal(TdmData& data, int itemID, DayNumber first, DayNumber last) {
  const DayNumber from = std::floor(first);
  const DayNumber to = std::floor(last) + 1;
  if (!(from < to)) return 0;
  Stmt& s = data.cached(QStringLiteral(
      "SELECT SUM(amount) FROM transactions WHERE itemID = :item AND trnDate >= :from AND trnDate < :to"));
  s.bind(":item", itemID).bind(":from", from).bind(":to", to);
  const qint64 total = s.next() ? s.integer(0) : 0;
  s.reset();
  return fromTenThousandths(total);
}

ActualBudget ItemYearToDate(TdmData& data, const BudgetItem& item, const BudgetYear& year) {
  ActualBudget r;
  if (!IsFrequency(item.frequency) || !item.start || !item.last) {
    // Without a budget there is nothing due, but what was spent still counts.
    r.actual = ItemActualTotal(data, item.itemID, year.start, year.weekEnding);
    return r;
  }
  const DayNumber first = FirstDueFrom(item.frequency, year.start, *item.start);
  const DayNumber last = *item.last > year.weekEnding ? year.weekEnding : *item.last;
  r.actual = ItemActualTotal(data, item.itemID, first, last);
  r.budget = YearToDatePeriods(item.frequency, first, last) * item.amount;
  return r;
}

namespace {

void add(ActualBudget& sum, const ActualBudget& part, double sign = 1) {
  sum.actual += sign * part.actual;
  sum.budget += sign * part.budget;
}

void addRows(TdmData& data, const BudgetYear& year, ItemType type, std::vector<YearToDateRow>& rows,
             ActualBudget& total) {
  for (const BudgetItem& item : LoadBudgetItems(data, type)) {
    YearToDateRow row;
    static_cast<ActualBudget&>(row) = ItemYearToDate(data, item, year);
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
  addRows(data, t.year, ItemType::Income, t.income, t.incomeTotal);
  addRows(data, t.year, ItemType::Outgoing, t.outgoing, t.outgoingTotal);
  add(t.net, t.incomeTotal);
  add(t.net, t.outgoingTotal, -1);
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
