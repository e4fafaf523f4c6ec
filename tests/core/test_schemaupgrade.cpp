// A data file of an earlier schema is brought up to date when it is opened: bank
// keys of 255 characters fit, CSV rows keep their key and accounts their CSV
// mapping, and every row, index and key counter of the user's file is as it was.
#include <QtTest>

#include "core/store/datafile.h"
#include "core/store/tdmdata.h"
#include "core/store/upgrade.h"
#include "fixture.h"
#include "totalsrows.h"

using namespace pk;

namespace {

// The whole content of a data file as text: every table's rows, the key
// counters and the names of the indexes.
QStringList contents(Db& db) {
  QStringList out;
  QStringList tables;
  {
    Stmt s = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (s.next()) tables.append(s.text(0));
  }
  for (const QString& table : tables) {
    QStringList rows;
    Stmt s = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    while (s.next()) {
      QStringList cells;
      for (int i = 0; i < s.columnCount(); ++i) cells.append(s.isNull(i) ? QStringLiteral("NULL") : s.text(i));
      rows.append(table + u':' + cells.join(u'|'));
    }
    rows.sort();
    out += rows;
  }
  Stmt s = db.prepare(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
  while (s.next()) out.append(QStringLiteral("index:") + s.text(0) + u':' + s.text(1));
  return out;
}

// What an upgraded file holds beyond the older one: the transactions' new column
// (empty in every old row) and its index; the indexes by account and date and by
// item and date in place of those by account and by item; the index by account
// and bank key in place of the one by bank key; and each account's
// totals per item, counted here from the old file's rows, up to the last key.
QStringList upgraded(QStringList rows, Db& old) {
  for (QString& row : rows) {
    if (row.startsWith(QStringLiteral("transactions:"))) row += QStringLiteral("|NULL");
  }
  rows.removeAll(QStringLiteral("index:idx_transactions_accID:transactions"));
  rows.removeAll(QStringLiteral("index:idx_transactions_itemID:transactions"));
  rows.removeAll(QStringLiteral("index:idx_transactions_FITID:transactions"));
  rows << QStringLiteral("index:idx_transactions_importKey:transactions")
       << QStringLiteral("index:idx_transactions_accID_trnDate:transactions")
       << QStringLiteral("index:idx_transactions_itemID_trnDate:transactions")
       << QStringLiteral("index:idx_transactions_accID_FITID:transactions");
  for (const QString& total : pk::test::totalsFromRows(old)) rows << QStringLiteral("transactionTotals:") + total;
  rows << QStringLiteral("transactionTotalsCounted:%1").arg(old.scalar(QStringLiteral("SELECT IFNULL(MAX(trnID), 0) FROM transactions")));
  rows.sort();
  return rows;
}

QString copyOf(const QTemporaryDir& dir, const QString& fixture) {
  const QString path = dir.filePath(fixture);
  if (!QFile::copy(QFINDTESTDATA(QStringLiteral("data/") + fixture), path)) return {};
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

// Every table, index and trigger as the engine keeps it, blanks aside.
QStringList schemaOf(const QString& path) {
  Db db;
  db.open(path, databaseKey());
  UpgradeDataFile(db);
  QStringList out{QStringLiteral("version %1").arg(SchemaVersion(db))};
  Stmt s = db.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type, name"));
  while (s.next()) {
    QString sql = s.text(2).simplified();
    sql.replace(QStringLiteral("\"transactions\""), QStringLiteral("transactions"));
    sql.replace(QStringLiteral(" ,"), QStringLiteral(","));
    sql.replace(QStringLiteral(" )"), QStringLiteral(")"));
    sql.replace(QStringLiteral("( "), QStringLiteral("("));
    out.append(s.text(0) + u' ' + s.text(1) + u':' + sql);
  }
  return out;
}

}  // namespace

class TestSchemaUpgrade : public QObject {
  Q_OBJECT
 private slots:
  void olderFileIsUpgradedOnOpenWithItsDataUntouched_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("transactions");  // the key counter of the table
    QTest::newRow("before versions") << QStringLiteral("schema0.mdb") << 0 << 7;
    QTest::newRow("version 1") << QStringLiteral("schema1.mdb") << 1 << 2;
  }
  void olderFileIsUpgradedOnOpenWithItsDataUntouched() {
    QFETCH(QString, fixture);
    QFETCH(int, version);
    QFETCH(int, transactions);
    pk::test::useTestLocale();
    QTemporaryDir dir;
    const QString path = copyOf(dir, fixture);
    QStringList before, expected;
    {
      Db raw;
      raw.open(path, databaseKey());
      QCOMPARE(SchemaVersion(raw), version);
      before = contents(raw);
      expected = upgraded(before, raw);
    }
    QVERIFY(before.contains(QStringLiteral("sqlite_sequence:transactions|%1").arg(transactions)));
    QVERIFY(before.contains(QStringLiteral("index:idx_transactions_FITID:transactions")));

    ScriptedPrompter prompter;
    Clock clock(QDate(2010, 3, 10));
    TdmData data(prompter, clock);
    data.OpenDatabase(path);
    Db& db = data.db();
    QCOMPARE(SchemaVersion(db), kSchemaVersion);
    QStringList after = contents(db);
    after.sort();
    QCOMPARE(after, expected);

    // A key of 255 characters fits, one of 256 does not; the other checks hold;
    // a CSV row keeps its key; an account keeps its mapping.
    const auto insert = [&db](const QString& fitid, const QString& description) {
      db.prepare(QStringLiteral("INSERT INTO transactions (accID, itemID, amount, trnDate, FITID, description, "
                                "importKey) VALUES (1, 2, 1, 40200, :f, :d, 'k')"))
          .bind(":f", fitid)
          .bind(":d", description)
          .execute();
      return db.lastInsertId();
    };
    QCOMPARE(insert(QString(255, u'f'), QStringLiteral("ok")), transactions + 1);  // the counter went on
    QVERIFY_THROWS_EXCEPTION(DbError, insert(QString(256, u'f'), QStringLiteral("ok")));
    QVERIFY_THROWS_EXCEPTION(DbError, insert(QStringLiteral("g"), QString(127, u'd')));
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE importKey = 'k'")), 1);
    db.exec(QStringLiteral("INSERT INTO csvMappings (accID, flipSign) VALUES (1, 1)"));

    // Opening again changes nothing more.
    data.CloseDatabase();
    {
      Db raw;
      raw.open(path, databaseKey());
      after = contents(raw);
    }
    data.OpenDatabase(path);
    QCOMPARE(contents(data.db()), after);
  }

  // A new file is made at the current version with the same tables, indexes and
  // triggers as an upgraded one.
  void newFileHasTheCurrentSchema() {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.mdb"));
    QVERIFY(CreateDataFile(fresh));
    const QStringList schema = schemaOf(fresh);
    QCOMPARE(schema.first(), QStringLiteral("version %1").arg(kSchemaVersion));
    QCOMPARE(schemaOf(copyOf(dir, QStringLiteral("schema0.mdb"))), schema);
    QCOMPARE(schemaOf(copyOf(dir, QStringLiteral("schema1.mdb"))), schema);
    QVERIFY(schema.join(u'\n').contains(QStringLiteral("length(FITID) <= 255")));
    QVERIFY(schema.join(u'\n').contains(QStringLiteral("importKey TEXT)")));
  }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "test_schemaupgrade.moc"
