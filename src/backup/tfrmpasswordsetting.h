#pragma once
// Switching the open password on (with a new password) or off.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/appcontext.h"
#include "ui/imagebutton.h"

namespace pk {

// The page's warning while a password is set.
QString ForgottenPasswordText();
// The refusal while another program has the folder open.
QString PasswordInUseText();

class TfrmPasswordSetting : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPasswordSetting(AppContext& ctx, QWidget* parent = nullptr);

  // True while the "on" look is shown (the password fields are enabled).
  bool showsOnLook() const { return edtPassword->isEnabled(); }

  QLabel* imageEnable;   // the closed lock, while protection is on
  QLabel* imagedisable;  // the open lock, while it is off
  QLabel* Label1;        // the state: "Password Protection is enabled" or "... disable"
  QLabel* Label2;        // the link that switches the state
  QLabel* lblForgotten;  // while a password is set: a forgotten one cannot be recovered
  QLineEdit* edtPassword;
  QLineEdit* edtConfirm;
  QPushButton* BitBtn1;  // Save
  QPushButton* BitBtn2;  // Close
  ImageButton* btnHelp;  // the manual at this dialog

 public slots:
  void FormShow();
  void Label2Click();
  void BitBtn1Click();
  void btnHelpClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showLook(bool on);
  AppContext& ctx;
  bool passwordSet_ = false;
};

}  // namespace pk
