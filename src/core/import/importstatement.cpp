#include "core/import/importstatement.h"

#include <QHash>

#include "core/dates.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

struct ImportKind {
  ItemType type;
  int defaultID;
  const char* fallbackName;  // when the data file lacks its preset
  const char* fallbackIcon;
};
constexpr ImportKind kKinds[] = {
    {ItemType::Income, 100, "Imported Income", "incoming/imported_income.png"},
    {ItemType::Outgoing, 101, "Imported Outgoings", "outgoing/imported_outgoings.png"}};

QString textOf(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QString nothingImported() { return QStringLiteral("Nothing has been imported."); }

}  // namespace

QString cutToLength(const QString& text, int length) {
  qsizetype units = 0;
  int chars = 0;
  while (units < text.size() && chars < length) {
    units += (text.at(units).isHighSurrogate() && units + 1 < text.size() &&
              text.at(units + 1).isLowSurrogate())
                 ? 2
                 : 1;
    ++chars;
  }
  return units >= text.size() ? text : text.left(units);
}

ImportItems PrepareImportItems(TdmData& data) {
  Db& db = data.db();
  for (const ImportKind& k : kKinds) {
    const int type = typeCode(k.type);
    Stmt has = db.prepare(QStringLiteral("SELECT catID FROM categories WHERE isImport <> 0 AND type = :type"));
    if (has.bind(":type", type).next()) continue;
    const int added = db.prepare(QStringLiteral(
                                     "INSERT INTO categories (name, type, icon, isImport) "
                                     "SELECT name, :type, icon, 1 FROM defaults WHERE defaultID = :defaultID"))
                          .bind(":type", type)
                          .bind(":defaultID", k.defaultID)
                          .execute();
    if (added == 0) {
      db.prepare(QStringLiteral(
                     "INSERT INTO categories (name, type, icon, isImport) VALUES (:name, :type, :icon, 1)"))
          .bind(":name", QString::fromLatin1(k.fallbackName))
          .bind(":type", type)
          .bind(":icon", QString::fromLatin1(k.fallbackIcon))
          .execute();
    }
  }
  ImportItems items;
  for (const ImportKind& k : kKinds) {
    const int type = typeCode(k.type);
    Stmt has = db.prepare(QStringLiteral("SELECT itemID FROM items WHERE isImport <> 0 AND type = :type"));
    if (!has.bind(":type", type).next()) {
      Stmt cat = db.prepare(QStringLiteral(
          "SELECT name, catID, icon FROM categories WHERE isImport <> 0 AND type = :type ORDER BY catID"));
      if (!cat.bind(":type", type).next()) throw DbError(QStringLiteral("The import category is missing."));
      db.prepare(QStringLiteral(
                     "INSERT INTO items (name, type, catID, icon, isImport) VALUES (:name, :type, :catID, :icon, 1)"))
          .bind(":name", cat.text("name"))
          .bind(":type", type)
          .bind(":catID", cat.integer("catID"))
          .bind(":icon", cat.value("icon"))
          .execute();
    }
    const int id = int(db.scalar(QStringLiteral("SELECT itemID FROM items WHERE isImport <> 0 AND type = %1 "
                                                "ORDER BY itemID LIMIT 1")
                                     .arg(type)));
    (k.type == ItemType::Income ? items.income : items.outgoing) = id;
  }
  return items;
}

namespace {

class StatementImport {
 public:
  StatementImport(TdmData& data, int accID) : data_(data), accID_(accID), items_(PrepareImportItems(data)) {
    // Rows stored without a key by earlier versions are looked for only when the
    // account has any: the rows this import stores all have a key or a FITID.
    unkeyedStored_ = data_.db()
                         .prepare(QStringLiteral("SELECT 1 FROM transactions WHERE accID = :accID AND isImport <> 0 "
                                                 "AND importKey IS NULL AND FITID = '' LIMIT 1"))
                         .bind(":accID", accID_)
                         .next();
  }

  // False when the line was skipped as imported before.
  bool ImportTransaction(const StatementLine& line) {
    // Stored as text, never as an empty column: a missing value is empty text.
    const QString description = textOf(cutToLength(line.description, kDescriptionLength));
    const QString reference = textOf(cutToLength(line.memo, kReferenceLength));
    const QString fitid = textOf(cutToLength(line.bankKey, kFitidLength));
    if (alreadyStored(line, fitid, description)) {
      ++counts_.skipped;
      return false;
    }
    int itemID = learnedItem(description, line.direction);
    if (itemID == 0) itemID = line.direction == ItemType::Income ? items_.income : items_.outgoing;
    Stmt& insert = data_.cached(QStringLiteral(
        "INSERT INTO transactions (accID, itemID, amount, trnDate, FITID, isImport, description, reference, saved, "
        "importKey) VALUES (:accID, :itemID, :amount, :trnDate, :FITID, 1, :description, :reference, 0, :importKey)"));
    insert.bind(":accID", accID_)
        .bind(":itemID", double(itemID))
        .bind(":amount", line.amount)
        .bind(":trnDate", dayNumber(line.date))
        .bind(":FITID", fitid)
        .bind(":description", description)
        .bind(":reference", reference)
        .bind(":importKey", line.rowKey.isEmpty() ? QVariant() : QVariant(line.rowKey))
        .execute();
    ++counts_.imported;
    return true;
  }

  ImportCounts counts() const { return counts_; }

 private:
  // A bank key is the bank's own within one account: another account's lines
  // may carry the same numbers. A row key is looked for in the account, and a
  // line that may match rows stored without a key (occurrence) counts those
  // with the same day, amount, direction and payee. ("+" keeps the engine on the
  // index that fits the look-up best: the key's, the account's by date.)
  bool alreadyStored(const StatementLine& line, const QString& fitid, const QString& description) {
    if (!fitid.isEmpty()) {
      Stmt& seen = data_.cached(
          QStringLiteral("SELECT 1 FROM transactions WHERE accID = :accID AND FITID = :fitid LIMIT 1"));
      const bool found = seen.bind(":accID", accID_).bind(":fitid", fitid).next();
      seen.reset();
      return found;
    }
    if (line.rowKey.isEmpty()) return false;
    Stmt& seen = data_.cached(
        QStringLiteral("SELECT 1 FROM transactions WHERE importKey = :key AND +accID = :accID LIMIT 1"));
    const bool found = seen.bind(":key", line.rowKey).bind(":accID", accID_).next();
    seen.reset();
    if (found || line.occurrence <= 0 || !unkeyedStored_) return found;
    Stmt& unkeyed = data_.cached(QStringLiteral(
        "SELECT COUNT(*) FROM transactions, items WHERE transactions.accID = :accID "
        "AND transactions.trnDate = :trnDate AND transactions.amount = :amount "
        "AND transactions.description = :description AND transactions.importKey IS NULL "
        "AND transactions.isImport <> 0 AND +transactions.FITID = '' "
        "AND items.itemID = transactions.itemID AND items.type = :type"));
    unkeyed.bind(":accID", accID_)
        .bind(":trnDate", dayNumber(line.date))
        .bind(":amount", line.amount)
        .bind(":description", description)
        .bind(":type", typeCode(line.direction));
    const qint64 stored = unkeyed.next() ? unkeyed.integer(0) : 0;
    unkeyed.reset();
    return stored >= line.occurrence;
  }

  // The learned item changes within one import only when a line is filed under
  // it, which leaves the answer as it was; so each description is looked up once.
  // Each look-up reads the account's history from its end: after the first
  // kLookUps descriptions, every learned item is read in one pass instead, so a
  // file of many payees costs one pass over the history, not one a payee.
  int learnedItem(const QString& description, ItemType type) {
    const QString key = learnedKey(typeCode(type), description);
    auto it = learned_.constFind(key);
    if (it != learned_.constEnd()) return *it;
    if (allLearned_) return 0;
    if (learned_.size() >= kLookUps) {
      learnAll();
      return learned_.value(key);
    }
    const int item = FindLearnedImportItem(data_, description, type, items_.income, items_.outgoing);
    learned_.insert(key, item);
    return item;
  }

  // Every description's learned item, as FindLearnedImportItem gives it: the
  // item of the last imported row with that description, of its type, other
  // than the import items. Rows stored by this import are filed under learned
  // or import items, so they change no answer.
  void learnAll() {
    learned_.clear();
    Stmt s = data_.db().prepare(QStringLiteral(
        "SELECT transactions.description, items.type, items.itemID FROM transactions, items "
        "WHERE transactions.itemID = items.itemID AND transactions.isImport <> 0 "
        "AND items.itemID <> :a AND items.itemID <> :b ORDER BY transactions.trnID"));
    s.bind(":a", items_.income).bind(":b", items_.outgoing);
    while (s.next()) {
      if (!s.isNull(0)) learned_.insert(learnedKey(int(s.integer(1)), s.text(0)), int(s.integer(2)));
    }
    allLearned_ = true;
  }

  static constexpr int kLookUps = 64;

  // Descriptions compare as the stored column does: ASCII letters without regard
  // to case, every other character as it is.
  static QString learnedKey(int type, const QString& description) {
    QString key = QString::number(type) + u'|' + description;
    for (QChar& c : key) {
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    }
    return key;
  }

  TdmData& data_;
  int accID_;
  ImportItems items_;
  ImportCounts counts_;
  QHash<QString, int> learned_;
  bool unkeyedStored_ = false;
  bool allLearned_ = false;
};

}  // namespace

ImportCounts ImportStatementLines(TdmData& data, int accID, const QList<StatementLine>& lines,
                                  const ImportProgress& progress, QList<bool>* skipped) {
  Db& db = data.db();
  try {
    WriteTransaction transaction(db);  // all or nothing: rolled back unless committed
    if (db.prepare(QStringLiteral("SELECT 1 FROM accounts WHERE accID = :a")).bind(":a", accID).next() == false) {
      throw ImportError(QStringLiteral("The account to import into does not exist.\n") + nothingImported());
    }
    std::optional<StatementImport> import;
    try {
      import.emplace(data, accID);
    } catch (const DbError& e) {
      throw ImportError(QStringLiteral("The import categories and items could not be made ready: %1\n%2")
                            .arg(e.text(), nothingImported()));
    }
    int done = 0;
    for (const StatementLine& line : lines) {
      if (progress && done++ % 256 == 0) progress(done - 1, int(lines.size()));
      try {
        const bool stored = import->ImportTransaction(line);
        if (skipped) skipped->append(!stored);
      } catch (const DbError& e) {
        throw ImportError(QStringLiteral("%1 could not be stored: %2\n%3")
                              .arg(transactionLabel(line.number, line.bankKey, line.sourceLine), e.text(),
                                   nothingImported()));
      }
    }
    // An import that stores nothing changes nothing: not even the import
    // categories and items made ready for it.
    const ImportCounts counts = import->counts();
    if (counts.imported == 0) return counts;
    RecalcAccountBalance(data, accID);
    transaction.commit();
    return counts;
  } catch (const DbError& e) {
    throw ImportError(e.text() + u'\n' + nothingImported());
  }
}

}  // namespace pk
