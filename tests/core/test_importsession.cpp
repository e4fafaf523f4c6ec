// One import session from file to summary, as the dialogs and the command line
// run it: the format told by name and content, a kept CSV mapping used only for
// a file of its layout, the statement's closing balance checked against the
// account's, the summary's further lines, and the duplicate look-ups going
// through their indexes.
#include <QtTest>
#include <memory>

#include "core/dates.h"
#include "core/import/importsession.h"
#include "core/import/ofxreader.h"
#include "core/store/balances.h"
#include "core/store/upgrade.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return path;
}

// A one-statement OFX file (XML form) with two lines and the ledger balance given.
QByteArray ofxWithBalance(const char* balance, const char* asOf) {
  return QByteArray(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
             "<BANKACCTFROM><ACCTID>1001</ACCTID></BANKACCTFROM><BANKTRANLIST>\n"
             "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20250303</DTPOSTED><TRNAMT>50.00</TRNAMT>"
             "<FITID>1</FITID><NAME>Pay</NAME></STMTTRN>\n"
             "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20250305120000[-5:EST]</DTPOSTED><TRNAMT>-20.00</TRNAMT>"
             "<FITID>2</FITID><NAME>Shop</NAME></STMTTRN>\n"
             "</BANKTRANLIST><LEDGERBAL><BALAMT>") +
         balance + "</BALAMT><DTASOF>" + asOf +
         "</DTASOF></LEDGERBAL>\n<AVAILBAL><BALAMT>1.00</BALAMT><DTASOF>20250306</DTASOF></AVAILBAL>"
         "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// Two banks' exports: one without a header (date, amount, payee), one with a
// header whose balance stands where the other has its amount.
const QByteArray kBankA = "05/03/2025,-3.50,Coffee\n13/03/2025,-20.00,Books\n";
const QByteArray kBankB =
    "Date,Balance,Description,Amount\n2025-03-07,2196.50,Salary,1200.00\n2025-03-08,2146.50,Gas,-50.00\n";

// The signed amounts and payees the session read.
QStringList linesOf(const ImportSession& s) {
  QStringList out;
  for (const StatementLine& l : s.statement().lines) {
    out << QStringLiteral("%1 %2").arg(l.direction == ItemType::Income ? l.amount : -l.amount).arg(l.description);
  }
  return out;
}

}  // namespace

class TestImportSession : public QObject {
  Q_OBJECT
 private slots:
  void formatByNameAndContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format");  // -1: none
    const QByteArray ofx = "OFXHEADER:100\nDATA:OFXSGML\n\n<OFX>\n</OFX>\n";
    const QByteArray qif = "!Type:Bank\nD01/03/2025\nT-1\nPx\n^\n";
    const QByteArray csv = "Date,Amount\n2025-03-01,-1\n";
    QTest::newRow("ofx by name") << QStringLiteral("a.OFX") << csv << int(StatementFormat::OFX);
    QTest::newRow("qfx holding OFX") << QStringLiteral("a.qfx") << ofx << int(StatementFormat::OFX);
    QTest::newRow("qfx holding QIF") << QStringLiteral("a.qfx") << qif << int(StatementFormat::QIF);
    QTest::newRow("txt holding OFX (XML)") << QStringLiteral("a.txt") << QByteArray("<?xml version=\"1.0\"?>\n<OFX>\n")
                                           << int(StatementFormat::OFX);
    QTest::newRow("txt holding QIF, byte-order mark") << QStringLiteral("a.TXT") << QByteArray("\xEF\xBB\xBF") + qif
                                                      << int(StatementFormat::QIF);
    QTest::newRow("txt holding QIF in UTF-16")
        << QStringLiteral("a.txt") << QByteArray("\xFF\xFE!\0T\0y\0p\0e\0:\0B\0a\0n\0k\0\n\0", 24)
        << int(StatementFormat::QIF);
    QTest::newRow("txt holding CSV") << QStringLiteral("a.txt") << csv << int(StatementFormat::CSV);
    QTest::newRow("tsv") << QStringLiteral("a.tsv") << csv << int(StatementFormat::CSV);
    QTest::newRow("pdf") << QStringLiteral("a.pdf") << ofx << -1;
  }
  void formatByNameAndContent() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    const std::optional<StatementFormat> found = FormatOfStatement(name, bytes);
    QCOMPARE(found ? int(*found) : -1, format);
  }

  // After the import the statement's closing balance is set against the
  // account's balance at the end of that day (rows after it do not count); a
  // difference is one line of the summary, and nothing is changed for it.
  void closingBalanceChecked() {
    Fixture f;
    QTemporaryDir dir;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 100, 0);
    const int later = f.addItem(QStringLiteral("Rent"), 3);
    f.addTransaction(acc, later, 500, dayNumber(QDate(2025, 3, 6)));  // after the statement's day

    ImportSession agrees(f.data(), acc, write(dir, QStringLiteral("a.ofx"), ofxWithBalance("130.00", "20250305")));
    agrees.ReadStatement();
    agrees.Run(false);
    QVERIFY(agrees.balanceCheck());
    QCOMPARE(agrees.balanceCheck()->account, 1300000);
    QVERIFY(agrees.balanceCheck()->agrees());
    QCOMPARE(agrees.SummaryLines(), (QStringList{QStringLiteral("Transactions imported: 2"),
                                                 QStringLiteral("Transactions skipped (already imported): 0")}));

    // The same lines again, a statement whose balance is wrong: a dry run tells
    // it and stores nothing, the import tells it and stores what it would anyway.
    const QString wrong = write(dir, QStringLiteral("b.ofx"), ofxWithBalance("-999.5", "20250305000000"));
    const QString differs = QStringLiteral(
        "The statement's closing balance on 3/5/2025 is ($999.50), but the account's balance on that day is $130.00.");
    ImportSession trial(f.data(), acc, wrong);
    trial.ReadStatement();
    const double before = GetAccountBalances(f.data(), acc).second;
    trial.Run(true);
    QCOMPARE(trial.SummaryLines().last(), differs);
    ImportSession disagrees(f.data(), acc, wrong);
    disagrees.ReadStatement();
    disagrees.Run(false);
    QCOMPARE(disagrees.counts().skipped, 2);
    QCOMPARE(disagrees.SummaryText(),
             QStringLiteral("Transactions imported: 0\n\rTransactions skipped (already imported): 2\n") + differs);
    QCOMPARE(GetAccountBalances(f.data(), acc).second, before);

    // No ledger balance, or one per statement of a file with several: no check.
    Statement none = ReadOFX(ofxWithBalance("1", "20250305").replace("<LEDGERBAL>", "<OTHERBAL>").replace("</LEDGERBAL>", "</OTHERBAL>"));
    QVERIFY(!none.closingDate.isValid());
    const QByteArray one = ofxWithBalance("1", "20250305");
    QByteArray two = one;
    two.replace("</BANKMSGSRSV1>", "</BANKMSGSRSV1><CREDITCARDMSGSRSV1>" +
                                       one.mid(one.indexOf("<STMTTRNRS>"), one.indexOf("</BANKMSGSRSV1>") -
                                                                              one.indexOf("<STMTTRNRS>")) +
                                       "</CREDITCARDMSGSRSV1>");
    QCOMPARE(ReadOFX(one).closingDate, QDate(2025, 3, 5));
    QVERIFY(!ReadOFX(two).closingDate.isValid());
  }

  // Two banks' exports into one account, in both orders: the kept mapping of the
  // one is not applied to the other; its columns are found afresh, and the
  // session says so. The same bank's next export uses the kept mapping quietly.
  void keptMappingOnlyForAFileItFits_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("read");  // the second file's lines
    QTest::newRow("without header, then with") << kBankA << kBankB
                                               << QStringList{QStringLiteral("12000000 Salary"), QStringLiteral("-500000 Gas")};
    QTest::newRow("with header, then without") << kBankB << kBankA
                                               << QStringList{QStringLiteral("-35000 Coffee"), QStringLiteral("-200000 Books")};
  }
  void keptMappingOnlyForAFileItFits() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, read);
    Fixture f;
    QTemporaryDir dir;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    const auto session = [&](const QByteArray& bytes, const QString& name) {
      auto s = std::make_unique<ImportSession>(f.data(), acc, write(dir, name, bytes));
      CsvMapping mapping = s->StartingCsvMapping();
      s->ReadCsv(mapping, false);
      return s;
    };
    auto one = session(first, QStringLiteral("one.csv"));
    QVERIFY(!one->columnsDiffer());
    one->Run(false);
    auto two = session(second, QStringLiteral("two.csv"));
    QVERIFY(two->columnsDiffer());
    QVERIFY(two->csvReading().failure.isEmpty());
    QCOMPARE(linesOf(*two), read);
    two->Run(false);
    QVERIFY(two->SummaryLines().contains(
        QStringLiteral("The columns differ from the last file imported into this account; they were found afresh.")));
    // The second file's mapping is kept now: its next export fits it.
    auto again = session(second, QStringLiteral("again.csv"));
    QVERIFY(!again->columnsDiffer());
    QCOMPARE(linesOf(*again), read);
  }

  // A mapping kept before layouts were is used for a file that has its columns,
  // and then keeps the file's layout.
  void mappingKeptWithoutLayoutStillServes() {
    Fixture f;
    QTemporaryDir dir;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    CsvMapping old;
    old.column(CsvRole::Date) = {1, QStringLiteral("Date")};
    old.column(CsvRole::Amount) = {4, QStringLiteral("Amount")};
    old.column(CsvRole::Description) = {3, QStringLiteral("Description")};
    old.flipSign = true;  // what only the kept mapping knows
    old.findRoles = false;
    SaveCsvMapping(f.data(), acc, old);
    ImportSession s(f.data(), acc, write(dir, QStringLiteral("b.csv"), kBankB));
    CsvMapping mapping = s.StartingCsvMapping();
    QVERIFY(!s.columnsDiffer());
    QVERIFY(mapping.flipSign);
    s.ReadCsv(mapping, false);
    QCOMPARE(linesOf(s), (QStringList{QStringLiteral("-12000000 Salary"), QStringLiteral("500000 Gas")}));
    s.Run(false);
    QString layout;
    QVERIFY(LoadCsvMapping(f.data(), acc, &layout)->flipSign);
    QCOMPARE(layout, QStringLiteral("header:Date\x1f" "Balance\x1f" "Description\x1f" "Amount"));
  }

  // The summary names the lines that were no transactions of their own, as the
  // reader counted them.
  void summaryCountsContinuationAndLeftOutLines() {
    Fixture f;
    QTemporaryDir dir;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    CsvReading reading = ReadCSV(kBankB, CsvMapping(), kLayoutRecords);
    reading.statement.continuationLines = 2;
    reading.statement.leftOutLines = 3;
    reading.statement.closingDate = QDate();  // no balance to check here
    ImportSession s(f.data(), acc, write(dir, QStringLiteral("b.csv"), kBankB));
    s.UseCsvReading(reading, CsvMapping());
    s.Run(true);
    QCOMPARE(s.SummaryLines().mid(2),
             (QStringList{QStringLiteral("Lines added to the description of the transaction before them: 2"),
                          QStringLiteral("Lines left out (repeated headers, page footers, totals): 3")}));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")), 0);  // a dry run
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM csvMappings")), 0);
  }

  // Each look-up of an import goes through an index that fits it: never through
  // every row of the table or of the account.
  void lookUpsUseTheirIndexes_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("index");
    QTest::newRow("bank key") << QStringLiteral("SELECT 1 FROM transactions WHERE accID = 1 AND FITID = 'a' LIMIT 1")
                              << QStringLiteral("idx_transactions_accID_FITID (accID=? AND FITID=?)");
    QTest::newRow("row key") << QStringLiteral("SELECT 1 FROM transactions WHERE importKey = 'k' AND +accID = 1 LIMIT 1")
                             << QStringLiteral("idx_transactions_importKey (importKey=?)");
    QTest::newRow("row stored without a key")
        << QStringLiteral("SELECT COUNT(*) FROM transactions, items WHERE transactions.accID = 1 "
                          "AND transactions.trnDate = 5 AND transactions.amount = 1 AND transactions.description = 'x' "
                          "AND transactions.importKey IS NULL AND transactions.isImport <> 0 "
                          "AND +transactions.FITID = '' AND items.itemID = transactions.itemID AND items.type = 3")
        << QStringLiteral("idx_transactions_accID_trnDate (accID=? AND trnDate=?)");
    QTest::newRow("balance after a day")
        << QStringLiteral("SELECT SUM(transactions.amount) FROM transactions, items WHERE transactions.itemID = "
                          "items.itemID AND transactions.accID = 1 AND transactions.trnDate >= 5")
        << QStringLiteral("idx_transactions_accID_trnDate (accID=? AND trnDate>?)");
  }
  void lookUpsUseTheirIndexes() {
    QFETCH(QString, sql);
    QFETCH(QString, index);
    Fixture f;
    QCOMPARE(SchemaVersion(f.db()), kSchemaVersion);
    QStringList plan;
    Stmt s = f.db().prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    while (s.next()) plan << s.text(3);
    QVERIFY2(plan.filter(QStringLiteral("transactions USING")).join(u'\n').contains(index), qPrintable(plan.join(u'\n')));
  }

  // Cancel, pressed while the lines are stored, undoes the whole import: no row,
  // no import item, no kept mapping.
  void cancelLeavesNothingStored() {
    Fixture f;
    QTemporaryDir dir;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    QByteArray csv = "Date,Description,Amount\n";
    for (int i = 0; i < 1000; ++i) csv += "2025-03-01,Shop " + QByteArray::number(i) + ",-1.00\n";
    ImportSession s(f.data(), acc, write(dir, QStringLiteral("a.csv"), csv));
    CsvMapping mapping = s.StartingCsvMapping();
    QVERIFY(s.ReadCsv(mapping, false).failure.isEmpty());
    QList<int> seen;
    QVERIFY_THROWS_EXCEPTION(ImportCancelled, s.Run(false, [&](int done, int total) {
      QCOMPARE(total, 1000);
      seen << done;
      if (done >= 512) throw ImportCancelled();
    }));
    QCOMPARE(seen, (QList<int>{0, 256, 512}));
    for (const char* table : {"transactions", "categories", "items", "csvMappings"}) {
      QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), 0);
    }
  }
};

QTEST_GUILESS_MAIN(TestImportSession)
#include "test_importsession.moc"
