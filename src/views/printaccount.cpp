/*
 * A modal dialog with two date pickers for printing the current account's transactions. Print and
 * Save as PDF each build the report from the chosen dates and pass it either to the printer or to
 * SaveDocumentAsPdf. The dialog closes only when that step reports success. ShowPrintAccount
 * reuses a dialog kept as a direct child of the parent's window, so the chosen dates stay between
 * openings. Without a parent, a temporary dialog is made and discarded after use.
 */
#include "views/printaccount.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/figures/accountprint.h"
#include "core/format/display.h"
#include "ui/appcontext.h"
#include "ui/dateeditkeys.h"
#include "ui/guard.h"
#include "ui/reporthost.h"
#include "views/accountprintreport.h"
#include "views/savepdf.h"

namespace pk {

namespace {

// Starts on the given date, with a calendar popup and the program's short date format.
QDateEdit* datePicker(QWidget* parent, const QDate& today, const QString& name) {
  auto* d = new QDateEdit(today, parent);
  d->setObjectName(name);
  d->setCalendarPopup(true);
  d->setDisplayFormat(ShortDateFormat());
  d->setMinimumWidth(150);
  TypeDatesAsWritten(d);
  return d;
}

}  // namespace

TPrintAcc::TPrintAcc(AppContext& context, QWidget* parent) : QDialog(parent), ctx(context) {
  setObjectName(QStringLiteral("PrintAcc"));
  setWindowTitle(QStringLiteral("Print Account"));
  setModal(true);
  // Both pickers start on today only when the dialog is first made; a reused dialog keeps whatever
  // dates were set last.
  const QDate today = ctx.clock.today();
  Label1 = new QLabel(QStringLiteral("From Date:"), this);
  startdate = datePicker(this, today, QStringLiteral("startdate"));
  Label2 = new QLabel(QStringLiteral("End Date:"), this);
  enddate = datePicker(this, today, QStringLiteral("enddate"));
  auto* form = new QFormLayout();
  form->addRow(Label1, startdate);
  form->addRow(Label2, enddate);

  btnPrint = new QPushButton(QStringLiteral("Print"), this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  btnPrint->setDefault(true);
  btnSavePdf = new QPushButton(QStringLiteral("Save as PDF"), this);
  btnSavePdf->setObjectName(QStringLiteral("btnSavePdf"));
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(btnPrint, QDialogButtonBox::AcceptRole);
  buttons->addButton(btnSavePdf, QDialogButtonBox::ActionRole);
  buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);  // Esc closes the dialog too
  // The buttons' own handlers decide when the dialog closes.
  connect(btnPrint, &QPushButton::clicked, this, &TPrintAcc::btnPrintClick);
  connect(btnSavePdf, &QPushButton::clicked, this, &TPrintAcc::btnSavePdfClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 14);
  layout->setSpacing(16);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

namespace {

// The current account's ID and name are read at click time, so a reused dialog prints whichever
// account is current then. The dates are passed on as day numbers, in the order picked, with no
// check here that the start comes before the end.
report::Document prepare(AppContext& ctx, const QDate& from, const QDate& to) {
  const AccountPrint figures = BuildAccountPrint(ctx.data, ctx.data.CurrentAccountID, ctx.data.CurrentAccountName,
                                                 dayNumber(from), dayNumber(to));
  return report::Document::prepare(BuildAccountPrintReport(figures));
}

}  // namespace

// A failure is told and the dialog stays, for other dates or another try.
void TPrintAcc::btnPrintClick() {
  Guarded(ctx.prompter, [&] {
    const report::Document doc = prepare(ctx, startdate->date(), enddate->date());
    if (PrintDocument(ctx, doc, this)) accept();
  });
}

void TPrintAcc::btnSavePdfClick() {
  Guarded(ctx.prompter, [&] {
    const report::Document doc = prepare(ctx, startdate->date(), enddate->date());
    // The current account's name is offered as the PDF file's name.
    if (SaveDocumentAsPdf(doc, ctx.prompter, ctx.data.CurrentAccountName)) accept();
  });
}

void ShowPrintAccount(AppContext& ctx, QWidget* parent) {
  // The dialog lives as long as the window of the page that opens it: the main window.
  QWidget* owner = parent ? parent->window() : nullptr;
  // With no window to own it, the dialog lives on the stack and is destroyed after it closes, so
  // its dates are not kept.
  if (!owner) {
    TPrintAcc dialog(ctx, nullptr);
    ctx.execDialog(dialog);
    return;
  }
  // Only direct children are searched. A dialog made here has the window as its parent, so it is
  // found again on the next call.
  auto* dialog = owner->findChild<TPrintAcc*>(QString(), Qt::FindDirectChildrenOnly);
  if (!dialog) dialog = new TPrintAcc(ctx, owner);
  ctx.execDialog(*dialog);
}

}  // namespace pk
