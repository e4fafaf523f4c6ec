// Applying statement lines to an account: the import items, the rows stored, the
// bank-key duplicate check, learned items, values cut to their fields, and an
// import that fails leaving the data file exactly as it was.
#include <QtTest>

#include "core/import/importfile.h"
#include "core/import/importstatement.h"
#include "core/import/qifreader.h"
#include "core/dates.h"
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

// The rows of the table as text, in the order of the first column asked for: the
// columns a test is about, or every column for comparing a table before and after.
QStringList dump(Fixture& f, const QString& table, const QString& columns = QStringLiteral("*")) {
  QStringList rows;
  Stmt s = f.db().prepare(QStringLiteral("SELECT %2 FROM %1 ORDER BY 1").arg(table, columns));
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
    QCOMPARE(dump(f, QStringLiteral("categories"), QStringLiteral("catID, name, type, icon, isImport")),
             (QStringList{QStringLiteral("1|Imported Income|2|incoming/imported_income.png|1"),
                          QStringLiteral("2|Imported Outgoings|3|outgoing/imported_outgoings.png|1")}));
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
    // The columns an import fills: the rest are the register's own.
    QCOMPARE(dump(f, QStringLiteral("transactions"),
                  QStringLiteral("trnID, accID, itemID, amount, trnDate, description, reference, saved, isImport, "
                                 "FITID, importKey")),
             (QStringList{QStringLiteral("1|%1|%2.0|125000|40238.0|Shop|card|0|1|F-1|NULL").arg(acc).arg(items.outgoing),
                          QStringLiteral("2|%1|%2.0|20000000|40239.0|Pay||0|1||NULL").arg(acc).arg(items.income)}));
    QCOMPARE(GetAccountBalances(f.data(), acc).second, 100 - 12.5 + 2000);
  }

  // The bank key decides, in any account; an empty key never does.
  // A bank key counts within its account only: banks number each account's lines
  // 1, 2, 3..., so another account's same numbers are new lines. Lines without a
  // key are known again by the key made from the row.
  void duplicatesByBankKeyPerAccount() {
    Fixture f;
    const int cheque = f.addAccount(QStringLiteral("Cheque"));
    const int card = f.addAccount(QStringLiteral("Card"));
    const Statement keys = ReadStatementFile(fixturePath(QStringLiteral("keys.ofx")), StatementFormat::OFX);
    ImportCounts c = ImportStatementLines(f.data(), cheque, keys.lines);
    QCOMPARE(c.imported, 5);  // the second K1 of the file is skipped
    QCOMPARE(c.skipped, 1);
    c = ImportStatementLines(f.data(), cheque, keys.lines);
    QCOMPARE(c.imported, 0);  // the three without a key too
    QCOMPARE(c.skipped, 6);
    c = ImportStatementLines(f.data(), card, {line(QStringLiteral("k2"), QStringLiteral("Same key, other account"), 1,
                                                   ItemType::Outgoing),
                                              line(QStringLiteral("K3"), QStringLiteral("New"), 1, ItemType::Outgoing)});
    QCOMPARE(c.imported, 2);
    QCOMPARE(c.skipped, 0);
    // Within one account the key's letter case does not count.
    c = ImportStatementLines(f.data(), card, {line(QStringLiteral("K2"), QStringLiteral("Again"), 1, ItemType::Outgoing)});
    QCOMPARE(c.skipped, 1);
    QCOMPARE(count(f, QStringLiteral("FITID = ''")), 3);
  }

  // A QIF file gives each line a row key: a second import and a later export that
  // overlaps it skip what is stored; rows an earlier version stored without a key
  // are matched by day, amount, direction and payee, each stored row once.
  void qifReimportAndOverlap() {
    Fixture f;
    const int cheque = f.addAccount(QStringLiteral("Cheque"));
    const int savings = f.addAccount(QStringLiteral("Savings"));
    const QByteArray march =
        "!Type:Bank\nD01/03/2025\nT-3.50\nPCoffee\n^\nD01/03/2025\nT-3.50\nPCoffee\n^\n"
        "D02/03/2025\nT-950.00\nPRent\n^\n";
    const QByteArray marchApril = march + "D02/03/2025\nT950.00\nPRent\n^\nD01/04/2025\nT2,000.00\nPSalary\n^\n";
    const auto run = [&](int acc, const QByteArray& bytes) {
      const ImportCounts c = ImportStatementLines(f.data(), acc, ReadQIF(bytes).lines);
      return QStringLiteral("%1/%2").arg(c.imported).arg(c.skipped);
    };
    QCOMPARE(run(cheque, march), QStringLiteral("3/0"));
    QCOMPARE(run(cheque, march), QStringLiteral("0/3"));
    // The refund of the rent goes the other way: a line of its own.
    QCOMPARE(run(cheque, marchApril), QStringLiteral("2/3"));
    QCOMPARE(run(savings, march), QStringLiteral("3/0"));

    // Rows stored without a key: one coffee and the rent, as an older version
    // stored them (and an outgoing row of another payee on the same day).
    Fixture old;
    const int acc = old.addAccount(QStringLiteral("Cheque"));
    const ImportItems items = PrepareImportItems(old.data());
    const auto stored = [&](const char* payee, qint64 amount, int item) {
      old.db()
          .prepare(QStringLiteral("INSERT INTO transactions (accID, itemID, amount, trnDate, FITID, isImport, "
                                  "description, reference, saved) VALUES (:a, :i, :m, :d, '', 1, :p, '', 0)"))
          .bind(":a", acc)
          .bind(":i", item)
          .bind(":m", amount)
          .bind(":d", dayNumber(QDate(2025, 3, payee[0] == 'R' ? 2 : 1)))
          .bind(":p", QString::fromLatin1(payee))
          .execute();
    };
    stored("Coffee", 35000, items.outgoing);
    stored("RENT", 9500000, items.outgoing);
    stored("Rent", 9500000, items.income);  // the same day and amount, the other way
    const ImportCounts c = ImportStatementLines(old.data(), acc, ReadQIF(march).lines);
    QCOMPARE(QStringLiteral("%1/%2").arg(c.imported).arg(c.skipped), QStringLiteral("1/2"));
    QCOMPARE(old.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE importKey IS NOT NULL")), 1);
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
    QCOMPARE(ImportSummary(StatementFormat::QIF, {4, 1}),
             QStringLiteral("Transactions imported: 4\n\rTransactions skipped (already imported): 1"));
    QCOMPARE(FormatOfFile(QStringLiteral("/a/b.OFX")), StatementFormat::OFX);
    QCOMPARE(FormatOfFile(QStringLiteral("b.Xml")), StatementFormat::OFX);
    QCOMPARE(FormatOfFile(QStringLiteral("b.qif")), StatementFormat::QIF);
    QCOMPARE(FormatOfFile(QStringLiteral("b.CSV")), StatementFormat::CSV);
    QCOMPARE(FormatOfFile(QStringLiteral("b.tsv")), StatementFormat::CSV);
    QCOMPARE(ImportSummary(StatementFormat::CSV, {1, 5}),
             QStringLiteral("Transactions imported: 1\n\rTransactions skipped (already imported): 5"));
    QCOMPARE(FormatOfFile(QStringLiteral("b.QFX")), StatementFormat::OFX);
    QVERIFY(!FormatOfFile(QStringLiteral("b.txt")));  // its content tells
    QVERIFY(IsStatementFile(QStringLiteral("b.TXT")));
    QVERIFY(!IsStatementFile(QStringLiteral("b.pdf")));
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
