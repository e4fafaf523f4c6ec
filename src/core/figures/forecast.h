#pragma once
// The figures of the forecast to the end of the budget year: for every item what
// has happened since the year began plus the budget still to come, and, week by
// week over the 52 weeks, the actual figures of the weeks that began before
// today and the budget of the others, with the running balance of all accounts.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/dates.h"
#include "core/figures/budgetyear.h"

namespace pk {

class TdmData;
class CsvWriter;

constexpr int kForecastWeeks = 52;
// Week slots 0 to 52: slot k holds the budget placed in budget week k (shown as
// week k + 1); slot 52 lies past the year's end and always stays empty.
using ForecastSlots = std::array<std::optional<double>, kForecastWeeks + 1>;

// The due date before the first one on or after today, by frequency: today for
// "Daily"; stepping from the first due date D0 in whole weeks or months, or in
// years for "Annually - One off"; "2 Monthly" steps to the first date strictly
// after today, so a due date that falls on today is returned itself. Day zero
// for no frequency. May lie before D0 (the caller keeps D0 then).
DayNumber LastDueBeforeToday(int frequency, DayNumber firstDue, DayNumber today);

// One item's budget as the forecast places it.
struct ForecastBudget {
  int frequency = 0;
  double amount = 0;      // per period
  DayNumber firstDue = 0; // D0, day zero when the item has none
  DayNumber due = 0;      // F: the last due date before today, never before D0
  DayNumber last = 0;     // E: the item's last date, at most the year's last day
};

// Places the budget amounts in the week slots and returns the budget still to
// come: what lies in the weeks that begin on or after today and on or before E.
// "Daily" fills each week with its days from F to E; weekly steps put an amount
// every one, two or three weeks after F's week (in F's own week when F is today
// or later); monthly steps put each due date's amount in the week that contains
// it; "Annually - One off" puts its amount in the week of its next due date on or
// after today, when that lies within the year and not after E, and counts it.
// Weeks before the year take nothing.
double ForecastWeeks(ForecastSlots& planned, const ForecastBudget& budget, const BudgetYear& year);

struct ForecastRow {
  int itemID = 0;
  QString name;
  int type = 0;       // 2 income, 3 outgoing
  QString icon;       // relative to the images folder; may be empty
  double actual = 0;  // since the year began, up to (not including) tomorrow
  double remaining = 0;
  double forecast = 0;     // actual + remaining
  double budgetTotal = 0;  // the stored annual amount; 0 when empty
  double difference = 0;   // forecast - budgetTotal
  ForecastSlots planned{};  // the budget placed in each week
  std::array<double, kForecastWeeks> weekActual{};  // only for weeks that began before today

  // What week `week` (from 0) shows: its actual when it began before today,
  // otherwise the budget placed in it.
  double weekValue(int week, const BudgetYear& year) const;
};

struct ForecastWeek {
  int number = 0;        // 1..52
  DayNumber ending = 0;  // the Sunday that ends it
  bool past = false;     // began before today: actual figures
  double income = 0, outgoing = 0;
  double minus = 0;      // income - outgoing
  double balance = 0;    // the opening balance plus every week's minus up to this one
};

struct ForecastGroupTotal {
  double forecast = 0, budget = 0;
  double difference() const { return forecast - budget; }
};

struct Forecast {
  BudgetYear year;
  double opening = 0;  // O: all accounts at the year's start, with accounts opened during it
  std::vector<ForecastRow> income, outgoing;  // report order
  ForecastGroupTotal incomeTotal, outgoingTotal;
  double netForecast = 0, netBudget = 0;  // income less outgoing
  std::array<ForecastWeek, kForecastWeeks> weeks{};
  bool missingFrequency = false;  // the user is asked to fill the whole budget
};

// Reads items, balances and transactions and computes the whole forecast.
// "Unallocated Split" items with nothing since the year began and no budget to
// come are left out.
Forecast BuildForecastRows(TdmData& data);

// group,item,forecast,budget,difference: the items, the two group totals, then
// "Incoming - outgoing" and "Balance of all accounts" with an empty group.
CsvWriter ForecastCsv(const Forecast& forecast);
// week,week_ending,income,outgoing,minus,balance for weeks 1 to 52.
CsvWriter ForecastWeeksCsv(const Forecast& forecast);

}  // namespace pk
