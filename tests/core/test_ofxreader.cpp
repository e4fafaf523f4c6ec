// The OFX reader on its own: statement files as banks write them (SGML and XML,
// code pages, entities, several statements), amounts and dates, and the files it
// must refuse without storing anything.
#include <QtTest>

#include "core/import/ofxreader.h"
#include "core/import/values.h"
#include "fixture.h"

using namespace pk;
using pk::test::importFixture;

namespace {

// A minimal statement around the given transaction blocks.
QByteArray statement(const QByteArray& transactions) {
  return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
         "<BANKTRANLIST>\r\n" +
         transactions + "\r\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// Only the STMTTRN aggregate gets an end tag; the elements inside are left open, as SGML files
// write them.
QByteArray block(const QByteArray& inner) { return "<STMTTRN>" + inner + "</STMTTRN>\r\n"; }

// Gives the ImportError text, or a fixed marker when the file is read without complaint, so one
// string column can hold both outcomes; any other exception passes through and fails the test.
QString refusal(const QByteArray& bytes) {
  try {
    ReadOFX(bytes);
  } catch (const ImportError& e) {
    return e.text();
  }
  return QStringLiteral("(read without complaint)");
}

}  // namespace

// Fixture files come from importFixture by name; every slot reads through ReadOFX or its amount
// and date helpers, with no database.
class TestOfxReader : public QObject {
  Q_OBJECT
 private slots:
  // Every transaction of the fixtures as it comes out of the reader.
  void readsStatements_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("income");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("fitid");
    QTest::addColumn<int>("line");
    // Puts each row in one call. The amount is an unsigned magnitude in ten-thousandths, and the
    // income flag carries the direction: 125000 outgoing is 12.50 paid out. The line is the file
    // line where the block was found.
    const auto row = [](const char* name, const QString& file, int index, QDate date, qint64 amount, bool income,
                        const QString& description, const QString& memo, const QString& fitid, int line) {
      QTest::newRow(name) << file << index << date << amount << income << description << memo << fitid << line;
    };
    const QString sgml = QStringLiteral("sgml_1252.ofx");
    row("sgml: no end tags, 1252 text", sgml, 0, QDate(2010, 3, 1), 125000, false, QStringLiteral("CAFÉ ROMA"),
        QStringLiteral("Flat white € 3.50"), QStringLiteral("2010030101"), 40);
    row("sgml: time and zone ignored", sgml, 1, QDate(2010, 3, 5), 25000000, true,
        QStringLiteral("ACME LTD SALARY"), QString(), QStringLiteral("2010030502"), 48);
    row("sgml: entities", sgml, 2, QDate(2010, 3, 6), 459900, false, QStringLiteral("AT&T <MOBILE>"),
        QStringLiteral("Ref 1 & 2"), QStringLiteral("2010030603"), 55);
    const QString xml = QStringLiteral("xml_utf8.ofx");
    row("xml: cdata payee, comma mark, references", xml, 0, QDate(2010, 2, 3), 72000, false,
        QStringLiteral("EFTPOS WDL SHOP"), QStringLiteral("Café & crème \U0001F600"), QStringLiteral("X-0001"), 14);
    row("xml: payee aggregate, empty memo", xml, 1, QDate(2010, 2, 28), 4167, true, QStringLiteral("Zürich Bank"),
        QString(), QStringLiteral("X-0002"), 22);
    row("lower-case tags", QStringLiteral("lowercase.ofx"), 0, QDate(2009, 12, 31), 30000, false,
        QStringLiteral("Kiosk"), QStringLiteral("Paper"), QStringLiteral("lc-1"), 3);
    const QString inv = QStringLiteral("investment.ofx");
    row("broker's amount", inv, 0, QDate(2010, 1, 15), 1158331, true, QStringLiteral("DIVIDEND"), QString(),
        QStringLiteral("C-1"), 9);
    row("broker's negative amount", inv, 1, QDate(2010, 1, 20), 500000, false, QStringLiteral("ACCOUNT FEE"),
        QString(), QStringLiteral("C-2"), 10);
    const QString both = QStringLiteral("bank_and_card.ofx");
    // Rows at index 1 and 2 of the bank-and-card file come from different statements, so line
    // numbering runs on across statements in one list.
    row("bank statement", both, 1, QDate(2010, 1, 3), 1500000, true, QStringLiteral("Deposit"), QString(),
        QStringLiteral("B2"), 45);
    row("card statement after it", both, 2, QDate(2010, 1, 4), 199500, false, QStringLiteral("Bookshop"),
        QString(), QStringLiteral("C1"), 65);
  }
  void readsStatements() {
    QFETCH(QString, file);
    QFETCH(int, index);
    const Statement s = ReadOFX(importFixture(file));
    QVERIFY(index < s.lines.size());
    const StatementLine& l = s.lines.at(index);
    // number is the 1-based position in the whole list: index 2 must be transaction 3 even when it
    // belongs to the second statement.
    QCOMPARE(l.number, index + 1);
    QTEST(l.date, "date");
    QTEST(l.amount, "amount");
    QTEST(l.direction == ItemType::Income, "income");
    QTEST(l.description, "description");
    QTEST(l.memo, "memo");
    QTEST(l.bankKey, "fitid");
    QTEST(l.sourceLine, "line");
  }

  void countsAndAccountNumbers_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("accounts");
    QTest::newRow("sgml") << QStringLiteral("sgml_1252.ofx") << 3 << QStringList{QStringLiteral("12-3456-7890123-00")};
    // Each statement's own account is listed, in file order; an account named only as a transfer's
    // target does not appear.
    QTest::newRow("bank and card; not the transfer's target")
        << QStringLiteral("bank_and_card.ofx") << 4
        << QStringList{QStringLiteral("1001"), QStringLiteral("4111XXXXXXXX1111")};
    QTest::newRow("investment: cash lines only") << QStringLiteral("investment.ofx") << 2
                                                 << QStringList{QStringLiteral("Z123-4567")};
    // A reply with no statement reads as zero lines, not as a refusal.
    QTest::newRow("sign-on reply without statement") << QStringLiteral("signon_only.ofx") << 0 << QStringList();
    QTest::newRow("sixteen types") << QStringLiteral("trntypes.ofx") << 16 << QStringList();
  }
  void countsAndAccountNumbers() {
    QFETCH(QString, file);
    const Statement s = ReadOFX(importFixture(file));
    QTEST(int(s.lines.size()), "count");
    QTEST(s.accountNumbers, "accounts");
  }

  // CREDIT and DEBIT as written; any other type by the sign of the amount.
  void directionByTypeAndSign_data() {
    QTest::addColumn<QString>("fitid");
    QTest::addColumn<bool>("income");
    QTest::addColumn<qint64>("amount");
    // A CREDIT with a negative amount is still income, and its amount comes back as the magnitude
    // 100000.
    QTest::newRow("CREDIT, negative") << QStringLiteral("credit-negative") << true << qint64(100000);
    QTest::newRow("CREDIT") << QStringLiteral("credit-positive") << true << qint64(100000);
    QTest::newRow("DEBIT, positive") << QStringLiteral("debit-positive") << false << qint64(100000);
    QTest::newRow("DEBIT") << QStringLiteral("debit-negative") << false << qint64(100000);
    QTest::newRow("DEP") << QStringLiteral("dep-positive") << true << qint64(100000);
    QTest::newRow("INT") << QStringLiteral("int-positive") << true << qint64(5200);
    QTest::newRow("DIV") << QStringLiteral("div-positive") << true << qint64(31000);
    QTest::newRow("DIRECTDEP") << QStringLiteral("directdep-positive") << true << qint64(12000000);
    // The type is matched case-sensitively: a lower-case "credit" falls back to the sign, so the
    // negative one is outgoing even though lower-case tags are accepted elsewhere.
    QTest::newRow("credit, lower case, positive") << QStringLiteral("lowercase-credit-positive") << true << qint64(100000);
    QTest::newRow("credit, lower case, negative") << QStringLiteral("lowercase-credit-negative") << false << qint64(100000);
    QTest::newRow("empty, positive") << QStringLiteral("empty-positive") << true << qint64(100000);
    QTest::newRow("empty, negative") << QStringLiteral("empty-negative") << false << qint64(100000);
    QTest::newRow("FEE") << QStringLiteral("fee-negative") << false << qint64(20000);
    QTest::newRow("CHECK") << QStringLiteral("check-negative") << false << qint64(750000);
    // A zero amount of a type that is neither CREDIT nor DEBIT counts as outgoing.
    QTest::newRow("zero is outgoing") << QStringLiteral("other-zero") << false << qint64(0);
    QTest::newRow("leading plus") << QStringLiteral("pos-plus") << true << qint64(50000);
  }
  void directionByTypeAndSign() {
    QFETCH(QString, fitid);
    const Statement s = ReadOFX(importFixture(QStringLiteral("trntypes.ofx")));
    for (const StatementLine& l : s.lines) {
      // Finds the row by its FITID, so the order of the blocks in the file does not matter; QFAIL
      // catches a missing one.
      if (l.bankKey != fitid) continue;
      QTEST(l.direction == ItemType::Income, "income");
      QTEST(l.amount, "amount");
      return;
    }
    QFAIL("no such transaction");
  }

  void amounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");  // -1 for "cannot be read"
    // Values are signed ten-thousandths: "-12.50" gives -125000. -1 marks a refusal because no
    // accepted row here expects it.
    QTest::newRow("sgml example") << QStringLiteral("-12.50") << qint64(-125000);
    // A leading plus and leading zeros are accepted; four decimals are kept exactly.
    QTest::newRow("broker") << QStringLiteral("+00000000000115.8331") << qint64(1158331);
    // A lone comma is a decimal mark, but "1,234.56" below, with two marks, is refused.
    QTest::newRow("comma mark") << QStringLiteral("1234,56") << qint64(12345600);
    QTest::newRow("no decimals") << QStringLiteral("7") << qint64(70000);
    QTest::newRow("mark first") << QStringLiteral("-.5") << qint64(-5000);
    QTest::newRow("mark last") << QStringLiteral("5.") << qint64(50000);
    QTest::newRow("blanks") << QStringLiteral(" 1.00 ") << qint64(10000);
    // Rounded to the nearest ten-thousandth: 0.00005 becomes 1 and -0.00004 becomes 0.
    QTest::newRow("fifth decimal rounds up") << QStringLiteral("0.00005") << qint64(1);
    QTest::newRow("fifth decimal rounds down") << QStringLiteral("-0.00004") << qint64(0);
    // Fourteen whole digits plus four decimals make an 18-digit count, which fits in qint64;
    // fifteen whole digits ("too large") are refused.
    QTest::newRow("fourteen digits") << QStringLiteral("99999999999999.9999") << qint64(999999999999999999);
    QTest::newRow("currency sign") << QStringLiteral("$120") << qint64(-1);
    QTest::newRow("two marks") << QStringLiteral("12.3.4") << qint64(-1);
    QTest::newRow("thousands") << QStringLiteral("1,234.56") << qint64(-1);
    QTest::newRow("exponent") << QStringLiteral("1e5") << qint64(-1);
    QTest::newRow("sign only") << QStringLiteral("-") << qint64(-1);
    QTest::newRow("two signs") << QStringLiteral("--5") << qint64(-1);
    QTest::newRow("inner blank") << QStringLiteral("1 000") << qint64(-1);
    QTest::newRow("too large") << QStringLiteral("123456789012345") << qint64(-1);
  }
  void amounts() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    // An unreadable amount is an empty optional, never a 0 that would pass as a real amount.
    const std::optional<qint64> parsed = parseOfxAmount(text);
    QCOMPARE(parsed.has_value(), value != -1);
    if (parsed) QCOMPARE(*parsed, value);
  }

  void dates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");  // null for "cannot be read"
    QTest::newRow("day") << QStringLiteral("20100305") << QDate(2010, 3, 5);
    // Only the first eight digits decide the date; the time, fraction and bracketed zone are
    // ignored, so 23:59:59 at -12 stays on 5 March.
    QTest::newRow("full") << QStringLiteral("20100305235959.999[-12:EST]") << QDate(2010, 3, 5);
    QTest::newRow("zone without name") << QStringLiteral("20100305120000[+5.30]") << QDate(2010, 3, 5);
    // Dashes between the parts are accepted, but a day-first form is not.
    QTest::newRow("dashes") << QStringLiteral("2010-03-05") << QDate(2010, 3, 5);
    QTest::newRow("leap day") << QStringLiteral("20080229") << QDate(2008, 2, 29);
    // Impossible calendar dates are refused rather than rolled into the next month.
    QTest::newRow("impossible day") << QStringLiteral("20100230") << QDate();
    QTest::newRow("month 13") << QStringLiteral("20101301") << QDate();
    QTest::newRow("too short") << QStringLiteral("201003") << QDate();
    QTest::newRow("day first") << QStringLiteral("05/03/2010") << QDate();
    QTest::newRow("year zero") << QStringLiteral("00000101") << QDate();
  }
  void dates() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const std::optional<QDate> parsed = parseOfxDate(text);
    QCOMPARE(parsed.has_value(), date.isValid());
    if (parsed) QCOMPARE(*parsed, date);
  }

  // The same payee in every encoding a file may come in.
  void encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    const QString cafe = QStringLiteral("Café €");
    // "@@" marks the payee; each row puts the same name in as different bytes.
    const QByteArray trn = block("<DTPOSTED>20100101<NAME>@@");
    const QByteArray utf8Body = QByteArray(statement(trn)).replace("@@", cafe.toUtf8());
    // The same payee as code page 1252 bytes, with no header naming the code page; the reader must
    // still give "Café €".
    const QByteArray cp1252 = QByteArray(statement(trn)).replace("@@", "Caf\xe9 \x80");
    QTest::newRow("utf-8 without header") << utf8Body << cafe;
    QTest::newRow("1252 without header") << cp1252 << cafe;
    QTest::newRow("utf-8 byte-order mark") << QByteArray("\xEF\xBB\xBF") + utf8Body << cafe;
    // UTF-16 is built by hand from the decoded text, two bytes per QChar: little-endian after an
    // FF FE mark, and big-endian with no mark at all. These characters need no surrogate pairs.
    QString wide = QString::fromUtf8(utf8Body);
    QByteArray le("\xFF\xFE", 2), be;
    for (const QChar c : wide) {
      le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
      be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("utf-16 with mark") << le << cafe;
    QTest::newRow("utf-16 big-endian without mark") << be << cafe;
    QTest::newRow("header says 1252")
        << QByteArray("ENCODING:USASCII\r\nCHARSET:1252\r\n") + cp1252 << cafe;
    // A CHARSET:1252 header is obeyed even when the bytes are UTF-8, so the expected name is the
    // garbled "CafÃ© â‚¬"; the header decides, not a guess from the bytes.
    QTest::newRow("header says 1252 but text is utf-8")
        << QByteArray("CHARSET:1252\r\n") + utf8Body << QStringLiteral("CafÃ© â‚¬");
    // Header lines ended by a bare CR are still read, since CHARSET:1252 takes effect here too.
    QTest::newRow("header lines ended by carriage returns")
        << QByteArray("OFXHEADER:100\rCHARSET:1252\r") + utf8Body << QStringLiteral("CafÃ© â‚¬");
    // When the header claims UTF-8 but the bytes do not decode as UTF-8, the name still comes out
    // right, unlike the opposite case above.
    QTest::newRow("header says utf-8 but text is 1252")
        << QByteArray("ENCODING:UTF-8\r\nCHARSET:NONE\r\n") + cp1252 << cafe;
    // The encoding in an XML declaration is honoured, in single quotes as well.
    QTest::newRow("xml declaration")
        << QByteArray("<?xml version=\"1.0\" encoding='windows-1252'?>\n") + cp1252 << cafe;
    // A named code page other than 1252 is used as given: these three bytes read as Greek letters
    // under ISO-8859-7.
    QTest::newRow("header names another code page")
        << QByteArray("CHARSET:ISO-8859-7\r\n") + QByteArray(statement(trn)).replace("@@", "\xe1\xe2\xe3")
        << QStringLiteral("αβγ");
  }
  void encodings() {
    QFETCH(QByteArray, bytes);
    const Statement s = ReadOFX(bytes);
    QCOMPARE(s.lines.size(), 1);
    QTEST(s.lines.first().description, "name");
  }

  void values_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("entities") << QByteArray("A&amp;B &lt;&gt; &quot;x&quot; &apos;y&apos;") << QStringLiteral("A&B <> \"x\" 'y'");
    QTest::newRow("numeric references") << QByteArray("&#65;&#x42;&#X43;") << QStringLiteral("ABC");
    QTest::newRow("bare ampersand stays") << QByteArray("H&M & Co") << QStringLiteral("H&M & Co");
    QTest::newRow("unknown or broken references stay") << QByteArray("&nbsp; &#; &#xZZ; &#0; &#xD800; &amp")
                                                       << QStringLiteral("&nbsp; &#; &#xZZ; &#0; &#xD800; &amp");
    // CDATA text is kept literally, entities and tags included, with its outer blanks trimmed.
    QTest::newRow("cdata kept as written") << QByteArray("<![CDATA[ a &amp; <b> ]]>") << QStringLiteral("a &amp; <b>");
    QTest::newRow("text around cdata") << QByteArray("x <![CDATA[y]]> z") << QStringLiteral("x y z");
    // Line breaks and tabs inside a value become one space each run: "one\r\n\ttwo" gives "one
    // two".
    QTest::newRow("line breaks and tabs inside") << QByteArray("one\r\n\ttwo") << QStringLiteral("one two");
    QTest::newRow("comment left out") << QByteArray("Shop<!-- a note --> more") << QStringLiteral("Shop more");
    QTest::newRow("lone less-than") << QByteArray("a < b") << QStringLiteral("a < b");
    // A less-than sign not followed by a tag name stays as text, so "<5.00" and ">2" are kept.
    QTest::newRow("less-than before a number") << QByteArray("LIMIT <5.00 & >2") << QStringLiteral("LIMIT <5.00 & >2");
    QTest::newRow("end tag") << QByteArray("Shop</NAME>") << QStringLiteral("Shop");
  }
  void values() {
    QFETCH(QByteArray, name);
    // The value ends at its line break, before the MEMO element.
    const Statement s = ReadOFX(statement(block("<DTPOSTED>20100101<NAME>" + name + "\r\n<MEMO>m")));
    QCOMPARE(s.lines.size(), 1);
    QTEST(s.lines.first().description, "expected");
  }

  // The first of each element counts; a missing amount is 0 and a missing memo empty.
  void firstElementCountsAndMissingValues() {
    // Repeated NAME and FITID keep the first. The first block has no TRNAMT and the second has an
    // empty one; both read as amount 0, not as a refusal.
    const Statement s = ReadOFX(statement(block("<DTPOSTED>20100101<NAME>First<NAME>Second<FITID>a<FITID>b") +
                                          block("<DTPOSTED>20100102<TRNAMT>\r\n<NAME>n")));
    QCOMPARE(s.lines.size(), 2);
    QCOMPARE(s.lines.at(0).description, QStringLiteral("First"));
    QCOMPARE(s.lines.at(0).bankKey, QStringLiteral("a"));
    QCOMPARE(s.lines.at(0).amount, qint64(0));
    QCOMPARE(s.lines.at(0).memo, QString());
    QCOMPARE(s.lines.at(1).amount, qint64(0));
  }

  // Files that are refused as a whole; the message names the place and the reason.
  void refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Whitespace alone counts as empty, as no bytes do.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("The file is empty.");
    QTest::newRow("blank") << QByteArray(" \r\n\r\n") << QStringLiteral("The file is empty.");
    QTest::newRow("no ofx") << QByteArray("Date,Amount\n2010-01-01,5\n") << QStringLiteral("The file is not an OFX statement.");
    // STMTTRN blocks without an OFX element are still not a statement.
    QTest::newRow("transactions without ofx")
        << QByteArray(block("<DTPOSTED>20100101<TRNAMT>1")) << QStringLiteral("The file is not an OFX statement.");
    QTest::newRow("bad amount, named by number, key and line")
        << importFixture(QStringLiteral("bad_amount.ofx"))
        << QStringLiteral("Transaction 3 (FITID M3, line 40): the amount \"$120\" is not a plain number.");
    QTest::newRow("impossible date")
        << statement(block("<DTPOSTED>20100231<FITID>z")) << QStringLiteral("Transaction 1 (FITID z, line 6): the date \"20100231\" cannot be read.");
    // With no FITID in the block the message leaves the key out and names only number and line.
    QTest::newRow("missing date") << statement(block("<TRNAMT>1")) << QStringLiteral("Transaction 1 (line 6) has no date (DTPOSTED).");
    QTest::newRow("block in a block")
        << statement("<STMTTRN><DTPOSTED>20100101\r\n<STMTTRN><DTPOSTED>20100101</STMTTRN></STMTTRN>")
        << QStringLiteral("Transaction 1 (line 6) is not closed before another transaction starts at line 7.");
    QTest::newRow("block never closed")
        << QByteArray("<OFX><STMTTRN><DTPOSTED>20100101\n<FITID>q\n</OFX>")
        << QStringLiteral("Transaction 1 (FITID q, line 1) is never closed: the file ends inside it.");
    QTest::newRow("tag never closed") << QByteArray("<OFX>\n<BANKMSGSRSV1\n") << QStringLiteral("The tag <BANKMSGSRSV1 at line 2 is never closed.");
    QTest::newRow("tag broken by another") << QByteArray("<OFX>\n\n<NAME x<MEMO>") << QStringLiteral("The tag <NAME at line 3 is never closed.");
    QTest::newRow("comment never closed") << QByteArray("<OFX><!-- note") << QStringLiteral("A comment at line 1 is never closed.");
    QTest::newRow("cdata never closed") << QByteArray("<OFX><NAME><![CDATA[x") << QStringLiteral("A CDATA section at line 1 is never closed.");
    // chopped(8) removes exactly "</OFX>" and its CRLF (6 + 2 bytes), leaving a well-formed file
    // that simply stops early.
    QTest::newRow("cut short") << QByteArray(statement(block("<DTPOSTED>20100101")).chopped(8))
                               << QStringLiteral("The file ends before its statement does (</OFX> is missing): it may have been cut short.");
  }
  void refusals() {
    QFETCH(QByteArray, bytes);
    QTEST(refusal(bytes), "message");
  }

  // Hostile files: refused, or read, without a crash and in time and memory in
  // proportion to their size.
  void hostileFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Four MiB of pseudo-random bytes from a fixed seed, so every run reads the same junk.
    QByteArray junk(4 * 1024 * 1024, Qt::Uninitialized);
    quint32 seed = 7;
    for (char& c : junk) {
      seed = seed * 1103515245u + 12345u;
      c = char(seed >> 24);
    }
    QTest::newRow("binary junk") << junk;
    QTest::newRow("junk around a tag") << QByteArray("\x01\x02<\xff\xfe><OFX") + junk;
    // A one-MiB NAME must be refused, or come back at most 16 KiB long, as hostileFiles checks.
    QTest::newRow("a megabyte value") << statement(block("<DTPOSTED>20100101<NAME>" + QByteArray(1 << 20, 'x')));
    // 2 << 20 is two MiB of "<"; 4 << 20 below is four MiB of blanks after a tag that never
    // closes.
    QTest::newRow("many lone less-thans") << QByteArray("<OFX>") + QByteArray(2 << 20, '<');
    QTest::newRow("many ampersands in a value")
        << statement(block("<DTPOSTED>20100101<NAME>" + QByteArray(1 << 20, '&')));
    QTest::newRow("an open tag and nothing else") << QByteArray("<OFX><NAME") + QByteArray(4 << 20, ' ');
    // 1 << 18 is 262144 comment openers; the same count of open aggregates nests before the block
    // in the last row.
    QTest::newRow("many comments opened")
        << QByteArray("<OFX>") + QByteArray("<!--").repeated(1 << 18);
    QTest::newRow("deep aggregates") << statement(QByteArray("<A>").repeated(1 << 18) + block("<DTPOSTED>20100101"));
  }
  // Either outcome passes: an ImportError with a message, or at most one line whose description is
  // at most 16 KiB. Any other exception fails the row.
  void hostileFiles() {
    QFETCH(QByteArray, bytes);
    try {
      const Statement s = ReadOFX(bytes);
      QVERIFY(s.lines.size() <= 1);
      if (!s.lines.isEmpty()) QVERIFY(s.lines.first().description.size() <= 16 * 1024);
    } catch (const ImportError& e) {
      QVERIFY(!e.text().isEmpty());
    }
  }
};

// Same no-GUI main() and .moc include as the other test files.
QTEST_GUILESS_MAIN(TestOfxReader)
#include "test_ofxreader.moc"
