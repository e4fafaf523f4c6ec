/*
 * Dialog that edits an account. The fields start from work_, a copy of the caller's record held in
 * account_. On OK the dialog checks that the name is not empty, that the balance reads as an
 * amount and that no other account has the name. It then writes the fields and the picker's full
 * value into work_ before handing on to the base class. saveRecord stores work_ and copies it back
 * into the caller's record; cancelRecord resets work_ from that record. picker_ keeps a time of
 * day that the date field only shows the date of.
 */
#include "setup/tfrmaccountdetailsdlg.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>

#include "core/format/display.h"
#include "core/format/numbers.h"
#include "core/store/balances.h"
#include "core/store/db.h"
#include "ui/dateeditkeys.h"

namespace pk {

TfrmAccountDetailsDlg::TfrmAccountDetailsDlg(AppContext& context, AccountRecord& account, int accountNumber,
                                             QWidget* parent)
    : TfrmBasDlg(context, parent), account_(account), work_(account), accountNumber_(accountNumber) {
  setWindowTitle(QStringLiteral("Account Details"));
  setObjectName(QStringLiteral("frmAccountDetailsDlg"));

  auto* form = new QFormLayout(mainPanel);
  form->setContentsMargins(0, 8, 0, 0);
  form->setHorizontalSpacing(14);
  form->setVerticalSpacing(12);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  dedAccName = new QLineEdit(work_.name, mainPanel);
  dedAccName->setObjectName(QStringLiteral("dedAccName"));
  dedBankNum = new QLineEdit(work_.bankNum, mainPanel);
  dedBankNum->setObjectName(QStringLiteral("dedBankNum"));
  dedBalance = new QLineEdit(AmountFieldText(work_.initialBalance), mainPanel);
  dedBalance->setObjectName(QStringLiteral("dedBalance"));
  dedBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  dedBalance->installEventFilter(this);
  edBalanceDate = new QDateEdit(mainPanel);
  edBalanceDate->setObjectName(QStringLiteral("edBalanceDate"));
  edBalanceDate->setCalendarPopup(true);
  edBalanceDate->setDisplayFormat(ShortDateFormat());
  TypeDatesAsWritten(edBalanceDate);
  edBalanceDate->setMinimumDate(QDate(1900, 1, 1));
  edBalanceDate->setDate(dateOf(picker_));
  for (QWidget* w : {static_cast<QWidget*>(dedAccName), static_cast<QWidget*>(dedBankNum),
                     static_cast<QWidget*>(dedBalance), static_cast<QWidget*>(edBalanceDate)}) {
    w->setMinimumWidth(240);
  }
  form->addRow(QStringLiteral("Account Name"), dedAccName);
  form->addRow(QStringLiteral("Bank Account Number"), dedBankNum);
  form->addRow(QStringLiteral("Balance"), dedBalance);
  form->addRow(QStringLiteral("Balance as at"), edBalanceDate);

  // Setting a date replaces only the date: the picker keeps its time of day.
  connect(edBalanceDate, &QDateEdit::dateChanged, this, [this](const QDate& d) { picker_ = withDate(picker_, d); });
  connect(dedAccName, &QLineEdit::textChanged, this, &TfrmAccountDetailsDlg::UpdateOkButton);
  UpdateOkButton();
}

DayNumber TfrmAccountDetailsDlg::pickerValue() const { return withDate(picker_, edBalanceDate->date()); }

void TfrmAccountDetailsDlg::FormShow() {
  dedAccName->setFocus();
  // A new account has no balanceDate yet, so it starts from today.
  if (work_.balanceDate) {
    edBalanceDate->setDate(dateOf(*work_.balanceDate));
  } else {
    edBalanceDate->setDate(ctx.clock.today());
  }
  loadIconPicture(work_.icon);
  UpdateOkButton();
  // The balance date can be edited for a new account (accountNumber_ 0) or for one without
  // transactions; otherwise it is locked.
  edBalanceDate->setEnabled(accountNumber_ == 0 || !AccountHasTransactions(ctx.data, accountNumber_));
}

// Example: a name of only spaces trims to empty, so OK stays disabled.
void TfrmAccountDetailsDlg::UpdateOkButton() { btnOK->setEnabled(!dedAccName->text().trimmed().isEmpty()); }

bool TfrmAccountDetailsDlg::eventFilter(QObject* watched, QEvent* event) {
  // Entering the balance selects its whole text.
  if (watched == dedBalance && event->type() == QEvent::FocusIn) {
    // Deferred to the event loop so the selection is made after the line edit has handled its own
    // focus-in.
    QTimer::singleShot(0, dedBalance, &QLineEdit::selectAll);
  }
  return TfrmBasDlg::eventFilter(watched, event);
}

void TfrmAccountDetailsDlg::lbChangeIconClick() {
  pictureFolder = ctx.folder.shippedImagesDir() + QStringLiteral("Account");
  TfrmBasDlg::lbChangeIconClick();
}

void TfrmAccountDetailsDlg::acOkExecute() {
  // Repeats the enabled-button check for any path that reaches OK while the name is blank.
  if (dedAccName->text().trimmed().isEmpty()) return;
  const QString text = dedBalance->text().trimmed();
  const std::optional<double> balance = ReadAmount(text);
  // An unreadable balance keeps the dialog open with the focus back on the balance field, and
  // nothing is written to work_.
  if (!balance) {
    ctx.prompter.message(MessageKind::Error, QStringLiteral("'%1' is not a valid amount for the balance.").arg(text));
    dedBalance->setFocus();
    return;
  }
  // Two accounts of one name could not be told apart.
  if (AccountNameTaken(ctx.data, dedAccName->text(), work_.accID)) {
    ctx.prompter.message(MessageKind::Error, QStringLiteral("Account already exists, please type another one."));
    dedAccName->setFocus();
    dedAccName->selectAll();
    return;
  }
  work_.name = dedAccName->text();
  work_.bankNum = dedBankNum->text();
  work_.initialBalance = *balance;
  // The full value of the picker: its date with its time of day.
  work_.balanceDate = pickerValue();
  TfrmBasDlg::acOkExecute();
}

bool TfrmAccountDetailsDlg::saveRecord() {
  SaveAccount(ctx.data, work_);
  // Copying into the caller's record is how the accounts page receives the new accID and name
  // after OK.
  account_ = work_;
  return true;
}

// The caller's record was left untouched, so copying it back discards the edits.
void TfrmAccountDetailsDlg::cancelRecord() { work_ = account_; }

}  // namespace pk
