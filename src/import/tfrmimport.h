#pragma once
// The two confirmations before a statement is imported into the current account:
// "Import OFX transactions" and "Import QIF transactions". They only ask; the
// import itself runs in core once the user pressed OK.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace pk {

class TfrmImportBase : public QDialog {
  Q_OBJECT
 public:
  // The account's name and the full file name are shown in bold.
  void setAccountAndFile(const QString& accountName, const QString& fileName);
  QString fileName() const { return fileName_; }

  QLabel* imgHelp;
  QLabel* lbHelp;
  QLabel* Label1;
  QLabel* lbAccountName;
  QLabel* Label3;
  QLabel* lbFilename;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  TfrmImportBase(const QString& caption, const QString& help, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  QString fileName_;
};

class TfrmImportOFX : public TfrmImportBase {
  Q_OBJECT
 public:
  explicit TfrmImportOFX(QWidget* parent = nullptr);
};

class TfrmImportQIF : public TfrmImportBase {
  Q_OBJECT
 public:
  explicit TfrmImportQIF(QWidget* parent = nullptr);
};

}  // namespace pk
