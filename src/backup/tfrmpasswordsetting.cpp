/*
 * Lets the user turn the open password on, change it or turn it off. Whether protection is on is
 * held by whether edtPassword is enabled. The link label toggles that state through the event
 * filter and showLook, and Save reads it: it rekeys the data file with the typed password, rekeys
 * it with an empty one when protection goes off on a file that had one, or just accepts.
 * passwordSet_ records the file's state at each showing and only decides whether the
 * forgotten-password warning appears. The two text helpers are shared with the command-line
 * password command.
 */
#include "backup/tfrmpasswordsetting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QShowEvent>

#include "core/store/rekey.h"
#include "ui/look.h"

namespace pk {

QString ForgottenPasswordText() {
  return QStringLiteral("The data file and its backups open only with this password. A forgotten password "
                        "cannot be recovered: keep it safe.");
}

// Adds the password-specific advice on a new line after the general in-use text.
QString PasswordInUseText() {
  return DataFileInUseText() +
         QStringLiteral("\nThe password can be changed while no other Pursekeep has this folder open. Nothing "
                        "has been changed.");
}

TfrmPasswordSetting::TfrmPasswordSetting(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ctx(context) {
  setWindowTitle(QStringLiteral("VORN - Password Protect"));
  setModal(true);
  PaintWhite(this);

  // The locked and the open lock, at the same place.
  imageEnable = new QLabel(this);
  imageEnable->setPixmap(toolbarImage(26));
  imagedisable = new QLabel(this);
  imagedisable->setPixmap(toolbarImage(2));

  Label1 = new QLabel(this);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPixelSize(14);
  Label1->setFont(bold);
  Label2 = new QLabel(this);
  QFont link = Label2->font();
  link.setUnderline(true);
  Label2->setFont(link);
  SetTextColour(Label2, kLinkBlue);
  Label2->setCursor(Qt::PointingHandCursor);
  // Clicks on the label are caught in eventFilter, which makes the label behave as a link.
  Label2->installEventFilter(this);

  lblForgotten = new QLabel(ForgottenPasswordText(), this);
  lblForgotten->setWordWrap(true);
  lblForgotten->setMaximumWidth(340);

  edtPassword = new QLineEdit(this);
  edtPassword->setEchoMode(QLineEdit::Password);
  edtPassword->setMinimumWidth(220);
  edtConfirm = new QLineEdit(this);
  edtConfirm->setEchoMode(QLineEdit::Password);
  // Every typed character shows as "*".
  for (QLineEdit* field : {edtPassword, edtConfirm}) {
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  }

  BitBtn1 = new QPushButton(QStringLiteral("Save"), this);
  BitBtn1->setDefault(true);
  BitBtn1->setMinimumWidth(88);
  BitBtn2 = new QPushButton(QStringLiteral("Close"), this);
  BitBtn2->setAutoDefault(false);
  BitBtn2->setMinimumWidth(88);
  btnHelp = new ImageButton(this);
  btnHelp->setPictures(toolbarImage(4), toolbarImage(5));
  btnHelp->setFixedSize(40, 40);
  btnHelp->setToolTip(QStringLiteral("Help"));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(18, 18, 18, 12);
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(10);
  grid->addWidget(imageEnable, 0, 0, 2, 1, Qt::AlignTop);
  // Both pictures share one cell, and showLook keeps just one of them visible.
  grid->addWidget(imagedisable, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(Label1, 0, 1, 1, 2);
  grid->addWidget(Label2, 1, 1, 1, 2, Qt::AlignTop);
  grid->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 1);
  grid->addWidget(edtPassword, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("Confirm Password"), this), 3, 1);
  grid->addWidget(edtConfirm, 3, 2);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(btnHelp);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addWidget(lblForgotten, 4, 1, 1, 2);
  grid->addLayout(buttons, 5, 0, 1, 3);
  // The wider of the two state lines decides the width.
  Label1->setText(QStringLiteral("Password Protection is enabled"));
  Label2->setText(QStringLiteral("Click here to disable password protection"));
  // Fixed while the warning line is still shown; FormShow later refits only the height to what is
  // shown.
  setFixedSize(sizeHint());

  connect(BitBtn1, &QPushButton::clicked, this, &TfrmPasswordSetting::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnHelp, &QAbstractButton::clicked, this, &TfrmPasswordSetting::btnHelpClick);
}

void TfrmPasswordSetting::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

bool TfrmPasswordSetting::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label2Click();
    // The left-button release is consumed so the label does nothing else with it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmPasswordSetting::showLook(bool on) {
  imageEnable->setVisible(on);
  imagedisable->setVisible(!on);
  // Disabled fields also mark protection as off for BitBtn1Click.
  edtPassword->setEnabled(on);
  edtConfirm->setEnabled(on);
  // Said while a password is set: what the user types next replaces it.
  lblForgotten->setVisible(passwordSet_);
  Label1->setText(on ? QStringLiteral("Password Protection is enabled")
                     : QStringLiteral("Password Protection is disable"));
  Label2->setText(on ? QStringLiteral("Click here to disable password protection")
                     : QStringLiteral("Click here to enable password protection"));
  // Focus goes to the first field only when turning protection on, ready for typing.
  if (on) edtPassword->setFocus();
}

void TfrmPasswordSetting::FormShow() {
  edtPassword->clear();
  edtConfirm->clear();
  // Read fresh from the data at each showing, so a change made elsewhere shows here.
  passwordSet_ = ctx.data.UsesPassword();
  showLook(passwordSet_);
  // As tall as what it shows: no gap where the warning stands when there is none.
  layout()->invalidate();
  // The width stays as the constructor fixed it.
  setFixedHeight(sizeHint().height());
}

// Toggling keeps whatever was typed in the fields; only FormShow clears them.
void TfrmPasswordSetting::Label2Click() { showLook(!edtPassword->isEnabled()); }

void TfrmPasswordSetting::BitBtn1Click() {
  if (edtPassword->isEnabled()) {
    const QString password = edtPassword->text();
    // The mismatch is checked first: "abc" and "abd" get the same-password message, while "  "
    // typed twice gets the empty message.
    if (password != edtConfirm->text()) {
      ctx.prompter.message(MessageKind::Plain, QStringLiteral("password and Confirm Password must be same"));
      return;
    }
    if (password.trimmed().isEmpty()) {
      ctx.prompter.message(MessageKind::Plain, QStringLiteral("password can not empty"));
      return;
    }
  }
  try {
    // The data file is keyed by the password (set or changed), or by the standard
    // key again when protection goes off; another program on the folder refuses it.
    if (edtPassword->isEnabled()) {
      RekeyDataFile(ctx.data, ctx.folderLock, edtPassword->text());
    } else if (ctx.data.UsesPassword()) {
      RekeyDataFile(ctx.data, ctx.folderLock, QString());
    }
  } catch (const DbError& e) {
    // The dialog stays open after an error so the user can try again or close it.
    ctx.prompter.message(MessageKind::Error, e.inUse() ? PasswordInUseText() : e.text());
    return;
  }
  accept();
}

void TfrmPasswordSetting::btnHelpClick() {
  if (ctx.navigator) ctx.navigator->showHelp(1026);
}

}  // namespace pk
