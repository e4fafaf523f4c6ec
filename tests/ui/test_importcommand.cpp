// pursekeep import FILE --account NAME [--force] on a real program folder, the
// stored rows read back with the sqlcipher shell: the summary on stdout, and
// every failure leaving the transactions table exactly as it was.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "core/store/upgrade.h"

using namespace Qt::StringLiterals;

namespace {

// QFINDTESTDATA locates the fixture in the core tests' import data folder, whether the test runs
// from the source tree or the build tree.
QString fixturePath(const QString& name) { return QFINDTESTDATA(u"../core/data/import/"_s + name); }

// A code of -1 marks a process that did not exit normally, so it can never match an expected 0, 1
// or 2.
struct Run {
  int code = -1;
  QString out, err;
};

// Each Folder owns a fresh QTemporaryDir that serves as the program's home, so every test starts
// with its own data file, and the directory is removed along with the Folder.
class Folder {
 public:
  // Both tools are looked up once. If either is missing, ready() is false and each test skips
  // instead of failing.
  Folder() {
    bin_ = qEnvironmentVariable("PURSEKEEP_BIN");
    shell_ = QStandardPaths::findExecutable(u"sqlcipher"_s);
  }
  bool ready() const { return !bin_.isEmpty() && !shell_.isEmpty(); }

  // Runs the binary with --home set to the temporary folder and a fixed PURSEKEEP_TODAY, so output
  // that depends on the current day stays the same. stdout and stderr are kept apart, so tests can
  // check that a failure writes nothing to stdout.
  Run pursekeep(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PURSEKEEP_TODAY"_s, u"2010-03-10"_s);
    p.setProcessEnvironment(env);
    p.start(bin_, QStringList{u"--home"_s, dir_.path()} + args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }
  // The shell's output for SQL run on the data file.
  QString sql(const QString& statements) {
    QProcess p;
    p.start(shell_, {dir_.filePath(u"data.mdb"_s)});
    p.waitForStarted();
    p.write("PRAGMA key='K4T7P2M6R5D1F8';\n" + statements.toUtf8() + "\n.quit\n");
    // Closing stdin ends the input, so the shell exits after .quit and waitForFinished returns.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // Runs the program's init on the folder, then adds two accounts: Cheque, with a bank number and
  // an opening balance of 100, and Visa, with neither. Later queries rely on Cheque being accID 1
  // and Visa accID 2.
  void init() {
    QProcess p;
    p.start(bin_, {u"init"_s, dir_.path()});
    p.waitForFinished(120000);
    sql(u"INSERT INTO accounts (name, bankNum, initialBalance, balanceDate, currentBalance) "
        "VALUES ('Cheque', '12-3456-7890123-00', 100, 40179, 100);"
        "INSERT INTO accounts (name, initialBalance, currentBalance) VALUES ('Visa', 0, 0);"_s);
  }
  // A dump of the transactions table, used as a before-and-after snapshot.
  QString transactions() { return sql(u".dump transactions"_s); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  // The raw bytes of the data file, or an empty array if it cannot be opened; used for
  // byte-for-byte comparisons.
  QByteArray dataFile() const {
    QFile data(dir_.filePath(u"data.mdb"_s));
    return data.open(QIODevice::ReadOnly) ? data.readAll() : QByteArray();
  }

 private:
  QTemporaryDir dir_;
  QString bin_, shell_;
};

}  // namespace

class TestImportCommand : public QObject {
  Q_OBJECT
 private slots:
  // Account names match regardless of case: CHEQUE, Cheque and visa each find an existing account.
  void importsIntoTheDataFile() {
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    Run r = f.pursekeep({u"import"_s, fixturePath(u"sgml_1252.ofx"_s), u"--account"_s, u"CHEQUE"_s});
    QCOMPARE(r.code, 0);
    // The statement's ledger balance leaves out the account's opening balance of 100.
    const QString balance = u"The statement's closing balance on 10 Mar 2010 is 2,441.51, but the account's balance "
                            "on that day is 2,541.51.\n"_s;
    // The statement's closing balance of 2,441.51 plus the opening balance of 100 gives 2,541.51,
    // the account balance that is printed and stored.
    QCOMPARE(r.out, u"Transactions imported: 3\nTransactions skipped (already imported): 0\n"_s + balance);
    QCOMPARE(f.sql(u"SELECT t.accID, i.name, t.amount, t.trnDate, t.description, t.reference, t.FITID, t.isImport "
                   "FROM transactions t, items i WHERE t.itemID = i.itemID ORDER BY t.trnID;"_s),
             u"1|Imported Outgoings|125000|40238.0|CAFÉ ROMA|Flat white € 3.50|2010030101|1\n"
             "1|Imported Income|25000000|40242.0|ACME LTD SALARY||2010030502|1\n"
             "1|Imported Outgoings|459900|40243.0|AT&T <MOBILE>|Ref 1 & 2|2010030603|1\n"_s);
    // user_version must equal kSchemaVersion, so an import into a freshly initialised file leaves
    // the schema version as it is.
    QCOMPARE(f.sql(u"SELECT currentBalance FROM accounts WHERE name = 'Cheque'; PRAGMA user_version;"_s),
             u"2541.51\n%1\n"_s.arg(pk::kSchemaVersion));

    r = f.pursekeep({u"import"_s, fixturePath(u"sgml_1252.ofx"_s), u"--account"_s, u"Cheque"_s});
    QCOMPARE(r.code, 0);
    // Importing the same file again skips all 3 transactions, and the balance note is still
    // printed, since it compares the statement with the account.
    QCOMPARE(r.out, u"Transactions imported: 0\nTransactions skipped (already imported): 3\n"_s + balance);

    // Records without payee, the last one without its closing caret.
    r = f.pursekeep({u"import"_s, fixturePath(u"cash.qif"_s), u"--account"_s, u"visa"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Transactions imported: 4\nTransactions skipped (already imported): 0\n"_s);
    // All four records land on Visa (accID 2); the second has no payee and is stored with an empty
    // description.
    QCOMPARE(f.sql(u"SELECT description, amount FROM transactions WHERE accID = 2 ORDER BY trnID;"_s),
             u"Bus fare|45000\n|120000\nCorner shop|32000\nMarket|70000\n"_s);
    // Running the QIF import again skips all four records, the same way the OFX repeat did.
    r = f.pursekeep({u"import"_s, fixturePath(u"cash.qif"_s), u"--account"_s, u"visa"_s});
    QCOMPARE(r.out, u"Transactions imported: 0\nTransactions skipped (already imported): 4\n"_s);
  }

  // A full export: its one bank register imported, the investment register
  // passed over and counted; a file of several accounts' registers imports the
  // one named as the account, and counts the others.
  void qifSectionsAndRegisters() {
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    // A third account, accID 3, named in lower case; the register named Everyday below still finds
    // it.
    f.sql(u"INSERT INTO accounts (name, initialBalance, currentBalance) VALUES ('everyday', 0, 0);"_s);
    Run r = f.pursekeep({u"import"_s, fixturePath(u"fullexport.qif"_s), u"--account"_s, u"Cheque"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Transactions imported: 2\nTransactions skipped (already imported): 0\n"
                    "Investment transactions passed over: 2\n"_s);
    r = f.pursekeep({u"import"_s, fixturePath(u"tworegisters.qif"_s), u"--account"_s, u"Everyday"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Transactions imported: 2\nTransactions skipped (already imported): 0\n"
                    "Transactions of other accounts' registers passed over: 1\n"_s);
    // Only the two transactions of the Everyday register are stored on accID 3; the other register
    // is counted and passed over.
    QCOMPARE(f.sql(u"SELECT description FROM transactions WHERE accID = 3 ORDER BY trnID;"_s), u"Bakery\nChemist\n"_s);
  }

  // A refused file leaves the data file byte for byte as it was: no import
  // category or item is made for it either.
  void refusedQifLeavesTheDataFileAsItWas() {
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    QFile file(f.file(u"data.mdb"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Each file is refused with code 1, and the data file is compared byte for byte after every
    // run. tworegisters.qif is refused here because none of its registers is named Visa.
    for (const QString& name : {u"incomplete.qif"_s, u"bad_amount.qif"_s, u"tworegisters.qif"_s}) {
      const Run r = f.pursekeep({u"import"_s, fixturePath(name), u"--account"_s, u"Visa"_s});
      QCOMPARE(r.code, 1);
      QVERIFY(r.err.contains(u"Nothing has been imported."_s));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY2(file.readAll() == before, qPrintable(name));
      file.close();
    }
    // Both counts must be zero: the refused runs added no import category and no item.
    QCOMPARE(f.sql(u"SELECT count(*) FROM categories WHERE isImport <> 0; SELECT count(*) FROM items;"_s),
             u"0\n0\n"_s);
  }

  // Every refusal: a non-zero exit, the reason on stderr, the table untouched.
  void failuresChangeNothing_data() {
    // code is 1 when the file or its content is refused, and 2 for a usage error: a missing
    // --account, CSV options used for another format, or an unknown date order.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("setup");  // SQL run before
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString ofx = fixturePath(u"sgml_1252.ofx"_s);
    QTest::newRow("amount fails in the middle")
        << QStringList{fixturePath(u"bad_amount.ofx"_s), u"--account"_s, u"Visa"_s} << QString() << 1
        << u"Transaction 3 (FITID M3, line 40): the amount \"$120\" is not a plain number.\nNothing has been imported."_s;
    // The trigger aborts the third insert after two others have been made; the unchanged table
    // afterwards shows that the whole import is undone together.
    QTest::newRow("engine refuses the third transaction")
        << QStringList{ofx, u"--account"_s, u"Cheque"_s}
        << u"CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN NEW.FITID = '2010030603' "
           "BEGIN SELECT RAISE(ABORT, 'refused here'); END;"_s
        << 1 << u"Transaction 3 (FITID 2010030603, line 55) could not be stored: refused here\nNothing has been imported."_s;
    // The fixture's account numbers match neither each other nor Cheque's bank number, so the
    // import is refused unless --force is given.
    QTest::newRow("another account number") << QStringList{fixturePath(u"bank_and_card.ofx"_s), u"--account"_s, u"cheque"_s}
                                            << QString() << 1
                                            << u"The statement is for account numbers 1001, 4111XXXXXXXX1111, but the account "
                                               "\"Cheque\" has the bank number 12-3456-7890123-00.\nNothing has been "
                                               "imported; give --force to import it all the same."_s;
    QTest::newRow("unknown account") << QStringList{ofx, u"--account"_s, u"Savings"_s} << QString() << 1
                                     << u"There is no account named \"Savings\". The accounts are: Cheque, Visa. "
                                        "Nothing has been imported."_s;
    // A file is refused by its extension alone, and the message lists the accepted extensions.
    QTest::newRow("not a statement by its name")
        << QStringList{fixturePath(u"../schema0.mdb"_s), u"--account"_s, u"Cheque"_s} << QString() << 1
        << fixturePath(u"../schema0.mdb"_s) +
               u" is not a statement file: OFX files end in .ofx, .qfx or .xml, QIF files in .qif, CSV files in .csv, .tsv or .txt. "
                 "Nothing has been imported."_s;
    QTest::newRow("refused QIF kind") << QStringList{fixturePath(u"investment.qif"_s), u"--account"_s, u"Cheque"_s}
                                      << QString() << 1 << u"The file holds \"!Type:Invst\" records (line 1)."_s;
    QTest::newRow("QIF record without an amount")
        << QStringList{fixturePath(u"incomplete.qif"_s), u"--account"_s, u"Visa"_s} << QString() << 1
        << u"File not correct. Please make sure it is qif file.\nTransaction 2 (line 6): it has no amount (a line "
           "starting with \"T\").\nNothing has been imported."_s;
    QTest::newRow("QIF registers of other accounts")
        << QStringList{fixturePath(u"tworegisters.qif"_s), u"--account"_s, u"Visa"_s} << QString() << 1
        << u"The file holds the registers of 2 accounts, none named \"Visa\": \"Everyday\" (2 transactions, line 5), "
           "\"Credit card\" (1 transaction, line 18).\nThe program's import asks which one to import; here the "
           "account must be named as the register.\nNothing has been imported."_s;
    QTest::newRow("no account given") << QStringList{ofx} << QString() << 2
                                      << u"usage: pursekeep import FILE --account NAME [--force] [--dry-run]"_s;
    const QString noHeader = fixturePath(u"noheader.csv"_s);
    // A file without a header gives no column the program can take for the amount, so the message
    // lists each column with its first value.
    QTest::newRow("CSV columns that cannot be told apart")
        << QStringList{noHeader, u"--account"_s, u"Visa"_s} << QString() << 1
        << u"No column of the file could be taken for the amount (nor a paid-out and a paid-in column).\n"
           "The columns are: 1 (05/03/2025), 2 (-3.50), 3 (Coffee), 4 (996.50).\nNothing has been imported.\n"
           "Give the columns with --date COL, --amount COL (or --paid-out COL --paid-in COL)"_s;
    QTest::newRow("CSV options for an OFX file") << QStringList{ofx, u"--account"_s, u"Visa"_s, u"--amount"_s, u"2"_s}
                                                 << QString() << 2
                                                 << u"The column and reading options are for CSV files only."_s;
    QTest::newRow("a date order not understood")
        << QStringList{noHeader, u"--account"_s, u"Visa"_s, u"--amount"_s, u"2"_s, u"--date-order"_s, u"dym"_s}
        << QString() << 2 << u"--date-order takes dmy, mdy or ymd, not \"dym\"."_s;
    QTest::newRow("CSV row the engine refuses")
        << QStringList{noHeader, u"--account"_s, u"Visa"_s, u"--amount"_s, u"2"_s}
        << u"CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN NEW.description = 'Books' "
           "BEGIN SELECT RAISE(ABORT, 'refused here'); END;"_s
        << 1 << u"Transaction 2 (line 2) could not be stored: refused here\nNothing has been imported."_s;
  }
  void failuresChangeNothing() {
    QFETCH(QStringList, args);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    // Visa first receives a successful OFX import, so the table is not empty and the snapshot also
    // shows that rows stored earlier survive a failure.
    QCOMPARE(f.pursekeep({u"import"_s, fixturePath(u"xml_utf8.ofx"_s), u"--account"_s, u"Visa"_s}).code, 0);
    // The trigger is created only after the seed import, so that import is not affected by it.
    if (!setup.isEmpty()) f.sql(setup);
    const QString before = f.transactions();
    const QString balances = f.sql(u"SELECT currentBalance FROM accounts;"_s);
    const Run r = f.pursekeep(QStringList{u"import"_s} + args);
    QTEST(r.code, "code");
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Nothing reaches stdout, so no partial summary is printed for a failed run.
    QVERIFY(r.out.isEmpty());
    QCOMPARE(f.transactions(), before);
    QCOMPARE(f.sql(u"SELECT currentBalance FROM accounts;"_s), balances);
    // A failed CSV run keeps no column mapping.
    QCOMPARE(f.sql(u"SELECT count(*) FROM csvMappings;"_s), u"0\n"_s);
  }

  // A CSV file: the columns given once, tried first, kept for the account, and
  // the next, overlapping export imported with nothing given.
  void csvWithOptionsAndKeptMapping() {
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    const QString march = fixturePath(u"noheader.csv"_s);
    // --dry-run prints the columns it found, a preview and the counts, but stores no transaction
    // and no mapping.
    Run r = f.pursekeep({u"import"_s, march, u"--account"_s, u"visa"_s, u"--amount"_s, u"2"_s, u"--dry-run"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Columns: date 1, amount 2, description 3; separator \",\"; lines skipped: 0; decimal mark "
                    "\".\"; dates day-month-year; UTF-8.\n"
                    "2025-03-05        -3.50  Coffee\n2025-03-13       -20.00  Books\n"
                    "Transactions to import: 2\nTransactions to skip (already imported): 0\n"
                    "Nothing has been imported (dry run).\n"_s);
    QCOMPARE(f.sql(u"SELECT count(*) FROM transactions; SELECT count(*) FROM csvMappings;"_s), u"0\n0\n"_s);

    r = f.pursekeep({u"import"_s, march, u"--account"_s, u"visa"_s, u"--amount"_s, u"2"_s, u"--date-order"_s,
                     u"dmy"_s});
    QCOMPARE(r.code, 0);
    // The real run keeps the mapping for Visa: date 1, amount 2, description 3, no memo column,
    // dmy date order and an empty separator field.
    QCOMPARE(r.out, u"Transactions imported: 2\nTransactions skipped (already imported): 0\n"_s);
    QCOMPARE(f.sql(u"SELECT accID, dateNumber, amountNumber, descriptionNumber, memoNumber, dateOrder, separator "
                   "FROM csvMappings;"_s),
             u"2|1|2|3||dmy|\n"_s);

    // No options are given this time, so the kept mapping is used; the one row that overlaps the
    // earlier file is skipped.
    r = f.pursekeep({u"import"_s, fixturePath(u"noheader_next.csv"_s), u"--account"_s, u"Visa"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Transactions imported: 1\nTransactions skipped (already imported): 1\n"_s);
    QVERIFY(!r.err.contains(u"Dates are read"_s));
    // Amounts are stored without sign: -3.50 becomes 35000 and -20.00 becomes 200000. The
    // direction is carried by the item's type, 3 for the two spendings and 2 for Salary.
    QCOMPARE(f.sql(u"SELECT t.amount, t.trnDate, t.description, t.FITID, i.type FROM transactions t, items i "
                   "WHERE t.itemID = i.itemID AND t.accID = 2 ORDER BY t.trnID;"_s),
             u"35000|45721.0|Coffee||3\n200000|45729.0|Books||3\n15000000|45736.0|Salary||2\n"_s);
  }

  // Another bank's export into an account that keeps a mapping: read afresh
  // (never the kept columns by number: the balance is no amount), said in one
  // line, with the options given applied and kept.
  void csvOfAnotherLayoutIsReadAfresh() {
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    Run r = f.pursekeep({u"import"_s, fixturePath(u"noheader.csv"_s), u"--account"_s, u"Visa"_s, u"--amount"_s, u"2"_s});
    QCOMPARE(r.code, 0);
    // The second file has a different layout, so its columns are found afresh, and --flip-sign
    // reverses the sign of every amount.
    r = f.pursekeep({u"import"_s, fixturePath(u"balance_second.csv"_s), u"--account"_s, u"Visa"_s, u"--flip-sign"_s});
    QCOMPARE(r.code, 0);
    // (the file's balance column then differs from the account's, which holds the first file too)
    QVERIFY2(r.out.startsWith(u"Transactions imported: 2\nTransactions skipped (already imported): 0\n"
                              "The columns differ from the last file imported into this account; they were found afresh.\n"
                              "The statement's closing balance on "_s),
             qPrintable(r.out));
    // The filter trnDate > 45722 drops the first file's Coffee row at 45721. Because of the flip,
    // Salary takes type 3 and Gas type 2.
    QCOMPARE(f.sql(u"SELECT t.amount, t.description, i.type FROM transactions t, items i "
                   "WHERE t.itemID = i.itemID AND t.accID = 2 AND t.trnDate > 45722 ORDER BY t.trnID;"_s),
             u"200000|Books|3\n12000000|Salary|3\n500000|Gas|2\n"_s);
    // The mapping is replaced by the new one: amount in column 4 under the header Amount, with
    // flipSign kept.
    QCOMPARE(f.sql(u"SELECT amountNumber, amountHeader, flipSign FROM csvMappings;"_s), u"4|Amount|1\n"_s);
  }

  // An import that stores no transaction leaves the data file byte for byte as
  // it was: no import categories or items made, no mapping kept; a file that was
  // not correct or is refused ends with a non-zero code.
  void nothingStoredChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("importedBefore");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    const QByteArray csv = "Date,Description,Amount\n2025-03-01,One,-1.00\n2025-03-02,Two,-2.00\n";
    QTest::newRow("CSV of no rows but totals")
        << u"totals.csv"_s << QByteArray("Date,Description,Amount\nTotal,,0\nClosing balance,,100.00\n") << false << 0
        << u"Transactions imported: 0"_s;
    // The file is imported once before the run that is compared, so that run skips both rows with
    // code 0 and must still leave the file untouched.
    QTest::newRow("CSV imported again") << u"again.csv"_s << csv << true << 0
                                        << u"Transactions skipped (already imported): 2"_s;
    // "1;" repeated 3000 times gives 3000 separators and so 3001 cells, over the limit of 1000.
    QTest::newRow("CSV too wide") << u"wide.csv"_s << QByteArray("1;").repeated(3000) << false << 1
                                  << u"Line 1 has 3001 cells; a statement has at most 1000."_s;
    QTest::newRow("CSV of separators alone") << u"commas.csv"_s << QByteArray(100000, ',') << false << 1
                                             << u"The file has no columns"_s;
    QTest::newRow("OFX imported again") << u"again.ofx"_s
                                        << QByteArray("<OFX><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250301"
                                                      "<TRNAMT>-1.00<FITID>A1<NAME>One</STMTTRN></BANKTRANLIST></OFX>\n")
                                        << true << 0 << u"Transactions skipped (already imported): 1"_s;
    // The first record has no T line, so the file is refused before anything is stored.
    QTest::newRow("QIF of incomplete records")
        << u"incomplete.qif"_s << QByteArray("!Type:Bank\nD01/03/2025\nPShop\n^\nT-5.00\nPCafe\n^\n") << false << 1
        << u"File not correct."_s;
  }
  void nothingStoredChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    QFile out(f.file(name));
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    const QStringList args{u"import"_s, f.file(name), u"--account"_s, u"Visa"_s};
    QFETCH(bool, importedBefore);
    // When importedBefore is set, the first import must succeed so that the compared run is the
    // repeat.
    if (importedBefore) QCOMPARE(f.pursekeep(args).code, 0);
    const QByteArray before = f.dataFile();
    QVERIFY(!before.isEmpty());
    const Run r = f.pursekeep(args);
    QTEST(r.code, "code");
    // Summaries go to stdout and refusals to stderr, so the expected text is looked for in both.
    QVERIFY2((r.out + r.err).contains(said), qPrintable(r.out + r.err));
    QVERIFY(f.dataFile() == before);
  }

  // --force overrides the account number mismatch, and all 4 transactions of the statement are
  // imported into Cheque.
  void forceImportsAnotherAccountsStatement() {
    Folder f;
    if (!f.ready()) QSKIP("needs PURSEKEEP_BIN and the sqlcipher shell");
    f.init();
    const Run r = f.pursekeep({u"import"_s, fixturePath(u"bank_and_card.ofx"_s), u"--account"_s, u"Cheque"_s,
                               u"--force"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"Transactions imported: 4\nTransactions skipped (already imported): 0\n"_s);
  }
};

// No GUI is needed, since all the work goes through child processes.
QTEST_GUILESS_MAIN(TestImportCommand)
#include "test_importcommand.moc"
