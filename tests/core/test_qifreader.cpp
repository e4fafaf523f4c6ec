// The QIF reader on its own: records as programs write them, dates in the
// file's order, amounts with thousands separators, sections and registers,
// records that refuse the file, and hostile files.
#include <QtTest>

#include "core/import/importfile.h"
#include "core/import/qifreader.h"
#include "core/import/values.h"
#include "fixture.h"

using namespace pk;
using pk::test::importFixture;

namespace {

// Runs ReadQIF and returns the ImportError text it throws. A file that reads without error gives a
// fixed marker instead, so comparing it with an expected message fails and shows that no refusal
// happened. Exceptions of any other type are not caught here.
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
  // Each row picks one line of a fixture by index. Amounts are magnitudes in ten-thousandths, and
  // the income column carries the sign: 425000 with income false is 42.50 paid out. The line
  // column is the value expected in sourceLine.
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
    // An amount of zero is counted as income, not as outgoing. A two-digit year of 70 reads as
    // 1970.
    QTest::newRow("zero is income, 70, dots") << bank << 3 << QDate(1970, 1, 18) << qint64(0) << true
                                              << QStringLiteral("Zero") << 18;
    QTest::newRow("69 is 2069, apostrophe, plus sign")
        << bank << 4 << QDate(2069, 1, 19) << qint64(50000) << true << QStringLiteral("Future") << 22;
    QTest::newRow("a thousand without decimals")
        << bank << 5 << QDate(2009, 1, 20) << qint64(10000000) << false << QStringLiteral("Thousand") << 26;
    const QString mf = QStringLiteral("monthfirst.qif");
    // One date that only fits month first (row at 205, day 15) makes the whole file month first.
    // The earlier 02/03 then reads as 3 February, not 2 March.
    QTest::newRow("month first for the whole file")
        << mf << 0 << QDate(2010, 2, 3) << qint64(100000) << false << QStringLiteral("First") << 2;
    QTest::newRow("the date that decides, padded, apostrophe")
        << mf << 1 << QDate(2010, 3, 15) << qint64(200000) << false << QStringLiteral("Second") << 6;
    QTest::newRow("padded day") << mf << 2 << QDate(2010, 12, 1) << qint64(300000) << true
                                << QStringLiteral("Third") << 10;
    // The payee's bytes are read as Windows-1252 and come out as "Café €". Line breaks here are
    // bare carriage returns.
    QTest::newRow("1252 payee, carriage returns only")
        << QStringLiteral("cp1252.qif") << 0 << QDate(2010, 2, 1) << qint64(20000) << false
        << QStringLiteral("Café €") << 2;
    QTest::newRow("after an account list")
        << QStringLiteral("accountlist.qif") << 0 << QDate(2010, 3, 5) << qint64(99900) << false
        << QStringLiteral("Petrol") << 9;
  }
  // QTEST compares each value with the data column of the same name. Lines read from QIF come with
  // an empty bankKey and an empty memo.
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

  // Records as cash registers, banks and finance programs write them: no payee
  // (the memo then describes it), an amount in "U" only, split lines, and a last
  // record that ends with the file.
  void recordsAsProgramsWriteThem() {
    // Four records on the consecutive days 3 to 6 April 2024, all outgoing. The second has no
    // payee, so its description is empty.
    const Statement s = ReadQIF(importFixture(QStringLiteral("cash.qif")));
    QCOMPARE(s.lines.size(), 4);
    const QStringList descriptions{QStringLiteral("Bus fare"), QString(), QStringLiteral("Corner shop"),
                                   QStringLiteral("Market")};
    const QList<qint64> amounts{45000, 120000, 32000, 70000};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(s.lines.at(i).description, descriptions.at(i));
      QCOMPARE(s.lines.at(i).amount, amounts.at(i));
      QCOMPARE(s.lines.at(i).date, QDate(2024, 4, 3 + i));
      QCOMPARE(s.lines.at(i).direction, ItemType::Outgoing);
      QVERIFY(s.lines.at(i).memo.isEmpty());
    }
    // The last record has no closing caret, yet it still ends at the end of the file and keeps its
    // own source line.
    QCOMPARE(s.lines.at(3).sourceLine, 14);
    // Each line has its own key, the payee-less ones too.
    QCOMPARE(s.lines.at(1).rowKey, QStringLiteral("2024-04-04|-120000||1"));
  }

  // A record closes at "^", at the end of the file, or at the next "!" header. A leading
  // byte-order mark is skipped, and blank lines after a caret make no extra record.
  void lastRecordWithoutCaret_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");
    QTest::newRow("one record, byte-order mark") << QByteArray("\xEF\xBB\xBF!Type:Bank\r\nD01/02/2024\r\nT-5\r\n") << 1;
    QTest::newRow("no line break at the end") << QByteArray("!Type:Bank\nD01/02/2024\nT-5\n^\nD02/02/2024\nT-6") << 2;
    QTest::newRow("blank lines after the caret") << QByteArray("!Type:Bank\nD01/02/2024\nT-5\n^\n\n  \n") << 1;
    QTest::newRow("before the next section")
        << QByteArray("!Type:Bank\nD01/02/2024\nT-5\n!Type:Cat\nNFood\n^\n") << 1;
  }
  void lastRecordWithoutCaret() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QCOMPARE(ReadQIF(bytes).lines.size(), records);
  }

  // One record that is no transaction, or that cannot be read, refuses the whole
  // file, naming its transaction and line.
  void recordThatIsNoTransactionRefusesTheFile_data() {
    // Transactions are counted from 1. The line in brackets is where the record starts, and a
    // second line number, where one is given, points at the offending line.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    QTest::newRow("no amount") << importFixture(QStringLiteral("incomplete.qif"))
                               << QStringLiteral("Transaction 2 (line 6): it has no amount (a line starting with \"T\").");
    QTest::newRow("no date, at the end of the file")
        << QByteArray("!Type:Bank\nD1/1/10\nT-1\n^\nT-3\nPThree")
        << QStringLiteral("Transaction 2 (line 5): it has no date (a line starting with \"D\").");
    QTest::newRow("neither") << QByteArray("!Type:Bank\nD1/1/10\nT-1\n^\nPFour\nMmemo\n^\n")
                             << QStringLiteral("Transaction 2 (line 5): it has neither a date nor an amount.");
    QTest::newRow("two dates") << QByteArray("!Type:Bank\nD1/1/10\nD2/1/10\nT-1\n^\n")
                               << QStringLiteral("Transaction 1 (line 2): it has a second date on line 3.");
    QTest::newRow("two amounts") << QByteArray("!Type:Bank\nD1/1/10\nT-1\nPx\nT-2\n^\n")
                                 << QStringLiteral("Transaction 1 (line 2): it has a second amount on line 5.");
    QTest::newRow("bad amount mid-file") << importFixture(QStringLiteral("bad_amount.qif"))
                                         << QStringLiteral("Transaction 2 (line 6): the amount \"12.3.4\" on line 7 is "
                                                           "not a number.");
    // The amount's own %1 and %2 must appear exactly as written in the message.
    QTest::newRow("amount with a placeholder")
        << QByteArray("!Type:Bank\nD1/1/10\nT%1x%2\n^\n")
        << QStringLiteral("Transaction 1 (line 2): the amount \"%1x%2\" on line 3 is not a number.");
    // A month of 13 fits neither day-first nor month-first order.
    QTest::newRow("date in no order") << QByteArray("!Type:Bank\nD13/13/2010\nT1\nPx\n^\n")
                                      << QStringLiteral("Transaction 1 (line 2): the date \"13/13/2010\" on line 2 "
                                                        "cannot be read.");
    // 25/01 can only be day first, which fixes the order for the file. 01/25 then cannot be read
    // in that order.
    QTest::newRow("dates in no one order")
        << QByteArray("!Type:Bank\nD25/01/2010\nT1\nPx\n^\nD01/25/2010\nT1\nPy\n^\n")
        << QStringLiteral("Transaction 2 (line 6): the date \"01/25/2010\" on line 6 cannot be read day first, as "
                          "the file's other dates are.");
    // "!Option:MDY" declares month first, so 25/01 is refused even though no other date conflicts
    // with it.
    QTest::newRow("against the declared order")
        << QByteArray("!Option:MDY\n!Type:Bank\nD25/01/2010\nT1\nPx\n^\n")
        << QStringLiteral("Transaction 1 (line 3): the date \"25/01/2010\" on line 3 cannot be read month first, as "
                          "the file declares.");
    // 8 << 20 gives 8 388 608 ones. The message reports the length, grouped with spaces, against
    // the limit of 64, rather than quoting the date.
    QTest::newRow("a long date, refused before it is read")
        << QByteArray("!Type:Bank\nD1/1/10\nT-1\n^\nPx\nD") + QByteArray(8 << 20, '1') + "\nT-1\n^\n"
        << QStringLiteral("Transaction 2 (line 5): the date on line 6 is 8 388 608 characters long; a date has at "
                          "most 64.");
    // One hundred nines exceed the same 64-character limit that applies to dates.
    QTest::newRow("a long amount")
        << QByteArray("!Type:Bank\nD1/1/10\nT") + QByteArray(100, '9') + "\n^\n"
        << QStringLiteral("Transaction 1 (line 2): the amount on line 3 is 100 characters long; an amount has at "
                          "most 64.");
  }
  void recordThatIsNoTransactionRefusesTheFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    QCOMPARE(refusal(bytes), kNotCorrect + u'\n' + detail);
  }

  // A full export: lists, options and account lists passed over, the bank
  // register read (month first, as one of its dates shows; a split record is one
  // transaction of its total), the investment register counted.
  void fullExportWithLists() {
    // The file has only one bank register, so its records land in s.lines directly and registers
    // stays empty. Investment records are only counted.
    const Statement s = ReadQIF(importFixture(QStringLiteral("fullexport.qif")));
    QCOMPARE(s.lines.size(), 2);
    QCOMPARE(s.lines.at(0).date, QDate(2024, 1, 2));
    QCOMPARE(s.lines.at(0).amount, qint64(12500000));
    QCOMPARE(s.lines.at(0).description, QStringLiteral("Supermarket"));
    QCOMPARE(s.lines.at(0).sourceLine, 34);
    QCOMPARE(s.lines.at(1).date, QDate(2024, 1, 15));
    QCOMPARE(s.lines.at(1).direction, ItemType::Income);
    QCOMPARE(s.investmentRecords, 2);
    QVERIFY(s.registers.isEmpty());
  }

  // The registers of several accounts stay apart until one is taken.
  void severalRegisters() {
    // With two accounts' registers, nothing is placed in s.lines until one register is taken. Each
    // register keeps its account name and its starting line.
    Statement s = ReadQIF(importFixture(QStringLiteral("tworegisters.qif")));
    QVERIFY(s.lines.isEmpty());
    QCOMPARE(s.registers.size(), 2);
    QCOMPARE(s.registers.at(0).account, QStringLiteral("Everyday"));
    QCOMPARE(s.registers.at(0).line, 5);
    QCOMPARE(s.registers.at(0).lines.size(), 2);
    QCOMPARE(s.registers.at(1).account, QStringLiteral("Credit card"));
    // The lookup ignores case and leading blanks, and returns -1 when no register has that name.
    QCOMPARE(QifRegisterNamed(s, QStringLiteral(" CREDIT CARD")), 1);
    QCOMPARE(QifRegisterNamed(s, QStringLiteral("Savings")), -1);
    // Taking register 1 moves its lines into s.lines, counts the other register's records in
    // otherRegisterRecords and empties registers. Its one record keeps number 3, because
    // Everyday's two records come first in the file.
    TakeQifRegister(s, 1);
    QCOMPARE(s.lines.size(), 1);
    QCOMPARE(s.lines.first().description, QStringLiteral("Petrol"));
    QCOMPARE(s.lines.first().number, 3);
    QCOMPARE(s.otherRegisterRecords, 2);
    QVERIFY(s.registers.isEmpty());
    // A register whose account comes back later is one register.
    const Statement again = ReadQIF(importFixture(QStringLiteral("tworegisters.qif")) +
                                    "!Account\nNEveryday\n^\n!Type:Bank\nD07/03/2024\nT-1\n^\n");
    // The appended Everyday account joins the existing register, which grows from 2 lines to 3,
    // instead of becoming a third register.
    QCOMPARE(again.registers.size(), 2);
    QCOMPARE(again.registers.at(0).lines.size(), 3);
  }

  // Results are in ten-thousandths, so -42.50 becomes -425000. Three digits after a single comma
  // make a thousands group ("1,234" is 12340000), while one digit makes a decimal comma ("-12,5"
  // is -125000). The value -1 marks the rows that must fail; no row is expected to parse to it.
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

  // Dates as programs write them; the order of day and month is the file's.
  void dates_data() {
    QTest::addColumn<QByteArray>("dates");  // the file's dates, one a line
    QTest::addColumn<QDate>("first");
    QTest::newRow("apostrophe year") << QByteArray("1/2'24") << QDate(2024, 2, 1);
    // Blank padding is allowed, and a one-digit year of 4 becomes 2004.
    QTest::newRow("padded, one-digit year") << QByteArray(" 1/ 2' 4") << QDate(2004, 2, 1);
    QTest::newRow("slashes") << QByteArray("01/02/2024") << QDate(2024, 2, 1);
    QTest::newRow("dots") << QByteArray("01.02.2024") << QDate(2024, 2, 1);
    QTest::newRow("year first") << QByteArray("2024-01-02") << QDate(2024, 1, 2);
    QTest::newRow("blank-padded") << QByteArray("1/ 2/24") << QDate(2024, 2, 1);
    QTest::newRow("two-digit years pivot at 70") << QByteArray("1/2/69\n1/2/70") << QDate(2069, 2, 1);
    // 12/31 only fits month first, so the earlier 01/02 is read as 2 January.
    QTest::newRow("a later date decides month first") << QByteArray("01/02/2024\n12/31/2024") << QDate(2024, 1, 2);
    QTest::newRow("declared month first") << QByteArray("01/02/2024") << QDate(2024, 1, 2);
    QTest::newRow("declared day first") << QByteArray("01/02/2024\n12/31/2024") << QDate();
  }
  void dates() {
    QFETCH(QByteArray, dates);
    QFETCH(QDate, first);
    const QByteArray tag = QTest::currentDataTag();
    // The header is chosen from the row's tag, so renaming a "declared" row changes the file it
    // builds.
    QByteArray file = tag.startsWith("declared month") ? "!Option:MDY\n" : tag.startsWith("declared day") ? "!Option:DMY\n" : "";
    file += "!Type:Bank\n";
    // Each date becomes a full record with the amount -1, so only the dates can cause a refusal.
    for (const QByteArray& d : dates.split('\n')) file += "D" + d + "\nT-1\n^\n";
    // The DMY row declares day first, so 12/31 must be refused.
    if (!first.isValid()) {
      QVERIFY(refusal(file).contains(QStringLiteral("cannot be read day first, as the file declares")));
      return;
    }
    QCOMPARE(ReadQIF(file).lines.first().date, first);
  }

  void refusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString kinds = QStringLiteral(
        " Only the transactions of bank, cash, credit-card and other asset or liability accounts can be "
        "imported; investment accounts and category, class or memorised lists cannot.");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("The file is empty.");
    QTest::newRow("no qif") << QByteArray("hello\nworld\n") << kNotCorrect;
    // Records with no "!Type" header get only the general refusal, without a detail line.
    QTest::newRow("only incomplete records, no header") << QByteArray("Dx\n^\nTy\n^\n") << kNotCorrect;
    QTest::newRow("investments") << importFixture(QStringLiteral("investment.qif"))
                                 << QStringLiteral("The file holds \"!Type:Invst\" records (line 1).") + kinds;
    QTest::newRow("categories") << importFixture(QStringLiteral("categories.qif"))
                                << QStringLiteral("The file holds \"!Type:Cat\" records (line 1).") + kinds;
    QTest::newRow("memorised") << importFixture(QStringLiteral("memorised.qif"))
                               << QStringLiteral("The file holds \"!Type:Memorized\" records (line 1).") + kinds;
    QTest::newRow("unknown kind") << QByteArray("!Type:Bank\n!Type:Mystery\nD1/1/10\nT1\n^\n")
                                  << QStringLiteral("The file holds \"!Type:Mystery\" records (line 2).") + kinds;
    QByteArray accounts;
    for (int i = 1; i <= 1001; ++i) accounts += "!Account\nNA" + QByteArray::number(i) + "\n^\n!Type:Bank\nD1/1/10\nT1\n^\n";
    QTest::newRow("registers of a thousand and one accounts")
        << accounts << QStringLiteral("The file holds the registers of more than 1000 accounts (line 7004); a "
                                      "statement has far fewer.");
    // Options and an account list without any register give their own refusal, distinct from that
    // for an empty file.
    QTest::newRow("an account list alone")
        << QByteArray("!Option:AutoSwitch\n!Account\nNEveryday\nTBank\n^\n!Clear:AutoSwitch\n")
        << QStringLiteral("The file holds no transactions: no register of a bank, cash, credit-card or other asset "
                          "or liability account, only lists.");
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
    // Four MiB of pseudo-random bytes from a fixed seed, so every run sees the same junk. Each
    // byte is the top byte of the running state.
    QByteArray junk(4 * 1024 * 1024, Qt::Uninitialized);
    quint32 seed = 11;
    for (char& c : junk) {
      seed = seed * 1103515245u + 12345u;
      c = char(seed >> 24);
    }
    QTest::newRow("binary junk") << junk;
    QTest::newRow("junk after a header") << QByteArray("!Type:Bank\n") + junk;
    // 1 << 20 records that each have only an unreadable date line.
    QTest::newRow("a million incomplete records") << QByteArray("!Type:Bank\n") + QByteArray("Dx\n^\n").repeated(1 << 20);
    // A single payee line of 8 MiB with no line break after it.
    QTest::newRow("one long line") << QByteArray("!Type:Bank\nP") + QByteArray(8 << 20, 'x');
  }
  // A hostile file may either be read or refused with a non-empty ImportError. When it is read, at
  // most 100 incomplete records are kept. Any other exception fails the test.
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

// Runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestQifReader)
#include "test_qifreader.moc"
