/*
 * Shared logic for the income and outgoing item pages. Subclasses give the item type and texts
 * through ItemTexts, and the dialog through createDialog. The right list's keys are item IDs.
 * After each dialog, showStoredNames reloads every row's stored name, because the dialog can
 * rename items even when it is cancelled.
 */
#include "setup/tfrasetupitems.h"

#include <memory>

#include "core/store/catalogue.h"
#include "core/store/records.h"
#include "core/store/tdmdata.h"
#include "setup/tfrmitemdlg.h"

namespace pk {

TfraSetupItems::TfraSetupItems(AppContext& context, QWidget* parent, const Texts& texts, const ItemTexts& itemTexts)
    : TfraSetupListPage(context, parent, texts), itemTexts_(itemTexts) {}

void TfraSetupItems::InitPage() {
  lbTitle->setText(itemTexts_.pageTitle);
  FillIconList(*leftList, ctx.folder, ctx.prompter, ItemPresets(ctx.data, type()));
  FillIconList(*rightList, ctx.folder, ctx.prompter, ItemEntries(ctx.data, type()));
}

void TfraSetupItems::lvRightDragDrop(const DraggedEntry& entry) {
  imgdrop->hide();
  // Drags that start in the right list are ignored.
  if (entry.sourceList == lvRight->objectName()) return;
  guarded([&] {
    const std::optional<CatalogueEntry> preset = DefaultEntry(ctx.data, entry.key);
    if (!preset) return;
    ItemRecord item = NewItem(ctx.data);
    item.name = FreeItemName(ctx.data, entry.caption, type());
    item.type = typeCode(type());
    item.icon = preset->icon;
    // The item's category: the one of that name, else a new one of the page's type.
    std::optional<int> catID = CategoryByName(ctx.data, item.name, type());
    if (!catID) {
      CategoryRecord category = NewCategory(ctx.data, type());
      category.name = item.name;
      // If the new category cannot be saved, no item is made and no dialog opens.
      catID = SaveCategory(ctx.data, category);
      if (!catID) return;
    }
    item.catID = *catID;
    // A category made here stays when the dialog is cancelled.
    std::unique_ptr<TfrmItemDlg> dialog(createDialog(item, false));
    const int result = ctx.execDialog(*dialog);
    // This runs before the result check, so a cancelled dialog still updates the captions of items
    // renamed through their category.
    showStoredNames();
    if (result != QDialog::Accepted || item.itemID == 0) return;
    // The new row's caption comes from the dialog's category text rather than from item.name.
    const int row = rightList->addEntry(dialog->categoryText(), item.itemID);
    if (AddIconToList(rightList->images(), ctx.folder.imageFile(item.icon))) {
      rightList->setPicture(row, rightList->images().count() - 1);
    }
  });
}

void TfraSetupItems::lvRightDblClick() {
  const int row = lvRight->selectedRow();
  if (row < 0) return;
  guarded([&] {
    const int itemID = rightList->key(row);
    // System items are refused before anything is loaded, so no dialog opens for them.
    if (IsSystemItem(ctx.data, itemID)) {
      ctx.prompter.message(MessageKind::Warning,
                           QStringLiteral("The %1 cannot edited because it is use by system").arg(QStringLiteral("Item")));
      return;
    }
    std::optional<ItemRecord> item = LoadItem(ctx.data, itemID);
    if (!item) return;
    std::unique_ptr<TfrmItemDlg> dialog(createDialog(*item, true));
    const int result = ctx.execDialog(*dialog);
    showStoredNames();
    if (result != QDialog::Accepted) return;
    // The item is reloaded from the store after OK because the dialog may have changed its icon.
    const std::optional<ItemRecord> saved = LoadItem(ctx.data, itemID);
    if (!saved) return;
    refreshEntryPicture(row, saved->icon);
  });
}

void TfraSetupItems::showStoredNames() {
  // One LoadItem per row. A row whose item cannot be loaded keeps its caption, and a caption is
  // set only when it differs from the stored name.
  for (int row = 0; row < rightList->rowCount(); ++row) {
    if (const std::optional<ItemRecord> stored = LoadItem(ctx.data, rightList->key(row))) {
      if (rightList->caption(row) != stored->name) rightList->setCaption(row, stored->name);
    }
  }
}

void TfraSetupItems::btnDeleteDragDrop(const DraggedEntry& entry) {
  const int row = rowOfDropped(entry);
  if (row < 0) return;
  const QString question = QStringLiteral("Are you sure you want to delete this %1 (%2)?")
                               .arg(itemTexts_.deleteWord, rightList->caption(row));
  if (ctx.prompter.ask(MessageKind::Warning, question, Buttons::YesNo) != Answer::Yes) return;
  guarded([&] {
    // The row is removed only when DeleteItem reports success.
    if (DeleteItem(ctx.data, rightList->key(row))) rightList->removeEntry(row);
  });
}

}  // namespace pk
