/*
 * Builds the forecast to the end of the budget year from the store. BuildForecastRows loads the
 * year and the opening balance, reads the income and outgoing items and two summaries of
 * transactions, and gives each item F (from LastDueBeforeToday) and E. ForecastWeeks then places
 * the item's budget in its week slots and returns what is still to come. The rows are split into
 * income and outgoing with their totals. A final pass over the weeks sums each row's weekValue
 * into weekly figures and a running balance, and the two CSV writers read only a finished
 * Forecast.
 */
#include "core/figures/forecast.h"

#include <QHash>
#include <algorithm>

#include "core/budget/calendar.h"
#include "core/budget/frequency.h"
#include "core/format/csv.h"
#include "core/money.h"
#include "core/setupstate.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// Slot 52 passes here so that it can be written, but the budget still to come counts only weeks 0
// to 51.
bool inYear(int slot) { return slot >= 0 && slot <= kForecastWeeks; }

void place(ForecastSlots& planned, int slot, double value) {
  if (inYear(slot)) planned[size_t(slot)] = value;
}

// The days of budget week c that lie from F to E, counted as the daily budget
// counts them: a week cut by F runs from F to the week's end, a week cut by E
// from its start to E inclusive.
int dailyDays(int c, DayNumber F, DayNumber E, const BudgetYear& year) {
  // Example with week c starting on day 100: F = 103 and E = 200 give 4 days (103 to 106); F = 103
  // and E = 105 give 3; F = 90 and E = 102 give 3; F before the week and E after it give 7.
  const DayNumber ws = year.weekStart(c), ns = year.weekStart(c + 1);
  if (E < std::max(ws, F)) return 0;
  if (ws < F) return ns > E ? WholeDaysBetween(F, E) + 1 : WholeDaysBetween(F, ns);
  return ns > E ? WholeDaysBetween(E, ws) + 1 : 7;
}

}  // namespace

DayNumber LastDueBeforeToday(int frequency, DayNumber firstDue, DayNumber today) {
  const DayNumber d0 = firstDue, t = today;
  // Days since the first due date, never negative; divided below by 7, 31 or 366, it gives
  // FirstStepReaching a starting hint in whole weeks, months or years.
  const double behind = std::max(0.0, t - d0);
  switch (frequency) {
    case kDaily:
      return t;
    case kWeekly:
    case kFortnightly:
    case kThreeWeekly: {
      const int p = WeeksPerStep(frequency);
      // k is the step count of the first due date that reaches today, and stepping back one period
      // of p weeks gives the one before it. Example, weekly from day 0 with today day 17: the
      // first due date reaching today is day 21 at k = 3, so day 14 is returned.
      const int k = FirstStepReaching(d0, t, p, int(behind / 7), false, AddWeeks);
      return AddWeeks(d0, k - p);
    }
    case kMonthly:
    case kTwoMonthly:
    case kQuarterly:
    case kHalfYearly: {
      const int p = MonthsPerStep(frequency);
      // Example, monthly from 15 January with today 20 April: the first due date reaching today is
      // 15 May at k = 4, so 15 April is returned.
      const int k = FirstStepReaching(d0, t, p, int(behind / 31), frequency == kTwoMonthly, AddMonths);
      return AddMonths(d0, k - p);
    }
    case kAnnuallyOneOff: {
      const int k = FirstStepReaching(d0, t, 1, int(behind / 366), false, AddYears);
      return AddYears(d0, k - 1);
    }
    default:
      return 0;
  }
}

double ForecastWeeks(ForecastSlots& planned, const ForecastBudget& b, const BudgetYear& year) {
  const DayNumber F = b.due, E = b.last, T = year.today;
  const double A = b.amount;
  // Without a first due date nothing falls due.
  if (F <= 0 || b.firstDue <= 0) return 0;
  double remaining = 0;
  // A value placed in week c counts when the week lies in the year and begins on
  // or after today; a week that begins after E ends the placing.
  auto settle = [&](int c, double value) {
    // A week that begins after E has already had a value placed in it by the caller, so it is set
    // back to zero, and returning false ends the caller's loop.
    if (year.weekStart(c) > E) {
      place(planned, c, 0);
      return false;
    }
    // Weeks that began before today keep their placed value, but weekValue shows their actuals
    // instead, so only later weeks add to the budget still to come.
    if (c >= 0 && c < kForecastWeeks && year.weekStart(c) >= T) remaining += value;
    return true;
  };

  int c = year.weekOf(F);
  switch (b.frequency) {
    case kDaily:
      for (c = std::max(c, 0); c <= kForecastWeeks; ++c) {
        const double value = dailyDays(c, F, E, year) * A;
        place(planned, c, value);
        if (!settle(c, value)) break;
      }
      break;
    case kWeekly:
    case kFortnightly:
    case kThreeWeekly: {
      const int p = WeeksPerStep(b.frequency);
      // The first amount lies p weeks after F's week, F being the last payment
      // made; a first payment still to come (F today or later) lies in F's week.
      if (F >= T) c -= p;
      // Example, fortnightly with F in week 5 and before today: amounts land in weeks 7, 9, 11 and
      // on, until a week begins after E. With F today or later they start in week 5.
      while (c <= kForecastWeeks) {
        c += p;
        place(planned, c, A);
        if (!settle(c, A)) break;
      }
      break;
    }
    case kMonthly:
    case kTwoMonthly:
    case kQuarterly:
    case kHalfYearly: {
      const int p = MonthsPerStep(b.frequency);
      // k counts months from F, so the first amount lands in F's own week. That amount counts as
      // still to come only when the week begins on or after today. The loop test reads the week of
      // the previous due date.
      for (int k = 0; c <= kForecastWeeks; k += p) {
        c = year.weekOf(AddMonths(F, k));  // the week that contains the due date
        place(planned, c, A);
        if (!settle(c, A)) break;
      }
      break;
    }
    case kAnnuallyOneOff: {
      // The next due date on or after today, when it lies in the year and not after E.
      const int k = FirstStepReaching(b.firstDue, T, 1, 0, false, AddYears);
      const DayNumber next = AddYears(b.firstDue, k);
      const int w = year.weekOf(next);
      // This case writes at most one slot and bypasses settle, so no zeros are written after E.
      if (next <= E && w >= 0 && w < kForecastWeeks) {
        place(planned, w, A);
        remaining += A;
      }
      break;
    }
    default:
      break;
  }
  return remaining;
}

double ForecastRow::weekValue(int week, const BudgetYear& year) const {
  if (year.weekIsPast(week)) return weekActual[size_t(week)];
  return planned[size_t(week)].value_or(0);
}

namespace {

struct ItemFields {
  ForecastRow row;
  // Empty when the stored frequency is null, and ForecastWeeks is then skipped. A stored 0 still
  // reaches it and places nothing.
  std::optional<int> frequency;
  double amount = 0;
  DayNumber start = 0, last = 0;
  bool budgetFree = false;  // an import or system item: no budget by design
};

std::vector<ItemFields> readItems(TdmData& data) {
  std::vector<ItemFields> items;
  // Income before outgoings, each in the order the items were made.
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT itemID, name, type, icon, budgetFrequency, budgetAmount, budgetStartDate, budgetLastDate, "
      "budgetTotal, %1 FROM items WHERE type IN (2, 3) ORDER BY type, itemID").arg(BudgetFreeItemSql()));
  while (s.next()) {
    ItemFields f;
    f.row.itemID = int(s.integer(0));
    f.row.name = s.text(1);
    f.row.type = int(s.integer(2));
    f.row.icon = s.text(3);
    if (!s.isNull(4)) f.frequency = int(s.integer(4));
    f.amount = s.isNull(5) ? 0 : s.real(5);
    f.start = s.isNull(6) ? 0 : s.real(6);
    f.last = s.isNull(7) ? 0 : s.real(7);
    f.row.budgetTotal = s.isNull(8) ? 0 : s.real(8);
    // Column 9 is whatever BudgetFreeItemSql() yields; any nonzero value marks the item as
    // budget-free.
    f.budgetFree = s.integer(9) != 0;
    items.push_back(std::move(f));
  }
  return items;
}

// Sums per item of the transactions from `from` up to, not including, `before`.
QHash<int, double> actualsByItem(TdmData& data, DayNumber from, DayNumber before) {
  // Amounts are stored as ten-thousandths. The integer SUM is converted once per item, so no
  // rounding builds up across transactions.
  QHash<int, double> sums;
  if (!(from < before)) return sums;
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT CAST(itemID AS INTEGER), SUM(amount) FROM transactions "
      "WHERE trnDate >= :from AND trnDate < :before GROUP BY CAST(itemID AS INTEGER)"));
  s.bind(":from", from).bind(":before", before);
  while (s.next()) sums.insert(int(s.integer(0)), fromTenThousandths(s.integer(1)));
  return sums;
}

// Sums per item and budget week of the weeks that began before today, in one query.
QHash<int, std::array<double, kForecastWeeks>> weeklyActuals(TdmData& data, const BudgetYear& year) {
  QHash<int, std::array<double, kForecastWeeks>> sums;
  int past = 0;
  while (past < kForecastWeeks && year.weekIsPast(past)) ++past;
  if (past == 0) return sums;
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT CAST(itemID AS INTEGER) AS item, CAST((trnDate - :start) / 7 AS INTEGER) AS week, SUM(amount) "
      "FROM transactions WHERE trnDate >= :start AND trnDate < :before GROUP BY item, week"));
  // The upper bound is the start of the first week not yet begun, which matches the range of week
  // indices kept below.
  s.bind(":start", year.start).bind(":before", year.weekStart(past));
  while (s.next()) {
    // The week index is the offset from the year's start divided by 7 and truncated; rows outside
    // the begun weeks are skipped.
    const int week = int(s.integer(1));
    if (week < 0 || week >= past) continue;
    auto it = sums.find(int(s.integer(0)));
    if (it == sums.end()) it = sums.insert(int(s.integer(0)), {});
    (*it)[size_t(week)] = fromTenThousandths(s.integer(2));
  }
  return sums;
}

}  // namespace

Forecast BuildForecastRows(TdmData& data) {
  Forecast fc;
  fc.year = LoadBudgetYear(data);
  const BudgetYear& year = fc.year;
  fc.opening = AllAccountsBalanceBefore(data, year.start) + OpeningBalancesBetween(data, year.start, year.end);

  // Summed once for all items and looked up by itemID below; an item without transactions reads 0.
  const QHash<int, double> actuals = actualsByItem(data, year.start, AddDays(year.today, 1));
  const auto weekly = weeklyActuals(data, year);

  for (ItemFields& item : readItems(data)) {
    ForecastRow& row = item.row;
    const int frequency = item.frequency.value_or(0);
    if (frequency <= 0 && !item.budgetFree) fc.missingFrequency = true;

    ForecastBudget budget;
    budget.frequency = frequency;
    budget.amount = item.amount;
    budget.firstDue = item.start;
    budget.due = item.start != 0 ? LastDueBeforeToday(frequency, item.start, year.today) : 0;
    // LastDueBeforeToday may return a date before the start, such as day zero for an unknown
    // frequency, so F is raised to the start.
    if (budget.due < item.start) budget.due = item.start;
    budget.last = item.last > year.end ? year.end : item.last;
    // Items with a null frequency, or whose clamped last date lies before the year, keep remaining
    // at 0 and their slots empty.
    if (budget.last >= year.start && item.frequency) row.remaining = ForecastWeeks(row.planned, budget, year);

    row.actual = actuals.value(row.itemID, 0);
    row.forecast = row.actual + row.remaining;
    row.difference = row.forecast - row.budgetTotal;
    if (const auto it = weekly.find(row.itemID); it != weekly.end()) row.weekActual = *it;

    // A skipped row is left out of the group totals and of the weekly figures, since both read
    // only the kept rows.
    if (row.name.startsWith(QLatin1String("Unallocated Split")) && row.remaining == 0 && row.actual == 0) continue;
    const bool income = row.type == 2;
    ForecastGroupTotal& total = income ? fc.incomeTotal : fc.outgoingTotal;
    total.forecast += row.forecast;
    total.budget += row.budgetTotal;
    (income ? fc.income : fc.outgoing).push_back(std::move(row));
  }
  fc.netForecast = fc.incomeTotal.forecast - fc.outgoingTotal.forecast;
  fc.netBudget = fc.incomeTotal.budget - fc.outgoingTotal.budget;

  // Example: opening 1000 and week 1 with 200 in and 150 out (minus 50) give a balance of 1050; a
  // week 2 minus of -80 gives 970.
  double running = 0;
  for (int w = 0; w < kForecastWeeks; ++w) {
    ForecastWeek& week = fc.weeks[size_t(w)];
    week.number = w + 1;
    week.ending = WeekEndingDate(year.start, w + 1);
    week.past = year.weekIsPast(w);
    for (const ForecastRow& r : fc.income) week.income += r.weekValue(w, year);
    for (const ForecastRow& r : fc.outgoing) week.outgoing += r.weekValue(w, year);
    week.minus = week.income - week.outgoing;
    running += week.minus;
    week.balance = running + fc.opening;
  }
  return fc;
}

CsvWriter ForecastCsv(const Forecast& fc) {
  CsvWriter csv({QStringLiteral("group"), QStringLiteral("item"), QStringLiteral("forecast"), QStringLiteral("budget"),
                 QStringLiteral("difference")});
  auto line = [&csv](const QString& group, const QString& item, double forecast, double budget, double difference) {
    csv.addRow({group, item, CsvAmount(forecast), CsvAmount(budget), CsvAmount(difference)});
  };
  const QString income = QStringLiteral("Income"), outgoing = QStringLiteral("Outgoing");
  for (const ForecastRow& r : fc.income) line(income, r.name, r.forecast, r.budgetTotal, r.difference);
  for (const ForecastRow& r : fc.outgoing) line(outgoing, r.name, r.forecast, r.budgetTotal, r.difference);
  line(income, QStringLiteral("Income total"), fc.incomeTotal.forecast, fc.incomeTotal.budget,
       fc.incomeTotal.difference());
  line(outgoing, QStringLiteral("Outgoing total"), fc.outgoingTotal.forecast, fc.outgoingTotal.budget,
       fc.outgoingTotal.difference());
  // The balance row adds the opening balance to both columns, so its difference equals the net's.
  // With a net forecast of 500, a net budget of 300 and an opening of 1000, it shows 1500, 1300
  // and 200.
  const double net = fc.netForecast - fc.netBudget;
  line(QString(), QStringLiteral("Incoming - outgoing"), fc.netForecast, fc.netBudget, net);
  line(QString(), QStringLiteral("Balance of all accounts"), fc.netForecast + fc.opening, fc.netBudget + fc.opening,
       net);
  return csv;
}

CsvWriter ForecastWeeksCsv(const Forecast& fc) {
  CsvWriter csv({QStringLiteral("week"), QStringLiteral("week_ending"), QStringLiteral("income"),
                 QStringLiteral("outgoing"), QStringLiteral("minus"), QStringLiteral("balance")});
  for (const ForecastWeek& w : fc.weeks) {
    csv.addRow({QString::number(w.number), CsvDate(w.ending), CsvAmount(w.income), CsvAmount(w.outgoing),
                CsvAmount(w.minus), CsvAmount(w.balance)});
  }
  return csv;
}

}  // namespace pk
