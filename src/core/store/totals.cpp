/*
 * Keeps per-account, per-item sums of the transactions table in the database itself. The schema is
 * the fixed list kObjects, which is executed as written and later compared word for word against
 * sqlite_master. A one-row watermark, transactionTotalsCounted.upTo, splits the rows folded into
 * transactionTotals from newer ones. The triggers adjust the sums only for rows at or below it.
 * addRowsAfter folds a key range in and then moves the watermark. Creating, checking and counting
 * all go through that function, and ReadHistoryTotals adds the stored sums to a live sum of the
 * rows above the watermark.
 */
#include "core/store/totals.h"

#include <QStringList>
#include <vector>

#include "core/store/db.h"

namespace pk {

namespace {

// A counted row's part of the totals, under its account and item. The update
// trigger takes the old row's part away and adds the new one's, each when that
// row lies within the counted keys.
#define PK_COUNTED(row) row ".trnID <= (SELECT upTo FROM transactionTotalsCounted)"
// Maps a NULL account or item to -1 so every row falls on one NOT NULL primary key, matching the
// GROUP BY keys in addRowsAfter.
#define PK_KEY(row) "accID = IFNULL(" row ".accID, -1) AND itemID = IFNULL(" row ".itemID, -1)"
// `sortNum IS 1` is never NULL, so it gives 1 or 0. For example, a row of amount 500 with sortNum
// 1 takes 500, one line and one split off its key. The key's row is deleted once its lines reach
// zero, so keys with no rows left disappear.
#define PK_TAKE(row)                                                                                 \
  "  UPDATE transactionTotals SET amount = amount - IFNULL(" row ".amount, 0), lines = lines - 1,\n" \
  "    splits = splits - (" row ".sortNum IS 1) WHERE " PK_KEY(row) " AND " PK_COUNTED(row) ";\n"    \
  "  DELETE FROM transactionTotals WHERE " PK_KEY(row) " AND lines = 0;\n"
// The update trigger runs the take and then the add, so a row moved to another account or item
// moves its part. If the new key lies above the watermark, only the take happens, and the row is
// read later among the uncounted rows. INSERT OR IGNORE creates a zeroed key row only when it is
// missing.
#define PK_ADD(row)                                                                                            \
  "  INSERT OR IGNORE INTO transactionTotals (accID, itemID) SELECT IFNULL(" row ".accID, -1), IFNULL(" row \
  ".itemID, -1)\n"                                                                                             \
  "    WHERE " PK_COUNTED(row) ";\n"                                                                           \
  "  UPDATE transactionTotals SET amount = amount + IFNULL(" row ".amount, 0), lines = lines + 1,\n"          \
  "    splits = splits + (" row ".sortNum IS 1) WHERE " PK_KEY(row) " AND " PK_COUNTED(row) ";\n"

// type and name as sqlite_master lists them, and sql as the exact text the engine stores, which
// CheckTransactionTotals compares literally.
struct Object {
  const char* type;
  const char* name;
  const char* sql;
};

// Exactly as the engine keeps them in sqlite_master.
const Object kObjects[] = {
    {"table", "transactionTotals",
     "CREATE TABLE transactionTotals (\n"
     "  accID  INTEGER NOT NULL,\n"
     "  itemID REAL NOT NULL,\n"
     "  amount INTEGER NOT NULL DEFAULT 0,\n"
     "  lines  INTEGER NOT NULL DEFAULT 0,\n"
     "  splits INTEGER NOT NULL DEFAULT 0,\n"
     "  PRIMARY KEY (accID, itemID)\n"
     ") WITHOUT ROWID"},
    {"table", "transactionTotalsCounted",
     "CREATE TABLE transactionTotalsCounted (\n"
     "  upTo INTEGER NOT NULL\n"
     ")"},
    {"trigger", "transactionTotals_delete",
     "CREATE TRIGGER transactionTotals_delete AFTER DELETE ON transactions\n"
     "BEGIN\n" PK_TAKE("OLD") "END"},
    {"trigger", "transactionTotals_update",
     "CREATE TRIGGER transactionTotals_update AFTER UPDATE OF trnID, accID, itemID, amount, sortNum ON transactions\n"
     "BEGIN\n" PK_TAKE("OLD") PK_ADD("NEW") "END"},
};

#undef PK_COUNTED
#undef PK_KEY
#undef PK_TAKE
#undef PK_ADD

// Every table and trigger of the totals, also those an earlier version made.
QStringList existingObjects(Db& db) {
  QStringList drops;
  // type DESC lists the triggers ahead of the tables, so each trigger is dropped before the tables
  // it writes.
  Stmt s = db.prepare(QStringLiteral(
      "SELECT type, name FROM sqlite_master WHERE name LIKE 'transactionTotals%' AND type IN ('table', 'trigger') "
      "ORDER BY type DESC"));
  while (s.next()) drops << QStringLiteral("DROP %1 IF EXISTS \"%2\"").arg(s.text(0), s.text(1));
  return drops;
}

// The single row's value; CheckTransactionTotals rebuilds unless exactly one row exists.
qint64 countedUpTo(Db& db) { return db.scalar(QStringLiteral("SELECT upTo FROM transactionTotalsCounted")); }

// The rows after the counted key, added in by account and item.
void addRowsAfter(Db& db, qint64 upTo, qint64 last) {
  struct Part {
    qint64 accID;
    // REAL, like the itemID column of transactionTotals, so the bound value compares equal to the
    // stored key.
    double itemID;
    qint64 amount, lines, splits;
  };
  std::vector<Part> parts;
  {
    // Covers the keys in (upTo, last]. For example, with upTo 100 and last 130 this is keys 101 to
    // 130, grouped on the same -1-mapped key the triggers use.
    Stmt s = db.prepare(QStringLiteral(
        "SELECT IFNULL(accID, -1), IFNULL(itemID, -1), SUM(IFNULL(amount, 0)), COUNT(*), SUM(sortNum IS 1) "
        "FROM transactions WHERE trnID > :upTo AND trnID <= :last GROUP BY 1, 2"));
    s.bind(":upTo", upTo).bind(":last", last);
    while (s.next()) parts.push_back({s.integer(0), s.real(1), s.integer(2), s.integer(3), s.integer(4)});
  }
  // Both statements are prepared once and reset for each group. The first creates a zeroed row
  // when the key is new, and the second adds the group's sums into it.
  Stmt key = db.prepare(QStringLiteral("INSERT OR IGNORE INTO transactionTotals (accID, itemID) VALUES (:a, :i)"));
  Stmt add = db.prepare(QStringLiteral(
      "UPDATE transactionTotals SET amount = amount + :amount, lines = lines + :lines, splits = splits + :splits "
      "WHERE accID = :a AND itemID = :i"));
  for (const Part& p : parts) {
    key.reset();
    key.bind(":a", p.accID).bind(":i", p.itemID).execute();
    add.reset();
    add.bind(":amount", p.amount).bind(":lines", p.lines).bind(":splits", p.splits);
    add.bind(":a", p.accID).bind(":i", p.itemID).execute();
  }
  // The watermark moves only after every group is added, so from here on the triggers keep rows up
  // to last in step.
  db.prepare(QStringLiteral("UPDATE transactionTotalsCounted SET upTo = :last")).bind(":last", last).execute();
}

}  // namespace

// Order matters: the old objects are dropped, the new ones made, and the watermark seeded at 0
// before every row up to the current maximum key is counted. With no transactions, IFNULL gives 0,
// nothing is selected and upTo stays 0.
void CreateTransactionTotals(Db& db) {
  for (const QString& drop : existingObjects(db)) db.exec(drop);
  for (const Object& o : kObjects) db.exec(QString::fromLatin1(o.sql));
  db.exec(QStringLiteral("INSERT INTO transactionTotalsCounted (upTo) VALUES (0)"));
  addRowsAfter(db, 0, db.scalar(QStringLiteral("SELECT IFNULL(MAX(trnID), 0) FROM transactions")));
}

bool CheckTransactionTotals(Db& db) {
  // Requires exactly four prefix-named objects, so a leftover extra table or trigger also forces a
  // rebuild.
  bool asWritten = existingObjects(db).size() == qsizetype(std::size(kObjects));
  for (const Object& o : kObjects) {
    Stmt s = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = :type AND name = :name"));
    s.bind(":type", QString::fromLatin1(o.type)).bind(":name", QString::fromLatin1(o.name));
    // A missing object fails at s.next(); any text difference, even in spacing, fails the
    // comparison.
    asWritten = asWritten && s.next() && s.text(0) == QLatin1String(o.sql);
  }
  // Evaluated only after the tables matched, so this count never runs against a missing table.
  // Zero rows or several rows both rebuild.
  asWritten = asWritten && db.scalar(QStringLiteral("SELECT count(*) FROM transactionTotalsCounted")) == 1;
  if (asWritten) return false;
  // The rebuild runs in its own write transaction, so a failure leaves the old objects in place.
  WriteTransaction t(db);
  CreateTransactionTotals(db);
  t.commit();
  return true;
}

void CountNewTransactions(Db& db) {
  const qint64 last = db.scalar(QStringLiteral("SELECT IFNULL(MAX(trnID), 0) FROM transactions"));
  // When no key is beyond the watermark, no write transaction is opened.
  if (last <= countedUpTo(db)) return;
  WriteTransaction t(db);
  // The watermark is read again after the write transaction has begun.
  addRowsAfter(db, countedUpTo(db), last);
  t.commit();
}

HistoryTotals ReadHistoryTotals(Db& db, std::optional<int> accID) {
  // For example, amounts 100 (item type 2), 40 (type 3) and 10 (type 5) give a first sum of 60 and
  // a second of 50. The trailing comma lets each query append its count columns.
  const QString sums = QStringLiteral(
      "SUM(CASE i.type WHEN 2 THEN t.amount WHEN 3 THEN -t.amount ELSE 0 END), "
      "SUM(CASE i.type WHEN 2 THEN t.amount ELSE -t.amount END), ");
  // The counted rows from the table, the rows after them through the primary key.
  Stmt counted = db.prepare(QStringLiteral("SELECT %1 SUM(t.lines), SUM(t.splits) FROM transactionTotals t, items i "
                                           "WHERE i.itemID = t.itemID %2")
                                .arg(sums, accID ? QStringLiteral("AND t.accID = :accID") : QString()));
  // In SQLite, CROSS JOIN keeps transactions as the outer loop, and the unary + stops an index on
  // accID from being used for that term. The trnID range therefore picks the rows. An inner join
  // drops rows whose item is missing.
  Stmt later = db.prepare(QStringLiteral("SELECT %1 COUNT(*), SUM(t.sortNum IS 1) FROM transactions t CROSS JOIN items i "
                                         "ON i.itemID = t.itemID WHERE t.trnID > :upTo %2")
                              .arg(sums, accID ? QStringLiteral("AND +t.accID = :accID") : QString()));
  later.bind(":upTo", countedUpTo(db));
  if (accID) {
    counted.bind(":accID", *accID);
    later.bind(":accID", *accID);
  }
  HistoryTotals h;
  // The stored sums are added first, then the uncounted rows; each aggregate query yields one row.
  for (Stmt* s : {&counted, &later}) {
    if (!s->next()) continue;
    h.net += s->integer(0);
    h.registerNet += s->integer(1);
    h.lines += s->integer(2);
    h.splits += s->integer(3);
  }
  return h;
}

}  // namespace pk
