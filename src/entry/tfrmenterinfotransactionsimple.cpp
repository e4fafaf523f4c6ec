/*
 * Shows and edits one transaction held in a SimpleTransactionEdit, and ends either by saving it,
 * by asking for a split, or by cancelling. The constructor fills the fields from edit_.row and the
 * picker date. Save and SPLIT first copy the fields back through readFields, then call
 * edit_.Save() or edit_.Split() and react to the Check they return. finish() allows the close and
 * ends Rejected only when edit_.result() is Cancelled. EnterNewTransaction and EditTransaction
 * build the edit, run the dialog through runEditor and hand the result back, with the amount to
 * split when a split was asked for.
 */
#include "entry/tfrmenterinfotransactionsimple.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include "core/format/display.h"
#include "core/format/numbers.h"
#include "core/store/splitedit.h"
#include "ui/appcontext.h"
#include "ui/dateeditkeys.h"
#include "ui/guard.h"
#include "ui/look.h"

namespace pk {

TfrmEnterInfoTransactionSimple::TfrmEnterInfoTransactionSimple(AppContext& ctx, SimpleTransactionEdit& edit,
                                                               ItemType type, QWidget* parent)
    : QDialog(parent), ctx_(ctx), edit_(edit) {
  setObjectName(QStringLiteral("frmEnterInfoTransactionSimple"));
  setWindowTitle(QStringLiteral("Transaction Details"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  PaintWhite(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 12);
  layout->setSpacing(0);

  // The way to the split editor.
  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("splitBand"));
  band->setAutoFillBackground(true);
  // The selector names the band, so the green background is not passed down to the label and
  // button inside it.
  band->setStyleSheet(QStringLiteral("QWidget#splitBand { background: %1; }").arg(kBandGreen.name()));
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(16, 10, 16, 10);
  lbHelp = new QLabel(QStringLiteral("To enter/edit a split transaction go to ------>"), band);
  lbHelp->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(kGreen.name()));
  btnSplit = new QPushButton(QStringLiteral("SPLIT"), band);
  btnSplit->setObjectName(QStringLiteral("btnSplit"));
  btnSplit->setMinimumWidth(90);
  bandRow->addWidget(lbHelp, 1);
  bandRow->addWidget(btnSplit);
  layout->addWidget(band);
  layout->addWidget(RuleLine(this, 1));

  auto* fields = new QWidget(this);
  auto* form = new QFormLayout(fields);
  form->setContentsMargins(16, 14, 16, 14);
  form->setHorizontalSpacing(16);
  form->setVerticalSpacing(10);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  edDate = new QDateEdit(fields);
  edDate->setObjectName(QStringLiteral("edDate"));
  edDate->setCalendarPopup(true);
  edDate->setDisplayFormat(ShortDateFormat());
  // Keeps the popup calendar from opening smaller than its own size hint.
  edDate->calendarWidget()->setMinimumSize(edDate->calendarWidget()->minimumSizeHint());
  edDate->setMinimumWidth(140);
  dcbItems = new QComboBox(fields);
  dcbItems->setObjectName(QStringLiteral("dcbItems"));
  dcbItems->setMinimumWidth(240);
  dcbItems->setMaxVisibleItems(16);
  dedAmount = new QLineEdit(fields);
  dedAmount->setObjectName(QStringLiteral("dedAmount"));
  dedAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  dedAmount->setMaximumWidth(160);
  dedDescr = new QLineEdit(fields);
  dedDescr->setObjectName(QStringLiteral("dedDescr"));
  dedDescr->setMaxLength(126);
  dedRef = new QLineEdit(fields);
  dedRef->setObjectName(QStringLiteral("dedRef"));
  dedRef->setMaxLength(128);
  dedDescr->setMinimumWidth(300);
  form->addRow(QStringLiteral("Date"), edDate);
  form->addRow(QStringLiteral("Item Name"), dcbItems);
  form->addRow(QStringLiteral("Amount"), dedAmount);
  form->addRow(QStringLiteral("Description"), dedDescr);
  form->addRow(QStringLiteral("Reference"), dedRef);
  // The date and amount fields keep their own width; the others fill the row.
  for (QWidget* w : {static_cast<QWidget*>(edDate), static_cast<QWidget*>(dedAmount)}) {
    // Fixed policy stops the form layout from stretching these two across the row.
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  layout->addWidget(fields);
  layout->addWidget(RuleLine(this, 1));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(16, 12, 16, 0);
  buttons->addStretch(1);
  btnSave = new QPushButton(QStringLiteral("Save"), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {btnSave, btnCancel}) {
    b->setMinimumWidth(90);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  // The items of the transaction's kind.
  // Without them the dialog still opens: Cancel stays possible.
  Guarded(ctx_.prompter, [&] {
    for (const SplitItemChoice& item : ItemsOfType(ctx_.data, type, true)) dcbItems->addItem(item.name, item.itemID);
  });
  // When the row's item is not listed, findData gives -1 and nothing is selected; a later
  // readFields then stores itemID 0.
  dcbItems->setCurrentIndex(dcbItems->findData(int(edit_.row.itemID)));

  // The calendar offers no day before the earliest date; a date typed before it
  // is refused by Save with a message.
  OfferDatesFrom(edDate, edit_.earliestDate());
  // The date is set before the dateChanged connection below, so filling the field does not write
  // back into the edit.
  edDate->setDate(dateOf(edit_.picker()));
  dedAmount->setText(AmountFieldText(edit_.row.amount));
  dedDescr->setText(edit_.row.description);
  dedRef->setText(edit_.row.reference);

  // Setting a date replaces only the date: the picker keeps its time of day.
  connect(edDate, &QDateEdit::dateChanged, this, [this](const QDate& d) { edit_.setPickerDate(d); });
  connect(btnSave, &QPushButton::clicked, this, &TfrmEnterInfoTransactionSimple::btnSaveClick);
  connect(btnSplit, &QPushButton::clicked, this, &TfrmEnterInfoTransactionSimple::btnSplitClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmEnterInfoTransactionSimple::btnCancelClick);
  // The filter handles Return and whole-amount selection for the amount field only.
  dedAmount->installEventFilter(this);
}

// shown_ limits FormShow to the first show.
void TfrmEnterInfoTransactionSimple::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

// Save and SPLIT are enabled only as edit_ offers them; Cancel is always available.
void TfrmEnterInfoTransactionSimple::FormShow() {
  btnSplit->setEnabled(edit_.splitOffered());
  btnSave->setEnabled(edit_.saveOffered());
  btnCancel->setEnabled(true);
  // Focus lands on the amount with all of it selected, so typing replaces it.
  dedAmount->setFocus();
  dedAmount->selectAll();
}

bool TfrmEnterInfoTransactionSimple::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dedAmount) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          // Enter in the amount goes on to Save (to SPLIT when an opened split offers no Save).
          (btnSave->isEnabled() ? btnSave : btnSplit)->setFocus();
          // Returning true keeps Return from reaching the dialog's default-button handling.
          return true;
        }
        break;
      }
      case QEvent::FocusIn:
      // QEvent::Enter is the pointer entering the field, so hovering over it also selects the
      // amount.
      case QEvent::Enter:
      case QEvent::MouseButtonRelease:
        // The whole amount is selected, so typing replaces it.
        QTimer::singleShot(0, dedAmount, &QLineEdit::selectAll);
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmEnterInfoTransactionSimple::readFields() {
  // The amount is checked first; when it does not read, nothing at all is copied into the row.
  const std::optional<double> amount = ReadAmount(dedAmount->text());
  if (!amount) {
    ctx_.prompter.message(MessageKind::Warning, NotAnAmountMessage(dedAmount->text()));
    dedAmount->setFocus();
    return false;
  }
  edit_.row.amount = *amount;
  // No selection (-1) stores itemID 0.
  edit_.row.itemID = dcbItems->currentIndex() < 0 ? 0 : dcbItems->currentData().toInt();
  edit_.row.description = dedDescr->text();
  edit_.row.reference = dedRef->text();
  // Only the date is replaced; the picker keeps its time of day.
  edit_.setPickerDate(edDate->date());
  return true;
}

void TfrmEnterInfoTransactionSimple::btnSaveClick() {
  // The enabled check makes a direct call behave like a click on a disabled button.
  if (!btnSave->isEnabled() || !readFields()) return;
  SimpleTransactionEdit::Check check = SimpleTransactionEdit::Check::NotOffered;
  // A refused write is told and the dialog stays, with what was typed.
  if (!Guarded(ctx_.prompter, [&] { check = edit_.Save(); })) return;
  // Each refusal is reported and the focus goes to the field it concerns; the dialog stays open
  // with what was typed.
  switch (check) {
    case SimpleTransactionEdit::Check::Done:
      finish();
      return;
    case SimpleTransactionEdit::Check::NoItem:
      ctx_.prompter.message(MessageKind::Warning, SimpleEditMessage(check, false));
      dcbItems->setFocus();
      return;
    case SimpleTransactionEdit::Check::NoAmount:
      ctx_.prompter.message(MessageKind::Warning, SimpleEditMessage(check, false));
      dedAmount->setFocus();
      return;
    case SimpleTransactionEdit::Check::TooEarly:
      // The warning includes the earliest date the edit allows.
      ctx_.prompter.message(MessageKind::Warning, SimpleEditMessage(check, false, edit_.earliestDate()));
      edDate->setFocus();
      return;
    case SimpleTransactionEdit::Check::NotOffered:
      return;
  }
}

// Of the refusals from Split, only NoAmount is reported; any other result that is not Done leaves
// the dialog open without a message.
void TfrmEnterInfoTransactionSimple::btnSplitClick() {
  if (!btnSplit->isEnabled() || !readFields()) return;
  const SimpleTransactionEdit::Check check = edit_.Split();
  if (check == SimpleTransactionEdit::Check::NoAmount) {
    ctx_.prompter.message(MessageKind::Warning, SimpleEditMessage(check, true));
    dedAmount->setFocus();
    return;
  }
  if (check == SimpleTransactionEdit::Check::Done) finish();
}

void TfrmEnterInfoTransactionSimple::btnCancelClick() {
  edit_.Cancel();
  finish();
}

void TfrmEnterInfoTransactionSimple::finish() {
  // Set before done() so closeEvent lets the close go through.
  CanClose = true;
  done(edit_.result() == EditResult::Cancelled ? QDialog::Rejected : QDialog::Accepted);
}

// Esc acts as Cancel rather than simply rejecting.
void TfrmEnterInfoTransactionSimple::reject() { btnCancelClick(); }

void TfrmEnterInfoTransactionSimple::closeEvent(QCloseEvent* event) {
  // The close box does nothing until Save, SPLIT or Cancel has run.
  if (!CanClose) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- entry points

namespace {
// The result is read from the edit, not from the dialog's exec code. amount and texts are changed
// only on SplitRequested; otherwise the caller's values stay as they were.
EditResult runEditor(AppContext& ctx, QWidget* parent, SimpleTransactionEdit& edit, double& amount, ItemType type,
                     LineTexts* texts = nullptr) {
  TfrmEnterInfoTransactionSimple dialog(ctx, edit, type, parent);
  ctx.execDialog(dialog);
  const EditResult result = edit.result();
  if (result == EditResult::SplitRequested) {
    amount = edit.splitAmount();
    if (texts) *texts = {edit.row.description, edit.row.reference};
  }
  return result;
}
}  // namespace

EditResult EnterNewTransaction(AppContext& ctx, QWidget* parent, int itemID, DayNumber balanceDate, double& amount,
                               ItemType type, LineTexts* texts) {
  // Texts passed in prefill the new row, so a cancelled split can be reopened with what was typed.
  SimpleTransactionEdit edit = SimpleTransactionEdit::ForNew(ctx.data, itemID, balanceDate, amount);
  if (texts) {
    edit.row.description = texts->description;
    edit.row.reference = texts->reference;
  }
  return runEditor(ctx, parent, edit, amount, type, texts);
}

EditResult EditTransaction(AppContext& ctx, QWidget* parent, int trnID, int parentID, DayNumber balanceDate,
                           double& amount, ItemType type) {
  // No stored row gives a plain message and Cancelled, and no dialog is shown.
  std::optional<SimpleTransactionEdit> edit = SimpleTransactionEdit::ForExisting(ctx.data, trnID, parentID, balanceDate);
  if (!edit) {
    ctx.prompter.message(MessageKind::Plain, kDataNotFound);
    return EditResult::Cancelled;
  }
  return runEditor(ctx, parent, *edit, amount, type);
}

}  // namespace pk
