// The CSV reader on its own: amounts and dates as exports write them, the files
// of several banks' layouts, what is found when nothing is given, the rows after
// the last transaction, and the refusals that name the line.
#include <QtTest>

#include "core/import/csvreader.h"
#include "core/import/values.h"
#include "fixture.h"

using namespace pk;
using pk::test::importFixture;

namespace {

// Each line as "date|signed ten-thousandths|description".
QStringList linesOf(const Statement& s) {
  QStringList out;
  for (const StatementLine& l : s.lines) {
    // Only Income prints as positive; the amount in ten-thousandths is multiplied by the sign, so
    // -35000 is an outgoing 3.50.
    const qint64 sign = l.direction == ItemType::Income ? 1 : -1;
    out.append(QStringLiteral("%1|%2|%3").arg(l.date.toString(Qt::ISODate)).arg(sign * l.amount).arg(l.description));
  }
  return out;
}

// Gives the date, amount and description columns by number, counted from 1 as the failure texts
// count them.
CsvMapping byNumbers(int date, int amount, int description) {
  CsvMapping m;
  m.column(CsvRole::Date).number = date;
  m.column(CsvRole::Amount).number = amount;
  m.column(CsvRole::Description).number = description;
  return m;
}

}  // namespace

// Lets CsvMapping and an optional amount be table columns; nullopt marks a text that must not read
// as an amount.
Q_DECLARE_METATYPE(CsvMapping)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestCsvReader : public QObject {
  Q_OBJECT
 private slots:
  void amounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("mark");
    // Each row holds the cell text, the decimal mark the file uses, and the value in
    // ten-thousandths or nullopt.
    QTest::addColumn<std::optional<qint64>>("value");
    const QChar dot = u'.', comma = u',';
    const auto row = [](const char* name, const char16_t* text, QChar mark, std::optional<qint64> value) {
      QTest::newRow(name) << QString::fromUtf16(text) << mark << value;
    };
    // 12.50 times 10000 is 125000; every value below is on that scale.
    row("plain", u"12.50", dot, 125000);
    row("thousands", u"1,234.56", dot, 12345600);
    row("decimal comma, dot thousands", u"-1.234,56", comma, -12345600);
    row("blank thousands", u"1 234,56", comma, 12345600);
    // No-break spaces also group thousands: 1234567.5 gives 12345675000.
    row("no-break blank thousands", u"1\u00a0234\u00a0567,5", comma, 12345675000);
    row("apostrophe thousands", u"1'234.50", dot, 12345000);
    // Pairs of digits before the last three are accepted: 123456.78 gives 1234567800, while the
    // bad grouping row below is refused.
    row("lakh grouping", u"1,23,456.78", dot, 1234567800);
    // The same "1,234" is 1234 under a dot mark and 1.234, that is 12340, under a comma mark: the
    // mark given decides, not the text.
    row("thousands only", u"1,234", dot, 12340000);
    row("three decimals by the mark given", u"1,234", comma, 12340);
    // A sign may come after the number, as brackets, beside a currency or as DR and CR; each keeps
    // the magnitude and sets only the sign.
    row("trailing minus", u"12.50-", dot, -125000);
    row("brackets", u"(12.50)", dot, -125000);
    row("currency before, minus first", u"-$1,234.56", dot, -12345600);
    row("minus after the currency", u"$-5", dot, -50000);
    row("euro after", u"12,50 €", comma, 125000);
    row("code before", u"EUR 3.00", dot, 30000);
    row("code after, brackets", u"(3.00 GBP)", dot, -30000);
    row("two-letter sign", u"R$ 1.000,00", comma, 10000000);
    row("debit mark", u"45.00 DR", dot, -450000);
    row("credit mark", u"45.00 CR", dot, 450000);
    row("leading mark", u".5", dot, 5000);
    row("plus", u"+7", dot, 70000);
    row("unicode minus", u"\u22127.25", dot, -72500);
    // "12,50" under a dot mark is refused rather than read as 1250; a minus inside brackets, or
    // two minus signs, is not taken as one sign.
    row("other decimal mark", u"12,50", dot, std::nullopt);
    row("two decimal marks", u"1.2.3", comma, std::nullopt);
    row("bad grouping", u"12,34,5.00", dot, std::nullopt);
    row("minus and brackets", u"(-5)", dot, std::nullopt);
    row("two minus signs", u"-5-", dot, std::nullopt);
    // Words, dates and a lone minus are refused, so such cells are not taken for money.
    row("a word", u"12 dollars", dot, std::nullopt);
    row("a date", u"05/03/2025", dot, std::nullopt);
    row("nothing", u"-", dot, std::nullopt);
  }
  void amounts() {
    QFETCH(QString, text);
    QFETCH(QChar, mark);
    // The compared value is a std::optional, so a refusal must return nullopt, not 0.
    QTEST(parseCsvAmount(text, mark), "value");
  }

  // A mark is returned only when the text proves it; an empty QChar means the text could be read
  // either way.
  void decimalMarkShown_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mark");
    QTest::newRow("two decimals") << QStringLiteral("12,50") << QStringLiteral(",");
    QTest::newRow("both, dot last") << QStringLiteral("1,234.5") << QStringLiteral(".");
    // Two dots can only be grouping, so the decimal mark is the comma, though none is written.
    QTest::newRow("dots grouping") << QStringLiteral("1.234.567") << QStringLiteral(",");
    // A zero whole part shows the comma is decimal: "0,125" is not a thousands group.
    QTest::newRow("zero whole") << QStringLiteral("0,125") << QStringLiteral(",");
    // Three digits after a single separator could be decimals or a group, so no mark is returned.
    QTest::newRow("three digits after") << QStringLiteral("1,234") << QString();
    QTest::newRow("whole number") << QStringLiteral("-12") << QString();
  }
  void decimalMarkShown() {
    QFETCH(QString, text);
    QFETCH(QString, mark);
    // An empty expected string stands for QChar(), the no-mark result.
    QCOMPARE(pk::decimalMarkShown(text), mark.isEmpty() ? QChar() : mark.at(0));
  }

  void dates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("order");  // DateOrder
    QTest::addColumn<QDate>("date");
    const int dmy = int(DateOrder::DayMonthYear), mdy = int(DateOrder::MonthDayYear), ymd = int(DateOrder::YearMonthDay);
    const QDate march5(2025, 3, 5);
    QTest::newRow("dmy slashes") << QStringLiteral("05/03/2025") << dmy << march5;
    QTest::newRow("mdy slashes") << QStringLiteral("03/05/2025") << mdy << march5;
    QTest::newRow("dmy dots, short year") << QStringLiteral("5.3.25") << dmy << march5;
    // A four-digit year first is read as year-month-day even when day-month-year is given.
    QTest::newRow("year first whatever the order") << QStringLiteral("2025-03-05") << dmy << march5;
    QTest::newRow("ymd short year") << QStringLiteral("25/03/05") << ymd << march5;
    QTest::newRow("compact ymd") << QStringLiteral("20250305") << ymd << march5;
    QTest::newRow("compact dmy") << QStringLiteral("05032025") << dmy << march5;
    // A compact date is read in the order given: day first, 20250305 gives no date, while 05032025
    // does.
    QTest::newRow("compact ymd read day first") << QStringLiteral("20250305") << dmy << QDate();
    QTest::newRow("month name") << QStringLiteral("05 Mar 2025") << mdy << march5;
    QTest::newRow("month name first") << QStringLiteral("Mar 5, 2025") << dmy << march5;
    QTest::newRow("full month, short year") << QStringLiteral("5-March-25") << dmy << march5;
    // A month name overrides the order given: "05-Mar-25" is 5 March 2025 under year-month-day as
    // well.
    QTest::newRow("month name, short year, year-first order") << QStringLiteral("05-Mar-25") << ymd << march5;
    QTest::newRow("weekday and time") << QStringLiteral("Wed, 05 Mar 2025 10:15") << dmy << march5;
    // The time and zone are dropped and the written date is kept.
    QTest::newRow("time after ISO") << QStringLiteral("2025-03-05T23:59:59Z") << mdy << march5;
    // Two-digit years pivot between 69 and 70: 70 reads as 1970 and 69 as 2069.
    QTest::newRow("70 pivot") << QStringLiteral("01/01/70") << dmy << QDate(1970, 1, 1);
    QTest::newRow("69 pivot") << QStringLiteral("31/12/69") << dmy << QDate(2069, 12, 31);
    QTest::newRow("no such day") << QStringLiteral("31/02/2025") << dmy << QDate();
    QTest::newRow("month 13") << QStringLiteral("13/05/2025") << mdy << QDate();
    QTest::newRow("a word") << QStringLiteral("Total") << dmy << QDate();
    // A year before 1900 is refused even in ISO form.
    QTest::newRow("before 1900") << QStringLiteral("1899-12-31") << ymd << QDate();
  }
  void dates() {
    QFETCH(QString, text);
    QFETCH(int, order);
    QFETCH(QDate, date);
    QCOMPARE(parseCsvDate(text, DateOrder(order)).value_or(QDate()), date);
    // looksLikeDate judges the shape alone: an impossible day still looks like a date, while an
    // amount does not.
    QVERIFY(looksLikeDate(QStringLiteral("31/02/2025")));
    QVERIFY(!looksLikeDate(QStringLiteral("12.50")));
  }

  // Banks' layouts, read with nothing given (or the one option a file needs).
  void readsBankFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("found");  // separator, lines skipped, decimal mark, date order, header
    // Every day is 12 or less, so the order cannot be settled: day first is taken, and " open"
    // follows the order name.
    QTest::newRow("comma, signed, byte-order mark, every day under 13")
        << QStringLiteral("signed_bom.csv") << false
        << QStringList{QStringLiteral("2025-03-05|-35000|Coffee House"), QStringLiteral("2025-03-05|-35000|Coffee House"),
                       QStringLiteral("2025-03-06|25000000|ACME Ltd, salary"),
                       QStringLiteral("2025-03-07|-12345600|Café Noir")}
        << QStringLiteral(", 0 . day-month-year open Date");
    // Four letterhead lines are skipped before the Buchungstag header, and the closing balance
    // gives no line.
    QTest::newRow("semicolon, decimal comma, letterhead, Windows-1252, closing balance")
        << QStringLiteral("semicolon_1252.csv") << false
        << QStringList{QStringLiteral("2025-03-03|-42000|Bäckerei Müller - Brötchen"),
                       QStringLiteral("2025-03-14|23456700|Arbeitgeber GmbH - Gehalt März"),
                       QStringLiteral("2025-03-20|-12345000|Café Größe")}
        << QStringLiteral("; 4 , day-month-year Buchungstag");
    // The S/H marker sits under an empty header cell, and the balance lines after the rows are
    // left out.
    QTest::newRow("S/H marker under a blank header cell, balance lines after the rows")
        << QStringLiteral("sollhaben_1252.csv") << false
        << QStringList{QStringLiteral("2025-03-05|-234500|EDEKA Center - Lastschrift EDEKA SAGT DANKE"),
                       QStringLiteral("2025-03-14|23456700|Arbeitgeber AG - Lohn März")}
        << QStringLiteral("; 4 , day-month-year Buchungstag");
    // The lines keep file order rather than date order: 03-14, 03-15, then 03-02.
    QTest::newRow("paid out and paid in, month first")
        << QStringLiteral("paidout_paidin_mdy.csv") << false
        << QStringList{QStringLiteral("2025-03-14|-452000|GROCERY MART #123"),
                       QStringLiteral("2025-03-15|15000000|PAYROLL DEPOSIT"),
                       QStringLiteral("2025-03-02|-1200000|UTILITY CO")}
        << QStringLiteral(", 0 . month-day-year Transaction Date");
    QTest::newRow("debit/credit marker, ISO dates")
        << QStringLiteral("marker.csv") << false
        << QStringList{QStringLiteral("2025-03-01|-9500000|RENT MARCH"), QStringLiteral("2025-03-02|12300|INTEREST"),
                       QStringLiteral("2025-03-03|2000000|TRANSFER FROM SAVINGS")}
        << QStringLiteral(", 0 . year-month-day Date");
    QTest::newRow("tab, quoted, compact dates, Af/Bij marker")
        << QStringLiteral("tab_afbij.csv") << false
        << QStringList{QStringLiteral("2025-03-05|-234500|Albert Heijn 1234 - Pasvolgnr:001 05-03-2025 17:12"),
                       QStringLiteral("2025-03-06|21000000|Werkgever BV - Salaris maart")}
        << QStringLiteral("\t 0 , year-month-day Datum");
    QTest::newRow("quotes around separators, line breaks and quotes")
        << QStringLiteral("quoted.csv") << false
        << QStringList{QStringLiteral("2025-03-05|-100000|Smith, John - Line one line two"),
                       QStringLiteral("2025-03-06|-200000|The \"Best\" Shop"),
                       QStringLiteral("2025-03-07|50000|Spaced, quoted - note")}
        << QStringLiteral(", 0 . year-month-day Date");
    // Six lines of account summary are skipped before the header.
    QTest::newRow("account summary before the header, an opening balance line")
        << QStringLiteral("summary_preamble.csv") << false
        << QStringList{QStringLiteral("2025-03-02|-500000|ONLINE PAYMENT, THANK YOU"),
                       QStringLiteral("2025-03-15|20000000|PAYROLL")}
        << QStringLiteral(", 6 . month-day-year Date");
    // With no header the date column has no header text, so the found string ends in a space.
    QTest::newRow("no header: the columns found from the cells")
        << QStringLiteral("noheader_five.csv") << false
        << QStringList{QStringLiteral("2025-03-05|-125000|PURCHASE AUTHORIZED ON 03/04 COFFEE SHOP"),
                       QStringLiteral("2025-03-14|15000000|DIRECT DEP ACME PAYROLL")}
        << QStringLiteral(", 0 . month-day-year ");
    // flipSign turns the card file's positive spending into outgoing lines and its payment into
    // income.
    QTest::newRow("card file, spending positive, flipped")
        << QStringLiteral("card_flip.csv") << true
        << QStringList{QStringLiteral("2025-03-05|-259900|AMAZON MKTP"),
                       QStringLiteral("2025-03-07|5000000|PAYMENT THANK YOU"),
                       QStringLiteral("2025-03-13|49900|REFUND AMAZON")}
        << QStringLiteral(", 0 . day-month-year Transaction Date");
  }
  void readsBankFiles() {
    QFETCH(QString, file);
    QFETCH(bool, flip);
    // Only flipSign is set; everything else must be found from the file.
    CsvMapping m;
    m.flipSign = flip;
    const CsvReading r = ReadCSV(importFixture(file), m);
    QCOMPARE(r.failure, QString());
    QTEST(linesOf(r.statement), "lines");
    // %4 and %5 sit side by side so " open" follows the order name only when dateOrderOpen is set;
    // %6 is the header over the date column, empty when there is none.
    QTEST(QStringLiteral("%1 %2 %3 %4%5 %6")
              .arg(r.separator)
              .arg(r.skipLines)
              .arg(r.decimalMark, dateOrderName(r.dateOrder), r.dateOrderOpen ? QStringLiteral(" open") : QString(),
                   r.headers.value(r.column(CsvRole::Date))),
          "found");
    // Lines keep the order of the file, newest-first files included: each sourceLine is above the
    // one before, so no two lines share a source line.
    int previous = 0;
    for (const StatementLine& l : r.statement.lines) {
      QVERIFY(l.sourceLine > previous);
      previous = l.sourceLine;
    }
  }

  // When every date reads in more than one order, day first is taken and the
  // other orders that read them all as other days are named.
  void dateOrderLeftOpen_data() {
    QTest::addColumn<QByteArray>("dates");  // one a line
    QTest::addColumn<QString>("others");
    QTest::newRow("day or month") << QByteArray("05/03/2025\n06/03/2025") << QStringLiteral("month-day-year");
    // 05.03.25 reads as 5 March 2025 day first, 3 May 2025 month first and 25 March 2005 year
    // first, so both other orders are named.
    QTest::newRow("two-digit year last") << QByteArray("05.03.25") << QStringLiteral("month-day-year year-month-day");
    // Month first fails on month 25, so only year-month-day is named.
    QTest::newRow("two-digit year first") << QByteArray("25/03/05\n25/03/12") << QStringLiteral("year-month-day");
    // 14/03 settles day first, so no other order is named and the order is not open.
    QTest::newRow("a day above 12") << QByteArray("05/03/2025\n14/03/2025") << QString();
    // The month name leaves no other order that reads the dates as other days.
    QTest::newRow("month names, short year") << QByteArray("05-Mar-25\n06-Mar-25") << QString();
  }
  void dateOrderLeftOpen() {
    QFETCH(QByteArray, dates);
    QByteArray bytes = "Date;Amount\n";
    // Each date becomes a row "date;-1" under a Date;Amount header.
    for (const QByteArray& d : dates.split('\n')) bytes += d + ";-1\n";
    const CsvReading r = ReadCSV(bytes, CsvMapping());
    QCOMPARE(r.failure, QString());
    QStringList others;
    for (const DateOrder o : r.otherDateOrders) others.append(dateOrderName(o));
    QTEST(others.join(u' '), "others");
    // dateOrderOpen must hold exactly when other orders are named, and every row of this table
    // takes day first.
    QCOMPARE(r.dateOrderOpen, !others.isEmpty());
    QCOMPARE(r.dateOrder, DateOrder::DayMonthYear);
  }

  // What is given is used; what the file cannot tell is asked for.
  void mappingGivenOrFound_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvMapping>("mapping");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("failure");
    // Two rows with two money columns; given by number, the fourth column is ignored, while with
    // nothing given the reader asks.
    const QByteArray noHeader = "05/03/2025,-3.50,Coffee,996.50\n13/03/2025,-20.00,Books,976.50\n";
    QTest::newRow("no header, by numbers")
        << noHeader << byNumbers(1, 2, 3)
        << QStringList{QStringLiteral("2025-03-05|-35000|Coffee"), QStringLiteral("2025-03-13|-200000|Books")} << QString();
    // Without a header the columns are listed by their first cells in brackets instead of header
    // texts.
    QTest::newRow("no header, two number columns: asked for")
        << noHeader << CsvMapping() << QStringList()
        << QStringLiteral("No column of the file could be taken for the amount (nor a paid-out and a paid-in "
                          "column).\nThe columns are: 1 (05/03/2025), 2 (-3.50), 3 (Coffee), 4 (996.50).");
    // Newest first: from the oldest row, 996.50 - 20.00 = 976.50 and 976.50 + 1500.00 = 2476.50,
    // so column 4 runs as a balance of column 2, and column 2 is the amount.
    QTest::newRow("no header, the amount told from the running balance, newest first")
        << QByteArray("\"14/03/2025\",\"+1500.00\",\"SALARY\",\"+2476.50\"\n"
                      "\"13/03/2025\",\"-20.00\",\"BOOKS\",\"+976.50\"\n"
                      "\"05/03/2025\",\"-3.50\",\"COFFEE\",\"+996.50\"\n")
        << CsvMapping()
        << QStringList{QStringLiteral("2025-03-14|15000000|SALARY"), QStringLiteral("2025-03-13|-200000|BOOKS"),
                       QStringLiteral("2025-03-05|-35000|COFFEE")}
        << QString();
    // 997.55 + 1850.00 = 2847.55 and 2847.55 - 120.00 = 2727.55, so column 3 is paid out and
    // column 4 paid in.
    QTest::newRow("no header, paid out and paid in told by the running balance")
        << QByteArray("03/05/2025,TIM HORTONS,2.45,,997.55\n03/14/2025,PAYROLL,,1850.00,2847.55\n"
                      "03/15/2025,HYDRO ONE,120.00,,2727.55\n")
        << CsvMapping()
        << QStringList{QStringLiteral("2025-03-05|-24500|TIM HORTONS"), QStringLiteral("2025-03-14|18500000|PAYROLL"),
                       QStringLiteral("2025-03-15|-1200000|HYDRO ONE")}
        << QString();
    // Columns 4 and 5 hold the balance before and after: 1000,00 - 23,45 = 976,55 and 976,55 +
    // 2100,00 = 3076,55, matching column 7 as the amount.
    QTest::newRow("no header, the balance before and after each row beside its amount")
        << QByteArray("123456789\tEUR\t20250305\t1000,00\t976,55\t20250305\t-23,45\tALBERT HEIJN\n"
                      "123456789\tEUR\t20250306\t976,55\t3076,55\t20250306\t2100,00\tWERKGEVER BV\n")
        << CsvMapping()
        << QStringList{QStringLiteral("2025-03-05|-234500|ALBERT HEIJN"), QStringLiteral("2025-03-06|21000000|WERKGEVER BV")}
        << QString();
    // The row name says the columns come from the cells; "4 000,00", with a blank as thousands
    // separator, gives 40000000.
    QTest::newRow("header in another language: found from the cells")
        << QByteArray("Tarih;A\xc3\xa7\xc4\xb1klama;Tutar\n2025-03-05;Kawa;-3,50\n2025-03-06;Pensja;4 000,00\n") << CsvMapping()
        << QStringList{QStringLiteral("2025-03-05|-35000|Kawa"), QStringLiteral("2025-03-06|40000000|Pensja")}
        << QString();
    // Header texts match whatever their case: "when" finds "When", "HOW MUCH" finds "How much",
    // and the lines above the header are passed over.
    CsvMapping byHeader;
    byHeader.column(CsvRole::Date).header = QStringLiteral("when");
    byHeader.column(CsvRole::Amount).header = QStringLiteral("HOW MUCH");
    byHeader.column(CsvRole::Description).header = QStringLiteral("who");
    QTest::newRow("by header texts, after a letterhead")
        << QByteArray("My Bank plc\nAccount 1234\n\nWho,When,How much\nShop,01/02/2025,-1\n") << byHeader
        << QStringList{QStringLiteral("2025-02-01|-10000|Shop")} << QString();
    // Every setting is given: two lines skipped, columns 2, 3 and 1, month first so 01/02/2025 is
    // 2 January, and a comma mark so -1,5 gives -15000.
    CsvMapping skip = byNumbers(2, 3, 1);
    skip.skipLines = 2;
    skip.dateOrder = DateOrder::MonthDayYear;
    skip.decimalMark = u',';
    skip.separator = u';';
    QTest::newRow("lines to skip, order, mark and separator given")
        << QByteArray("x;y;z\nhello, world\nShop;01/02/2025;-1,5\n") << skip
        << QStringList{QStringLiteral("2025-01-02|-15000|Shop")} << QString();
    // A two-byte byte-order mark precedes the text's 42 UTF-16 units; at two bytes each that is
    // 84, leaving out the terminator.
    QTest::newRow("UTF-16 with its byte-order mark, tab-separated")
        << QByteArray("\xff\xfe", 2) +
               QByteArray(reinterpret_cast<const char*>(u"Date\tPayee\tAmount\r\n2025-03-05\tCaf\u00e9\t-3.50\r\n"), 84)
        << CsvMapping() << QStringList{QStringLiteral("2025-03-05|-35000|Café")} << QString();
    // The date comes from its header and the amount from the CAD$ cells. The two description
    // columns join with " - ", and an empty second one adds nothing.
    QTest::newRow("a header that names the date but not the amount")
        << QByteArray("\"Account Number\",\"Transaction Date\",\"Description 1\",\"Description 2\",\"CAD$\",\"USD$\"\n"
                      "01234-1234567,3/5/2025,TIM HORTONS,,-2.45,\n01234-1234567,3/14/2025,PAYROLL,ACME INC,1850.00,\n")
        << CsvMapping()
        << QStringList{QStringLiteral("2025-03-05|-24500|TIM HORTONS"), QStringLiteral("2025-03-14|18500000|PAYROLL - ACME INC")}
        << QString();
    // 234,50 under "Uttak fra konto" is paid out, so it prints as -2345000.
    QTest::newRow("Norwegian paid-out and paid-in names")
        << QByteArray("Dato;Forklaring;Uttak fra konto;Innskudd p\xc3\xa5 konto\n05.03.2025;REMA 1000;234,50;\n"
                      "06.03.2025;ACME AS;;25 000,00\n")
        << CsvMapping()
        << QStringList{QStringLiteral("2025-03-05|-2345000|REMA 1000"), QStringLiteral("2025-03-06|250000000|ACME AS")}
        << QString();
    // Details gives the description; Particulars is text too but is not joined to it.
    QTest::newRow("the payee in Details, references in Particulars")
        << QByteArray("Type,Details,Particulars,Code,Reference,Amount,Date\n"
                      "Eft-Pos,COUNTDOWN,4835****1234,,250305,-45.67,05/03/2025\n")
        << CsvMapping() << QStringList{QStringLiteral("2025-03-05|-456700|COUNTDOWN")} << QString();
    // A header with no rows is no failure; the statement is simply empty.
    QTest::newRow("a header in another language and no rows")
        << QByteArray("Tarih;Tutar\n\n") << CsvMapping() << QStringList() << QString();
    // Given columns are checked against the file: a number past its last column, a header it lacks
    // and one column for two roles are each refused by name.
    QTest::newRow("a column beyond the file")
        << QByteArray("Date,Amount\n2025-03-05,1\n") << byNumbers(1, 9, 0) << QStringList()
        << QStringLiteral("The file has 2 columns; there is no column 9.");
    QTest::newRow("a header the file lacks")
        << QByteArray("Date,Amount\n2025-03-05,1\n") << byHeader << QStringList()
        << QStringLiteral("No column of the file is named \"when\".");
    QTest::newRow("one column for two parts")
        << QByteArray("Date,Amount\n2025-03-05,1\n") << byNumbers(1, 1, 0) << QStringList()
        << QStringLiteral("Column 1 cannot be both date and amount.");
  }
  void mappingGivenOrFound() {
    QFETCH(QByteArray, bytes);
    QFETCH(CsvMapping, mapping);
    const CsvReading r = ReadCSV(bytes, mapping);
    QTEST(r.failure, "failure");
    // Both the failure and the lines are compared, so every refused row here must also leave no
    // lines.
    QTEST(linesOf(r.statement), "lines");
  }

  // A kept mapping that names columns the file lacks gives way to what the file
  // shows; one the file fits is used as it is.
  void keptMappingOfAnotherLayout() {
    CsvMapping kept;
    kept.column(CsvRole::Date) = {1, QStringLiteral("Buchungstag")};
    kept.column(CsvRole::Amount) = {5, QStringLiteral("Betrag")};
    // findRoles false and flipSign true let the asserts below show which settings the reader
    // rewrites and which it keeps.
    kept.findRoles = false;
    kept.flipSign = true;
    CsvMapping m = kept;
    // ReadCSVKept rewrites m: the kept columns do not fit marker.csv, so roles are found again,
    // the date column is cleared, and flipSign, which names no column, is kept.
    const CsvReading r = ReadCSVKept(importFixture(QStringLiteral("marker.csv")), m);
    QCOMPARE(r.failure, QString());
    QCOMPARE(r.statement.lines.size(), 3);
    QVERIFY(m.findRoles && !m.column(CsvRole::Date).isSet() && m.flipSign);
    m = kept;
    // Column 3 exists in the file, so the kept amount column stays, though its header text
    // differs.
    m.column(CsvRole::Amount) = {3, QStringLiteral("Whatever")};
    QCOMPARE(ReadCSVKept(importFixture(QStringLiteral("marker.csv")), m).statement.lines.size(), 3);
    QCOMPARE(m.column(CsvRole::Amount).number, 3);  // column 3 is there: kept as it was
  }

  // A file that cannot be imported names the line and the reason; closing lines
  // after the last transaction are left out, any other row that does not read
  // is a failure.
  void failuresAndClosingLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("lines");
    const QByteArray head = "Date,Description,Amount\n";
    // Whitespace and blank lines alone make an empty file.
    QTest::newRow("empty") << QByteArray(" \r\n\n") << QStringLiteral("The file is empty.") << 0;
    QTest::newRow("header and no rows") << head << QString() << 0;
    // The opening bytes mark an archive, so the text is refused with advice to save it as CSV.
    QTest::newRow("a workbook under a .csv name")
        << QByteArray("PK\x03\x04\x14\x00[Content_Types].xml,;")
        << QStringLiteral("The file is a spreadsheet workbook or another archive, not CSV text: open it in a "
                          "spreadsheet and save it as CSV first.")
        << 0;
    // The page is recognised even after a leading blank line, and the message suggests the bank
    // sent a page instead of the export.
    QTest::newRow("a web page under a .csv name")
        << QByteArray("\n<!DOCTYPE html>\n<html><body>Session expired, please log in; thanks</body></html>")
        << QStringLiteral("The file is a web page, not CSV text: the bank's site may have answered with a page "
                          "(a login, an error) instead of the export.")
        << 0;
    QTest::newRow("unclosed quote")
        << head + "2025-03-01,\"Shop,1\n2025-03-02,Two,2\n"
        << QStringLiteral("Line 2: a quoted cell is not closed before the end of the file.") << 0;
    // A short row between full ones is a failure, measured against the header's 3 cells.
    QTest::newRow("short row that stops before its amount")
        << head + "2025-03-01,One,1\n2025-03-02,2\n2025-03-03,Three,3\n"
        << QStringLiteral("Line 3 has 2 cells where the header has 3.") << 0;
    QTest::newRow("unquoted separator in the last row")
        << head + "2025-03-01,One,1\n2025-03-02,Two, too,2\n"
        << QStringLiteral("Line 3 has 4 cells where the header has 3.") << 0;
    QTest::newRow("unreadable amount")
        << head + "2025-03-01,One,1\n2025-03-02,Two,1.2.3\n2025-03-03,Three,3\n"
        << QStringLiteral("Line 3: the amount \"1.2.3\" cannot be read.") << 0;
    QTest::newRow("amount in the other decimal mark")
        << head + "2025-03-01,One,1.50\n2025-03-02,Two,2.50\n2025-03-03,Three,\"3,50\"\n"
        << QStringLiteral("Line 4: the amount \"3,50\" cannot be read with \".\" as the decimal mark.") << 0;
    QTest::newRow("a date in no order, last")
        << head + "01/02/2025,One,1\n31/31/2025,Two,2\n"
        << QStringLiteral("Line 3: the date \"31/31/2025\" is no day in any order.") << 0;
    QTest::newRow("dates of two orders")
        << head + "13/01/2025,One,1\n01/13/2025,Two,2\n01/14/2025,Three,3\n"
        << QStringLiteral("Line 2: the date \"13/01/2025\" does not read as month-day-year, the order of the "
                          "file's other dates.")
        << 0;
    QTest::newRow("both paid out and paid in")
        << QByteArray("Date,Paid out,Paid in\n2025-03-01,1.00,2.00\n2025-03-02,1.00,\n")
        << QStringLiteral("Line 2: both paid out (\"1.00\") and paid in (\"2.00\") hold an amount.") << 0;
    QTest::newRow("a marker that says neither")
        << QByteArray("Date,Amount,DR/CR\n2025-03-01,1.00,X\n2025-03-02,1.00,DR\n")
        << QStringLiteral("Line 2: the debit/credit marker \"X\" is neither debit nor credit.") << 0;
    // Only the first failure is quoted; the others are counted.
    QTest::newRow("two failures")
        << head + "2025-03-01,One,x\n2025-03-02,Two,y\n2025-03-03,Three,3\n"
        << QStringLiteral("Line 2: the amount \"x\" cannot be read.\n1 more row of the file does not read either.") << 0;
    // After the last transaction, a blank line, the totals, a closing balance and a dated balance
    // line are all left out, leaving 2 lines.
    QTest::newRow("totals and balance after the last row")
        << head + "2025-03-01,One,1\n2025-03-02,Two,2\n\n,Total,3\nClosing balance,,103.00\n31/03/2025,Balance\n"
        << QString() << 2;
    // A header repeated between pages is dropped, not read as a row.
    QTest::newRow("the header repeated between pages")
        << head + "2025-03-01,One,1\n" + head + "2025-03-02,Two,2\n" << QString() << 2;
    // Five rows give three lines: the balance lines at either end are left out.
    QTest::newRow("balance lines with amounts at either end")
        << head + "2025-03-01,Opening balance,100.00\n2025-03-01,One,1\n2025-03-02,Balance,2\n2025-03-03,Two,2\n"
                  "2025-03-31,Endsaldo,105.00\n"
        << QString() << 3;
    // A bad row before the last transaction is not a closing line, so it fails the file.
    QTest::newRow("a row that does not read before the last one")
        << head + "2025-03-01,One,1\nn/a,Two,1\n2025-03-02,Two,2\n"
        << QStringLiteral("Line 3: \"n/a\" is not a date.") << 0;
    // The sep= line gives the separator and is no row, so "One, two" stays one description.
    QTest::newRow("a spreadsheet's separator line")
        << QByteArray("sep=;\nDate;Description;Amount\n2025-03-01;One, two;1,5\n") << QString() << 1;
    QTest::newRow("an amount missing in the middle")
        << head + "2025-03-01,One,1\n2025-03-02,Two,\n2025-03-03,Three,3\n"
        << QStringLiteral("Line 3: the amount is empty.") << 0;
    // A file whose only row is totals reads as empty, not as a failure.
    QTest::newRow("only a totals line") << head + "Total,,0\n" << QString() << 0;
  }
  void failuresAndClosingLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    const CsvReading r = ReadCSV(bytes, CsvMapping());
    QTEST(r.failure, "failure");
    // Every refusal must also make ReadCSVStatement throw ImportError, so the two entry points
    // agree.
    if (r.failure.isEmpty()) QCOMPARE(r.statement.lines.size(), lines);
    if (!r.failure.isEmpty()) {
      QVERIFY_THROWS_EXCEPTION(ImportError, ReadCSVStatement(bytes, CsvMapping()));
    }
  }

  // What no statement holds is refused at once, naming the cap; a line of
  // separators alone is blank however long, and an overlong cell is never a
  // date or an amount (a description keeps its start).
  void capsOnWhatNoStatementHolds_data() {
    // Caps checked here: 1000 cells a line, 2000000 lines, 40 characters of a cell quoted in a
    // message, and 64 KiB of a description.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("lines");
    const QByteArray head = "Date,Description,Amount\n";
    const QByteArray row = "2025-03-01,One,1\n";
    // 1000 pairs of "1," and a final "1" make 1001 cells, one over the cap.
    QTest::newRow("one line of too many cells")
        << QByteArray("1,").repeated(1000) + "1" << QStringLiteral("Line 1 has 1001 cells; a statement has at most 1000.")
        << 0;
    // The "x;" runs stay in the first cell because the separator is the comma; 1499 commas make
    // 1500 cells. A wide line after the rows fails rather than being left out.
    QTest::newRow("a wide line after the rows")
        << head + row + QByteArray("x;").repeated(10) + QByteArray(",").repeated(1499) + "\n"
        << QStringLiteral("Line 3 has 1500 cells; a statement has at most 1000.") << 0;
    // 3000 pairs of "1;" give 3001 cells, the last one empty after the final separator.
    QTest::newRow("too many cells by another separator")
        << QByteArray("1;").repeated(3000) << QStringLiteral("Line 1 has 3001 cells; a statement has at most 1000.") << 0;
    // 1001 quoted cells plus the empty one after the last comma make 1002.
    QTest::newRow("quoted cells count alike")
        << head + QByteArray("\"a,b\",").repeated(1001) + "\n"
        << QStringLiteral("Line 2 has 1002 cells; a statement has at most 1000.") << 0;
    // 5000 commas alone hold no column at all.
    QTest::newRow("separators alone") << QByteArray(5000, ',')
                                      << QStringLiteral("The file has no columns: its lines hold nothing but separators.")
                                      << 0;
    QTest::newRow("short lines of separators alone")
        << QByteArray(",,,\n, ,\n\n,\"\",\n")
        << QStringLiteral("The file has no columns: its lines hold nothing but separators.") << 0;
    // 3000 commas between rows make a blank line, however long, so both rows read.
    QTest::newRow("a long blank line between rows")
        << head + row + QByteArray(3000, ',') + "\n" + row << QString() << 2;
    // A message quotes at most the first 40 characters of a cell, then "...".
    QTest::newRow("an amount of a hundred digits")
        << head + row + "2025-03-02,Two," + QByteArray(100, '1') + "\n"
        << QStringLiteral("Line 3: the amount \"%1...\" cannot be read.").arg(QString(40, u'1')) << 0;
    // "2025-03-02 " is 11 characters, so four of them cut to 40 give the quoted start.
    QTest::newRow("a date cell of many dates")
        << head + QByteArray("2025-03-02 ").repeated(20) + ",Two,2\n" + row
        << QStringLiteral("Line 2: \"%1...\" is not a date.").arg(QString::fromLatin1(QByteArray("2025-03-02 ").repeated(4).left(40)))
        << 0;
    // 300000 runs of "shop " make 1500000 characters; the row still reads, and the check below
    // bounds the description that is kept.
    QTest::newRow("a description of 300 000 words")
        << head + "2025-03-01,\"" + QByteArray("shop ").repeated(300000) + "\",-1\n" << QString() << 1;
    // 2000001 lines is one over the cap.
    QTest::newRow("more lines than a statement has")
        << QByteArray("1,2\n").repeated(2000001) << QStringLiteral("The file has more than 2000000 lines; a statement has at most 2000000.") << 0;
  }
  void capsOnWhatNoStatementHolds() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    const CsvReading r = ReadCSV(bytes, CsvMapping());
    QTEST(r.failure, "failure");
    if (r.failure.isEmpty()) QCOMPARE(r.statement.lines.size(), lines);
    // The last line's description must be cut to at most 65536 characters plus one.
    if (lines > 0) QVERIFY(r.statement.lines.constLast().description.size() <= 64 * 1024 + 1);
  }

  // Identical rows keep apart by their place among them; the key leaves out the
  // memo and a flip, so the same bank row keeps its key.
  void rowKeys() {
    // The fixture's first two rows are identical Coffee House payments.
    const QByteArray bytes = importFixture(QStringLiteral("signed_bom.csv"));
    const CsvReading r = ReadCSV(bytes, CsvMapping());
    QCOMPARE(r.statement.lines.size(), 4);
    // The key starts with the date and the signed amount and ends with the row's place among
    // identical rows: |1 for the first, |2 for the second.
    const QString first = r.statement.lines.at(0).rowKey, second = r.statement.lines.at(1).rowKey;
    QVERIFY(first.startsWith(QStringLiteral("2025-03-05|-35000|")));
    QVERIFY(first.endsWith(QStringLiteral("|1")));
    // chopped(1) drops only the last digit, so this holds while the place is a single digit.
    QCOMPARE(second, first.chopped(1) + u'2');
    CsvMapping flipped;
    flipped.flipSign = true;
    const CsvReading f = ReadCSV(bytes, flipped);
    QCOMPARE(f.statement.lines.at(3).rowKey, r.statement.lines.at(3).rowKey);
    QCOMPARE(f.statement.lines.at(3).direction, ItemType::Income);
  }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCsvReader)
#include "test_csvreader.moc"
