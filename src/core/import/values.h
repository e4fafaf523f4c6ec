#pragma once
// Amounts and dates as statement files write them. Amounts come out signed, in
// exact ten-thousandths; digits beyond the fourth decimal are rounded half away
// from zero. Every parser answers "cannot be read" with an empty result.
#include <QDate>
#include <QStringView>
#include <array>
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

// The most characters (blanks at either end aside) of an amount or a date in a
// spreadsheet export: a longer cell is neither.
constexpr qsizetype kLongestCsvValue = 64;

// An amount as a bank's spreadsheet export writes it, with the decimal mark
// given ("." or ","): thousands separators ("1,234.56", "1.234,56", "1 234,56",
// "1'234.56", "1,23,456.78"), a leading or trailing minus, brackets for a
// negative amount, a currency sign or code of up to three letters before or after
// the number ("$", "-€12,50", "12.50 EUR", "kr"), and "CR" or "DR" after it
// (credit, debit). Signed; empty when it cannot be read or its signs contradict
// each other ("(-5)").
std::optional<qint64> parseCsvAmount(QStringView text, QChar decimalMark);

// The decimal mark an amount shows beyond doubt: the later of "." and "," when
// both appear; the one that appears once and is not followed by exactly three
// digits ("12,5", "0.125"); the other one when one appears more than once
// ("1,234,567"). Null when it cannot tell ("1,234", "12").
QChar decimalMarkShown(QStringView text);

// The order of a date's day, month and year.
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// A date as exports write it: numbers in the given order separated by "/", "-",
// ".", blanks or nothing ("05032025", "250305"); two-digit years before 70 in the
// 2000s. A four-digit first number is always the year ("2025-03-05"), whatever the
// order, and so does a trailing dot ("2025.02.03."). Month names of many
// languages (csvwords.h) read the same in every order, the day before the year
// unless the year has four digits ("05 Mar 2025", "Mar 5, 2025", "5-March-25",
// "05-Mär-2025", "5 марта 2025"), with or without an English weekday before; the
// marks of "2025年3月5日" are separators. A time of day after the date, with any
// zone after it, is passed over ("2025-03-05 14:02", "2025-03-05T14:02:00+01:00"):
// the day is taken. Years before 1900 are not dates of a statement.
std::optional<QDate> parseCsvDate(QStringView text, DateOrder order);

// A date read once in each order: whether it is written like a date, and the day
// it gives in each order (by DateOrder), as parseCsvDate gives them.
struct CsvDateReadings {
  bool looksLikeDate = false;
  std::array<std::optional<QDate>, 3> orders;
};
CsvDateReadings readCsvDate(QStringView text);

// True when the text is written like a date (numbers with separators, month
// names), whether or not it is a day in any order: "31/02/2025" is, "Total" and
// "12.50" are not.
bool looksLikeDate(QStringView text);

}  // namespace pk
