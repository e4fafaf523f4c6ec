#pragma once
// The account register without any window: every transaction of one account,
// oldest first, with the running balance after each row; a summary row above the
// parts of every split; the deletions the register offers; the register as CSV.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/dates.h"
#include "core/format/csv.h"

namespace pk {

class TdmData;

enum class RegisterRowKind {
  Plain,    // a transaction of its own
  Summary,  // the line the register puts above the parts of a split
  Part,     // a line of a split (sortNum above 0)
};

struct RegisterRow {
  RegisterRowKind kind = RegisterRowKind::Plain;
  DayNumber trnDate = 0;  // on parts too, although the register does not show it there
  bool hasDate = true;    // false when the stored date is empty (trnDate is then 0)
  QString icon;           // the item's picture, relative to the images folder; empty on a summary
  QString itemName;       // empty on a summary
  QString description;    // empty on a summary
  int type = 0;           // the item's type; a summary takes its first part's
  // Exactly one of the two is set: deposit for an income item, withdrawal for
  // any other. A summary carries the absolute net amount of its parts.
  std::optional<double> deposit, withdrawal;
  std::optional<double> balance;  // after the row; none on a summary
  int trnID = 0, accID = 0, itemID = 0;
  int parentID = 0, sortNum = 0;  // 0 when empty

  // Plain rows and summaries carry a check box and a date; parts do not.
  bool checkable() const { return kind != RegisterRowKind::Part; }
  bool inSplit() const { return parentID != 0; }
};

enum class PendingRows {
  Listed,   // every stored row, as the register reads it after settling pending edits
  Settled,  // rows an open split edit wrote are left out, as if it had been cancelled
};

// The register of an account, rows in the order date, trnID, parentID, sortNum
// (rows without a date first). The running balance starts at initialBalance and
// counts every stored row once: an income row adds its amount, any other row
// takes it away; summaries neither add nor show a balance. Rows whose item no
// longer exists are not listed. Every row at once: RegisterReader reads a block
// at a time.
std::vector<RegisterRow> BuildRegisterRows(TdmData& data, int accID, double initialBalance,
                                           PendingRows pending = PendingRows::Listed);

// The collapsible groups: every run of rows of one split (the same parentID above
// 0), headed by its first row, normally the summary. Spans of row indexes, first
// and last included, in row order.
struct RowSpan {
  int first = 0;
  int last = 0;
};
std::vector<RowSpan> RegisterGroups(const std::vector<RegisterRow>& rows);

struct AccountTotals {
  double initialBalance = 0;
  double currentBalance = 0;
};
// The stored balances of the account, recomputing the current balance first when
// asked. (0, 0) when there is no such account.
AccountTotals ReadAccountTotals(TdmData& data, int accID, bool recalc);

// What the register page needs before it reads any row, from the kept totals of
// the account (totals.h) whatever its history: both balances after the current
// balance has been recomputed (as RecalcAccountBalance does) and stored; the
// balance after the last row as the register counts it, from the stored initial
// balance, in ten-thousandths; and how many rows the register lists, summaries
// included.
struct RegisterOpening {
  AccountTotals totals;
  qint64 closing = 0;
  int rowCount = 0;
};
RegisterOpening OpenAccountRegister(TdmData& data, int accID);

// What a deletion names: a plain row, a summary or a part.
struct RegisterRowKey {
  int trnID = 0;
  int parentID = 0;
};
// Deletes the rows in one engine transaction: a row of a split (parentID above 0)
// takes its whole split with it. Keys no longer stored are skipped. On an engine
// error nothing is deleted and the error reaches the caller.
void DeleteRegisterRows(TdmData& data, const std::vector<RegisterRowKey>& rows);

// The register as the grid shows it, one line a row: kind (plain, split or part),
// date, item, description, deposit, withdrawal, balance; cells the grid leaves
// empty stay empty.
QStringList RegisterCsvHeader();
QStringList RegisterCsvCells(const RegisterRow& row);
// The whole register of the account written to the file a block of rows at a
// time, never all of them held at once; rows of a split edit left open are read
// as if it had been cancelled. False with the reason when the file could not be
// written (then nothing is in its place).
bool WriteRegisterCsvFile(TdmData& data, int accID, const QString& path, QString* error);

// Account names in name order.
QStringList AccountNames(TdmData& data);
// The account of that name, letter case ignored, as (accID, stored name).
struct NamedAccount {
  int accID = 0;
  QString name;
};
std::optional<NamedAccount> FindAccountByName(TdmData& data, const QString& name);
// Makes the named account the current one; false with a message naming the known
// accounts when there is none of that name.
bool SelectAccountByName(TdmData& data, const QString& name, QString* error);

}  // namespace pk
