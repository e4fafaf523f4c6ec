#include "core/store/upgrade.h"

#include <QStringList>

#include "core/store/db.h"
#include "core/store/totals.h"

namespace pk {

namespace {

// Version 0 to 1: the transactions table is built again with the wider FITID
// check (the engine cannot change a check in place) and its rows, indexes,
// triggers and key counter are carried over unchanged.
void widenFitid(Db& db) {
  QString create;
  {
    Stmt s = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'transactions'"));
    if (s.next()) create = s.text(0);
  }
  const QString narrow = QStringLiteral("length(FITID) <= 32");
  if (!create.contains(narrow)) return;
  QStringList dependents;
  {
    Stmt s = db.prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE tbl_name = 'transactions' AND type IN ('index', 'trigger') "
        "AND sql IS NOT NULL ORDER BY type, name"));
    while (s.next()) dependents.append(s.text(0));
  }
  Stmt seq = db.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'transactions'"));
  const QVariant counter = seq.next() ? seq.value(0) : QVariant();
  seq.reset();

  QString wide = create;
  wide.replace(narrow, QStringLiteral("length(FITID) <= 255"));
  const qsizetype open = wide.indexOf(u'(');
  wide = QStringLiteral("CREATE TABLE transactions_upgrade ") + wide.mid(open);
  db.exec(wide);
  db.exec(QStringLiteral("INSERT INTO transactions_upgrade SELECT * FROM transactions"));
  db.exec(QStringLiteral("DROP TABLE transactions"));
  db.exec(QStringLiteral("ALTER TABLE transactions_upgrade RENAME TO transactions"));
  for (const QString& sql : dependents) db.exec(sql);
  db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'transactions'"));
  if (counter.isValid()) {
    db.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('transactions', :seq)"))
        .bind(":seq", counter)
        .execute();
  }
}

// Version 1 to 2: rows imported from a CSV export carry a key of their own (the
// bank gives none), and each account may keep how its bank's CSV export is read.
void csvImport(Db& db) {
  bool hasKey = false;
  {
    Stmt s = db.prepare(QStringLiteral("PRAGMA table_info(transactions)"));
    while (s.next()) hasKey = hasKey || s.text("name").compare(QLatin1String("importKey"), Qt::CaseInsensitive) == 0;
  }
  if (!hasKey) db.exec(QStringLiteral("ALTER TABLE transactions ADD COLUMN importKey TEXT"));
  db.exec(QStringLiteral(
      "CREATE INDEX IF NOT EXISTS idx_transactions_importKey ON transactions (importKey);"
      "CREATE TABLE IF NOT EXISTS csvMappings (\n"
      "  accID             INTEGER PRIMARY KEY,\n"
      "  separator         TEXT NOT NULL DEFAULT '',\n"
      "  encoding          TEXT NOT NULL DEFAULT '',\n"
      "  skipLines         INTEGER,\n"
      "  dateNumber        INTEGER,\n"
      "  dateHeader        TEXT,\n"
      "  amountNumber      INTEGER,\n"
      "  amountHeader      TEXT,\n"
      "  paidOutNumber     INTEGER,\n"
      "  paidOutHeader     TEXT,\n"
      "  paidInNumber      INTEGER,\n"
      "  paidInHeader      TEXT,\n"
      "  markerNumber      INTEGER,\n"
      "  markerHeader      TEXT,\n"
      "  descriptionNumber INTEGER,\n"
      "  descriptionHeader TEXT,\n"
      "  memoNumber        INTEGER,\n"
      "  memoHeader        TEXT,\n"
      "  dateOrder         TEXT NOT NULL DEFAULT '',\n"
      "  decimalMark       TEXT NOT NULL DEFAULT '',\n"
      "  flipSign          INTEGER NOT NULL DEFAULT 0\n"
      ");"
      "CREATE TRIGGER IF NOT EXISTS csvMappings_accountGone AFTER DELETE ON accounts\n"
      "BEGIN\n"
      "  DELETE FROM csvMappings WHERE accID = OLD.accID;\n"
      "END;"));
}

// Version 2 to 4: an account's rows and an item's rows are found by date through
// one index each (they replace the indexes on the account and on the item
// alone), and each account's totals per item are kept for balances over all
// the history (totals.h).
void historyIndexes(Db& db) {
  // The old indexes go first, so that the new ones take up their room in the
  // file. The index of the import's key is made again after them: where two
  // indexes serve a look-up equally well the engine takes the one made last, and
  // a duplicate is looked for by its key, not through every row of the account.
  db.exec(QStringLiteral(
      "DROP INDEX IF EXISTS idx_transactions_accID;"
      "DROP INDEX IF EXISTS idx_transactions_itemID;"
      "DROP INDEX IF EXISTS idx_transactions_importKey;"
      "CREATE INDEX IF NOT EXISTS idx_transactions_accID_trnDate ON transactions (accID, trnDate);"
      "CREATE INDEX IF NOT EXISTS idx_transactions_itemID_trnDate ON transactions (itemID, trnDate);"
      "CREATE INDEX idx_transactions_importKey ON transactions (importKey);"));
  CreateTransactionTotals(db);
}

// Version 4 to 5: a bank key is looked for within one account (banks number
// their lines per account), and a kept CSV mapping carries the layout of the file
// it was made for, so it is used only for a file of the same layout.
void perAccountKeys(Db& db) {
  bool hasLayout = false;
  {
    Stmt s = db.prepare(QStringLiteral("PRAGMA table_info(csvMappings)"));
    while (s.next()) hasLayout = hasLayout || s.text("name").compare(QLatin1String("layout"), Qt::CaseInsensitive) == 0;
  }
  if (!hasLayout) db.exec(QStringLiteral("ALTER TABLE csvMappings ADD COLUMN layout TEXT"));
  db.exec(QStringLiteral(
      "DROP INDEX IF EXISTS idx_transactions_FITID;"
      "CREATE INDEX IF NOT EXISTS idx_transactions_accID_FITID ON transactions (accID, FITID);"));
}

}  // namespace

int SchemaVersion(Db& db) { return int(db.scalar(QStringLiteral("PRAGMA user_version"))); }

void UpgradeDataFile(Db& db) {
  struct Step {
    int to;
    void (*run)(Db&);
  };
  static const Step steps[] = {{1, widenFitid}, {2, csvImport}, {4, historyIndexes}, {5, perAccountKeys}};
  for (const Step& step : steps) {
    if (SchemaVersion(db) >= step.to) continue;
    WriteTransaction transaction(db);
    if (SchemaVersion(db) >= step.to) continue;  // another program was first
    step.run(db);
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.to));
    transaction.commit();
  }
}

}  // namespace pk
