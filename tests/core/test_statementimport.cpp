// Applying statement lines to an account: the import items, the rows stored, the
// bank-key duplicate check, learned items, values cut to their fields, and an
// import that fails leaving the data file exactly as it was.
#include <QtTest>

#include "core/import/importfile.h"
#include "core/import/importstatement.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

QString fixturePath(const QString& name) { return QFINDTESTDATA(QStringLiteral("data/import/") + name); }

StatementLine line(const QString& key, const QString& payee, qint64 amount, ItemType direction,
                   QDate date = QDate(2010, 3, 1)) {
  static int number = 0;
  StatementLine l;
  l.number = ++number;
  l.sourceLine = number;
  l.date = date;
  l.amount = amount;
  l.direction = direction;
  l.description = payee;
  l.bankKey = key;
  return l;
}

// Every row of the table, as text, for comparing a whole table before and after.
QStringList dump(Fixture& f, const QString& table) {
  QStringList rows;
  Stmt s = f.db().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
  while (s.next()) {
    QStringList cells;
    for (int i = 0; i < s.columnCount(); ++i) cells.append(s.isNull(i) ? QStringLiteral("NULL") : s.text(i));
    rows.append(cells.join(u'|'));
  }
  return rows;
}

qint64 count(Fixture& f, const QString& where) {
  return f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE ") + where);
}

}  // namespace

class TestStatementImport : public QObject {
  Q_OBJECT
 private slots:
  void firstImportMakesTheImportItemsOnce() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    const ImportItems items = PrepareImportItems(f.data());
    QVERIFY(items.income != items.outgoing);
    QCOMPARE(dump(f, QStringLiteral("categories")),
             (QStringList{QStringLiteral("1|Imported Income|2|incoming/imported_income.png|1|0"),
                          QStringLiteral("2|Imported Outgoings|3|outgoing/imported_outgoings.png|1|0")}));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items WHERE isImport <> 0 AND name = "
                                          "'Imported Income' AND type = 2 AND catID = 1")),
             1);
    ImportStatementLines(f.data(), acc, {line(QStringLiteral("a"), QStringLiteral("x"), 1, ItemType::Income)});
    const ImportItems again = PrepareImportItems(f.data());
    QCOMPARE(again.income, items.income);
    QCOMPARE(again.outgoing, items.outgoing);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM categories")), 2);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items")), 2);
  }

  void storedRowAndBalance() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 100, 0);
    StatementLine out = line(QStringLiteral("F-1"), QStringLiteral("Shop"), 125000, ItemType::Outgoing);
    out.memo = QStringLiteral("card");
    const ImportCounts c = ImportStatementLines(
        f.data(), acc, {out, line(QString(), QStringLiteral("Pay"), 20000000, ItemType::Income, QDate(2010, 3, 2))});
    QCOMPARE(c.imported, 2);
    QCOMPARE(c.skipped, 0);
    const ImportItems items = PrepareImportItems(f.data());
    QCOMPARE(dump(f, QStringLiteral("transactions")),
             (QStringList{
                 QStringLiteral("1|%1|%2.0|125000|40238.0|Shop|card|NULL|NULL|0|1|F-1|NULL|NULL|NULL|NULL|NULL|NULL")
                     .arg(acc)
                     .arg(items.outgoing),
                 QStringLiteral("2|%1|%2.0|20000000|40239.0|Pay||NULL|NULL|0|1||NULL|NULL|NULL|NULL|NULL|NULL")
                     .arg(acc)
                     .arg(items.income)}));
    QCOMPARE(GetAccountBalances(f.data(), acc).second, 100 - 12.5 + 2000);
  }

  // The bank key decides, in any account; an empty key never does.
  void duplicatesByBankKey() {
    Fixture f;
    const int cheque = f.addAccount(QStringLiteral("Cheque"));
    const int card = f.addAccount(QStringLiteral("Card"));
    const Statement keys = ReadStatementFile(fixturePath(QStringLiteral("keys.ofx")), StatementFormat::OFX);
    ImportCounts c = ImportStatementLines(f.data(), cheque, keys.lines);
    QCOMPARE(c.imported, 5);  // the second K1 of the file is skipped
    QCOMPARE(c.skipped, 1);
    c = ImportStatementLines(f.data(), cheque, keys.lines);
    QCOMPARE(c.imported, 3);  // the three without a key
    QCOMPARE(c.skipped, 3);
    c = ImportStatementLines(f.data(), card, {line(QStringLiteral("k2"), QStringLiteral("Same key, other case"), 1,
                                                   ItemType::Outgoing),
                                              line(QStringLiteral("K3"), QStringLiteral("New"), 1, ItemType::Outgoing)});
    QCOMPARE(c.imported, 1);
    QCOMPARE(c.skipped, 1);
    QCOMPARE(count(f, QStringLiteral("FITID = ''")), 6);
  }

  // A key is kept whole up to 255 characters, so keys that share their first 32
  // characters stay apart; longer keys, payees and memos are cut to their fields.
  void longValuesAreCutToTheirFields() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    const QString stem = QString(40, u'7');
    StatementLine a = line(stem + QStringLiteral("A"), QString(300, u'p'), 1, ItemType::Outgoing);
    a.memo = QString(300, u'm');
    StatementLine b = line(stem + QStringLiteral("B"), QStringLiteral("b"), 1, ItemType::Outgoing);
    StatementLine c = line(QString(300, u'k'), QStringLiteral("c"), 1, ItemType::Outgoing);
    StatementLine d = line(QStringLiteral("pairs"), QString(125, u'x') + QStringLiteral("\U0001F600\U0001F600"), 1,
                           ItemType::Outgoing);
    QCOMPARE(ImportStatementLines(f.data(), acc, {a, b, c, d}).imported, 4);
    QCOMPARE(count(f, QStringLiteral("length(description) = 126 AND length(reference) = 128")), 1);
    QCOMPARE(count(f, QStringLiteral("FITID = '%1'").arg(QString(255, u'k'))), 1);
    QCOMPARE(count(f, QStringLiteral("length(FITID) = 41")), 2);
    QCOMPARE(count(f, QStringLiteral("description = '%1'").arg(QString(125, u'x') + QStringLiteral("\U0001F600"))),
             1);
  }

  // A payee once moved to the user's own item goes there next time, for its own
  // direction only, and long payees are learned as they are stored.
  void learnedItems() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    const int groceries = f.addItem(QStringLiteral("Groceries"), 3);
    const QString longPayee = QString(150, u'L');
    ImportStatementLines(f.data(), acc,
                         {line(QStringLiteral("1"), QStringLiteral("Shop"), 10, ItemType::Outgoing),
                          line(QStringLiteral("2"), longPayee, 10, ItemType::Outgoing)});
    f.db().exec(QStringLiteral("UPDATE transactions SET itemID = %1").arg(groceries));
    const ImportItems items = PrepareImportItems(f.data());
    ImportStatementLines(f.data(), acc,
                         {line(QStringLiteral("3"), QStringLiteral("Shop"), 10, ItemType::Outgoing),
                          line(QStringLiteral("4"), QStringLiteral("SHOP"), 10, ItemType::Outgoing),
                          line(QStringLiteral("5"), QStringLiteral("Shop"), 10, ItemType::Income),
                          line(QStringLiteral("6"), longPayee, 10, ItemType::Outgoing),
                          line(QStringLiteral("7"), QStringLiteral("Other"), 10, ItemType::Outgoing)});
    const auto itemOf = [&](const char* key) {
      return int(f.db().scalar(QStringLiteral("SELECT itemID FROM transactions WHERE FITID = '%1'")
                                   .arg(QLatin1String(key))));
    };
    QCOMPARE(itemOf("3"), groceries);
    QCOMPARE(itemOf("4"), groceries);
    QCOMPARE(itemOf("5"), items.income);
    QCOMPARE(itemOf("6"), groceries);
    QCOMPARE(itemOf("7"), items.outgoing);
    QCOMPARE(count(f, QStringLiteral("isImport = 1")), 7);
  }

  // The engine refuses the third of four lines: nothing of the file stays, not
  // even the import items of a first import, and the message names the line.
  void failureLeavesEverythingAsItWas() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 50, 0);
    f.addTransaction(acc, f.addItem(QStringLiteral("Rent"), 3), 20, 40000);
    f.db().exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON transactions WHEN NEW.description = 'Three' "
        "BEGIN SELECT RAISE(ABORT, 'refused here'); END"));
    const QStringList before = dump(f, QStringLiteral("transactions")) + dump(f, QStringLiteral("categories")) +
                               dump(f, QStringLiteral("items")) + dump(f, QStringLiteral("accounts"));
    StatementLine third = line(QStringLiteral("T3"), QStringLiteral("Three"), 3, ItemType::Outgoing);
    third.number = 3;
    third.sourceLine = 41;
    try {
      ImportStatementLines(f.data(), acc,
                           {line(QStringLiteral("T1"), QStringLiteral("One"), 1, ItemType::Outgoing),
                            line(QStringLiteral("T2"), QStringLiteral("Two"), 2, ItemType::Income), third,
                            line(QStringLiteral("T4"), QStringLiteral("Four"), 4, ItemType::Outgoing)});
      QFAIL("the import went through");
    } catch (const ImportError& e) {
      QCOMPARE(e.text(), QStringLiteral("Transaction 3 (FITID T3, line 41) could not be stored: refused here\n"
                                        "Nothing has been imported."));
    }
    QVERIFY(!f.db().inTransaction());
    QCOMPARE(dump(f, QStringLiteral("transactions")) + dump(f, QStringLiteral("categories")) +
                 dump(f, QStringLiteral("items")) + dump(f, QStringLiteral("accounts")),
             before);
  }

  void accountNumbers_data() {
    QTest::addColumn<QString>("bankNum");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("differing");
    const QString nz = QStringLiteral("12-3456-7890123-00");
    QTest::newRow("same") << nz << QStringList{nz} << QStringList();
    QTest::newRow("same digits, other marks") << nz << QStringList{QStringLiteral("12 3456 7890123 00")} << QStringList();
    QTest::newRow("letter case") << QStringLiteral("ab-12") << QStringList{QStringLiteral("AB12")} << QStringList();
    QTest::newRow("masked") << QStringLiteral("4111 2222 3333 1111") << QStringList{QStringLiteral("XXXXXXXXXXXX1111")}
                            << QStringList();
    QTest::newRow("other") << nz << QStringList{QStringLiteral("99-0000")} << QStringList{QStringLiteral("99-0000")};
    QTest::newRow("masked, other end") << QStringLiteral("4111 1111") << QStringList{QStringLiteral("****2222")}
                                       << QStringList{QStringLiteral("****2222")};
    QTest::newRow("one of two") << QStringLiteral("1001")
                                << QStringList{QStringLiteral("1001"), QStringLiteral("4111XXXXXXXX1111")}
                                << QStringList{QStringLiteral("4111XXXXXXXX1111")};
    QTest::newRow("account without number") << QStringLiteral(" ") << QStringList{QStringLiteral("1")} << QStringList();
    QTest::newRow("file without number") << nz << QStringList() << QStringList();
  }
  void accountNumbers() {
    QFETCH(QString, bankNum);
    QFETCH(QStringList, numbers);
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    f.db().prepare(QStringLiteral("UPDATE accounts SET bankNum = :b")).bind(":b", bankNum).execute();
    Statement s;
    s.accountNumbers = numbers;
    QTEST(DifferingAccountNumbers(f.data(), acc, s), "differing");
  }

  void summariesAndFormats() {
    QCOMPARE(ImportSummary(StatementFormat::OFX, {3, 2}),
             QStringLiteral("Transactions imported: 3\n\rTransactions skipped (already imported): 2"));
    QCOMPARE(ImportSummary(StatementFormat::QIF, {4, 0}), QStringLiteral("Transactions imported: 4\n\r"));
    QCOMPARE(FormatOfFile(QStringLiteral("/a/b.OFX")), StatementFormat::OFX);
    QCOMPARE(FormatOfFile(QStringLiteral("b.Xml")), StatementFormat::OFX);
    QCOMPARE(FormatOfFile(QStringLiteral("b.qif")), StatementFormat::QIF);
    QCOMPARE(FormatOfFile(QStringLiteral("b.CSV")), StatementFormat::CSV);
    QCOMPARE(FormatOfFile(QStringLiteral("b.tsv")), StatementFormat::CSV);
    QCOMPARE(ImportSummary(StatementFormat::CSV, {1, 5}),
             QStringLiteral("Transactions imported: 1\n\rTransactions skipped (already imported): 5"));
    QVERIFY(!FormatOfFile(QStringLiteral("b.txt")));
    QVERIFY(!FormatOfFile(QStringLiteral("ofx")));
  }

  void unreadableFiles() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.ofx"));
    try {
      ReadStatementFile(missing, StatementFormat::OFX);
      QFAIL("read a missing file");
    } catch (const ImportError& e) {
      QVERIFY(e.text().startsWith(QStringLiteral("The file \"%1\" cannot be read: ").arg(missing)));
      QVERIFY(e.text().endsWith(QStringLiteral("\nNothing has been imported.")));
    }
    try {
      ReadStatementFile(dir.path(), StatementFormat::QIF);
      QFAIL("read a folder");
    } catch (const ImportError& e) {
      QVERIFY(e.text().contains(QStringLiteral("cannot be read")));
    }
  }
};

QTEST_GUILESS_MAIN(TestStatementImport)
#include "test_statementimport.moc"
