/*
 * Lists the accounts by name and finds the single account a statement points to. Each account that
 * has a bank number is tested against the statement with DifferingAccountNumbers, and the search
 * gives up as soon as a second account matches.
 */
#include "core/entry/statementaccount.h"

#include <algorithm>

#include "core/import/importfile.h"
#include "core/store/tdmdata.h"
#include "core/store/records.h"

namespace pk {

std::vector<NamedAccount> AllAccounts(TdmData& data) {
  std::vector<NamedAccount> accounts;
  Stmt s = data.db().prepare(QStringLiteral("SELECT accID, name FROM accounts ORDER BY name, accID"));
  while (s.next()) accounts.push_back({int(s.integer(0)), s.text(1)});
  return accounts;
}

std::optional<NamedAccount> AccountOfStatement(TdmData& data, const Statement& statement) {
  // A statement that names no number matches no account.
  if (statement.accountNumbers.isEmpty()) return std::nullopt;
  std::optional<NamedAccount> found;
  for (const NamedAccount& account : AllAccounts(data)) {
    const std::optional<AccountRecord> record = LoadAccount(data, account.accID);
    // A bank number counts only if it holds a letter or digit; an account whose record fails to
    // load counts as having none.
    const bool hasNumber = record && std::any_of(record->bankNum.cbegin(), record->bankNum.cend(),
                                                  [](QChar c) { return c.isLetterOrNumber(); });
    // An account without a bank number agrees with every statement: it names none.
    if (!hasNumber || !DifferingAccountNumbers(data, account.accID, statement).isEmpty()) continue;
    // A second match makes the answer ambiguous, so none is returned.
    if (found) return std::nullopt;
    found = account;
  }
  return found;
}

}  // namespace pk
