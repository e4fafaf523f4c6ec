#pragma once
// Amounts and dates as statement files write them. Amounts come out signed, in
// exact ten-thousandths; digits beyond the fourth decimal are rounded half away
// from zero. Every parser answers "cannot be read" with an empty result.
#include <QDate>
#include <QStringView>
#include <optional>

namespace pk {

// A plain signed decimal: an optional "+" or "-", digits, and at most one
// decimal mark, "." or ",", whatever the locale ("+00000000000115.8331",
// "-12,50", ".5"). Nothing else: no currency sign, no thousands separators.
std::optional<qint64> parseOfxAmount(QStringView text);

// As above, and also with thousands separators: "1,234.56", "-1,234.56",
// "1.234,56", "1,234" (one thousand two hundred and thirty-four). A lone comma
// followed by other than three digits is a decimal comma ("12,5").
std::optional<qint64> parseQifAmount(QStringView text);

// YYYYMMDD, with whatever time and time zone follow ignored; also YYYY-MM-DD.
// Years before 1900 are not dates of a statement.
std::optional<QDate> parseOfxDate(QStringView text);

// The three numbers of a QIF date: day, month and year in an order still to be
// decided (first, second), or the year first (yearFirst: first = month, second =
// day). Separators are any of "/ - . '"; blanks around the numbers are allowed.
struct QifDateParts {
  int first = 0;
  int second = 0;
  int year = 0;  // four digits; two-digit years already pivoted at 70
  bool yearFirst = false;
};
std::optional<QifDateParts> splitQifDate(QStringView text);

// True when the date can only be read month first (its second number is a day
// above 12 and its first a month).
bool onlyMonthFirst(const QifDateParts& parts);

// The date read day first or month first; empty when there is no such day.
std::optional<QDate> qifDate(const QifDateParts& parts, bool monthFirst);

}  // namespace pk
