#pragma once
// Money and number texts in the user's regional format.
#include <QLocale>
#include <QString>
#include <optional>

namespace pk {

// The value with two decimals and thousands separators, joined with the locale's
// currency symbol where its positive currency format puts it (before or after,
// with or without a blank). A negative value keeps its minus sign on the number;
// a value that rounds to zero shows as zero, never as a negative zero.
QString CurrencyFloatFormat(double value, const QLocale& locale = QLocale());

// 0 for a value that shows as zero with two decimals (-0.004 would show "-0.00"),
// else the value itself.
double WithoutNegativeZero(double value);

// An amount as an editable field shows it: two decimals, four when it has parts
// of a cent, no thousands separators.
QString AmountFieldText(double value, const QLocale& locale = QLocale());

// An amount typed into a field, read as TextToNumber reads it; empty text is 0.
// Empty when the text is not a number, or too large to be an amount, so bad text
// is refused rather than taken as 0.
std::optional<double> ReadAmount(const QString& text, const QLocale& locale = QLocale());
// What an editor says of amount text that ReadAmount refuses.
QString NotAnAmountMessage(const QString& text);

// The number written in the text, read with the locale's decimal separator
// (thousands separators and the currency symbol are allowed); 0 when the text is
// empty or not a number.
double TextToNumber(const QString& text, const QLocale& locale = QLocale());

}  // namespace pk
