// A CSV export into an account: duplicates found by the rows' own keys (a second
// import, an overlapping export, identical rows), the mapping kept per account and
// used again, and a file that fails leaving the data file as it was.
#include <QtTest>

#include "core/import/csvimport.h"
#include "core/import/csvreader.h"
#include "core/import/importfile.h"
#include "core/import/importsession.h"
#include "fixture.h"

using namespace pk;
using pk::test::importFixture;
using pk::test::Fixture;

namespace {

// Every row of the tables an import may touch, as text.
QStringList everything(Fixture& f) {
  QStringList rows;
  for (const char* table : {"transactions", "categories", "items", "accounts", "csvMappings"}) {
    Stmt s = f.db().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
    while (s.next()) {
      QStringList cells;
      for (int i = 0; i < s.columnCount(); ++i) cells.append(s.isNull(i) ? QStringLiteral("NULL") : s.text(i));
      rows.append(QLatin1String(table) + u':' + cells.join(u'|'));
    }
  }
  return rows;
}

QString counts(const ImportCounts& c) { return QStringLiteral("%1/%2").arg(c.imported).arg(c.skipped); }

ImportCounts import(Fixture& f, int accID, const QByteArray& bytes, const CsvMapping& given = CsvMapping()) {
  return ImportCsvReading(f.data(), accID, ReadCSV(bytes, given), given);
}

const QByteArray kHead = "Date,Description,Amount\n";
const QByteArray kTwoCoffees = "2025-03-01,Coffee,-3.50\n2025-03-01,Coffee,-3.50\n";

}  // namespace

class TestCsvImport : public QObject {
  Q_OBJECT
 private slots:
  // Each row: files imported one after the other into the accounts named, and
  // what each import stored and skipped.
  void duplicatesByRowKey_data() {
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QList<int>>("accounts");  // 1 or 2
    QTest::addColumn<QStringList>("counts");   // imported/skipped
    const QByteArray first = kHead + kTwoCoffees + "2025-03-02,Rent,-950.00\n";
    QTest::newRow("the same file twice") << QList<QByteArray>{first, first} << QList<int>{1, 1}
                                         << QStringList{QStringLiteral("3/0"), QStringLiteral("0/3")};
    QTest::newRow("an overlapping later export, newest first, one more coffee")
        << QList<QByteArray>{first, kHead + "2025-03-03,Salary,2000.00\n2025-03-02,RENT ,-950.00\n" + kTwoCoffees +
                                        "2025-03-01,Coffee,-3.50\n"}
        << QList<int>{1, 1} << QStringList{QStringLiteral("3/0"), QStringLiteral("2/3")};
    QTest::newRow("the same rows in another account") << QList<QByteArray>{first, first} << QList<int>{1, 2}
                                                      << QStringList{QStringLiteral("3/0"), QStringLiteral("3/0")};
    QTest::newRow("another layout of the same rows, memo and all")
        << QList<QByteArray>{first, QByteArray("Amount;Memo;Payee;Booked\n-3,50;a;Coffee;01.03.2025\n"
                                               "-3,50;b;Coffee;01.03.2025\n-950,00;;Rent;02.03.2025\n")}
        << QList<int>{1, 1} << QStringList{QStringLiteral("3/0"), QStringLiteral("0/3")};
    QTest::newRow("a refund of the same size is another row")
        << QList<QByteArray>{first, kHead + "2025-03-02,Rent,950.00\n"} << QList<int>{1, 1}
        << QStringList{QStringLiteral("3/0"), QStringLiteral("1/0")};
  }
  void duplicatesByRowKey() {
    QFETCH(QList<QByteArray>, files);
    QFETCH(QList<int>, accounts);
    Fixture f;
    const int ids[] = {f.addAccount(QStringLiteral("Cheque")), f.addAccount(QStringLiteral("Savings"))};
    QStringList got;
    for (qsizetype i = 0; i < files.size(); ++i) got.append(counts(import(f, ids[accounts.at(i) - 1], files.at(i))));
    QTEST(got, "counts");
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE importKey IS NULL OR FITID <> ''")),
             0);
  }

  // Bank keys and row keys keep apart: an OFX file's transactions are checked by
  // their FITID within the account, and CSV rows never stand in their way.
  void bankKeysStayAsTheyWere() {
    Fixture f;
    const int cheque = f.addAccount(QStringLiteral("Cheque"));
    const int card = f.addAccount(QStringLiteral("Card"));
    QCOMPARE(counts(import(f, cheque, kHead + kTwoCoffees)), QStringLiteral("2/0"));
    const Statement ofx =
        ReadStatementFile(QFINDTESTDATA(QStringLiteral("data/import/keys.ofx")), StatementFormat::OFX);
    QCOMPARE(counts(ImportStatementLines(f.data(), cheque, ofx.lines)), QStringLiteral("5/1"));
    QCOMPARE(counts(ImportStatementLines(f.data(), card, ofx.lines)), QStringLiteral("5/1"));
    // The CSV rows and the OFX lines without a FITID (three in each account).
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE importKey IS NOT NULL")), 8);
  }

  // The mapping is kept after a good import, used by the next one, and replaced
  // when another is given.
  void mappingKeptAndUsedAgain() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    QVERIFY(!LoadCsvMapping(f.data(), acc));
    CsvMapping given;
    given.separator = u';';
    given.column(CsvRole::Date).number = 2;
    given.column(CsvRole::Amount).number = 3;
    given.column(CsvRole::Description).number = 1;
    given.flipSign = true;
    const QByteArray march = "Shop;01/03/2025;12,50\nCafe;02/03/2025;3,00\n";
    QCOMPARE(counts(import(f, acc, march, given)), QStringLiteral("2/0"));
    const std::optional<CsvMapping> kept = LoadCsvMapping(f.data(), acc);
    QVERIFY(kept);
    QCOMPARE(kept->separator, QChar(u';'));
    QCOMPARE(kept->column(CsvRole::Date), (CsvColumn{2, QString()}));
    QCOMPARE(kept->column(CsvRole::Memo), CsvColumn());
    QVERIFY(kept->flipSign && !kept->findRoles && kept->skipLines == -1 && !kept->dateOrder);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM csvMappings")), 1);

    // Next month's file with the kept mapping: nothing to give.
    const QByteArray april = "Cafe;02/03/2025;3,00\nBooks;14/04/2025;20,00\n";
    QCOMPARE(counts(import(f, acc, april, *kept)), QStringLiteral("1/1"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT amount FROM transactions WHERE description = 'Books'")), 200000);

    // A code page given by name is kept with the mapping and read the next time.
    CsvMapping named = *kept;
    named.encodingName = "windows-1250";
    QCOMPARE(counts(import(f, acc, "Kav\xe1rna;03/03/2025;4,00\n", named)), QStringLiteral("1/0"));
    QCOMPARE(LoadCsvMapping(f.data(), acc)->encodingName, QByteArray("windows-1250"));
    QCOMPARE(counts(import(f, acc, "\x8akola;04/03/2025;9,00\n", *LoadCsvMapping(f.data(), acc))),
             QStringLiteral("1/0"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE description IN ('Kavárna', 'Škola')")),
             2);

    // Another layout: the header texts are kept with the numbers.
    CsvMapping fresh;
    QCOMPARE(counts(import(f, acc, importFixture(QStringLiteral("signed_bom.csv")), fresh)), QStringLiteral("4/0"));
    const CsvMapping now = *LoadCsvMapping(f.data(), acc);
    QCOMPARE(now.column(CsvRole::Amount), (CsvColumn{3, QStringLiteral("Amount")}));
    QCOMPARE(now.separator, QChar());
    QVERIFY(!now.flipSign);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM csvMappings")), 1);

    // A header without rows, of a layout of its own, leaves the mapping as it was.
    QCOMPARE(counts(import(f, acc, "Tarih;Tutar\n")), QStringLiteral("0/0"));
    QCOMPARE(LoadCsvMapping(f.data(), acc)->column(CsvRole::Amount), (CsvColumn{3, QStringLiteral("Amount")}));

    // An account that goes takes its mapping with it.
    f.db().exec(QStringLiteral("DELETE FROM transactions; DELETE FROM accounts"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM csvMappings")), 0);
  }

  // A month-first export teaches the account its order: next month's file, whose
  // days are all 12 or less, is read month first too and its overlap skipped.
  void dateOrderLearnedFromAnEarlierFile() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    QCOMPARE(counts(import(f, acc, kHead + "03/02/2025,Check 1042,-500.00\n03/14/2025,Coffee,-5.75\n")),
             QStringLiteral("2/0"));
    const CsvMapping kept = *LoadCsvMapping(f.data(), acc);
    QVERIFY(!kept.dateOrder);
    QCOMPARE(kept.learnedDateOrder, DateOrder::MonthDayYear);
    const CsvReading april = ReadCSV(kHead + "04/02/2025,Fuel,-40.00\n03/02/2025,Check 1042,-500.00\n", kept);
    QVERIFY(april.dateOrderLearned && !april.dateOrderOpen);
    QCOMPARE(counts(ImportCsvReading(f.data(), acc, april, kept)), QStringLiteral("1/1"));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT trnDate FROM transactions WHERE description = 'Fuel'")), 45749);
    QCOMPARE(LoadCsvMapping(f.data(), acc)->learnedDateOrder, DateOrder::MonthDayYear);
    // Given, the order stands whatever was learned.
    CsvMapping dayFirst = kept;
    dayFirst.dateOrder = DateOrder::DayMonthYear;
    QCOMPARE(ReadCSV(kHead + "04/02/2025,Fuel,-40.00\n", dayFirst).statement.lines.at(0).date, QDate(2025, 2, 4));
  }

  // A dry run does everything and keeps nothing (the mapping with its layout
  // neither), and says which rows it would skip.
  void trialKeepsNothing() {
    Fixture f;
    QTemporaryDir dir;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    import(f, acc, kHead + "2025-03-01,Coffee,-3.50\n");
    const QStringList before = everything(f);
    QList<bool> skipped;
    const QString path = dir.filePath(QStringLiteral("two.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kHead + kTwoCoffees + "2025-03-02,Tea,-2.00\n");
    file.close();
    ImportSession session(f.data(), acc, path);
    CsvMapping mapping = session.StartingCsvMapping();
    session.ReadCsv(mapping, false);
    QCOMPARE(counts(session.Run(true, {}, &skipped)), QStringLiteral("2/1"));
    QCOMPARE(skipped, (QList<bool>{true, false, false}));
    QCOMPARE(everything(f), before);
    QVERIFY(!f.db().inTransaction());
  }

  // A file that does not read, or that the engine refuses half-way, leaves every
  // table as it was, the mapping included.
  void failuresLeaveEverythingAsItWas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed quote") << kHead + "2025-03-05,\"Shop,-1\n"
                                    << QStringLiteral("Line 2: a quoted cell is not closed before the end of the "
                                                      "file.\nNothing has been imported.");
    QTest::newRow("short row") << kHead + "2025-03-05,-1\n2025-03-06,Shop,-1\n"
                               << QStringLiteral("Line 2 has 2 cells where the header has 3.\nNothing has been "
                                                 "imported.");
    QTest::newRow("unreadable amount") << kHead + "2025-03-05,Shop,1O.00\n2025-03-06,Shop,-1\n"
                                       << QStringLiteral("Line 2: the amount \"1O.00\" cannot be read.\nNothing has "
                                                         "been imported.");
    QTest::newRow("a date in no order") << kHead + "32/01/2025,Shop,-1\n02/01/2025,Shop,-1\n"
                                        << QStringLiteral("Line 2: the date \"32/01/2025\" is no day in any order."
                                                          "\nNothing has been imported.");
    QTest::newRow("engine refuses the second row")
        << kHead + "2025-03-05,One,-1\n2025-03-06,Refused,-2\n2025-03-07,Three,-3\n"
        << QStringLiteral("Transaction 2 (line 3) could not be stored: refused here\nNothing has been imported.");
  }
  void failuresLeaveEverythingAsItWas() {
    QFETCH(QByteArray, bytes);
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 10, 0);
    import(f, acc, kHead + "2025-03-01,Before,-5\n");
    f.db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN NEW.description = "
                               "'Refused' BEGIN SELECT RAISE(ABORT, 'refused here'); END"));
    const QStringList before = everything(f);
    CsvMapping given;
    given.flipSign = true;  // a mapping that would be kept
    try {
      ImportCsvReading(f.data(), acc, ReadCSV(bytes, given), given);
      QFAIL("the import went through");
    } catch (const ImportError& e) {
      QTEST(e.text(), "message");
    }
    QCOMPARE(everything(f), before);
    QVERIFY(!f.db().inTransaction());
  }
};

QTEST_GUILESS_MAIN(TestCsvImport)
#include "test_csvimport.moc"
