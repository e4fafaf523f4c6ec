// Amounts shown with the regional currency symbol, and numbers read back from text.
#include <QtTest>

#include "core/format/display.h"
#include "core/format/numbers.h"
#include "fixture.h"

using namespace pk;

// Each data function feeds its rows, one run per row, to the slot of the same name without the
// _data suffix; every row names its own locale, so results do not depend on the machine's.
class TestNumbers : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before any slot. The no-locale call in defaultLocaleIsTheTestLocale expects "$2.00",
  // so the default locale set here has to format money like en_US.
  void initTestCase() { pk::test::useTestLocale(); }

  void currencyFloatFormat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // CurrencyFloatFormat puts the minus on the number after the symbol ("$-1,234.50"), and a
    // value that rounds to zero cents prints as "$0.00", not "$-0.00".
    QTest::newRow("symbol before") << "en_US" << 1234.5 << "$1,234.50";
    QTest::newRow("rounds to cents") << "en_US" << 0.005 << "$0.01";
    QTest::newRow("millions") << "en_US" << 1234567.891 << "$1,234,567.89";
    QTest::newRow("negative keeps its sign on the number") << "en_US" << -1234.5 << "$-1,234.50";
    QTest::newRow("a sum that rounds to zero is no negative zero") << "en_US" << -0.004 << "$0.00";
    // This form separates number and euro sign with an ordinary space; MoneyText below expects a
    // no-break space (U+00A0) in the same place for de_DE.
    QTest::newRow("symbol after with blank") << "de_DE" << 1234.5 << QStringLiteral("1.234,50 \u20AC");
    QTest::newRow("symbol before with blank") << "nl_NL" << 1234.5 << QStringLiteral("\u20AC 1.234,50");
  }
  void currencyFloatFormat() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(CurrencyFloatFormat(value, QLocale(locale)), expected);
  }

  // With no locale given, the default from initTestCase applies: 2 gives "$2.00".
  void defaultLocaleIsTheTestLocale() { QCOMPARE(CurrencyFloatFormat(2), QStringLiteral("$2.00")); }

  // The dates and money of pages and reports alike.
  void displayFormats_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("date");  // of 10 March 2010
    // Unlike CurrencyFloatFormat, MoneyText shows an en_US negative in parentheses, and -0.001
    // still prints as "$0.00".
    QTest::newRow("en_US") << "en_US" << -1234.5 << "($1,234.50)" << "3/10/2010";
    QTest::newRow("no negative zero") << "en_US" << -0.001 << "$0.00" << "3/10/2010";
    QTest::newRow("de_DE") << "de_DE" << 1234.5 << QStringLiteral("1.234,50\u00a0\u20ac") << "10.03.2010";
    QTest::newRow("en_GB") << "en_GB" << 0.5 << QStringLiteral("\u00a30.50") << "10/03/2010";
  }
  void displayFormats() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, money);
    QFETCH(QString, date);
    QCOMPARE(MoneyText(value, QLocale(locale)), money);
    // ShortDate takes the day number that dayNumber makes from a QDate, not the QDate itself.
    QCOMPARE(ShortDate(dayNumber(QDate(2010, 3, 10)), QLocale(locale)), date);
  }

  void textToNumber_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Text that is not wholly one finite number reads as 0 rather than failing: "12abc" and "inf"
    // both give 0.0, the same as empty text.
    QTest::newRow("empty") << "en_US" << "" << 0.0;
    QTest::newRow("blanks") << "en_US" << "   " << 0.0;
    QTest::newRow("letters") << "en_US" << "abc" << 0.0;
    QTest::newRow("number then letters") << "en_US" << "12abc" << 0.0;
    QTest::newRow("not finite") << "en_US" << "inf" << 0.0;
    QTest::newRow("plain") << "en_US" << "1234.5" << 1234.5;
    QTest::newRow("blanks around") << "en_US" << " 12 " << 12.0;
    QTest::newRow("negative") << "en_US" << "-3.25" << -3.25;
    QTest::newRow("thousands") << "en_US" << "1,234.50" << 1234.5;
    // The symbol and group separators the display adds are accepted back, so "$1,234.50" reads as
    // 1234.5.
    QTest::newRow("as the grid shows it") << "en_US" << "$1,234.50" << 1234.5;
    QTest::newRow("comma decimal") << "de_DE" << "1234,5" << 1234.5;
    // For de_DE the roles swap: "." groups thousands and "," marks decimals.
    QTest::newRow("comma decimal with thousands") << "de_DE" << "1.234,5" << 1234.5;
    QTest::newRow("comma decimal, currency shown") << "de_DE" << QStringLiteral("1.234,50 \u20AC") << 1234.5;
  }
  void textToNumber() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TextToNumber(text, QLocale(locale)), expected);
  }

  // What the transaction editors put in their amount fields: cents always, more
  // decimals only when stored, never a thousands separator.
  void amountFieldText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << "en_US" << 1234.0 << "1234.00";
    QTest::newRow("cents") << "en_US" << 12.5 << "12.50";
    QTest::newRow("more than cents") << "en_US" << 0.1234 << "0.1234";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the field still shows "0.30", while 0.1234
    // keeps all four of its decimals.
    QTest::newRow("cents as a sum leaves them") << "en_US" << (0.1 + 0.2) << "0.30";
    QTest::newRow("negative") << "en_US" << -3.25 << "-3.25";
    // No group separator even above a thousand, and the locale's comma stands as the decimal mark.
    QTest::newRow("comma decimal") << "de_DE" << 1234.5 << "1234,50";
  }
  void amountFieldText() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(AmountFieldText(value, QLocale(locale)), expected);
  }
};

// Builds main() on a QCoreApplication with no GUI; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
