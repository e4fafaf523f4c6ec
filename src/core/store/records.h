#pragma once
// Typed rows of the data file and the rules that run when they are added or saved:
// defaults of new rows, an item always carrying its category's name, the messages
// for refused saves, and the guarded deletions.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

#include "core/dates.h"
#include "core/itemtype.h"

namespace pk {

class TdmData;

struct AccountRecord {
  int accID = 0;  // 0 until saved
  QString name, bankNum, icon;
  double initialBalance = 0;
  std::optional<DayNumber> balanceDate;
  double currentBalance = 0;
};

struct CategoryRecord {
  int catID = 0;  // 0 until saved
  QString name;
  int type = 0;  // 2 income, 3 outgoing
  QString icon;
  bool isImport = false, catSystem = false;
};

struct ItemRecord {
  int itemID = 0;  // 0 until saved
  QString name;    // always its category's name once saved
  int type = 0;
  int catID = 0;
  QString icon, comments;
  std::optional<int> budgetFrequency;
  std::optional<DayNumber> budgetStartDate, budgetLastDate;
  std::optional<double> budgetAmount, budgetTotal;
  bool isImport = false;
};

struct TransactionRecord {
  int trnID = 0;  // 0 until saved
  int accID = 0;
  double itemID = 0;
  double amount = 0;
  DayNumber trnDate = 0;
  QString description, reference;
  std::optional<int> parentID, sortNum;  // set on the lines of a split only
  int saved = 0;                         // 0 committed, 1 pending, 2 being replaced
  bool isImport = false;
  QString FITID;
  // Never computed; kept as found and copied with the row.
  std::optional<int> trnYear, trnMonth, trnWeek;
  std::optional<QString> secondaryID;
  std::optional<double> balance;
  // The key of a row imported from a CSV export; copied with the row, so a split
  // of it is still known to a later import.
  std::optional<QString> importKey;
};

// Refused: the refusal message has been shown and the change cancelled; the
// caller must stop there.
enum class SaveResult { Saved, Refused };

// Rows by key; empty when there is no such row.
std::optional<AccountRecord> LoadAccount(TdmData& data, int accID);
std::optional<CategoryRecord> LoadCategory(TdmData& data, int catID);
std::optional<ItemRecord> LoadItem(TdmData& data, int itemID);
std::optional<TransactionRecord> LoadTransaction(TdmData& data, int trnID);
// Every item, in name order.
std::vector<ItemRecord> LoadAllItems(TdmData& data);

// New rows with their defaults, not yet stored.
AccountRecord NewAccount(TdmData& data);
CategoryRecord NewCategory(TdmData& data, ItemType type);
ItemRecord NewItem(TdmData& data);
TransactionRecord NewTransaction(TdmData& data);  // today at midnight, amount 0, CurrentAccountID

// Insert when the key is 0 (the new key is set), otherwise update. Engine errors
// of accounts and transactions reach the caller as DbError.
void SaveAccount(TdmData& data, AccountRecord& account);
// True when an account other than accID (0: a new one) has this name; names are
// compared without regard to letter case or surrounding blanks.
bool AccountNameTaken(TdmData& data, const QString& name, int accID);
void SaveTransaction(TdmData& data, TransactionRecord& transaction);
// The editors' refusal of a transaction dated before its account's balance date
// (earliest: the first day they take).
QString DateBeforeBalanceDateMessage(const QDate& earliest);

// Saves the category and gives all its items its name; answers the category's
// key (the new one on insert). A refusal by the engine shows "Category already
// exists, please type another one.", leaves the data file and the record as they
// were and answers nothing. Any other engine error is thrown as DbError.
[[nodiscard]] std::optional<int> SaveCategory(TdmData& data, CategoryRecord& category);

// Saves the item with its category's name, the category looked up as the
// categories list stands: with categoryType, among the categories of that type
// only (a category of the other type leaves the name as it is). A refusal shows
// "Item already exists, please select another one." and leaves the data file and
// the record as they were; any other engine error is thrown as DbError.
[[nodiscard]] SaveResult SaveItem(TdmData& data, ItemRecord& item,
                                  std::optional<ItemType> categoryType = std::nullopt);

// The categories of a type as (name, catID), in name order, system categories
// included.
QList<QPair<QString, int>> FillCategoryList(TdmData& data, ItemType type);

// Deletes an account or item that no transaction uses (and, for an item, that is
// not of a system category); otherwise warns and keeps it. True when deleted.
bool DeleteAccount(TdmData& data, int accID);
bool DeleteItem(TdmData& data, int itemID);

// True when the item belongs to a system category.
bool IsSystemItem(TdmData& data, int itemID);

}  // namespace pk
