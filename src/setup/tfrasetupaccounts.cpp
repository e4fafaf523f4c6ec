/*
 * Accounts setup page: suggested accounts on the left and the user's accounts on the right, where
 * each row's key is an account ID. Dropping a suggestion on the right builds a new account record
 * from it and opens the account details dialog. A double-click edits the selected account, and a
 * drop on the delete target asks first and then deletes.
 */
#include "setup/tfrasetupaccounts.h"

#include "core/store/catalogue.h"
#include "core/store/records.h"
#include "setup/tfrmaccountdetailsdlg.h"

namespace pk {

TfraSetupAccounts::TfraSetupAccounts(AppContext& context, QWidget* parent)
    : TfraSetupListPage(context, parent,
                        Texts{PageId::SetupAccounts, QStringLiteral("Accounts Items Selection"), QStringLiteral("My Accounts"),
                              QStringLiteral("Drag and drop one of your accounts here to delete it")}) {}

void TfraSetupAccounts::InitPage() {
  lbTitle->setText(QStringLiteral("Accounts Setup"));
  FillIconList(*leftList, ctx.folder, ctx.prompter, AccountPresets(ctx.data));
  FillIconList(*rightList, ctx.folder, ctx.prompter, AccountEntries(ctx.data));
}

void TfraSetupAccounts::lvRightDragDrop(const DraggedEntry& entry) {
  imgdrop->hide();
  // A drag that starts in the right list itself is ignored, so only drops from the suggestions
  // create accounts.
  if (entry.sourceList == lvRight->objectName()) return;
  guarded([&] {
    const std::optional<CatalogueEntry> preset = DefaultEntry(ctx.data, entry.key);
    if (!preset) return;
    AccountRecord account = NewAccount(ctx.data);
    account.name = FreeAccountName(ctx.data, entry.caption);
    account.balanceDate = ctx.clock.todayNumber();
    account.icon = preset->icon;
    TfrmAccountDetailsDlg dialog(ctx, account, 0, this);
    // A row is added only when the dialog ended with OK and the record came back with a nonzero
    // accID, which becomes the row's key.
    if (ctx.execDialog(dialog) != QDialog::Accepted || account.accID == 0) return;
    const int row = rightList->addEntry(account.name, account.accID);
    // The row gets a picture only when the icon file could be added; the new image is then the
    // last one in the list.
    if (AddIconToList(rightList->images(), ctx.folder.imageFile(account.icon))) {
      rightList->setPicture(row, rightList->images().count() - 1);
    }
  });
}

void TfraSetupAccounts::lvRightDblClick() {
  const int row = lvRight->selectedRow();
  if (row < 0) return;
  guarded([&] {
    std::optional<AccountRecord> account = LoadAccount(ctx.data, rightList->key(row));
    if (!account) return;
    // Passing the accID lets the dialog lock the balance date when the account already has
    // transactions; a new account is passed 0.
    TfrmAccountDetailsDlg dialog(ctx, *account, account->accID, this);
    if (ctx.execDialog(dialog) != QDialog::Accepted) return;
    rightList->setCaption(row, account->name);
    // The picture may have changed; the list keeps its order.
    const std::optional<AccountRecord> saved = LoadAccount(ctx.data, account->accID);
    if (!saved) return;
    refreshEntryPicture(row, saved->icon);
  });
}

void TfraSetupAccounts::btnDeleteDragDrop(const DraggedEntry& entry) {
  const int row = rowOfDropped(entry);
  if (row < 0) return;
  const QString question = QStringLiteral("Are you sure you want to delete this %1 (%2)?")
                               .arg(QStringLiteral("Account"), rightList->caption(row));
  if (ctx.prompter.ask(MessageKind::Warning, question, Buttons::YesNo) != Answer::Yes) return;
  guarded([&] {
    // The row is removed only when DeleteAccount reports success, so the list never loses an
    // account that is still stored.
    if (DeleteAccount(ctx.data, rightList->key(row))) rightList->removeEntry(row);
  });
}

}  // namespace pk
