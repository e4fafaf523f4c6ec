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

  QLabel* imgHelp;        // the picture beside the question
  QLabel* lbHelp;         // the question, in the program's green
  QLabel* Label1;         // the caption "Account Name"
  QLabel* lbAccountName;  // the account imported into, in bold
  QLabel* Label3;         // the caption "Transaction file"
  QLabel* lbFilename;     // the statement's full file name, in bold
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
