#pragma once
// "Transaction Details": the dialog in which one transaction is entered or opened
// from the register, and the door to the split editor (its SPLIT button). It
// closes only through Save, SPLIT or Cancel.
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/entry/simpleedit.h"
#include "core/itemtype.h"
#include "core/store/splitedit.h"

namespace pk {

struct AppContext;

class TfrmEnterInfoTransactionSimple : public QDialog {
  Q_OBJECT
 public:
  TfrmEnterInfoTransactionSimple(AppContext& ctx, SimpleTransactionEdit& edit, ItemType type,
                                 QWidget* parent = nullptr);

  QLabel* lbHelp;
  QPushButton* btnSplit;
  QDateEdit* edDate;
  QComboBox* dcbItems;
  QLineEdit* dedAmount;
  QLineEdit* dedDescr;
  QLineEdit* dedRef;
  QPushButton* btnSave;
  QPushButton* btnCancel;

  bool CanClose = false;

 public slots:
  void btnSaveClick();
  void btnSplitClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  // Copies the fields into the row; false (with a message) when the amount is not a number.
  bool readFields();
  void finish();

  AppContext& ctx_;
  SimpleTransactionEdit& edit_;
  bool shown_ = false;
};

// A new transaction for the item; amount and texts come in (what was typed before
// a cancelled split, else 0 and nothing) and go out with SplitRequested as the
// total to split and its first line's texts.
EditResult EnterNewTransaction(AppContext& ctx, QWidget* parent, int itemID, DayNumber balanceDate, double& amount,
                               ItemType type, LineTexts* texts = nullptr);
// A stored row of the register: a plain transaction, or (parentID above 0) the
// split it belongs to. A row no longer stored says "Data Not Found".
EditResult EditTransaction(AppContext& ctx, QWidget* parent, int trnID, int parentID, DayNumber balanceDate,
                           double& amount, ItemType type);

}  // namespace pk
