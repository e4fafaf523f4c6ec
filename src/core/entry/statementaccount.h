#pragma once
// Which account a statement opened from outside the program (a file manager's
// "Open with", the command line) belongs to.
#include <optional>
#include <vector>

#include "core/entry/accountregister.h"

namespace pk {

class TdmData;
struct Statement;

// Every account, in name order.
std::vector<NamedAccount> AllAccounts(TdmData& data);

// The one account whose bank number the statement names (the numbers agree as
// the import checks them, a masked "XXXX1234" included). None when the statement
// names no number, or when no account or more than one has it.
std::optional<NamedAccount> AccountOfStatement(TdmData& data, const Statement& statement);

}  // namespace pk
