/*
 * Maps the accounts, categories, items and transactions tables to the record structs and back
 * through prepared statements on the data module's connection. Loads read one row by key into a
 * record. Saves insert when the key is 0 and write the new row id back into the record, and
 * otherwise update. Category and item saves run inside a named savepoint through guardedSave and
 * work on a copy, so the caller's record changes only on success; a refusal by the engine shows a
 * message instead of throwing. Deletions first count the transactions using the row and keep it,
 * with a warning, when any do.
 */
#include "core/store/records.h"

#include <QVariant>

#include "core/format/display.h"
#include "core/money.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

const QString kItemRefused = QStringLiteral("Item already exists, please select another one.");
const QString kCategoryRefused = QStringLiteral("Category already exists, please type another one.");

// An empty optional binds as a null QVariant, so the column is stored as NULL rather than 0.
template <typename T>
QVariant opt(const std::optional<T>& v) {
  return v ? QVariant::fromValue(*v) : QVariant();
}

// A NULL column becomes an empty optional instead of 0.
std::optional<double> optReal(const Stmt& s, const char* column) {
  if (s.isNull(column)) return std::nullopt;
  return s.real(column);
}

std::optional<int> optInt(const Stmt& s, const char* column) {
  if (s.isNull(column)) return std::nullopt;
  return int(s.integer(column));
}

// A change of several statements that either stands whole or is undone whole,
// inside or outside a bulk write.
class Savepoint {
 public:
  // If neither keep nor undo has run, the destructor rolls back, so a throw of any type from the
  // change leaves the file as it was. Errors from that rollback are swallowed, because a throw
  // from a destructor during unwinding would end the program.
  explicit Savepoint(TdmData& data) : data_(data) { run(QStringLiteral("SAVEPOINT pk_record")); }
  ~Savepoint() {
    if (open_) {
      try {
        undo();
      } catch (...) {
      }
    }
  }
  void keep() {
    run(QStringLiteral("RELEASE pk_record"));
    open_ = false;
  }
  void undo() {
    // open_ is cleared before the rollback runs, so a rollback that throws is not tried again by
    // the destructor.
    open_ = false;
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the RELEASE after it
    // removes the savepoint, so a later SAVEPOINT of the same name does not nest inside it.
    run(QStringLiteral("ROLLBACK TO pk_record"));
    run(QStringLiteral("RELEASE pk_record"));
  }

 private:
  void run(const QString& sql) { data_.cached(sql).execute(); }
  TdmData& data_;
  bool open_ = true;
};

// Runs a save inside a savepoint; a refusal by the engine undoes it, shows the
// message and answers Refused. Any other failure (the file in use, a full disk)
// undoes it too and reaches the caller with its own text.
template <typename Write>
SaveResult guardedSave(TdmData& data, const QString& refusal, Write write) {
  try {
    Savepoint sp(data);
    // The inner handler undoes the savepoint while it is still in scope and rethrows. The outer
    // handler then sorts the error: only a refusal becomes a message and Refused, and anything
    // else goes on to the caller. Errors that are not DbError skip both handlers and are undone by
    // the Savepoint destructor.
    try {
      write();
      sp.keep();
      return SaveResult::Saved;
    } catch (const DbError&) {
      sp.undo();
      throw;
    }
  } catch (const DbError& e) {
    if (!e.refused()) throw;
    data.prompter().message(MessageKind::Error, refusal);
    return SaveResult::Refused;
  }
}

// The query must name its count column total; a statement that yields no row gives 0.
int countWhere(TdmData& data, const QString& sql, const char* param, int key) {
  Stmt s = data.db().prepare(sql);
  s.bind(param, key);
  return s.next() ? int(s.integer("total")) : 0;
}

void warnInUse(TdmData& data, const QString& what, int n) {
  data.prompter().message(
      MessageKind::Warning,
      QStringLiteral("The %1 cannot deleted because it is being used in %2 transaction(s)").arg(what).arg(n));
}

}  // namespace

// ---------------------------------------------------------------- loading

std::optional<AccountRecord> LoadAccount(TdmData& data, int accID) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT * FROM accounts WHERE accID = :id"));
  s.bind(":id", accID);
  if (!s.next()) return std::nullopt;
  AccountRecord r;
  r.accID = int(s.integer("accID"));
  r.name = s.text("name");
  r.bankNum = s.text("bankNum");
  r.icon = s.text("icon");
  r.initialBalance = s.real("initialBalance");
  r.balanceDate = optReal(s, "balanceDate");
  r.currentBalance = s.real("currentBalance");
  return r;
}

std::optional<CategoryRecord> LoadCategory(TdmData& data, int catID) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT * FROM categories WHERE catID = :id"));
  s.bind(":id", catID);
  if (!s.next()) return std::nullopt;
  CategoryRecord r;
  r.catID = int(s.integer("catID"));
  r.name = s.text("name");
  r.type = int(s.integer("type"));
  r.icon = s.text("icon");
  r.isImport = s.boolean("isImport");
  r.catSystem = s.boolean("catSystem");
  return r;
}

namespace {
// LoadItem and LoadAllItems both use this, so they read the same columns the same way; the
// nullable budget columns come back as empty optionals.
ItemRecord readItem(const Stmt& s) {
  ItemRecord r;
  r.itemID = int(s.integer("itemID"));
  r.name = s.text("name");
  r.type = int(s.integer("type"));
  r.catID = int(s.integer("catID"));
  r.icon = s.text("icon");
  r.comments = s.text("comments");
  r.budgetFrequency = optInt(s, "budgetFrequency");
  r.budgetStartDate = optReal(s, "budgetStartDate");
  r.budgetLastDate = optReal(s, "budgetLastDate");
  r.budgetAmount = optReal(s, "budgetAmount");
  r.budgetTotal = optReal(s, "budgetTotal");
  r.isImport = s.boolean("isImport");
  return r;
}
}  // namespace

std::optional<ItemRecord> LoadItem(TdmData& data, int itemID) {
  // The statement comes from data.cached and is held by reference, so it is reset after reading,
  // whether a row was found or not, which leaves it ready for the next bind.
  Stmt& s = data.cached(QStringLiteral("SELECT * FROM items WHERE itemID = :id"));
  s.bind(":id", itemID);
  std::optional<ItemRecord> r;
  if (s.next()) r = readItem(s);
  s.reset();
  return r;
}

std::vector<ItemRecord> LoadAllItems(TdmData& data) {
  std::vector<ItemRecord> items;
  Stmt s = data.db().prepare(QStringLiteral("SELECT * FROM items ORDER BY name"));
  while (s.next()) items.push_back(readItem(s));
  return items;
}

std::optional<TransactionRecord> LoadTransaction(TdmData& data, int trnID) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT * FROM transactions WHERE trnID = :id"));
  s.bind(":id", trnID);
  if (!s.next()) return std::nullopt;
  TransactionRecord r;
  r.trnID = int(s.integer("trnID"));
  r.accID = int(s.integer("accID"));
  r.itemID = s.real("itemID");
  // The amount sits in an integer column and is turned back into a double by fromTenThousandths,
  // the counterpart of toTenThousandths in SaveTransaction.
  r.amount = fromTenThousandths(s.integer("amount"));
  r.trnDate = s.real("trnDate");
  r.description = s.text("description");
  r.reference = s.text("reference");
  r.parentID = optInt(s, "parentID");
  r.sortNum = optInt(s, "sortNum");
  r.saved = int(s.integer("saved"));
  r.isImport = s.boolean("isImport");
  r.FITID = s.text("FITID");
  r.trnYear = optInt(s, "trnYear");
  r.trnMonth = optInt(s, "trnMonth");
  r.trnWeek = optInt(s, "trnWeek");
  // secondaryID and importKey stay empty only for NULL; an empty text is kept as an empty string
  // rather than as no value.
  if (!s.isNull("secondaryID")) r.secondaryID = s.text("secondaryID");
  r.balance = optReal(s, "balance");
  if (!s.isNull("importKey")) r.importKey = s.text("importKey");
  return r;
}

// ---------------------------------------------------------------- new rows

AccountRecord NewAccount(TdmData&) { return AccountRecord{}; }

CategoryRecord NewCategory(TdmData&, ItemType type) {
  CategoryRecord r;
  r.type = typeCode(type);
  return r;
}

ItemRecord NewItem(TdmData&) { return ItemRecord{}; }

// The date comes from the data module's clock and the account from its CurrentAccountID, not from
// any stored row.
TransactionRecord NewTransaction(TdmData& data) {
  TransactionRecord r;
  r.trnDate = data.clock().todayNumber();
  r.amount = 0;
  r.accID = data.CurrentAccountID;
  return r;
}

// ---------------------------------------------------------------- saving

void SaveAccount(TdmData& data, AccountRecord& a) {
  // A key of 0 means the row is not stored yet; after the insert, the engine's last row id becomes
  // the key, so a second save of the same record updates that row.
  const bool insert = a.accID == 0;
  Stmt s = data.db().prepare(
      insert ? QStringLiteral("INSERT INTO accounts (name, bankNum, initialBalance, balanceDate, "
                              "currentBalance, icon) VALUES (:name, :bankNum, :initialBalance, "
                              ":balanceDate, :currentBalance, :icon)")
             : QStringLiteral("UPDATE accounts SET name = :name, bankNum = :bankNum, initialBalance = "
                              ":initialBalance, balanceDate = :balanceDate, currentBalance = "
                              ":currentBalance, icon = :icon WHERE accID = :accID"));
  s.bind(":name", a.name).bind(":bankNum", a.bankNum).bind(":initialBalance", a.initialBalance);
  s.bind(":balanceDate", opt(a.balanceDate)).bind(":currentBalance", a.currentBalance).bind(":icon", a.icon);
  if (!insert) s.bind(":accID", a.accID);
  s.execute();
  if (insert) a.accID = int(data.db().lastInsertId());
}

bool AccountNameTaken(TdmData& data, const QString& name, int accID) {
  // Compared here rather than by the engine, whose letter case rule knows only A to Z.
  const QString wanted = name.trimmed();
  Stmt s = data.db().prepare(QStringLiteral("SELECT accID, name FROM accounts"));
  while (s.next()) {
    // Every account is read and compared in turn, and the row of accID itself is skipped, so
    // renaming an account to its own name in another letter case is not reported. Example: " Cash"
    // and "cash" match.
    if (s.integer(0) != accID && QString::compare(s.text(1).trimmed(), wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QString DateBeforeBalanceDateMessage(const QDate& earliest) {
  return QStringLiteral("The date lies before the account's balance date. Please enter %1 or a later date.")
      .arg(ShortDate(dayNumber(earliest)));
}

void SaveTransaction(TdmData& data, TransactionRecord& t) {
  const bool insert = t.trnID == 0;
  // The INSERT's column names and :params and the UPDATE's name = :name pairs are all built from
  // this one list, so they stay in step; a column added here needs its bind below too.
  static const char* const kColumns[] = {"accID",  "itemID",   "amount",   "trnDate", "description",
                                         "reference", "parentID", "sortNum", "saved",   "isImport",
                                         "FITID",  "trnYear",  "trnMonth", "trnWeek", "secondaryID",
                                         "balance", "importKey"};
  QStringList names, params, sets;
  for (const char* c : kColumns) {
    const QString name = QString::fromLatin1(c);
    names << name;
    params << QLatin1Char(':') + name;
    sets << name + QStringLiteral(" = :") + name;
  }
  Stmt s = data.db().prepare(
      insert ? QStringLiteral("INSERT INTO transactions (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')),
                                                                              params.join(QLatin1Char(',')))
             : QStringLiteral("UPDATE transactions SET %1 WHERE trnID = :trnID").arg(sets.join(QLatin1Char(','))));
  s.bind(":accID", t.accID).bind(":itemID", t.itemID).bind(":amount", toTenThousandths(t.amount));
  s.bind(":trnDate", t.trnDate).bind(":description", t.description).bind(":reference", t.reference);
  s.bind(":parentID", opt(t.parentID)).bind(":sortNum", opt(t.sortNum)).bind(":saved", t.saved);
  s.bind(":isImport", t.isImport ? 1 : 0).bind(":FITID", t.FITID);
  s.bind(":trnYear", opt(t.trnYear)).bind(":trnMonth", opt(t.trnMonth)).bind(":trnWeek", opt(t.trnWeek));
  s.bind(":secondaryID", opt(t.secondaryID)).bind(":balance", opt(t.balance)).bind(":importKey", opt(t.importKey));
  if (!insert) s.bind(":trnID", t.trnID);
  s.execute();
  if (insert) t.trnID = int(data.db().lastInsertId());
}

std::optional<int> SaveCategory(TdmData& data, CategoryRecord& category) {
  // The save works on a copy, and the caller's record, its new catID included, is replaced only
  // once the savepoint was kept, so a refused insert leaves catID at 0.
  CategoryRecord work = category;
  const bool insert = work.catID == 0;
  const SaveResult result = guardedSave(data, kCategoryRefused, [&] {
    Db& db = data.db();
    Stmt s = db.prepare(
        insert ? QStringLiteral("INSERT INTO categories (name, type, icon, isImport, catSystem) "
                                "VALUES (:name, :type, :icon, :isImport, :catSystem)")
               : QStringLiteral("UPDATE categories SET name = :name, type = :type, icon = :icon, "
                                "isImport = :isImport, catSystem = :catSystem WHERE catID = :catID"));
    s.bind(":name", work.name).bind(":type", work.type).bind(":icon", work.icon);
    s.bind(":isImport", work.isImport ? 1 : 0).bind(":catSystem", work.catSystem ? 1 : 0);
    if (!insert) s.bind(":catID", work.catID);
    s.execute();
    if (insert) work.catID = int(db.lastInsertId());
    // Every item of the category carries the category's name.
    db.prepare(QStringLiteral("UPDATE items SET name = :name WHERE catID = :catID"))
        .bind(":name", work.name)
        .bind(":catID", work.catID)
        .execute();
  });
  // A refusal returns before the copy is written back; the items rename ran in the same savepoint,
  // so it was undone as well.
  if (result == SaveResult::Refused) return std::nullopt;
  category = work;
  return work.catID;
}

SaveResult SaveItem(TdmData& data, ItemRecord& item, std::optional<ItemType> categoryType) {
  ItemRecord work = item;
  const bool insert = work.itemID == 0;
  // The item takes its category's name, the category looked up as the categories
  // list stands, its type filter included.
  {
    // The lookup runs before the savepoint and sets work.name only when a row comes back. With
    // categoryType, a category stored with another type code gives no row. Example: catID 7 stored
    // with type 3 and looked up with a type whose code is 2 leaves the name as the record had it.
    Stmt& s = data.cached(categoryType
                              ? QStringLiteral("SELECT name FROM categories WHERE catID = :catID AND type = :type")
                              : QStringLiteral("SELECT name FROM categories WHERE catID = :catID"));
    s.bind(":catID", work.catID);
    if (categoryType) s.bind(":type", typeCode(*categoryType));
    if (s.next()) work.name = s.text(0);
    s.reset();
  }
  const SaveResult result = guardedSave(data, kItemRefused, [&] {
    Stmt& s = data.cached(
        insert ? QStringLiteral("INSERT INTO items (name, type, catID, icon, comments, budgetFrequency, "
                                "budgetStartDate, budgetLastDate, budgetAmount, budgetTotal, isImport) "
                                "VALUES (:name, :type, :catID, :icon, :comments, :budgetFrequency, "
                                ":budgetStartDate, :budgetLastDate, :budgetAmount, :budgetTotal, :isImport)")
               : QStringLiteral("UPDATE items SET name = :name, type = :type, catID = :catID, icon = :icon, "
                                "comments = :comments, budgetFrequency = :budgetFrequency, "
                                "budgetStartDate = :budgetStartDate, budgetLastDate = :budgetLastDate, "
                                "budgetAmount = :budgetAmount, budgetTotal = :budgetTotal, "
                                "isImport = :isImport WHERE itemID = :itemID"));
    s.bind(":name", work.name).bind(":type", work.type).bind(":catID", work.catID);
    s.bind(":icon", work.icon).bind(":comments", work.comments);
    s.bind(":budgetFrequency", opt(work.budgetFrequency));
    s.bind(":budgetStartDate", opt(work.budgetStartDate)).bind(":budgetLastDate", opt(work.budgetLastDate));
    s.bind(":budgetAmount", opt(work.budgetAmount)).bind(":budgetTotal", opt(work.budgetTotal));
    s.bind(":isImport", work.isImport ? 1 : 0);
    if (!insert) s.bind(":itemID", work.itemID);
    s.execute();
    if (insert) work.itemID = int(data.db().lastInsertId());
  });
  // Only a kept save copies work back; on Refused the item, its itemID included, stays as the
  // caller gave it.
  if (result == SaveResult::Saved) item = work;
  return result;
}

// ---------------------------------------------------------------- lists and deletions

QList<QPair<QString, int>> FillCategoryList(TdmData& data, ItemType type) {
  QList<QPair<QString, int>> list;
  Stmt s = data.db().prepare(QStringLiteral("SELECT name, catID FROM categories WHERE type = :type ORDER BY name"));
  s.bind(":type", typeCode(type));
  while (s.next()) list.append({s.text(0), int(s.integer(1))});
  return list;
}

// The count is checked first, and any use, even by one transaction, keeps the account and puts the
// count into the warning.
bool DeleteAccount(TdmData& data, int accID) {
  const int n = countWhere(data, QStringLiteral("SELECT COUNT(*) AS total FROM transactions WHERE accID = :accID"),
                           ":accID", accID);
  if (n != 0) {
    warnInUse(data, QStringLiteral("Account"), n);
    return false;
  }
  data.db().prepare(QStringLiteral("DELETE FROM accounts WHERE accID = :accID")).bind(":accID", accID).execute();
  return true;
}

bool DeleteItem(TdmData& data, int itemID) {
  const int n = countWhere(
      data, QStringLiteral("SELECT COUNT(*) AS total FROM transactions WHERE itemID = :itemID"), ":itemID", itemID);
  if (n != 0) {
    warnInUse(data, QStringLiteral("Item"), n);
    return false;
  }
  // Use by transactions is checked before the system category, so an item that fails both checks
  // shows only the in-use warning.
  if (IsSystemItem(data, itemID)) {
    data.prompter().message(MessageKind::Warning,
                            QStringLiteral("The %1 cannot deleted because it is use by system").arg(QStringLiteral("Item")));
    return false;
  }
  data.db().prepare(QStringLiteral("DELETE FROM items WHERE itemID = :itemID")).bind(":itemID", itemID).execute();
  return true;
}

bool IsSystemItem(TdmData& data, int itemID) {
  // The join finds the item's category and keeps the row only when catSystem is nonzero; a missing
  // item, or a catID with no category, gives no row and so false.
  Stmt s = data.db().prepare(
      QStringLiteral("SELECT categories.catSystem FROM items, categories WHERE items.catID = categories.catID "
                     "AND itemID = :itemID AND categories.catSystem <> 0"));
  s.bind(":itemID", itemID);
  return s.next();
}

}  // namespace pk
