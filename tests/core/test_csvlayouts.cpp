// Banks' exports of many countries read with nothing given, as a person reads
// them: the separator, the encoding, the columns by their words or their
// cells, lines that continue a description, page furniture, and the closing
// balance of the statement; and the files that must still be refused.
#include <QFile>
#include <QtTest>

#include "core/import/csvreader.h"
#include "core/import/csvwords.h"
#include "core/import/textsource.h"

using namespace pk;

namespace {

// Reads a file from data/csvlayouts beside the test; a missing file ends the whole run through
// qFatal rather than failing a single row.
QByteArray layout(const QString& name) {
  QFile f(QFINDTESTDATA(QStringLiteral("data/csvlayouts/") + name));
  if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture");
  return f.readAll();
}

// Each line as "date|signed ten-thousandths|description".
QStringList linesOf(const Statement& s) {
  QStringList out;
  for (const StatementLine& l : s.lines) {
    // Only Income prints as positive; any other direction negates the amount, so "-850000" is an
    // outgoing 85.00 in ten-thousandths.
    const qint64 sign = l.direction == ItemType::Income ? 1 : -1;
    out.append(QStringLiteral("%1|%2|%3").arg(l.date.toString(Qt::ISODate)).arg(sign * l.amount).arg(l.description));
  }
  return out;
}

// What else was found: "separator encoding continuation-lines left-out-lines
// closing-balance@date" (no balance: "-").
QString foundOf(const CsvReading& r) {
  const Statement& s = r.statement;
  // A tab is written as the word "tab" so the expected strings in the table hold no invisible
  // character; any other separator is printed as itself.
  const QString separator = r.separator == u'\t' ? QStringLiteral("tab") : QString(r.separator);
  // The balance is shown only when the statement has a valid closing date; without one the field
  // is "-", whatever closingBalance holds.
  const QString closing = s.closingDate.isValid()
                              ? QStringLiteral("%1@%2").arg(s.closingBalance).arg(s.closingDate.toString(Qt::ISODate))
                              : QStringLiteral("-");
  // The two-argument arg fills %1 and %2 together; each single arg after it then replaces the
  // lowest placeholder left, giving %3, %4 and %5 in turn.
  return QStringLiteral("%1 %2 %3 %4 %5")
      .arg(separator, QString::fromLatin1(r.encoding))
      .arg(s.continuationLines)
      .arg(s.leftOutLines)
      .arg(closing);
}

}  // namespace

// Lets CsvMapping be a column of the data tables; most rows carry an empty mapping, so the reader
// must find everything itself.
Q_DECLARE_METATYPE(CsvMapping)

class TestCsvLayouts : public QObject {
  Q_OBJECT
 private slots:
  // Each row holds the bytes of a file, the mapping given, the lines expected through linesOf, and
  // the findings expected through foundOf.
  void layouts_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvMapping>("mapping");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("found");
    // Builds a row from a fixture file with an empty mapping, so each of these rows is read with
    // nothing given.
    const auto file = [](const char* name, const char* fixture, QStringList lines, const char* found) {
      QTest::newRow(name) << layout(QString::fromLatin1(fixture)) << CsvMapping() << lines
                          << QString::fromUtf8(found);
    };
    // The closing balance 44118000 is 4411.80 in ten-thousandths, dated on the day of the last
    // row.
    file("German giro, Windows-1252, running balance", "giro_de.csv",
         {QStringLiteral("2025-03-02|-850000|Stadtwerke Köln - Strom März"),
          QStringLiteral("2025-03-05|25000000|Arbeitgeber GmbH - Gehalt"),
          QStringLiteral("2025-03-07|-32000|Bäckerei Müller")},
         "; windows-1252 0 0 44118000@2025-03-07");
    // Both lines carry the booking amount, in line with the words table below, where
    // Buchungsbetrag scores 3 as an amount header against Originalbetrag's 1.
    file("German card statement: the booking amount, not the original one", "card_de.csv",
         {QStringLiteral("2025-03-05|-110600|Hauptkarte"), QStringLiteral("2025-03-05|-200000|Hauptkarte")},
         "; UTF-8 0 0 -");
    // The rows are newest first and stay in file order; the closing balance is dated 2025-03-14,
    // the newest day, which is not the last row's day.
    file("US checking, newest first, a trailing comma on every row", "checking_us.csv",
         {QStringLiteral("2025-03-14|18500000|ACME CORP PAYROLL"), QStringLiteral("2025-03-13|-421000|SHELL OIL 5744"),
          QStringLiteral("2025-03-05|-1200000|CHECK 1042")},
         ", UTF-8 0 0 28455000@2025-03-14");
    // Each line takes its sign from the direction column beside the amount; -124500000 is an
    // outgoing 12450.00.
    file("Hungarian, Windows-1250, amount beside a direction column", "hungarian_1250.csv",
         {QStringLiteral("2025-02-03|-124500000|Főnix Élelmiszer Kft - Bevásárlás"),
          QStringLiteral("2025-02-05|-310000000|Tűzoltó utcai lakásszövetkezet - Közös költség"),
          QStringLiteral("2025-02-10|4500000000|Munkáltató Zrt - Bér február")},
         "; windows-1250 0 0 -");
    file("Japanese, Shift_JIS, paid out and paid in, kanji dates", "japanese_sjis.csv",
         {QStringLiteral("2025-03-05|-12000000|カード　コンビニ"),
          QStringLiteral("2025-03-10|2500000000|給与　カブシキガイシャ"),
          QStringLiteral("2025-03-12|-84500000|デンキダイ")},
         ", Shift_JIS 0 0 3403500000@2025-03-12");
    file("Russian, Windows-1251, a month name in a date", "russian_1251.csv",
         {QStringLiteral("2025-03-03|-12345600|Пятёрочка"), QStringLiteral("2025-03-05|500000000|Зарплата ООО Ромашка")},
         "; windows-1251 0 0 587654400@2025-03-05");
    // With no byte-order mark, both the encoding and the tab separator are found from the bytes,
    // as the findings "tab UTF-16LE" show.
    file("Greek, UTF-16 without a byte-order mark", "greek_utf16.csv",
         {QStringLiteral("2025-03-05|-234000|Σούπερ μάρκετ"), QStringLiteral("2025-03-14|12500000|Μισθοδοσία")},
         "tab UTF-16LE 0 0 -");
    // "3 3" counts three continuation lines, whose text joins the description above with a space,
    // and three left-out lines: the footer, the repeated header and the totals.
    file("continuation lines, a page footer, the header again, totals", "continuation_uk.csv",
         {QStringLiteral("2025-03-01|-125000|CARD PAYMENT TO TESCO STORES 2041 LONDON ON 28 FEB"),
          QStringLiteral("2025-03-03|20000000|BANK GIRO CREDIT"),
          QStringLiteral("2025-03-04|-450000|DIRECT DEBIT THAMES WATER")},
         ", UTF-8 3 3 29425000@2025-03-04");
    // The marker column has no header word, so its role comes from its cells; a later row gives
    // the same file the column by number and expects the same lines.
    file("a marker column the header leaves unnamed", "unnamed_marker.csv",
         {QStringLiteral("2025-03-05|-234500|REWE Markt"), QStringLiteral("2025-03-06|21000000|Gehalt"),
          QStringLiteral("2025-03-07|-7500000|Miete")},
         "; UTF-8 0 0 -");

    // Like file, but with the bytes written inline.
    const auto text = [](const char* name, const char* bytes, QStringList lines, const char* found) {
      QTest::newRow(name) << QByteArray(bytes) << CsvMapping() << lines << QString::fromUtf8(found);
    };
    // Of the two date columns the first gives the date. "-12 450" with a blank as thousands
    // separator is -12450, printed -124500000. The commas stay inside the descriptions because the
    // separator is the semicolon.
    text("semicolons, header words unknown, commas in the text",
         "Kolumna A;Kolumna B;Kolumna C;Kolumna D\n"
         "2025.02.03;2025.02.01;-12 450;Bolt, Budapest\n"
         "2025.02.04;2025.02.04;-3 100;Posta, Szeged\n",
         {QStringLiteral("2025-02-03|-124500000|Bolt, Budapest"), QStringLiteral("2025-02-04|-31000000|Posta, Szeged")},
         "; UTF-8 0 0 -");
    // Only one column holds signed money, so it is taken as the amount although its header is
    // unknown; "1.800,00" reads as 1800.00, printed 18000000.
    text("an unknown amount header: the one column of signed money",
         "Fecha;Concepto;Cuantía\n05/03/2025;Mercadona;-45,20\n06/03/2025;Nómina;1.800,00\n",
         {QStringLiteral("2025-03-05|-452000|Mercadona"), QStringLiteral("2025-03-06|18000000|Nómina")},
         "; UTF-8 0 0 -");
    // The first row stops after Amount and the second runs on with empty cells. Both read because
    // only empty cells are missing or added, unlike the refused short row in the reader's tests,
    // which loses its amount.
    text("rows shorter and longer than the header by empty cells",
         "Date,Description,Amount,Reference,Category\n2025-03-01,Shop,-1.00\n2025-03-02,Pay,2.00,R1,,,\n",
         {QStringLiteral("2025-03-01|-10000|Shop"), QStringLiteral("2025-03-02|20000|Pay")}, ", UTF-8 0 0 -");
    // Four forms in one column: quoted "+ £1,234.56" gives 12345600, "11'373.94" gives 113739400,
    // the German month "Mär" is read, and so is a trailing dot. The zoned date-time keeps its
    // written date, 2025-03-06.
    text("dd-Mon-yyyy, date-times with a zone, pound and apostrophe amounts",
         "Date,Description,Amount\n05-Mar-2025,A,\"+ £1,234.56\"\n2025-03-06T23:30:00+01:00,B,11'373.94\n"
         "07-Mär-2025,C,-1.00\n2025.03.08.,D,-2.00\n",
         {QStringLiteral("2025-03-05|12345600|A"), QStringLiteral("2025-03-06|113739400|B"),
          QStringLiteral("2025-03-07|-10000|C"), QStringLiteral("2025-03-08|-20000|D")},
         ", UTF-8 0 0 -");
    // The text-only line has no date and no amount, so it continues the row above. That row's
    // empty description takes the text, and one continuation line is counted; loose text before
    // any row is refused in refusals_data.
    text("a continuation line on a row without a description",
         "Date,Description,Amount\n2025-03-01,,-1.00\n,more text,\n",
         {QStringLiteral("2025-03-01|-10000|more text")}, ", UTF-8 1 0 -");
    // The marker column found from the cells in the fixture row above is given here as column 4,
    // counted from 1; the lines must come out the same.
    CsvMapping marker;
    marker.column(CsvRole::Marker).number = 4;
    QTest::newRow("the unnamed marker column given by its number")
        << layout(QStringLiteral("unnamed_marker.csv")) << marker
        << QStringList{QStringLiteral("2025-03-05|-234500|REWE Markt"), QStringLiteral("2025-03-06|21000000|Gehalt"),
                       QStringLiteral("2025-03-07|-7500000|Miete")}
        << QStringLiteral("; UTF-8 0 0 -");
    // The header ends with a separator, so its fourth cell is empty and the column can only be
    // given by number. The memo joins the description with " - " where a row has one, and rows of
    // three cells still read.
    CsvMapping memo;
    memo.column(CsvRole::Memo).number = 4;
    QTest::newRow("a column left unnamed after the header's last separator, given by its number")
        << QByteArray("Datum;Text;Betrag;\n05.03.2025;REWE;-23,45\n06.03.2025;Lohn;100,00;Bonus\n"
                      "07.03.2025;Miete;-750,00\n")
        << memo
        << QStringList{QStringLiteral("2025-03-05|-234500|REWE"), QStringLiteral("2025-03-06|1000000|Lohn - Bonus"),
                       QStringLiteral("2025-03-07|-7500000|Miete")}
        << QStringLiteral("; UTF-8 0 0 -");
    // The named encoding is used instead of a guessed one, and the findings report it as given.
    CsvMapping named;
    named.encodingName = "windows-1251";
    QTest::newRow("an encoding named by the user")
        << QByteArray("Date;Description;Amount\n05.03.2025;\xcf\xff\xf2\xb8\xf0\xee\xf7\xea\xe0;-1,00\n") << named
        << QStringList{QStringLiteral("2025-03-05|-10000|Пятёрочка")} << QStringLiteral("; windows-1251 0 0 -");
  }
  void layouts() {
    QFETCH(QByteArray, bytes);
    QFETCH(CsvMapping, mapping);
    const CsvReading r = ReadCSV(bytes, mapping);
    QCOMPARE(r.failure, QString());
    QTEST(linesOf(r.statement), "lines");
    QTEST(foundOf(r), "found");
  }

  // What a person could not tell either is still asked for, naming the columns.
  void refusals_data() {
    // Refusals are compared by their whole text, so any change to a message changes these rows
    // too.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CsvMapping>("mapping");
    QTest::addColumn<QString>("failure");
    // Two signed-money columns and no amount word: the reader picks neither and lists each column
    // by number and header text, so the user can name one.
    QTest::newRow("two columns could be the amount")
        << QByteArray("Datum;Text;Wert A;Wert B\n05.03.2025;Shop;-3,50;12,00\n06.03.2025;Pay;-1,00;7,00\n")
        << CsvMapping()
        << QStringLiteral("No column of the file could be taken for the amount (nor a paid-out and a paid-in "
                          "column).\nThe columns are: 1 \"Datum\", 2 \"Text\", 3 \"Wert A\", 4 \"Wert B\".");
    // Text on the line right after the header has no row to continue, so it is read as a row and
    // fails on its empty date.
    QTest::newRow("a text line before any row is no continuation")
        << QByteArray("Date,Description,Amount\n,loose text,\n2025-03-01,Shop,-1.00\n") << CsvMapping()
        << QStringLiteral("Line 2: the date is empty.");
    // A dated row with no amount between other rows is a failure, not a closing line; only lines
    // after the last transaction may be left out.
    QTest::newRow("a line with a date and no amount in the middle")
        << QByteArray("Date,Description,Amount\n2025-03-01,A,-1.00\n2025-03-02,B,\n2025-03-03,C,-1.00\n")
        << CsvMapping() << QStringLiteral("Line 3: the amount is empty.");
    CsvMapping unknown;
    unknown.encodingName = "no-such-encoding";
    // An encoding the system cannot look up is refused, with its name quoted back.
    QTest::newRow("an encoding the system does not know")
        << QByteArray("Date,Amount\n2025-03-01,1\n") << unknown
        << QStringLiteral("The encoding \"no-such-encoding\" is not one this system knows.");
  }
  void refusals() {
    QFETCH(QByteArray, bytes);
    QFETCH(CsvMapping, mapping);
    const CsvReading r = ReadCSV(bytes, mapping);
    QTEST(r.failure, "failure");
    QVERIFY(r.statement.lines.isEmpty() || !r.failure.isEmpty());
  }

  // Legacy code pages told apart by the words their text then holds.
  void codePages_data() {
    QTest::addColumn<QString>("text");
    // Each text is encoded into the named code page, and a guess made from those bytes must name
    // that same page.
    QTest::addColumn<QByteArray>("codePage");
    QTest::newRow("German") << QStringLiteral("Buchungstag;Empfänger;Betrag\n01.03.2025;Bäckerei Müller;-3,20\n")
                            << QByteArray("windows-1252");
    QTest::newRow("French") << QStringLiteral("Date;Libellé;Montant\n01/03/2025;Prélèvement électricité;-3,20\n")
                            << QByteArray("windows-1252");
    QTest::newRow("Polish") << QStringLiteral("Data operacji;Opis;Kwota\n01.03.2025;Płatność kartą Żabka;-3,20\n")
                            << QByteArray("windows-1250");
    QTest::newRow("Czech") << QStringLiteral("Datum;Popis;Částka\n01.03.2025;Převod na účet;-3,20\n")
                           << QByteArray("windows-1250");
    QTest::newRow("Russian") << QStringLiteral("Дата;Описание;Сумма\n01.03.2025;Перевод;-3,20\n")
                             << QByteArray("windows-1251");
    QTest::newRow("Turkish") << QStringLiteral("Tarih;Açıklama;Tutar\n01.03.2025;Market alışverişi;-3,20\n")
                             << QByteArray("windows-1254");
    QTest::newRow("Greek") << QStringLiteral("Ημερομηνία;Περιγραφή;Ποσό\n01/03/2025;Σούπερ μάρκετ;-3,20\n")
                           << QByteArray("windows-1253");
    QTest::newRow("Japanese") << QStringLiteral("日付,摘要,金額\n2025/03/01,コンビニ,-320\n") << QByteArray("Shift_JIS");
    QTest::newRow("Chinese") << QStringLiteral("交易日期,摘要,金额\n2025-03-01,超市购物,-32.00\n") << QByteArray("GBK");
  }
  void codePages() {
    QFETCH(QString, text);
    QFETCH(QByteArray, codePage);
    QStringEncoder encoder(codePage.constData());
    const QByteArray bytes = encoder.encode(text);
    // Guards the table: a row whose text cannot be written in its code page would test nothing.
    QVERIFY(!encoder.hasError());
    // The guess is checked two ways: the free function on raw bytes, then TextSource, whose
    // decoding must give back the exact original text.
    QCOMPARE(guessCodePage(bytes), codePage);
    TextSource source(bytes);
    source.guessCodePage();
    QCOMPARE(source.decode(source.bytes()), text);
  }

  // The words of every role in one table: names of other languages and
  // scripts, compounds, and balances that name no amount.
  void words_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("role");  // CsvRole; Ignore: a balance
    QTest::addColumn<int>("score");
    // The header text doubles as the row name; the role is stored as int and cast back to CsvRole
    // in words().
    const auto row = [](const char* header, CsvRole role, int score) {
      QTest::newRow(header) << QString::fromUtf8(header) << int(role) << score;
    };
    row("Buchungsbetrag", CsvRole::Amount, 3);
    row("Originalbetrag", CsvRole::Amount, 1);
    row("Összeg (HUF)", CsvRole::Amount, 3);
    row("Сумма операции", CsvRole::Amount, 3);
    row("お取引金額", CsvRole::Amount, 3);
    row("利用金額", CsvRole::Amount, 1);
    // A balance header scores 0 as an amount, so its name gives it no claim to the amount role.
    row("Kontostand", CsvRole::Amount, 0);
    row("Wertstellung", CsvRole::Date, 2);
    row("Ημερομηνία συναλλαγής", CsvRole::Date, 3);
    row("İşlem Tarihi", CsvRole::Date, 3);
    row("Jóváírás", CsvRole::PaidIn, 3);
    row("出金", CsvRole::PaidOut, 3);
    row("Irány", CsvRole::Marker, 3);
    row("Libellé de l'opération", CsvRole::Description, 3);
    row("Mokėjimo paskirtis", CsvRole::Memo, 3);
  }
  void words() {
    QFETCH(QString, header);
    QFETCH(int, role);
    // The score is taken of the normalised header, not of the raw text.
    QTEST(headerScore(CsvRole(role), normalHeader(header)), "score");
  }

  void balanceFurnitureMarkersMonths() {
    for (const char* b : {"Saldo", "Kontostand (EUR)", "Остаток", "差引残高", "Egyenleg"}) {
      QVERIFY2(namesBalanceColumn(normalHeader(QString::fromUtf8(b))), b);
    }
    for (const char* b : {"Anfangssaldo", "Closing balance", "Záró egyenleg", "Входящий остаток"}) {
      QVERIFY2(namesBalanceLine(QString::fromUtf8(b)), b);
    }
    for (const char* f : {"Total", "Seite 2 von 5", "Page 1 of 3", "Итого", "合計", "Übertrag"}) {
      QVERIFY2(namesFurniture(QString::fromUtf8(f)), f);
    }
    // These names start like furniture words, as Totalenergies does with Total and Seitenbacher
    // with Seite, and must not be taken for furniture.
    for (const char* f : {"Pagination Ltd", "Sumup payment", "Totalenergies", "Seitenbacher"}) {
      QVERIFY2(!namesFurniture(QString::fromUtf8(f)), f);
    }
    // The flag decides the one-letter "K": Income when it is set, no direction when it is clear.
    // The words Terhelés and Inflow are read with the flag clear.
    QCOMPARE(markerDirection(QStringLiteral("Terhelés"), false), ItemType::Outgoing);
    QCOMPARE(markerDirection(QStringLiteral("K"), true), ItemType::Income);
    QCOMPARE(markerDirection(QStringLiteral("K"), false), std::nullopt);
    QCOMPARE(markerDirection(QStringLiteral("Inflow"), false), ItemType::Income);
    // Inflected and shortened month names map to 1 to 12; a word that is no month gives 0, and
    // "Mark" is not taken as March.
    QCOMPARE(monthOfName(u"März"), 3);
    QCOMPARE(monthOfName(u"janv"), 1);
    QCOMPARE(monthOfName(u"марта"), 3);
    QCOMPARE(monthOfName(u"Μαρτίου"), 3);
    QCOMPARE(monthOfName(u"marraskuu"), 11);
    QCOMPARE(monthOfName(u"czerwca"), 6);
    QCOMPARE(monthOfName(u"Mark"), 0);
  }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCsvLayouts)
#include "test_csvlayouts.moc"
