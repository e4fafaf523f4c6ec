/*
 * Formats dates and money through the given QLocale, widening the short date format to a
 * four-digit year.
 */
#include "core/format/display.h"

#include "core/format/numbers.h"

namespace pk {

QString ShortDateFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  // "d/M/yy" becomes "d/M/yyyy"; a format already holding "yyyy" is kept.
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

QString ShortDate(DayNumber day, const QLocale& locale) {
  return locale.toString(dateOf(day), ShortDateFormat(locale));
}

QString MoneyText(double value, const QLocale& locale) {
  return locale.toCurrencyString(WithoutNegativeZero(value), locale.currencySymbol(), 2);
}

}  // namespace pk
