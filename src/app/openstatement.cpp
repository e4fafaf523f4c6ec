#include "app/openstatement.h"

#include <QDir>

#include "app/tfrmchooseaccount.h"
#include "core/entry/statementaccount.h"
#include "core/import/importfile.h"
#include "import/importentry.h"
#include "ui/appcontext.h"

namespace pk {

bool IsStatementFileName(const QString& argument) { return IsStatementFile(argument); }

namespace {

// The account the file names, when it names one account's bank number. A file
// that cannot be read names none; its import says what is wrong with it.
std::optional<NamedAccount> accountNamedByFile(TdmData& data, const QString& file) {
  try {
    const std::optional<StatementFormat> format = FormatOfStatement(file, ReadStatementBytes(file));
    if (!format || *format == StatementFormat::CSV) return std::nullopt;  // CSV names no account
    const Statement statement = ReadStatementFile(file, *format);
    return AccountOfStatement(data, statement);
  } catch (const ImportError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<NamedAccount> ChooseStatementAccount(AppContext& ctx, QWidget* parent, const QString& file) {
  const std::vector<NamedAccount> accounts = AllAccounts(ctx.data);
  if (accounts.empty()) {
    ctx.prompter.message(MessageKind::Information,
                         QStringLiteral("There is no account to import the statement %1 into yet.\n"
                                        "Set up the account first, then import the file from its register.")
                             .arg(QDir::toNativeSeparators(file)));
    if (ctx.navigator) ctx.navigator->show(PageId::SetupAccounts);
    return std::nullopt;
  }
  if (const std::optional<NamedAccount> named = accountNamedByFile(ctx.data, file)) return named;
  if (accounts.size() == 1) return accounts.front();
  TfrmChooseAccount dialog(accounts, file, parent);
  if (ctx.execDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

void OpenStatement(AppContext& ctx, QWidget* parent, const QString& file, std::optional<NamedAccount> given) {
  const std::optional<NamedAccount> account = given ? given : ChooseStatementAccount(ctx, parent, file);
  if (!account) return;
  if (ctx.navigator) {
    ctx.navigator->showAccount(*account);
  } else {
    // No window: the import works on the data module's account.
    ctx.data.CurrentAccountID = account->accID;
    ctx.data.CurrentAccountName = account->name;
  }
  const bool imported = ImportStatementFile(ctx, parent, file);
  // The register shown before the import reads its rows afresh.
  if (imported && ctx.navigator) ctx.navigator->reshow();
}

}  // namespace pk
