/*
 * Builds the split-transaction dialog: a grid of the split's lines over a SplitLinesModel, a row
 * of entry fields, side buttons and a totals strip. Each button handler passes the click to
 * SplitEdit, which often returns where focus should go, and then UpdateView redraws everything
 * from the split. While split_.editing() is true, the fields write straight into split_.line().
 * The updating_ flag keeps the dialog's own widget updates from being written back or fed into
 * grdTrnClick. Closing always asks split_.CanClose(), and the dialog ends Accepted only when
 * split_.Changed().
 */
#include "entry/tfrmenterinfotransaction.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "core/format/display.h"
#include "core/format/numbers.h"
#include "ui/dateeditkeys.h"
#include "ui/look.h"
#include "entry/splitlinesmodel.h"

namespace pk {

namespace {

const QString kHelp =
    QStringLiteral("Split transaction -- Enter each part of the transaction to be spit as seperate item.");

// Bold green heading used above each entry field and beside the two totals.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  SetTextColour(l, kGreen);
  return l;
}

// Gives each button its object name and a common minimum size; callers may narrow the width
// afterwards.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setMinimumSize(84, 28);
  return b;
}

}  // namespace

TfrmEnterInfoTransaction::TfrmEnterInfoTransaction(AppContext& ctx, SplitEdit& split, QWidget* parent)
    : QDialog(parent), ctx_(ctx), split_(split) {
  setObjectName(QStringLiteral("frmEnterInfoTransaction"));
  setWindowTitle(QStringLiteral("Transaction Details"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  PaintWhite(this);

  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  lbHelp = new QLabel(kHelp, this);
  lbHelp->setObjectName(QStringLiteral("lbHelp"));
  lbHelp->setStyleSheet(
      QStringLiteral("background: %1; color: white; font-weight: bold; padding: 9px 16px;").arg(kGreen.name()));
  outer->addWidget(lbHelp);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(16, 14, 16, 12);
  body->setSpacing(14);
  outer->addLayout(body);

  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  body->addLayout(left);

  model_ = new SplitLinesModel(split_, this);
  grdTrn = new QTableView(this);
  grdTrn->setObjectName(QStringLiteral("grdTrn"));
  grdTrn->setModel(model_);
  grdTrn->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdTrn->setSelectionMode(QAbstractItemView::SingleSelection);
  // The grid only picks a line; all changes go through the fields below it.
  grdTrn->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With tab navigation off, Tab leaves the grid for the next widget in the chain instead of
  // walking its cells.
  grdTrn->setTabKeyNavigation(false);
  grdTrn->setWordWrap(false);
  FixGridHeaders(grdTrn, 24);
  grdTrn->horizontalHeader()->setStretchLastSection(true);
  // One width per model column, read by index, so ColumnCount must not exceed the eight entries
  // here.
  const int widths[] = {80, 152, 80, 140, 140, 96, 64, 64};
  for (int c = 0; c < SplitLinesModel::ColumnCount; ++c) grdTrn->setColumnWidth(c, widths[c]);
  // These columns stay in the model but are not shown.
  for (int c : {SplitLinesModel::Type, SplitLinesModel::TrnID, SplitLinesModel::ItemID}) grdTrn->setColumnHidden(c, true);
  grdTrn->setStyleSheet(GridStyleSheet());
  grdTrn->setMinimumWidth(680);
  grdTrn->setFixedHeight(220);
  left->addWidget(grdTrn);

  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(6);
  fields->setVerticalSpacing(3);
  edDate = new QDateEdit(this);
  edDate->setObjectName(QStringLiteral("edDate"));
  edDate->setCalendarPopup(true);
  edDate->setDisplayFormat(ShortDateFormat());
  edDate->setFixedWidth(104);
  dcbItems = new QComboBox(this);
  dcbItems->setObjectName(QStringLiteral("dcbItems"));
  dcbItems->setFixedWidth(160);
  // Each item's itemID is stored as the entry's data, so showFields can find a line's item with
  // findData.
  for (const SplitItemChoice& item : split_.items()) dcbItems->addItem(item.name, item.itemID);
  dedAmount = new QLineEdit(this);
  dedAmount->setObjectName(QStringLiteral("dedAmount"));
  dedAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  dedAmount->setFixedWidth(84);
  dedDescr = new QLineEdit(this);
  dedDescr->setObjectName(QStringLiteral("dedDescr"));
  dedDescr->setMaxLength(126);
  dedDescr->setFixedWidth(124);
  dedRef = new QLineEdit(this);
  dedRef->setObjectName(QStringLiteral("dedRef"));
  dedRef->setMaxLength(128);
  dedRef->setFixedWidth(112);
  btnEnter = button(QStringLiteral("Enter"), QStringLiteral("btnEnter"), this);
  btnAdd = button(QStringLiteral("Add"), QStringLiteral("btnAdd"), this);
  for (QPushButton* b : {btnEnter, btnAdd}) b->setFixedWidth(64);
  int col = 0;
  // Captions go on row 0 and their widgets on row 1; after the loop col is 5.
  for (auto [text, widget] : {std::pair{"Date", static_cast<QWidget*>(edDate)}, {"Item Name", dcbItems},
                              {"Amount", dedAmount}, {"Description", dedDescr}, {"Reference", dedRef}}) {
    fields->addWidget(caption(QString::fromLatin1(text), this), 0, col);
    fields->addWidget(widget, 1, col++);
  }
  // The stretch in column 5 pushes Enter and Add into columns 6 and 7 at the right end.
  fields->setColumnStretch(col, 1);
  fields->addWidget(btnEnter, 1, col + 1);
  fields->addWidget(btnAdd, 1, col + 2);
  left->addLayout(fields);

  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  btnEdit = button(QStringLiteral("Edit"), QStringLiteral("btnEdit"), this);
  btnDelete = button(QStringLiteral("Delete"), QStringLiteral("btnDelete"), this);
  btnSave = button(QStringLiteral("Save"), QStringLiteral("btnSave"), this);
  btnCancel = button(QStringLiteral("Cancel"), QStringLiteral("btnCancel"), this);
  right->addWidget(btnEdit);
  right->addWidget(btnDelete);
  right->addStretch(1);
  right->addWidget(btnSave);
  right->addWidget(btnCancel);
  body->addLayout(right);

  outer->addWidget(RuleLine(this));

  auto* totals = new QHBoxLayout;
  totals->setContentsMargins(16, 8, 16, 10);
  totals->setSpacing(10);
  lblTotal = new QLabel(this);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  lbSplitBalance = new QLabel(this);
  lbSplitBalance->setObjectName(QStringLiteral("lbSplitBalance"));
  for (QLabel* value : {lblTotal, lbSplitBalance}) {
    value->setMinimumWidth(110);
    value->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
  }
  totals->addWidget(caption(QStringLiteral("Total"), this));
  totals->addWidget(lblTotal);
  totals->addStretch(1);
  totals->addWidget(caption(QStringLiteral("Split Balance"), this));
  totals->addWidget(lbSplitBalance);
  outer->addLayout(totals);

  // The keyboard goes through the fields, then Enter and Add, the grid and the
  // buttons at the right.
  QWidget* chain[] = {edDate, dcbItems, dedAmount, dedDescr, dedRef, btnEnter, btnAdd,
                      grdTrn, btnEdit, btnDelete, btnSave, btnCancel};
  // Each pair links chain[i] to chain[i+1], so the 12 widgets give 11 links in the order listed.
  for (size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);

  // The filter turns Return into a move to Enter and selects the whole amount when it gets focus
  // or a click.
  for (QLineEdit* edit : {dedAmount, dedDescr, dedRef}) edit->installEventFilter(this);

  connect(btnEnter, &QPushButton::clicked, this, &TfrmEnterInfoTransaction::btnEnterClick);
  connect(btnAdd, &QPushButton::clicked, this, &TfrmEnterInfoTransaction::btnAddClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfrmEnterInfoTransaction::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfrmEnterInfoTransaction::btnDeleteClick);
  connect(btnSave, &QPushButton::clicked, this, &TfrmEnterInfoTransaction::btnSaveClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmEnterInfoTransaction::btnCancelClick);
  // clicked also covers a click on the row that is already current, where currentRowChanged does
  // not fire.
  connect(grdTrn, &QTableView::clicked, this, [this](const QModelIndex& i) { grdTrnClick(i.row()); });
  connect(grdTrn->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // UpdateView itself calls setCurrentIndex, which emits this signal; without the
            // updating_ check the redraw would feed back into grdTrnClick.
            if (!updating_ && current.isValid()) grdTrnClick(current.row());
          });

  // The fields write into the line being edited as the user types.
  connect(dcbItems, &QComboBox::currentIndexChanged, this, [this](int index) {
    // showFields sets the index itself, so updating_ stops that from being written back; index -1
    // (nothing chosen) stores itemID 0.
    if (updating_ || !split_.editing()) return;
    split_.line().itemID = index < 0 ? 0 : dcbItems->itemData(index).toInt();
  });
  // textEdited fires only on typing, not on setText, so no updating_ check is needed; "12.5"
  // stores 12.5, while text that does not read leaves the last amount in place.
  connect(dedAmount, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!split_.editing()) return;
    if (const std::optional<double> amount = ReadAmount(text)) split_.line().amount = *amount;
  });
  connect(dedDescr, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (split_.editing()) split_.line().description = text;
  });
  connect(dedRef, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (split_.editing()) split_.line().reference = text;
  });
  // dateChanged also fires on setDate from showFields, hence the updating_ check.
  connect(edDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (!updating_) split_.setPickerDate(date);
  });
  // The calendar offers no day before the earliest date; a date typed before it
  // is refused by Enter with a message.
  OfferDatesFrom(edDate, split_.earliestDate().value_or(QDate()));

  // Gives the first picture before the dialog is shown; showEvent redraws again after
  // split_.FormShow().
  UpdateView();
}

// ---------------------------------------------------------------- showing the split

void TfrmEnterInfoTransaction::UpdateView() {
  // Held true for the whole redraw, so the signals raised by the grid, combo and date updates
  // below change nothing in the split.
  updating_ = true;
  model_->reload();
  // A negative row means no current line, so the grid shows no selection.
  const int row = split_.currentRow();
  if (row >= 0) {
    grdTrn->setCurrentIndex(model_->index(row, SplitLinesModel::ItemName));
  } else {
    grdTrn->clearSelection();
  }
  showFields();
  UpdateButtons();
  lblTotal->setText(MoneyText(split_.Total()));
  lbSplitBalance->setText(MoneyText(split_.SplitBalance()));
  // A negative balance is drawn in the alert colour; zero and above use the plain style.
  lbSplitBalance->setStyleSheet(split_.SplitBalance() < 0
                                    ? QStringLiteral("font-weight: bold; font-size: 14px; color: %1;").arg(kAlertText.name())
                                    : QStringLiteral("font-weight: bold; font-size: 14px;"));
  updating_ = false;
}

// Saves and restores updating_ rather than clearing it, since UpdateView calls this with the flag
// already set and must keep it set afterwards.
void TfrmEnterInfoTransaction::showFields() {
  const bool was = updating_;
  updating_ = true;
  edDate->setDate(dateOf(split_.picker()));
  if (split_.hasLine()) {
    const TransactionRecord& l = split_.line();
    // When the line's item is not in the list, findData gives -1 and the combo shows nothing.
    dcbItems->setCurrentIndex(dcbItems->findData(int(l.itemID)));
    // Amount text that does not read stays in the line being edited, for Enter to refuse.
    if (!split_.editing() || ReadAmount(dedAmount->text())) dedAmount->setText(AmountFieldText(l.amount));
    dedDescr->setText(l.description);
    dedRef->setText(l.reference);
  } else {
    // With no current line, every field is emptied and the combo shows nothing.
    dcbItems->setCurrentIndex(-1);
    dedAmount->clear();
    dedDescr->clear();
    dedRef->clear();
  }
  updating_ = was;
}

// Which buttons and fields are live is decided by split_.UpdateButtons(); the dialog only applies
// it.
void TfrmEnterInfoTransaction::UpdateButtons() {
  const SplitButtons b = split_.UpdateButtons();
  btnEnter->setEnabled(b.enter);
  btnEdit->setEnabled(b.edit);
  btnAdd->setEnabled(b.add);
  btnDelete->setEnabled(b.del);
  btnSave->setEnabled(b.save);
  for (QWidget* w : {static_cast<QWidget*>(dcbItems), static_cast<QWidget*>(dedAmount),
                     static_cast<QWidget*>(dedDescr), static_cast<QWidget*>(dedRef)}) {
    w->setEnabled(b.fields);
  }
  // The date also needs split_.pickerEnabled(), so it can stay off while the other fields are on.
  edDate->setEnabled(b.fields && split_.pickerEnabled());
}

void TfrmEnterInfoTransaction::applyFocus(SplitFocus focus) {
  QWidget* target = nullptr;
  switch (focus) {
    case SplitFocus::Date: target = edDate; break;
    case SplitFocus::Items: target = dcbItems; break;
    case SplitFocus::Amount: target = dedAmount; break;
    case SplitFocus::Add: target = btnAdd; break;
    case SplitFocus::Save: target = btnSave; break;
    case SplitFocus::Grid: target = grdTrn; break;
    case SplitFocus::None: break;
  }
  // SplitFocus::None and disabled targets leave the focus where it is.
  if (target && target->isEnabled()) target->setFocus();
}

// ---------------------------------------------------------------- handlers

void TfrmEnterInfoTransaction::btnEnterClick() {
  // The amount is read again from the text, because textEdited skips text that does not read; such
  // text stops Enter here with a warning and nothing goes to the split.
  if (split_.editing()) {
    const std::optional<double> amount = ReadAmount(dedAmount->text());
    if (!amount) {
      ctx_.prompter.message(MessageKind::Warning, NotAnAmountMessage(dedAmount->text()));
      applyFocus(SplitFocus::Amount);
      return;
    }
    split_.line().amount = *amount;
  }
  // SplitEdit decides what Enter does and where the focus goes next.
  const SplitFocus focus = split_.btnEnterClick();
  UpdateView();
  applyFocus(focus);
}

// After Add the item comes first, so focus goes to the combo.
void TfrmEnterInfoTransaction::btnAddClick() {
  split_.btnAddClick();
  UpdateView();
  applyFocus(SplitFocus::Items);
}

// After Edit the focus goes to the amount.
void TfrmEnterInfoTransaction::btnEditClick() {
  split_.btnEditClick();
  UpdateView();
  applyFocus(SplitFocus::Amount);
}

void TfrmEnterInfoTransaction::btnDeleteClick() {
  const SplitFocus focus = split_.btnDeleteClick();
  UpdateView();
  applyFocus(focus);
}

// When the save leaves the split closable, the dialog ends at once without redrawing.
void TfrmEnterInfoTransaction::btnSaveClick() {
  const SplitFocus focus = split_.btnSaveClick();
  if (split_.CanClose()) {
    closeWhenAllowed();
    return;
  }
  UpdateView();
  applyFocus(focus);
}

// If the split still refuses to close after Cancel, the dialog stays open.
void TfrmEnterInfoTransaction::btnCancelClick() {
  split_.btnCancelClick();
  closeWhenAllowed();
}

// While a line is being edited the grid cannot move to another row; the redraw is queued with
// singleShot(0), so it runs after the view has finished handling the click and puts the selection
// back on the edited line.
void TfrmEnterInfoTransaction::grdTrnClick(int row) {
  if (split_.editing()) {
    // The fields keep the line being edited; the grid goes back to it.
    QTimer::singleShot(0, this, [this] { UpdateView(); });
    return;
  }
  // Otherwise only the fields and buttons follow the new row; the grid and totals need no reload.
  split_.grdTrnClick(row);
  showFields();
  UpdateButtons();
}

void TfrmEnterInfoTransaction::closeWhenAllowed() {
  // Accepted tells the caller the split changed; otherwise Rejected.
  if (split_.CanClose()) done(split_.Changed() ? QDialog::Accepted : QDialog::Rejected);
}

// ---------------------------------------------------------------- window

void TfrmEnterInfoTransaction::showEvent(QShowEvent* event) {
  // shown_ makes split_.FormShow() run only on the first show, not each time the dialog is shown
  // again.
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  split_.FormShow();
  UpdateView();
  // Focus goes to the item list when it is open for typing, else to the grid.
  if (dcbItems->isEnabled()) {
    dcbItems->setFocus();
  } else {
    grdTrn->setFocus();
  }
}

// Ignoring the event keeps the window open.
void TfrmEnterInfoTransaction::closeEvent(QCloseEvent* event) {
  if (split_.CanClose()) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

// Esc ends the dialog only when the split allows closing.
void TfrmEnterInfoTransaction::reject() {
  if (split_.CanClose()) QDialog::reject();
}

bool TfrmEnterInfoTransaction::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true keeps Return away from the line edit and from the dialog's default-button
    // handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The Enter key takes the typed line to the Enter button.
      btnEnter->setFocus();
      return true;
    }
  }
  if (watched == dedAmount && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
    // The select is queued because the line edit places its cursor after the focus or mouse event,
    // which would undo an immediate selectAll.
    QTimer::singleShot(0, dedAmount, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pk
