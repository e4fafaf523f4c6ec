/*
 * Gives the names shown to the user for each column role and each date order.
 */
#include "core/import/csvmapping.h"

namespace pk {

QString csvRoleName(CsvRole role) {
  switch (role) {
    case CsvRole::Ignore: return QStringLiteral("Ignore");
    case CsvRole::Date: return QStringLiteral("Date");
    case CsvRole::Amount: return QStringLiteral("Amount");
    case CsvRole::PaidOut: return QStringLiteral("Paid out");
    case CsvRole::PaidIn: return QStringLiteral("Paid in");
    case CsvRole::Marker: return QStringLiteral("Debit/credit marker");
    case CsvRole::Description: return QStringLiteral("Description");
    case CsvRole::Memo: return QStringLiteral("Memo");
  }
  // A value outside the enumerators yields an empty string.
  return {};
}

QString dateOrderName(DateOrder order) {
  switch (order) {
    case DateOrder::DayMonthYear: return QStringLiteral("day-month-year");
    case DateOrder::MonthDayYear: return QStringLiteral("month-day-year");
    case DateOrder::YearMonthDay: return QStringLiteral("year-month-day");
  }
  return {};
}

}  // namespace pk
