#include "core/entry/accountregister.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

#include "core/money.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

constexpr int kIncome = 2;
constexpr int kOutgoing = 3;

// What an item gives each of its rows.
struct ItemTexts {
  QString icon, name;
  int type = 0;
};

}  // namespace

namespace {

// The stored rows of the account with the running balance; net receives the
// account's income less outgoings (items of any other type not counted), in
// ten-thousandths.
struct StoredRow {
  RegisterRow row;
  qint64 amount;
};
std::vector<StoredRow> readRows(TdmData& data, int accID, double initialBalance, PendingRows pending, qint64* net) {
  QString sql = QStringLiteral(
      "SELECT b.icon, b.name, b.type, a.trnDate, a.trnID, a.itemID, a.accID, a.description, a.amount, "
      "a.parentID, a.sortNum FROM transactions a, items b WHERE a.itemID = b.itemID AND a.accID = :accID ");
  if (pending == PendingRows::Settled) sql += QStringLiteral("AND a.saved <> 1 ");
  sql += QStringLiteral("ORDER BY a.trnDate, a.trnID, a.parentID, a.sortNum");
  Stmt s = data.db().prepare(sql);
  s.bind(":accID", accID);

  std::vector<StoredRow> stored;
  // An item's texts are read once and shared by all its rows.
  QHash<int, ItemTexts> items;
  qint64 running = toTenThousandths(initialBalance);
  *net = 0;
  while (s.next()) {
    StoredRow st;
    RegisterRow& r = st.row;
    r.itemID = int(s.real(5));
    auto item = items.find(r.itemID);
    if (item == items.end()) item = items.insert(r.itemID, ItemTexts{s.text(0), s.text(1), int(s.integer(2))});
    r.icon = item->icon;
    r.itemName = item->name;
    r.type = item->type;
    r.trnDate = s.real(3);
    r.trnID = int(s.integer(4));
    r.accID = int(s.integer(6));
    r.description = s.text(7);
    st.amount = s.integer(8);
    r.parentID = int(s.integer(9));  // 0 when empty
    r.sortNum = int(s.integer(10));
    r.kind = r.sortNum > 0 ? RegisterRowKind::Part : RegisterRowKind::Plain;
    const double amount = fromTenThousandths(st.amount);
    if (r.type == kIncome) {
      r.deposit = amount;
      running += st.amount;
      *net += st.amount;
    } else {
      r.withdrawal = amount;
      running -= st.amount;
      if (r.type == kOutgoing) *net -= st.amount;
    }
    r.balance = fromTenThousandths(running);
    stored.push_back(std::move(st));
  }
  return stored;
}

// The rows with a summary above the first part of every split.
std::vector<RegisterRow> withSummaries(std::vector<StoredRow>& stored) {
  std::vector<RegisterRow> rows;
  rows.reserve(stored.size() + stored.size() / 8);
  for (size_t i = 0; i < stored.size(); ++i) {
    const RegisterRow& first = stored[i].row;
    if (first.sortNum == 1) {
      // The summary goes above the first part and sums the parts that follow it.
      qint64 net = 0;
      for (size_t k = i; k < stored.size() && first.parentID != 0 && stored[k].row.parentID == first.parentID; ++k) {
        net += stored[k].row.type == kIncome ? stored[k].amount : -stored[k].amount;
      }
      RegisterRow summary;
      summary.kind = RegisterRowKind::Summary;
      summary.trnDate = first.trnDate;
      summary.type = first.type;
      summary.trnID = first.trnID;
      summary.accID = first.accID;
      summary.parentID = first.parentID;
      const double total = fromTenThousandths(std::llabs(net));
      if (first.type == kIncome) summary.deposit = total; else summary.withdrawal = total;
      rows.push_back(std::move(summary));
    }
    rows.push_back(std::move(stored[i].row));
  }
  return rows;
}

}  // namespace

std::vector<RegisterRow> BuildRegisterRows(TdmData& data, int accID, double initialBalance, PendingRows pending) {
  qint64 net = 0;
  std::vector<StoredRow> stored = readRows(data, accID, initialBalance, pending, &net);
  return withSummaries(stored);
}

AccountRegister LoadAccountRegister(TdmData& data, int accID) {
  AccountRegister reg;
  const double initial = GetAccountBalances(data, accID).first;
  qint64 net = 0;
  std::vector<StoredRow> stored = readRows(data, accID, initial, PendingRows::Listed, &net);
  // The current balance is recomputed from the rows just read and stored, as
  // RecalcAccountBalance would, without reading them a second time.
  data.db()
      .prepare(QStringLiteral(
          "UPDATE accounts SET currentBalance = COALESCE(initialBalance, 0) + :moved WHERE accID = :accID"))
      .bind(":moved", fromTenThousandths(net))
      .bind(":accID", accID)
      .execute();
  reg.totals = ReadAccountTotals(data, accID, false);
  reg.rows = withSummaries(stored);
  return reg;
}

std::vector<RowSpan> RegisterGroups(const std::vector<RegisterRow>& rows) {
  std::vector<RowSpan> groups;
  const int n = int(rows.size());
  for (int r = 0; r < n;) {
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
  if (rows.empty()) return;
  Db& db = data.db();
  WriteTransaction change(db);
  Stmt one = db.prepare(QStringLiteral("DELETE FROM transactions WHERE trnID = :trnID"));
  Stmt split = db.prepare(QStringLiteral("DELETE FROM transactions WHERE parentID = :parentID"));
  for (const RegisterRowKey& key : rows) {
    one.reset();
    one.bind(":trnID", key.trnID).execute();
    if (key.parentID > 0) {
      split.reset();
      split.bind(":parentID", key.parentID).execute();
    }
  }
  change.commit();
}

CsvWriter RegisterCsv(const std::vector<RegisterRow>& rows) {
  CsvWriter csv({QStringLiteral("kind"), QStringLiteral("date"), QStringLiteral("item"),
                 QStringLiteral("description"), QStringLiteral("deposit"), QStringLiteral("withdrawal"),
                 QStringLiteral("balance")});
  const auto amount = [](const std::optional<double>& v) { return v ? CsvAmount(*v) : QString(); };
  for (const RegisterRow& r : rows) {
    QString kind = QStringLiteral("plain");
    if (r.kind == RegisterRowKind::Summary) kind = QStringLiteral("split");
    if (r.kind == RegisterRowKind::Part) kind = QStringLiteral("part");
    const QString date = r.kind != RegisterRowKind::Part && r.trnDate > 0 ? CsvDate(r.trnDate) : QString();
    csv.addRow({kind, date, r.itemName, r.description, amount(r.deposit), amount(r.withdrawal), amount(r.balance)});
  }
  return csv;
}

StatementFile StatementFileOf(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  if (dot < 0 || dot < slash) return StatementFile::None;
  const QString extension = fileName.mid(dot).toUpper();
  if (extension == QLatin1String(".OFX") || extension == QLatin1String(".XML")) return StatementFile::Ofx;
  if (extension == QLatin1String(".QIF")) return StatementFile::Qif;
  if (extension == QLatin1String(".CSV") || extension == QLatin1String(".TSV")) return StatementFile::Csv;
  return StatementFile::None;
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
  data.CurrentAccountID = account->accID;
  data.CurrentAccountName = account->name;
  return true;
}

}  // namespace pk
