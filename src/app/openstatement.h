#pragma once
// A statement named on the command line, as a file manager's "Open with" gives
// it: the program opens at the import of that file into its account.
#include <QString>
#include <optional>

#include "core/entry/accountregister.h"

class QWidget;

namespace pk {

struct AppContext;

// Whether a command-line argument names a statement the program imports (by its
// ending: .ofx, .qfx, .xml, .qif, .csv, .tsv, .txt).
bool IsStatementFileName(const QString& argument);

// The account the statement goes into: the one whose bank number it names, else
// the only account, else the one the user chooses from the list ("Import a
// statement", run through ctx.execDialog). None when there is no account (the
// user is told and sent to the accounts set-up) or the user cancels.
std::optional<NamedAccount> ChooseStatementAccount(AppContext& ctx, QWidget* parent, const QString& file);

// Shows the register of the account (the one given, --account, or else chosen as
// above) and runs the import of the file there. The register shows the imported
// transactions afterwards.
void OpenStatement(AppContext& ctx, QWidget* parent, const QString& file,
                   std::optional<NamedAccount> given = std::nullopt);

}  // namespace pk
