// A data file made before the schema had a version is brought up to date when it
// is opened: bank keys of 255 characters fit, and every row, index and key
// counter of the user's file is as it was.
#include <QtTest>

#include "core/store/datafile.h"
#include "core/store/tdmdata.h"
#include "core/store/upgrade.h"
#include "fixture.h"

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
    Stmt s = db.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table));
    while (s.next()) {
      QStringList cells;
      for (int i = 0; i < s.columnCount(); ++i) cells.append(s.isNull(i) ? QStringLiteral("NULL") : s.text(i));
      out.append(table + u':' + cells.join(u'|'));
    }
  }
  Stmt s = db.prepare(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name"));
  while (s.next()) out.append(QStringLiteral("index:") + s.text(0) + u':' + s.text(1));
  return out;
}

}  // namespace

class TestSchemaUpgrade : public QObject {
  Q_OBJECT
 private slots:
  void olderFileIsUpgradedOnOpenWithItsDataUntouched() {
    pk::test::useTestLocale();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    QVERIFY(QFile::copy(QFINDTESTDATA("data/schema0.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QStringList before;
    {
      Db raw;
      raw.open(path, databaseKey());
      QCOMPARE(SchemaVersion(raw), 0);
      before = contents(raw);
    }
    QVERIFY(before.contains(QStringLiteral("sqlite_sequence:transactions|7")));
    QVERIFY(before.contains(QStringLiteral("index:idx_transactions_FITID:transactions")));

    ScriptedPrompter prompter;
    Clock clock(QDate(2010, 3, 10));
    TdmData data(prompter, clock);
    data.OpenDatabase(path);
    Db& db = data.db();
    QCOMPARE(SchemaVersion(db), kSchemaVersion);
    QCOMPARE(contents(db), before);

    // A key of 255 characters fits, one of 256 does not; the other checks hold.
    const auto insert = [&db](const QString& fitid, const QString& description) {
      db.prepare(QStringLiteral("INSERT INTO transactions (accID, itemID, amount, trnDate, FITID, description) "
                                "VALUES (1, 2, 1, 40200, :f, :d)"))
          .bind(":f", fitid)
          .bind(":d", description)
          .execute();
      return db.lastInsertId();
    };
    QCOMPARE(insert(QString(255, u'f'), QStringLiteral("ok")), 8);  // the counter went on past the deleted row
    QVERIFY_THROWS_EXCEPTION(DbError, insert(QString(256, u'f'), QStringLiteral("ok")));
    QVERIFY_THROWS_EXCEPTION(DbError, insert(QStringLiteral("g"), QString(127, u'd')));

    // Opening again changes nothing more.
    data.CloseDatabase();
    QStringList after;
    {
      Db raw;
      raw.open(path, databaseKey());
      after = contents(raw);
    }
    data.OpenDatabase(path);
    QCOMPARE(contents(data.db()), after);
  }

  // A new file is made at the current version with the same table as an upgraded one.
  void newFileHasTheCurrentSchema() {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.mdb"));
    QVERIFY(CreateDataFile(fresh));
    const QString old = dir.filePath(QStringLiteral("old.mdb"));
    QVERIFY(QFile::copy(QFINDTESTDATA("data/schema0.mdb"), old));
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);
    const auto tableSql = [](const QString& path) {
      Db db;
      db.open(path, databaseKey());
      UpgradeDataFile(db);
      if (SchemaVersion(db) != 1) return QStringLiteral("version %1").arg(SchemaVersion(db));
      Stmt s = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'transactions'"));
      s.next();
      QString sql = s.text(0).simplified();
      sql.replace(QStringLiteral("\"transactions\""), QStringLiteral("transactions"));
      return sql;
    };
    const QString a = tableSql(fresh), b = tableSql(old);
    QCOMPARE(a, b);
    QVERIFY(a.contains(QStringLiteral("length(FITID) <= 255")));
  }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "test_schemaupgrade.moc"
