// The QIF reader on its own: records, dates in either order, amounts with
// thousands separators, incomplete records, refused headers and hostile files.
#include <QtTest>

#include "core/import/importfile.h"
#include "core/import/qifreader.h"
#include "core/import/values.h"
#include "fixture.h"

using namespace pk;
using pk::test::importFixture;

namespace {

QString refusal(const QByteArray& bytes) {
  try {
    ReadQIF(bytes);
  } catch (const ImportError& e) {
    return e.text();
  }
  return QStringLiteral("(read without complaint)");
}

const QString kNotCorrect = QStringLiteral("File not correct. Please make sure it is qif file.");

}  // namespace

class TestQifReader : public QObject {
  Q_OBJECT
 private slots:
  void readsRecords_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("income");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("line");
    const QString bank = QStringLiteral("bank.qif");
    QTest::newRow("day first, other lines ignored")
        << bank << 0 << QDate(2009, 1, 15) << qint64(425000) << false << QStringLiteral("Shop") << 2;
    QTest::newRow("thousands, two-digit year 09")
        << bank << 1 << QDate(2009, 1, 16) << qint64(12345600) << true << QStringLiteral("Salary ACME") << 10;
    QTest::newRow("negative thousands, 85, dashes")
        << bank << 2 << QDate(1985, 1, 17) << qint64(12345600) << false << QStringLiteral("Old rent") << 14;
    QTest::newRow("zero is income, 70, dots") << bank << 3 << QDate(1970, 1, 18) << qint64(0) << true
                                              << QStringLiteral("Zero") << 18;
    QTest::newRow("69 is 2069, apostrophe, plus sign")
        << bank << 4 << QDate(2069, 1, 19) << qint64(50000) << true << QStringLiteral("Future") << 22;
    QTest::newRow("a thousand without decimals")
        << bank << 5 << QDate(2009, 1, 20) << qint64(10000000) << false << QStringLiteral("Thousand") << 26;
    const QString mf = QStringLiteral("monthfirst.qif");
    QTest::newRow("month first for the whole file")
        << mf << 0 << QDate(2010, 2, 3) << qint64(100000) << false << QStringLiteral("First") << 2;
    QTest::newRow("the date that decides, padded, apostrophe")
        << mf << 1 << QDate(2010, 3, 15) << qint64(200000) << false << QStringLiteral("Second") << 6;
    QTest::newRow("padded day") << mf << 2 << QDate(2010, 12, 1) << qint64(300000) << true
                                << QStringLiteral("Third") << 10;
    QTest::newRow("1252 payee, carriage returns only")
        << QStringLiteral("cp1252.qif") << 0 << QDate(2010, 2, 1) << qint64(20000) << false
        << QStringLiteral("Café €") << 2;
    QTest::newRow("after an account list")
        << QStringLiteral("accountlist.qif") << 0 << QDate(2010, 3, 5) << qint64(99900) << false
        << QStringLiteral("Petrol") << 9;
  }
  void readsRecords() {
    QFETCH(QString, file);
    QFETCH(int, index);
    const Statement s = ReadQIF(importFixture(file));
    QVERIFY(index < s.lines.size());
    const StatementLine& l = s.lines.at(index);
    QTEST(l.date, "date");
    QTEST(l.amount, "amount");
    QTEST(l.direction == ItemType::Income, "income");
    QTEST(l.description, "description");
    QTEST(l.sourceLine, "line");
    QVERIFY(l.bankKey.isEmpty());
    QVERIFY(l.memo.isEmpty());
  }

  // Records left out are listed by the line they start on, the complete ones read.
  void incompleteRecordsAreLeftOutAndListed() {
    const Statement s = ReadQIF(importFixture(QStringLiteral("incomplete.qif")));
    QCOMPARE(s.lines.size(), 2);
    QCOMPARE(s.lines.at(0).description, QStringLiteral("One"));
    QCOMPARE(s.lines.at(1).description, QStringLiteral("Four"));
    QCOMPARE(s.lines.at(1).number, 4);
    QCOMPARE(s.incompleteCount, 4);
    QCOMPARE(s.incompleteRecords, (QList<int>{6, 9, 16, 20}));
    QCOMPARE(IncompleteRecordsText(s),
             kNotCorrect + QStringLiteral("\nRecords without one date, amount and payee line each were not "
                                          "imported: 4 (starting at lines 6, 9, 16, 20)."));
  }

  // The counter starts afresh at every "^": one bad record does not spoil the rest,
  // and a repeated line does not stand in for a missing one.
  void everyRecordCountsOnItsOwn() {
    const Statement s = ReadQIF("!Type:Bank\nD1/1/10\nD2/1/10\nT-1\n^\nD3/1/10\nT-3\nPThree\n^\n"
                                "PFour\nPFour\nT-4\n^\n");
    QCOMPARE(s.lines.size(), 1);
    QCOMPARE(s.lines.first().description, QStringLiteral("Three"));
    QCOMPARE(s.incompleteRecords, (QList<int>{2, 10}));
  }

  void amounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");  // -1 for "cannot be read"
    QTest::newRow("plain") << QStringLiteral("-42.50") << qint64(-425000);
    QTest::newRow("thousands") << QStringLiteral("1,234.56") << qint64(12345600);
    QTest::newRow("negative thousands") << QStringLiteral("-1,234.56") << qint64(-12345600);
    QTest::newRow("millions") << QStringLiteral("1,234,567.00") << qint64(12345670000);
    QTest::newRow("grouped without decimals") << QStringLiteral("1,234") << qint64(12340000);
    QTest::newRow("dot groups, comma mark") << QStringLiteral("1.234,56") << qint64(12345600);
    QTest::newRow("decimal comma") << QStringLiteral("-12,5") << qint64(-125000);
    QTest::newRow("dot groups") << QStringLiteral("1.234.567") << qint64(12345670000);
    QTest::newRow("bad groups") << QStringLiteral("12.3.4") << qint64(-1);
    QTest::newRow("short group") << QStringLiteral("1,23,456.00") << qint64(-1);
    QTest::newRow("two decimal marks") << QStringLiteral("1,234.5.6") << qint64(-1);
    QTest::newRow("currency") << QStringLiteral("$5") << qint64(-1);
    QTest::newRow("empty") << QString() << qint64(-1);
  }
  void amounts() {
    QFETCH(QString, text);
    QFETCH(qint64, value);
    const std::optional<qint64> parsed = parseQifAmount(text);
    QCOMPARE(parsed.has_value(), value != -1);
    if (parsed) QCOMPARE(*parsed, value);
  }

  // Dates: day first unless the file says otherwise; year first when written so.
  void dates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("monthFirst");
    QTest::addColumn<QDate>("date");
    QTest::newRow("day first") << QStringLiteral("02/03/2010") << false << QDate(2010, 3, 2);
    QTest::newRow("month first") << QStringLiteral("02/03/2010") << true << QDate(2010, 2, 3);
    QTest::newRow("year first") << QStringLiteral("2010-03-02") << false << QDate(2010, 3, 2);
    QTest::newRow("blanks") << QStringLiteral(" 2/ 3' 9") << false << QDate(2009, 3, 2);
    QTest::newRow("no such day") << QStringLiteral("31/02/2010") << false << QDate();
    QTest::newRow("three-digit year") << QStringLiteral("1/2/201") << false << QDate();
    QTest::newRow("two pieces") << QStringLiteral("1/2") << false << QDate();
    QTest::newRow("letters") << QStringLiteral("Jan 2 2010") << false << QDate();
  }
  void dates() {
    QFETCH(QString, text);
    QFETCH(bool, monthFirst);
    QFETCH(QDate, date);
    const std::optional<QifDateParts> parts = splitQifDate(text);
    const std::optional<QDate> read = parts ? qifDate(*parts, monthFirst) : std::nullopt;
    QCOMPARE(read.has_value(), date.isValid());
    if (read) QCOMPARE(*read, date);
  }

  void refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString kinds = QStringLiteral(
        " Only the transactions of bank, cash, credit-card and other asset or liability accounts can be "
        "imported; investment accounts and category, class or memorised lists cannot.");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("The file is empty.");
    QTest::newRow("no qif") << QByteArray("hello\nworld\n") << kNotCorrect;
    QTest::newRow("only incomplete records, no header") << QByteArray("Dx\n^\nTy\n^\n") << kNotCorrect;
    QTest::newRow("investments") << importFixture(QStringLiteral("investment.qif"))
                                 << QStringLiteral("The file holds \"!Type:Invst\" records (line 1).") + kinds;
    QTest::newRow("categories") << importFixture(QStringLiteral("categories.qif"))
                                << QStringLiteral("The file holds \"!Type:Cat\" records (line 1).") + kinds;
    QTest::newRow("memorised") << importFixture(QStringLiteral("memorised.qif"))
                               << QStringLiteral("The file holds \"!Type:Memorized\" records (line 1).") + kinds;
    QTest::newRow("bad amount mid-file")
        << importFixture(QStringLiteral("bad_amount.qif"))
        << kNotCorrect + QStringLiteral("\nTransaction 2 (line 6): the amount \"12.3.4\" is not a number.");
    QTest::newRow("date neither way")
        << QByteArray("!Type:Bank\nD13/13/2010\nT1\nPx\n^\n")
        << kNotCorrect + QStringLiteral("\nTransaction 1 (line 2): the date \"13/13/2010\" cannot be read.");
    QTest::newRow("month first breaks a day-first date")
        << QByteArray("!Type:Bank\nD25/01/2010\nT1\nPx\n^\nD01/25/2010\nT1\nPy\n^\n")
        << kNotCorrect + QStringLiteral("\nTransaction 1 (line 2): the date \"25/01/2010\" cannot be read.");
  }
  void refusals() {
    QFETCH(QByteArray, bytes);
    QTEST(refusal(bytes), "message");
  }

  void acceptedHeadersAndEmptyStatement() {
    for (const char* type : {"Bank", "Cash", "CCard", "Oth A", "Oth L", "bank ", "OTH  L"}) {
      const Statement s = ReadQIF(QByteArray("!Type:") + type + "\n");
      QVERIFY(s.lines.isEmpty());
    }
  }

  void hostileFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray junk(4 * 1024 * 1024, Qt::Uninitialized);
    quint32 seed = 11;
    for (char& c : junk) {
      seed = seed * 1103515245u + 12345u;
      c = char(seed >> 24);
    }
    QTest::newRow("binary junk") << junk;
    QTest::newRow("junk after a header") << QByteArray("!Type:Bank\n") + junk;
    QTest::newRow("a million incomplete records") << QByteArray("!Type:Bank\n") + QByteArray("Dx\n^\n").repeated(1 << 20);
    QTest::newRow("one long line") << QByteArray("!Type:Bank\nP") + QByteArray(8 << 20, 'x');
  }
  void hostileFiles() {
    QFETCH(QByteArray, bytes);
    try {
      const Statement s = ReadQIF(bytes);
      QVERIFY(s.incompleteRecords.size() <= 100);
    } catch (const ImportError& e) {
      QVERIFY(!e.text().isEmpty());
    }
  }
};

QTEST_GUILESS_MAIN(TestQifReader)
#include "test_qifreader.moc"
