#include "core/store/balances.h"

#include <cmath>

#include "core/money.h"
#include "core/store/tdmdata.h"
#include "core/store/totals.h"

namespace pk {

namespace {
// A date written into a query stands for midnight at the start of its day.
double midnight(DayNumber d) { return std::floor(d); }

// Income less outgoings of the selected transactions, in stored ten-thousandths.
const QString kSignedAmount = QStringLiteral(
    "CASE items.type WHEN 2 THEN transactions.amount WHEN 3 THEN -transactions.amount ELSE 0 END");

double sumInitialBalances(Stmt& s) {
  double sum = 0;
  while (s.next()) sum += s.real(0);
  return sum;
}
}  // namespace

double AllAccountsBalanceBefore(TdmData& data, DayNumber date) {
  const double day = midnight(date);
  Db& db = data.db();
  // The rows of one side of the day are read through the date index, the side
  // with fewer years; the rows before the day are the whole history's totals less
  // the rows after it (and those without a date, which are never before it).
  qint64 moved = 0;
  Stmt oldest = db.prepare(QStringLiteral("SELECT MIN(trnDate) FROM transactions"));
  Stmt newest = db.prepare(QStringLiteral("SELECT MAX(trnDate) FROM transactions"));
  const bool any = oldest.next() && !oldest.isNull(0) && newest.next();
  if (any && day - oldest.real(0) <= newest.real(0) - day) {
    Stmt t = db.prepare(QStringLiteral("SELECT SUM(%1) FROM transactions, items WHERE transactions.itemID = items.itemID "
                                       "AND transactions.trnDate < :day").arg(kSignedAmount));
    t.bind(":day", day);
    moved = t.next() ? t.integer(0) : 0;
  } else if (any) {
    Stmt after = db.prepare(QStringLiteral("SELECT SUM(%1) FROM transactions, items WHERE transactions.itemID = items.itemID "
                                           "AND (transactions.trnDate >= :day OR transactions.trnDate IS NULL)")
                                .arg(kSignedAmount));
    after.bind(":day", day);
    moved = ReadHistoryTotals(db, std::nullopt).net - (after.next() ? after.integer(0) : 0);
  }
  Stmt a = db.prepare(QStringLiteral("SELECT initialBalance FROM accounts WHERE balanceDate < :day"));
  a.bind(":day", day);
  return fromTenThousandths(moved) + sumInitialBalances(a);
}

double OpeningBalancesBetween(TdmData& data, DayNumber first, DayNumber last) {
  Stmt a = data.db().prepare(
      QStringLiteral("SELECT initialBalance FROM accounts WHERE balanceDate BETWEEN :first AND :after"));
  a.bind(":first", midnight(first)).bind(":after", midnight(last) + 1);
  return sumInitialBalances(a);
}

DayNumber GetAccountBalanceDate(TdmData& data, int accID) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT balanceDate FROM accounts WHERE accID = :accID"));
  s.bind(":accID", accID);
  return s.next() ? s.real(0) : 0;
}

bool AccountHasTransactions(TdmData& data, int accID) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT 1 FROM transactions WHERE accID = :accID LIMIT 1"));
  s.bind(":accID", accID);
  return s.next();
}

void RecalcAccountBalance(TdmData& data, int accID) {
  WriteTransaction t(data.db());
  // Rows added since are counted in first, so that the totals stay few to read.
  CountNewTransactions(data.db());
  data.db()
      .prepare(QStringLiteral("UPDATE accounts SET currentBalance = COALESCE(initialBalance, 0) + :moved WHERE accID = :accID"))
      .bind(":moved", fromTenThousandths(ReadHistoryTotals(data.db(), accID).net))
      .bind(":accID", accID)
      .execute();
  t.commit();
}

std::pair<double, double> GetAccountBalances(TdmData& data, int accID) {
  Stmt s = data.db().prepare(
      QStringLiteral("SELECT initialBalance, currentBalance FROM accounts WHERE accID = :accID"));
  s.bind(":accID", accID);
  if (!s.next()) return {0.0, 0.0};
  return {s.real(0), s.real(1)};
}

void FinishPendingEdits(TdmData& data, bool commit) {
  WriteTransaction t(data.db());
  data.db().prepare(QStringLiteral("DELETE FROM transactions WHERE saved = :ID")).bind(":ID", commit ? 2 : 1).execute();
  data.db()
      .prepare(QStringLiteral("UPDATE transactions SET saved = 0 WHERE saved = :ID"))
      .bind(":ID", commit ? 1 : 2)
      .execute();
  t.commit();
}

int FindLearnedImportItem(TdmData& data, const QString& description, ItemType type, int importItemA,
                          int importItemB) {
  // The last imported transaction with this description whose item qualifies decides.
  Stmt s = data.db().prepare(QStringLiteral(
      "SELECT items.itemID FROM transactions, items WHERE transactions.itemID = items.itemID "
      "AND transactions.description = :description AND transactions.isImport <> 0 "
      "AND items.type = :type AND items.itemID <> :a AND items.itemID <> :b "
      "ORDER BY transactions.trnID DESC LIMIT 1"));
  s.bind(":description", description).bind(":type", typeCode(type)).bind(":a", importItemA).bind(":b", importItemB);
  return s.next() ? int(s.integer(0)) : 0;
}

}  // namespace pk
