#pragma once
// Dates and money as the pages and the printed reports show them, in the user's
// regional format. Grids use CurrencyFloatFormat (numbers.h).
#include <QLocale>
#include <QString>

#include "core/dates.h"

namespace pk {

// The locale's short date format, always with a four-digit year ("M/d/yyyy").
QString ShortDateFormat(const QLocale& locale = QLocale());
// A date in that format (3/10/2010).
QString ShortDate(DayNumber day, const QLocale& locale = QLocale());
// The locale's currency format with two decimals ($1,234.50; a negative value in
// the locale's negative form). A sum that rounds to zero shows as zero, never as
// a negative zero.
QString MoneyText(double value, const QLocale& locale = QLocale());

}  // namespace pk
