/*
 * Formats and reads money with QLocale. CurrencyFloatFormat writes the grouped two-decimal number
 * and then attaches the currency symbol on the side symbolPlace finds. readNumber parses trimmed
 * text and retries with the symbol removed. TextToNumber and ReadAmount build on readNumber.
 */
#include "core/format/numbers.h"

#include <cmath>

#include "core/money.h"

namespace pk {

namespace {
// Where the locale's positive currency format puts the symbol.
struct SymbolPlace {
  bool before = true;
  bool space = false;
};

SymbolPlace symbolPlace(const QLocale& locale, const QString& symbol) {
  SymbolPlace place;
  // A sample of 1 with no decimals, such as "$1" or "1 €", shows the symbol's side and gap.
  const QString sample = locale.toCurrencyString(1.0, symbol, 0);
  const qsizetype at = sample.indexOf(symbol);
  const qsizetype digit = sample.indexOf(locale.toString(1));
  // With either part not found, the default is the symbol before the number with no blank.
  if (at < 0 || digit < 0) return place;
  place.before = at < digit;
  // For "1 €" the digit is at 0 and the symbol at 2, so index 1 is searched and its blank sets
  // space.
  const qsizetype gapFrom = place.before ? at + symbol.size() : digit + 1;
  const qsizetype gapTo = place.before ? digit : at;
  for (qsizetype i = gapFrom; i < gapTo; ++i) {
    if (sample.at(i).isSpace()) place.space = true;
  }
  return place;
}
}  // namespace

// Anything under half a cent becomes 0: -0.004 gives 0, while -0.005 is kept.
double WithoutNegativeZero(double value) { return std::abs(value) < 0.005 ? 0.0 : value; }

QString CurrencyFloatFormat(double value, const QLocale& locale) {
  value = WithoutNegativeZero(value);
  QLocale grouped = locale;
  // Resetting the options turns group separators on even when the locale given had them omitted.
  grouped.setNumberOptions(QLocale::DefaultNumberOptions);  // thousands separators on
  const QString number = grouped.toString(value, 'f', 2);
  const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
  if (symbol.isEmpty()) return number;
  const SymbolPlace place = symbolPlace(locale, symbol);
  const QString gap = place.space ? QStringLiteral(" ") : QString();
  return place.before ? symbol + gap + number : number + gap + symbol;
}

namespace {
// The number in the text, or empty; blank text is empty too.
std::optional<double> readNumber(const QString& text, const QLocale& locale) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  double value = locale.toDouble(t, &ok);
  // A second try after removing the symbol reads text such as "$12.50".
  if (!ok) {
    // A number shown in the currency format reads back as that number.
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    if (!symbol.isEmpty() && t.contains(symbol)) {
      t.remove(symbol);
      t = t.trimmed();
      value = locale.toDouble(t, &ok);
    }
  }
  // Infinity and NaN are refused like unreadable text.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Far beyond any household's sums, well within what the stored amounts hold.
constexpr double kLargestAmount = 1e12;
}  // namespace

double TextToNumber(const QString& text, const QLocale& locale) { return readNumber(text, locale).value_or(0); }

std::optional<double> ReadAmount(const QString& text, const QLocale& locale) {
  // Blank text is 0 here, whereas readNumber would give empty.
  if (text.trimmed().isEmpty()) return 0.0;
  const std::optional<double> value = readNumber(text, locale);
  if (!value || std::abs(*value) > kLargestAmount) return std::nullopt;
  return value;
}

QString NotAnAmountMessage(const QString& text) { return QStringLiteral("'%1' is not a valid amount.").arg(text); }

QString AmountFieldText(double value, const QLocale& locale) {
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  // For 12.5 the value is 125000 ten-thousandths, a multiple of 100, so it shows "12.50"; 12.3456
  // gives 123456 and four decimals.
  return plain.toString(value, 'f', toTenThousandths(value) % 100 == 0 ? 2 : 4);
}

}  // namespace pk
