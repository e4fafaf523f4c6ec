/*
 * Builds the two-list setup page that the accounts, income and outgoing pages derive from, leaving
 * the list handlers to them. Entries reach the right list through a drop or through activating a
 * catalogue entry, and both paths call lvRightDragDrop with a DraggedEntry. A drop on either
 * delete button and the Delete key both call btnDeleteDragDrop. The event filter has two jobs: it
 * decides which drags the delete buttons accept, and it moves the drop hint whenever the right
 * panel moves or resizes.
 */
#include "setup/setuplistpage.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/look.h"
#include "setup/setupnavstrip.h"

namespace pk {

namespace {

// Returns a framed panel with a green title bar over an IconListView. The title, view and model
// come back through the reference parameters, and the model is parented to its view so it is
// destroyed with it.
QWidget* listPanel(QWidget* parent, QLabel*& title, const QString& text, IconListView*& view,
                   IconListModel*& model, const QString& name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name + QStringLiteral("Panel"));
  // The selector names this frame by object name, so the border and white fill do not spread to
  // the title and view inside it.
  panel->setStyleSheet(QStringLiteral("QFrame#%1Panel { border: 1px solid %2; background: white; }")
                           .arg(name, kLine.name()));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  title = new QLabel(text, panel);
  title->setObjectName(name + QStringLiteral("Title"));
  title->setFixedHeight(30);
  title->setContentsMargins(10, 0, 10, 0);
  title->setStyleSheet(
      QStringLiteral("background: %1; color: white; font-weight: bold; font-size: 11pt;").arg(kGreen.name()));
  layout->addWidget(title);
  view = new IconListView(panel);
  view->setObjectName(name);
  model = new IconListModel(view);
  view->setModel(model);
  layout->addWidget(view, 1);
  return panel;
}

}  // namespace

TfraSetupListPage::TfraSetupListPage(AppContext& context, QWidget* parent, const Texts& texts)
    : TfraBasFrame(context, parent) {
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  navStrip = CreateSetupNavStrip(this, texts.page);
  layout->addWidget(navStrip);

  splMain = new QSplitter(Qt::Horizontal, content());
  splMain->setObjectName(QStringLiteral("splMain"));
  splMain->setChildrenCollapsible(false);
  splMain->setHandleWidth(8);
  splMain->setStyleSheet(QStringLiteral("QSplitter::handle { image: none; background: white; }"));
  splMain->addWidget(listPanel(splMain, lbLeftTitle, texts.leftTitle, lvLeft, leftList, QStringLiteral("lvLeft")));
  splMain->addWidget(listPanel(splMain, lbRightTitle, texts.rightTitle, lvRight, rightList, QStringLiteral("lvRight")));
  splMain->setSizes({360, 560});
  // Only the right list grows when the page widens; the catalogue keeps its width.
  splMain->setStretchFactor(0, 0);
  splMain->setStretchFactor(1, 1);
  // The splitter between the lists cannot be moved.
  splMain->handle(1)->setEnabled(false);
  // Handle 1 lies between the two panels; while it is disabled, the arrow cursor keeps it from
  // offering a resize cursor.
  splMain->handle(1)->setCursor(Qt::ArrowCursor);
  auto* lists = new QHBoxLayout;
  lists->setContentsMargins(12, 6, 12, 10);
  lists->addWidget(splMain);
  layout->addLayout(lists, 1);

  // Item views take drops on their viewport, so both the view and its viewport refuse them; the
  // catalogue only ever acts as a drag source.
  lvLeft->setAcceptDrops(false);
  lvLeft->viewport()->setAcceptDrops(false);

  imgdrop = new QLabel(content());
  imgdrop->setObjectName(QStringLiteral("imgdrop"));
  imgdrop->setPixmap(artPixmap(QStringLiteral("drophint.png"), QSize(344, 120)));
  imgdrop->adjustSize();
  // Clicks pass through the hint to the right list under it.
  imgdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgdrop->raise();
  // The hint stands over the right list only while the user has nothing there:
  // it would cover their own entries.
  const auto showHintWhenEmpty = [this] { imgdrop->setVisible(rightList->rowCount() == 0); };
  // Adding, removing and refilling rows each re-check whether the hint should show.
  connect(rightList, &QAbstractItemModel::rowsInserted, this, showHintWhenEmpty);
  connect(rightList, &QAbstractItemModel::rowsRemoved, this, showHintWhenEmpty);
  connect(rightList, &QAbstractItemModel::modelReset, this, showHintWhenEmpty);
  // The hint follows the right list wherever the layout puts it.
  lvRight->parentWidget()->installEventFilter(this);

  btnDelete = new ImageButton(this);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnDelete->setPictures(toolbarImage(8), toolbarImage(9));
  btnDelete->setToolTip(texts.deleteHint);
  btnDelete->hide();

  btnTrash->show();
  // Both buttons accept drops and are watched by eventFilter; clicking either one only shows its
  // tooltip as a message.
  watchDeleteButton(btnTrash);
  watchDeleteButton(btnDelete);

  connect(lvRight, &IconListView::entryDropped, this, [this](const DraggedEntry& e) { lvRightDragDrop(e); });
  connect(lvRight, &IconListView::rightClicked, this, [this] { lvRightDblClick(); });
  connect(lvRight, &IconListView::entryActivated, this, [this] { lvRightDblClick(); });
  connect(lvRight, &IconListView::deletePressed, this, [this] {
    const int row = lvRight->selectedRow();
    if (row >= 0) {
      // The Delete key builds the same DraggedEntry that a drag from the right list carries, so
      // btnDeleteDragDrop handles both the same way.
      btnDeleteDragDrop(DraggedEntry{lvRight->objectName(), rightList->key(row), rightList->caption(row)});
    }
  });
  // For people who do not drag: double-click or Enter on a catalogue entry
  // does what dropping it on the right list does.
  connect(lvLeft, &IconListView::entryActivated, this, [this] {
    const int row = lvLeft->selectedRow();
    // The source is named lvLeft, as it would be for a real drag from the catalogue; nothing
    // happens when no entry is selected.
    if (row >= 0) lvRightDragDrop(DraggedEntry{lvLeft->objectName(), leftList->key(row), leftList->caption(row)});
  });
}

void TfraSetupListPage::watchDeleteButton(ImageButton* button) {
  button->setAcceptDrops(true);
  button->installEventFilter(this);
  connect(button, &QAbstractButton::clicked, this, [this, button] { btnDeleteClick(button); });
}

void TfraSetupListPage::btnDeleteClick(ImageButton* clicked) {
  ctx.prompter.message(MessageKind::Information, clicked->toolTip());
}

int TfraSetupListPage::rowOfDropped(const DraggedEntry& entry) const {
  const int row = rightList->rowOfKey(entry.key);
  // Falls back to the selection when the key is not in the right list; the result is -1 when
  // neither gives a row.
  return row >= 0 ? row : lvRight->selectedRow();
}

bool TfraSetupListPage::eventFilter(QObject* watched, QEvent* event) {
  // The panel is watched rather than the view, so the hint follows the frame that the layout
  // moves. These events are not consumed and still reach the base filter.
  if (watched == lvRight->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    RegionFromBitmap();
  }
  if (watched == btnTrash || watched == btnDelete) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Only entries of the right list may be dropped on the recycle bin.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        DraggedEntry entry;
        if (readDraggedEntry(drag->mimeData(), &entry) && entry.sourceList == lvRight->objectName()) {
          // The move action tells the drag source that the entry leaves its list.
          drag->setDropAction(Qt::MoveAction);
          drag->accept();
        } else {
          drag->ignore();
        }
        // Drag events on the buttons are consumed here whether they are accepted or ignored, so
        // the buttons' own handlers never see them.
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        DraggedEntry entry;
        if (readDraggedEntry(drop->mimeData(), &entry) && entry.sourceList == lvRight->objectName()) {
          drop->setDropAction(Qt::MoveAction);
          drop->accept();
          btnDeleteDragDrop(entry);
        } else {
          drop->ignore();
        }
        return true;
      }
      default:
        break;
    }
  }
  return TfraBasFrame::eventFilter(watched, event);
}

void TfraSetupListPage::RegionFromBitmap() {
  const QPixmap picture = imgdrop->pixmap();
  const QRegion region = pk::RegionFromBitmap(picture.toImage());
  // An empty region leaves the hint unmasked, as a full rectangle.
  if (!region.isEmpty()) imgdrop->setMask(region);
  // Over the lower part of the right list, where its first entries are not.
  const QWidget* panel = lvRight->parentWidget();
  const QPoint topLeft = panel->mapTo(content(), QPoint(0, 0));
  // The hint is centred across the panel and sits 24 pixels above its bottom, but never closer
  // than 40 pixels to its top. A 400-high panel with a 120-high hint gives 256; a 150-high panel
  // gives 6, which is raised to 40.
  imgdrop->move(topLeft.x() + (panel->width() - imgdrop->width()) / 2,
                topLeft.y() + qMax(40, panel->height() - imgdrop->height() - 24));
  imgdrop->raise();
}

void TfraSetupListPage::FrameResize() {
  TfraBasFrame::FrameResize();
  // The hint is placed again after every frame resize as well as after panel moves.
  RegionFromBitmap();
}

void TfraSetupListPage::refreshEntryPicture(int row, const QString& icon) {
  const QString file = ctx.folder.imageFile(icon);
  // A picture index above 0 is taken to mean the row has its own image, which is replaced in place
  // before views are told through picturesChanged. Otherwise the file is appended and the row
  // points at the new last index. If replacing or adding fails, the row keeps the picture it
  // showed.
  if (rightList->picture(row) > 0) {
    if (ReplaceIconInList(rightList->images(), file, rightList->picture(row))) rightList->picturesChanged();
  } else if (AddIconToList(rightList->images(), file)) {
    rightList->setPicture(row, rightList->images().count() - 1);
  }
}

}  // namespace pk
