/*
 * Turns one account's stored transactions into register rows and the figures drawn from them: the
 * full row list and its split groups, the opening totals, deletion of rows or whole splits, CSV
 * export, and lookup of accounts by name. Rows are read through RegisterReader, which carries the
 * running balance in ten-thousandths, so a balance is converted to that unit before reading
 * starts.
 */
#include "core/entry/accountregister.h"

#include <algorithm>

#include "core/entry/registerreader.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"
#include "core/store/totals.h"

namespace pk {

namespace {
// Stored rows read at a time by the export.
constexpr int kRegisterBlock = 2000;
}  // namespace

std::vector<RegisterRow> BuildRegisterRows(TdmData& data, int accID, double initialBalance, PendingRows pending) {
  // Asks for the largest count next accepts (1 << 28), so one call returns the whole register.
  RegisterReader reader(data, accID, RegisterReader::Direction::Forward, toTenThousandths(initialBalance), pending);
  return reader.next(1 << 28);
}

RegisterOpening OpenAccountRegister(TdmData& data, int accID) {
  RegisterOpening o;
  o.totals = ReadAccountTotals(data, accID, true);
  const HistoryTotals history = ReadHistoryTotals(data.db(), accID);
  o.closing = toTenThousandths(o.totals.initialBalance) + history.registerNet;
  o.rowCount = int(history.lines + history.splits);
  return o;
}

std::vector<RowSpan> RegisterGroups(const std::vector<RegisterRow>& rows) {
  std::vector<RowSpan> groups;
  const int n = int(rows.size());
  for (int r = 0; r < n;) {
    // A run grows while the current row is in a split and the next row has the same parentID; a
    // lone row makes no group. For parentIDs 0, 7, 7, 7, 0 the only group is {1, 3}.
    int s = r;
    while (rows[size_t(s)].parentID > 0 && s + 1 < n && rows[size_t(s + 1)].parentID == rows[size_t(s)].parentID) ++s;
    if (s != r) groups.push_back({r, s});
    r = s + 1;
  }
  return groups;
}

AccountTotals ReadAccountTotals(TdmData& data, int accID, bool recalc) {
  if (recalc) RecalcAccountBalance(data, accID);
  const auto [initial, current] = GetAccountBalances(data, accID);
  return {initial, current};
}

void DeleteRegisterRows(TdmData& data, const std::vector<RegisterRowKey>& rows) {
  // An empty list opens no transaction.
  if (rows.empty()) return;
  Db& db = data.db();
  WriteTransaction change(db);
  Stmt one = db.prepare(QStringLiteral("DELETE FROM transactions WHERE trnID = :trnID"));
  Stmt split = db.prepare(QStringLiteral("DELETE FROM transactions WHERE parentID = :parentID"));
  for (const RegisterRowKey& key : rows) {
    one.reset();
    one.bind(":trnID", key.trnID).execute();
    // A key with parentID above 0 also deletes every row sharing that parentID, so naming one part
    // removes the whole split; a key met again deletes nothing more.
    if (key.parentID > 0) {
      split.reset();
      split.bind(":parentID", key.parentID).execute();
    }
  }
  change.commit();
}

QStringList RegisterCsvHeader() {
  return {QStringLiteral("kind"),    QStringLiteral("date"),       QStringLiteral("item"),
          QStringLiteral("description"), QStringLiteral("deposit"), QStringLiteral("withdrawal"),
          QStringLiteral("balance")};
}

QStringList RegisterCsvCells(const RegisterRow& r) {
  const auto amount = [](const std::optional<double>& v) { return v ? CsvAmount(*v) : QString(); };
  QString kind = QStringLiteral("plain");
  if (r.kind == RegisterRowKind::Summary) kind = QStringLiteral("split");
  if (r.kind == RegisterRowKind::Part) kind = QStringLiteral("part");
  // Parts, and rows whose date is 0 (no stored date), get an empty date cell; a summary's balance
  // is never set, so its balance cell stays empty.
  const QString date = r.kind != RegisterRowKind::Part && r.trnDate > 0 ? CsvDate(r.trnDate) : QString();
  return {kind, date, r.itemName, r.description, amount(r.deposit), amount(r.withdrawal), amount(r.balance)};
}

bool WriteRegisterCsvFile(TdmData& data, int accID, const QString& path, QString* error) {
  // The stored initial balance is read without recomputing the account first.
  const double initial = GetAccountBalances(data, accID).first;
  RegisterReader reader(data, accID, RegisterReader::Direction::Forward, toTenThousandths(initial),
                        PendingRows::Settled);
  CsvFile csv(path, RegisterCsvHeader());
  while (!reader.atEnd()) {
    // A block may hold more than kRegisterBlock rows, because summaries are added and a split is
    // never cut.
    for (const RegisterRow& r : reader.next(kRegisterBlock)) csv.addRow(RegisterCsvCells(r));
  }
  return csv.commit(error);
}

QStringList AccountNames(TdmData& data) {
  QStringList names;
  Stmt s = data.db().prepare(QStringLiteral("SELECT name FROM accounts ORDER BY name, accID"));
  while (s.next()) names << s.text(0);
  return names;
}

std::optional<NamedAccount> FindAccountByName(TdmData& data, const QString& name) {
  std::optional<NamedAccount> found;
  Stmt s = data.db().prepare(QStringLiteral("SELECT accID, name FROM accounts ORDER BY name, accID"));
  while (s.next()) {
    const QString stored = s.text(1);
    // An exact match returns at once; otherwise the first case-insensitive match in name order is
    // kept, so asking for "cash" with both "Cash" and "cash" stored gives "cash".
    if (stored == name) return NamedAccount{int(s.integer(0)), stored};
    if (!found && stored.compare(name, Qt::CaseInsensitive) == 0) found = NamedAccount{int(s.integer(0)), stored};
  }
  return found;
}

bool SelectAccountByName(TdmData& data, const QString& name, QString* error) {
  const std::optional<NamedAccount> account = FindAccountByName(data, name);
  if (!account) {
    if (error) {
      const QStringList names = AccountNames(data);
      *error = names.isEmpty()
                   ? QStringLiteral("There is no account \"%1\": the data file holds no accounts.").arg(name)
                   : QStringLiteral("There is no account \"%1\". Accounts: %2").arg(name, names.join(QStringLiteral(", ")));
    }
    return false;
  }
  // Both fields take the stored spelling, not the text that was asked for.
  data.CurrentAccountID = account->accID;
  data.CurrentAccountName = account->name;
  return true;
}

}  // namespace pk
