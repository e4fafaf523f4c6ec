#pragma once
// "Transaction Details" for a split: the lines of one split entered, changed and
// deleted against the total typed in the simple editor. A thin view over
// SplitEdit, which decides and writes everything; the dialog shows its lines,
// binds the entry fields to its current line and passes on the buttons. It closes
// only through Save or Cancel.
#include <QDialog>

#include "ui/appcontext.h"
#include "core/store/splitedit.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pk {

class SplitLinesModel;

class TfrmEnterInfoTransaction : public QDialog {
  Q_OBJECT
 public:
  // The split must already be started or opened.
  TfrmEnterInfoTransaction(AppContext& ctx, SplitEdit& split, QWidget* parent = nullptr);

  QTableView* grdTrn;
  QDateEdit* edDate;
  QComboBox* dcbItems;
  QLineEdit* dedAmount;
  QLineEdit* dedDescr;
  QLineEdit* dedRef;
  QPushButton* btnEnter;
  QPushButton* btnAdd;
  QPushButton* btnEdit;
  QPushButton* btnDelete;
  QPushButton* btnSave;
  QPushButton* btnCancel;
  QLabel* lblTotal;
  QLabel* lbSplitBalance;
  QLabel* lbHelp;

  SplitEdit& split() { return split_; }

 public slots:
  void btnEnterClick();
  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnSaveClick();
  void btnCancelClick();
  void grdTrnClick(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;  // refused until Save or Cancel ran
  void reject() override;                        // Esc does not close either
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the split as it now stands: lines, current row, fields, buttons, totals.
  void UpdateView();
  void UpdateButtons();
  void showFields();
  void applyFocus(SplitFocus focus);
  void closeWhenAllowed();

  AppContext& ctx_;
  SplitEdit& split_;
  SplitLinesModel* model_;
  bool updating_ = false;
  bool shown_ = false;
};

}  // namespace pk
