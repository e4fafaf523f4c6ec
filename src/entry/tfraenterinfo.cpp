/*
 * Builds the enter-info page: a banner strip with a Back button above a grid of account pictures,
 * filled from the data store each time InitPage runs. Clicking or activating a picture passes that
 * row's key and caption to the navigator as the account to show, and Back asks the navigator to go
 * up. Both do nothing when no navigator is set.
 */
#include "entry/tfraenterinfo.h"

#include <QVBoxLayout>

#include "core/entry/accountregister.h"
#include "core/store/catalogue.h"
#include "entry/entrystrip.h"
#include "entry/marginiconlist.h"
#include "ui/iconlist.h"

namespace pk {

TfraEnterInfo::TfraEnterInfo(AppContext& context, QWidget* parent) : TfraBasFrame(context, parent) {
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel3 = new EntryStrip(ctx.folder, EntryStrip::Look::Hub, content());
  Panel3->setObjectName(QStringLiteral("Panel3"));
  imgBack = Panel3->imgBack;
  layout->addWidget(Panel3);

  lvAccounts = new MarginIconList(content());
  lvAccounts->setObjectName(QStringLiteral("lvAccounts"));
  accounts = new IconListModel(lvAccounts);
  lvAccounts->setModel(accounts);
  // Read-only: nothing is dragged from or dropped onto the accounts.
  lvAccounts->setDragEnabled(false);
  lvAccounts->setAcceptDrops(false);
  lvAccounts->viewport()->setAcceptDrops(false);
  lvAccounts->setDragDropMode(QAbstractItemView::NoDragDrop);
  lvAccounts->setSpacing(0);
  lvAccounts->setGridSize(QSize(132, 120));
  // The cast is needed because lvAccounts is held as an IconListView; the object was created as a
  // MarginIconList above.
  static_cast<MarginIconList*>(lvAccounts)->setViewportMargins(24, 20, 24, 12);
  lvAccounts->setCursor(Qt::PointingHandCursor);
  layout->addWidget(lvAccounts, 1);

  setFocusProxy(lvAccounts);
  btnTrash->hide();
  btnInfo->hide();
  btnSmallEnter->setHighlighted(true);

  connect(imgBack, &QAbstractButton::clicked, this, &TfraEnterInfo::imgBackClick);
  connect(lvAccounts, &QAbstractItemView::clicked, this, &TfraEnterInfo::lvAccountsClick);
  // Keyboard activation and mouse clicks both go through the same slot, which reads the selection
  // rather than the index passed.
  connect(lvAccounts, &IconListView::entryActivated, this, &TfraEnterInfo::lvAccountsClick);
}

void TfraEnterInfo::InitPage() {
  lbTitle->setText(QStringLiteral("Enter Info"));
  FillIconList(*accounts, ctx.folder, ctx.prompter, AccountEntries(ctx.data));
}

void TfraEnterInfo::lvAccountsClick() {
  const int row = lvAccounts->selectedRow();
  // With no selected row nothing is opened.
  if (row < 0) return;
  if (ctx.navigator) ctx.navigator->showAccount(NamedAccount{accounts->key(row), accounts->caption(row)});
}

void TfraEnterInfo::imgBackClick() {
  if (ctx.navigator) ctx.navigator->up();
}

}  // namespace pk
