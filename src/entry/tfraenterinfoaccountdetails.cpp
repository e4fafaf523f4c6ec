/*
 * Builds and drives the account register page: a banner with the account's picture and name, two
 * panels of income and outgoing items, the register grid with its search bar, and a totals line
 * with the initial and current balance. InitPage makes the page's account the current one, loads
 * its picture and item lists, and then SetUpGrid and LoadRegister fill the grid and totals.
 * Clicking an item starts a new transaction, opening a row edits it, and the trash button or a
 * drop on it deletes rows; each change reloads the register. The totals and two grid column widths
 * are placed by hand from the grid's geometry on each resize.
 */
#include "entry/tfraenterinfoaccountdetails.h"

#include <QApplication>
#include <algorithm>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/entry/accountregister.h"
#include "core/format/display.h"
#include "core/import/importfile.h"
#include "core/store/balances.h"
#include "core/store/catalogue.h"
#include "core/store/records.h"
#include "entry/entrystrip.h"
#include "entry/marginiconlist.h"
#include "entry/registergrid.h"
#include "entry/registermodel.h"
#include "entry/splitentry.h"
#include "entry/tfrmenterinfotransactionsimple.h"
#include "import/importentry.h"
#include "ui/iconlist.h"
#include "ui/look.h"
#include "views/printaccount.h"

namespace pk {

namespace {

// Horizontal inset shared by the item panels, the grid area and the Account Totals caption.
constexpr int kMargin = 8;
// Upper limit on the width of each balance figure's box in layoutTotals.
constexpr int kBalanceLabelWidth = 166;
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this transaction line?");

// The design widths of the grid's columns; the hidden ones keep theirs too.
constexpr int kWidths[RegisterModel::ColumnCount] = {25, 72, 43, 144, 175, 99, 103, 109, 50, 52, 59, 71, 68, 46, 79, 45};

// The green strip at the left of an item list, with the list's name written upwards.
class SideStrip : public QWidget {
 public:
  // Fixed at 26 pixels, of which the right 3 are the dividing line painted below.
  SideStrip(const QString& text, QWidget* parent) : QWidget(parent), text_(text) { setFixedWidth(26); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kGreen);
    p.fillRect(QRect(width() - 3, 0, 3, height()), kLine);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // Moving the origin to the bottom-left corner and turning by -90 degrees makes the text run
    // upwards, so the text rectangle takes the height as its width and leaves out the 3-pixel
    // line.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width() - 3), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

// The picture of the toggle button: a round button with a chevron up (hide) or down.
QPixmap togglePicture(bool hover) {
  QPixmap pm(36, 36);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kLine, 2));
  // Hover changes only the fill colour; the outline and chevrons stay the same.
  p.setBrush(hover ? kHoverGreen : QColor(Qt::white));
  p.drawEllipse(QRectF(2, 2, 32, 32));
  p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(11, 15), QPointF(18, 9), QPointF(25, 15)}));
  p.drawPolyline(QPolygonF({QPointF(11, 27), QPointF(18, 21), QPointF(25, 27)}));
  return pm;
}

// Captions are plain 12-pixel green Verdana and figures bold 16-pixel black, with the colour set
// through the label's palette.
QLabel* fixedText(const QString& text, QWidget* parent, bool bold) {
  auto* l = new QLabel(text, parent);
  QFont f(QStringLiteral("Verdana"));
  f.setPixelSize(bold ? 16 : 12);
  f.setBold(bold);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, bold ? Qt::black : kGreen);
  l->setPalette(pal);
  return l;
}

}  // namespace

TfraEnterInfoAccountDetails::TfraEnterInfoAccountDetails(AppContext& context, QWidget* parent)
    : TfraBasFrame(context, parent) {
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel5 = new EntryStrip(ctx.folder, EntryStrip::Look::Account, content());
  Panel5->setObjectName(QStringLiteral("Panel5"));
  imgBack = Panel5->imgBack;
  topImage = Panel5->topImage;
  labelTitle = Panel5->labelTitle;
  lbAccountName = new QLabel(this);
  lbAccountName->hide();
  // Kept so that each InitPage can fall back to the strip's own picture when the account has none.
  defaultPicture_ = topImage->pixmap();
  // Parented to the banner strip, not put in a layout; layoutTotals moves it to its place.
  btnToggle = new ImageButton(Panel5);
  btnToggle->setObjectName(QStringLiteral("btnToggle"));
  btnToggle->setPictures(togglePicture(false), togglePicture(true));
  btnToggle->setToolTip(QStringLiteral("Toggle hiding incoming/outgoings items"));
  btnToggle->setCursor(Qt::PointingHandCursor);
  btnToggle->setFixedSize(36, 36);
  layout->addWidget(Panel5);

  // Builds one item panel and hands its list and model back through the reference arguments. The
  // income list's panel is named Panel3 and any other list's panel Panel4.
  const auto itemPanel = [this](const QString& name, const QString& side, int height, IconListView*& view,
                                IconListModel*& model) {
    auto* panel = new QWidget(content());
    panel->setObjectName(name == QLatin1String("lvIncome") ? QStringLiteral("Panel3") : QStringLiteral("Panel4"));
    panel->setFixedHeight(height);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(kMargin, 1, kMargin, 1);
    row->setSpacing(0);
    row->addWidget(new SideStrip(side, panel));
    auto* list = new MarginIconList(panel);
    view = list;
    view->setObjectName(name);
    model = new IconListModel(view);
    view->setModel(model);
    view->setDragEnabled(false);
    view->setAcceptDrops(false);
    view->viewport()->setAcceptDrops(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setViewportMargins(4, 0, 0, 0);
    view->setGridSize(QSize(100, 88));
    view->setCursor(Qt::PointingHandCursor);
    view->setStyleSheet(QStringLiteral("QListView { border-bottom: 1px solid %1; }").arg(kGridLine.name()));
    row->addWidget(view, 1);
    return panel;
  };
  // Fixed heights: 90 pixels for the income panel and 178 for the outgoings panel.
  Panel3 = itemPanel(QStringLiteral("lvIncome"), QStringLiteral("INCOME"), 90, lvIncome, incomeItems);
  Panel4 = itemPanel(QStringLiteral("lvOutgoing"), QStringLiteral("OUTGOINGS"), 178, lvOutgoing, outgoingItems);
  layout->addWidget(Panel3);
  layout->addWidget(Panel4);

  auto* gridArea = new QVBoxLayout;
  gridArea->setContentsMargins(kMargin, 6, kMargin, 2);
  gridArea->setSpacing(0);
  grdTrn = new RegisterGrid(content());
  registerRows = new RegisterModel(ctx.folder, grdTrn);
  grdTrn->setRegisterModel(registerRows);
  gridArea->addWidget(grdTrn, 1);
  // Hidden until btnGlassClick shows it.
  searchBar = new RegisterSearchBar(grdTrn, content());
  searchBar->hide();
  gridArea->addWidget(searchBar);
  layout->addLayout(gridArea, 1);

  pnTotals = new QWidget(content());
  pnTotals->setObjectName(QStringLiteral("pnTotals"));
  pnTotals->setFixedHeight(26);
  layout->addWidget(pnTotals);
  auto* lbTotals = fixedText(QStringLiteral("Account Totals"), pnTotals, false);
  lbTotals->setObjectName(QStringLiteral("lbTotals"));
  QFont boldGreen = lbTotals->font();
  boldGreen.setBold(true);
  lbTotals->setFont(boldGreen);
  // layoutTotals finds these two captions and lbTotals again by object name, so the names must not
  // change.
  fixedText(QStringLiteral("Initial Balance"), pnTotals, false)->setObjectName(QStringLiteral("lbInitialCaption"));
  fixedText(QStringLiteral("Current Balance"), pnTotals, false)->setObjectName(QStringLiteral("lbCurrentCaption"));
  lbInitialBalance = fixedText(QString(), pnTotals, true);
  lbInitialBalance->setObjectName(QStringLiteral("lbInitialBalance"));
  lbCurrentBalance = fixedText(QString(), pnTotals, true);
  lbCurrentBalance->setObjectName(QStringLiteral("lbCurrentBalance"));
  for (QLabel* l : {lbInitialBalance, lbCurrentBalance}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // The keyboard starts in the grid (Delete, Enter, Space, the arrows).
  setFocusProxy(grdTrn);
  btnInfo->hide();
  btnTrash->show();
  btnGlass->show();
  btnImport->show();
  btnImport->setToolTip(QStringLiteral("Import  OFX file"));
  btnImport->setStatusTip(btnImport->toolTip());
  btnPrint->show();
  btnSmallEnter->setHighlighted(true);
  // The trash button takes drops through this page's eventFilter, and pnTotals is filtered so that
  // its resizes place the totals again.
  btnTrash->setAcceptDrops(true);
  btnTrash->installEventFilter(this);
  pnTotals->installEventFilter(this);

  connect(imgBack, &QAbstractButton::clicked, this, &TfraEnterInfoAccountDetails::imgBackClick);
  connect(btnToggle, &QAbstractButton::clicked, this, &TfraEnterInfoAccountDetails::btnToggleClick);
  connect(lvIncome, &QAbstractItemView::clicked, this, &TfraEnterInfoAccountDetails::lvIncomeClick);
  connect(lvIncome, &IconListView::entryActivated, this, &TfraEnterInfoAccountDetails::lvIncomeClick);
  connect(lvOutgoing, &QAbstractItemView::clicked, this, &TfraEnterInfoAccountDetails::lvOutgoingClick);
  connect(lvOutgoing, &IconListView::entryActivated, this, &TfraEnterInfoAccountDetails::lvOutgoingClick);
  connect(grdTrn, &RegisterGrid::openRequested, this, &TfraEnterInfoAccountDetails::grdTrnOpenRow);
  connect(grdTrn, &RegisterGrid::deletePressed, this, &TfraEnterInfoAccountDetails::btnDeleteClick);
  connect(btnTrash, &QAbstractButton::clicked, this, &TfraEnterInfoAccountDetails::btnDeleteClick);
  connect(btnImport, &QAbstractButton::clicked, this, &TfraEnterInfoAccountDetails::btnImportClick);
  connect(btnPrint, &QAbstractButton::clicked, this, &TfraEnterInfoAccountDetails::btnPrintClick);
  connect(btnGlass, &QAbstractButton::clicked, this, &TfraEnterInfoAccountDetails::btnGlassClick);
}

void TfraEnterInfoAccountDetails::InitPage() {
  guarded([&] {
    // An edit of a split that never ended (the program was stopped) is undone.
    FinishPendingEdits(ctx.data, false);
  });
  lbTitle->setText(QStringLiteral("Account Details"));
  // The page's account is the one its editors, import, print and export work on.
  ctx.data.CurrentAccountID = account_.accID;
  ctx.data.CurrentAccountName = account_.name;
  lbAccountName->setText(account_.name);
  labelTitle->setText(account_.name);
  // Reset first, so that a previous account's picture never stays on screen when this account has
  // none or its file does not load.
  topImage->setPixmap(defaultPicture_);
  // Stays false unless LoadAccount returns a record; it then blocks new transactions and the
  // import button.
  hasAccount_ = false;
  guarded([&] {
    const std::optional<AccountRecord> account = LoadAccount(ctx.data, account_.accID);
    hasAccount_ = account.has_value();
    if (account) {
      const QPixmap picture(ctx.folder.imageFile(account->icon));
      // Both an empty icon name and a file that does not load keep the default picture.
      if (!account->icon.isEmpty() && !picture.isNull()) topImage->setPixmap(picture);
    }
  });
  guarded([&] {
    FillIconList(*incomeItems, ctx.folder, ctx.prompter, ItemEntries(ctx.data, ItemType::Income));
    FillIconList(*outgoingItems, ctx.folder, ctx.prompter, ItemEntries(ctx.data, ItemType::Outgoing));
  });
  // Without an account there is nothing to enter or import into.
  lvIncome->setEnabled(hasAccount_);
  lvOutgoing->setEnabled(hasAccount_);
  btnImport->setEnabled(hasAccount_);
  // Widths and hidden columns are set before the rows are loaded.
  SetUpGrid();
  LoadRegister();
}

int TfraEnterInfoAccountDetails::dateColumnWidth() const {
  // Wide enough for any date in the regional short format.
  const QString widest = ShortDate(dayNumber(QDate(2000, 12, 28)));
  // The measured text plus 14 pixels of padding, but never narrower than the design width.
  return std::max(kWidths[RegisterModel::ColDate], grdTrn->fontMetrics().horizontalAdvance(widest) + 14);
}

int TfraEnterInfoAccountDetails::selectColumnWidth() const {
  // Room for the bold header text.
  QFont bold = grdTrn->horizontalHeader()->font();
  bold.setBold(true);
  // Same rule as the date column: the bold "Select" text plus 14 pixels, or the design width if
  // that is wider.
  return std::max(kWidths[RegisterModel::ColSelect], QFontMetrics(bold).horizontalAdvance(QStringLiteral("Select")) + 14);
}

void TfraEnterInfoAccountDetails::SetUpGrid() {
  for (int c = 0; c < RegisterModel::ColumnCount; ++c) grdTrn->setColumnWidth(c, kWidths[c]);
  grdTrn->setColumnWidth(RegisterModel::ColDate, dateColumnWidth());
  grdTrn->setColumnWidth(RegisterModel::ColSelect, selectColumnWidth());
  // The columns from ColTrnID through ColIsBaseLine are hidden.
  for (int c = RegisterModel::ColTrnID; c <= RegisterModel::ColIsBaseLine; ++c) grdTrn->setColumnHidden(c, true);
  // Places the totals and then recomputes the Category and Description widths from them.
  FrameResize();
}

void TfraEnterInfoAccountDetails::showTotals(const AccountTotals& totals) {
  initialBalance = totals.initialBalance;
  currentBalance = totals.currentBalance;
  lbInitialBalance->setText(MoneyText(initialBalance));
  lbCurrentBalance->setText(MoneyText(currentBalance));
  // The texts changed, so the fitted figure boxes and their captions must be placed again.
  layoutTotals();
}

void TfraEnterInfoAccountDetails::LoadRegister() {
  guarded([&] {
    BusyCursor busy;
    // The balances (the current one recomputed) and the account's last rows; the
    // grid reads older rows as it is scrolled up to them.
    const RegisterOpening opening = OpenAccountRegister(ctx.data, account_.accID);
    showTotals(opening.totals);
    // The current row keeps its place from the register's first row, as long
    // as the grid shows the same account.
    const bool sameAccount = loaded_ && loadedAccount_ == account_.accID;
    // absoluteRow turns the grid row into a position counted from the register's first row. The
    // value is -1 when the account changed, nothing was loaded yet or no row was current.
    const int remembered = sameAccount && grdTrn->currentRow() >= 0 ? registerRows->absoluteRow(grdTrn->currentRow()) : -1;
    // The last argument is the remembered row's distance from the end, counted on the new row
    // count: with rowCount 500 and remembered 480 it is 20, and without a remembered row it is 0.
    registerRows->open(ctx.data, account_.accID, opening, remembered >= 0 ? opening.rowCount - remembered : 0);
    // The ID columns are hidden again once the model has been reopened.
    for (int c = RegisterModel::ColTrnID; c <= RegisterModel::ColIsBaseLine; ++c) grdTrn->setColumnHidden(c, true);
    loaded_ = true;
    loadedAccount_ = account_.accID;
    const int last = registerRows->rowCount() - 1;
    // modelRow maps the remembered row back to a grid row, clamped into 0..last; without one, the
    // last row becomes current. An empty register sets no current row.
    if (last >= 0) grdTrn->setCurrentRow(remembered >= 0 ? std::clamp(registerRows->modelRow(remembered), 0, last) : last);
    grdTrn->scrollToBottom();
  });
}

void TfraEnterInfoAccountDetails::lvIncomeClick() { newTransaction(lvIncome, incomeItems, ItemType::Income); }
void TfraEnterInfoAccountDetails::lvOutgoingClick() { newTransaction(lvOutgoing, outgoingItems, ItemType::Outgoing); }

void TfraEnterInfoAccountDetails::newTransaction(IconListView* list, IconListModel* items, ItemType type) {
  const int row = list->selectedRow();
  // Nothing happens without a selected item or when the page's account was not found.
  if (row < 0 || !hasAccount_) return;
  const int itemID = items->key(row);
  double amount = 0;
  LineTexts texts;
  guarded([&] {
    // A cancelled split comes back to the simple editor with the amount and texts typed.
    for (;;) {
      // The balance date is read again on each pass of the loop.
      balanceDate = GetAccountBalanceDate(ctx.data, account_.accID);
      const EditResult r = EnterNewTransaction(ctx, this, itemID, balanceDate, amount, type, &texts);
      if (r == EditResult::Cancelled) return;
      if (r == EditResult::Saved) break;
      // Any result other than Cancelled or Saved opens the split editor with the amount and texts
      // left by the simple editor. A split that is not saved goes round the loop again.
      if (EnterNewSplit(ctx, this, itemID, balanceDate, amount, type, texts)) break;
    }
    // Reached only after a save, because Cancelled returns from the lambda first.
    LoadRegister();
  });
}

void TfraEnterInfoAccountDetails::grdTrnOpenRow() {
  const int row = grdTrn->currentRow();
  if (row < 0) return;
  const RegisterRow r = registerRows->row(row);
  // Rows without a positive trnID open nothing.
  if (r.trnID <= 0) return;
  guarded([&] {
    balanceDate = GetAccountBalanceDate(ctx.data, account_.accID);
    double amount = 0;
    // A type code that itemTypeOf does not recognise is treated as Outgoing.
    const ItemType type = itemTypeOf(r.type).value_or(ItemType::Outgoing);
    const EditResult result = EditTransaction(ctx, this, r.trnID, r.parentID, balanceDate, amount, type);
    if (result == EditResult::Saved) {
      LoadRegister();
    } else if (result == EditResult::SplitRequested && EditSplit(ctx, this, r.trnID, r.parentID, amount, type)) {
      LoadRegister();
    }
  });
}

void TfraEnterInfoAccountDetails::deleteRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  // One question covers all the rows; any answer but Yes deletes nothing.
  if (ctx.prompter.ask(MessageKind::Warning, kDeleteQuestion, Buttons::YesNo) != Answer::Yes) return;
  std::vector<RegisterRowKey> keys;
  // The keys are read while the grid still matches these row numbers, before anything is deleted
  // or reloaded.
  for (int r : rows) keys.push_back({registerRows->row(r).trnID, registerRows->row(r).parentID});
  guarded([&] { DeleteRegisterRows(ctx.data, keys); });
  // This is outside guarded, so the register reloads whether or not the delete went through.
  LoadRegister();
}

void TfraEnterInfoAccountDetails::btnDeleteClick() {
  // Nothing ticked: nothing to do and nothing to say.
  if (!registerRows->anyChecked()) return;
  deleteRows(registerRows->checkedRows());
}

void TfraEnterInfoAccountDetails::btnDeleteDragDrop(const DraggedRegisterRow& dragged) {
  // Ticked rows take precedence over the dragged row: the drop then acts like the trash button.
  if (registerRows->anyChecked()) {
    btnDeleteClick();
    return;
  }
  // The row dragged, as long as the grid still shows it.
  const int row = dragged.row;
  // The drop is handled after the event, so the row is checked again. It must still be in range
  // and still hold the dragged trnID, or nothing is deleted.
  if (row < 0 || row >= registerRows->rowCount() || registerRows->row(row).trnID != dragged.trnID) return;
  deleteRows({row});
}

bool TfraEnterInfoAccountDetails::eventFilter(QObject* watched, QEvent* event) {
  // A resize of pnTotals is not consumed here; it still reaches the base class filter.
  if (watched == pnTotals && event->type() == QEvent::Resize) layoutTotals();
  if (watched == btnTrash) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Only rows of this grid may be dropped on the recycle bin.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (registerRows->ownsDrag(drag->mimeData())) {
          // The drop is accepted as a copy; rows go only through deleteRows after the question.
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
        } else {
          drag->ignore();
        }
        // Drag events on the trash button are consumed here whether they were accepted or not.
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        DraggedRegisterRow dragged;
        // The drop is refused when it comes from elsewhere or its row cannot be read.
        if (!registerRows->ownsDrag(drop->mimeData()) || !readDraggedRegisterRow(drop->mimeData(), &dragged)) {
          drop->ignore();
          return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The question is asked once the drag has ended.
        QTimer::singleShot(0, this, [this, dragged] { btnDeleteDragDrop(dragged); });
        return true;
      }
      default:
        break;
    }
  }
  return TfraBasFrame::eventFilter(watched, event);
}

void TfraEnterInfoAccountDetails::btnImportClick() {
  const QString file = ctx.prompter.openFileName(
      QStringLiteral("Import OFX or QIF file"), QString(),
      StatementFileFilter());
  if (file.isEmpty()) return;
  // The register reloads only when the import reports success; an empty file name means the dialog
  // was cancelled.
  if (ImportStatementFile(ctx, this, file)) LoadRegister();
}

void TfraEnterInfoAccountDetails::btnPrintClick() { ShowPrintAccount(ctx, this); }

void TfraEnterInfoAccountDetails::btnGlassClick() {
  searchBar->setVisible(!searchBar->isVisible());
  // Focus goes to the find box only when the bar has just been shown.
  if (searchBar->isVisible()) searchBar->edFind->setFocus();
}

void TfraEnterInfoAccountDetails::btnToggleClick() {
  // Both panels follow Panel3's state, so they always show or hide together.
  const bool show = Panel3->isHidden();
  Panel3->setVisible(show);
  Panel4->setVisible(show);
}

void TfraEnterInfoAccountDetails::imgBackClick() {
  if (ctx.navigator) ctx.navigator->up();
}

void TfraEnterInfoAccountDetails::layoutTotals() {
  const int h = pnTotals->height();
  // The toggle sits 16 pixels in from the banner's right edge, centred vertically in the strip's
  // height less 7 pixels.
  btnToggle->move(Panel5->width() - btnToggle->width() - 16, (EntryStrip::kHeight - 7 - btnToggle->height()) / 2);
  // The current balance stands under the grid's Balance column.
  const QWidget* viewport = grdTrn->viewport();
  // The right edge of the grid's viewport, in this page's coordinates.
  const int gridRight = viewport->mapTo(this, QPoint(viewport->width(), 0)).x();
  // One Select column's width left of that edge is the right edge for the current balance.
  const int balanceRight = gridRight - selectColumnWidth();
  const auto place = [h](QWidget* w, int x, int width) { w->setGeometry(x, 0, width, h); };
  // Each figure's box is as wide as its text, so that nothing beside it is covered.
  const auto fitted = [](const QLabel* value) {
    // The text width plus 4 pixels, capped at 166: a 40-pixel text gets 44, a 200-pixel text gets
    // 166.
    return std::min(kBalanceLabelWidth, value->fontMetrics().horizontalAdvance(value->text()) + 4);
  };
  place(lbCurrentBalance, balanceRight - fitted(lbCurrentBalance), fitted(lbCurrentBalance));
  auto* currentCaption = pnTotals->findChild<QLabel*>(QStringLiteral("lbCurrentCaption"));
  auto* initialCaption = pnTotals->findChild<QLabel*>(QStringLiteral("lbInitialCaption"));
  auto* totals = pnTotals->findChild<QLabel*>(QStringLiteral("lbTotals"));
  // Each caption stands just before the figure it names.
  const auto textLeft = [](const QLabel* value) {
    // The left edge of the text itself; a right-aligned label whose box is wider than its text
    // starts its text right of x().
    return value->x() + value->width() - value->fontMetrics().horizontalAdvance(value->text());
  };
  const int currentWidth = currentCaption->sizeHint().width();
  // There are 12 pixels between a caption and its figure, and 24 between the current caption and
  // the initial figure.
  place(currentCaption, textLeft(lbCurrentBalance) - 12 - currentWidth, currentWidth);
  place(lbInitialBalance, currentCaption->x() - 24 - fitted(lbInitialBalance), fitted(lbInitialBalance));
  const int initialWidth = initialCaption->sizeHint().width();
  place(initialCaption, textLeft(lbInitialBalance) - 12 - initialWidth, initialWidth);
  // The Account Totals caption stays at the left, beside the panel's margin.
  place(totals, kMargin + 2, totals->sizeHint().width());
}

void TfraEnterInfoAccountDetails::FrameResize() {
  TfraBasFrame::FrameResize();
  layoutTotals();
  // Category and Description share the room that the totals leave.
  const int left = lbCurrentBalance->x();
  // Category grows by half of the room past x=613: with lbCurrentBalance at 813, extra is 100 and
  // Category is 244. Below 614 it stays at 144.
  const int extra = left < 614 ? 0 : (left - 613) / 2;
  grdTrn->setColumnWidth(RegisterModel::ColCategory, 144 + extra);
  // A long regional date takes its room from the description.
  const int dateExtra = dateColumnWidth() - kWidths[RegisterModel::ColDate];
  // Description gets the same extra, less any widening of the date column, and never goes below
  // 100: with extra 100 and a date 10 pixels wider it is 265.
  grdTrn->setColumnWidth(RegisterModel::ColDescription, std::max(100, 175 + extra - dateExtra));
}

}  // namespace pk
