#pragma once
// The open-password gate shown at start-up while a password is set.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/prompter.h"

namespace pk {

class TfrmOpenPassword : public QDialog {
  Q_OBJECT
 public:
  // matches says whether a typed password opens the data file (it opens it then).
  using Check = std::function<bool(const QString& typed)>;
  TfrmOpenPassword(Check matches, Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmOpenPassword() override;

  // The password that opened the file, once the dialog is accepted.
  QString password() const { return accepted_; }

  QLabel* Label1;    // "Password Protection is enabled ..."
  QLabel* Label2;    // the field's caption
  QLabel* JvImage1;  // the lock picture
  QLineEdit* edtpassword;
  QPushButton* BitBtn1;  // Login
  QPushButton* BitBtn2;  // Cancel

 public slots:
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Check matches_;
  QString accepted_;
  Prompter& prompter_;
};

}  // namespace pk
