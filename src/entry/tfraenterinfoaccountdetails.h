#pragma once
// Page 7, the account register: every transaction of its account (the page's
// argument, given through the navigator) with its running balance, the income and outgoing items to start a new transaction
// with, and the account's initial and current balance.
#include <QLabel>

#include "ui/tfrabasframe.h"
#include "core/dates.h"
#include "core/entry/accountregister.h"
#include "core/itemtype.h"

namespace pk {

class EntryStrip;
class IconListView;
class IconListModel;
class RegisterGrid;
class RegisterModel;
class RegisterSearchBar;
struct AccountTotals;
struct DraggedRegisterRow;

class TfraEnterInfoAccountDetails : public TfraBasFrame {
  Q_OBJECT
 public:
  explicit TfraEnterInfoAccountDetails(AppContext& ctx, QWidget* parent = nullptr);
  void InitPage() override;
  // The account the page shows from its next InitPage on.
  void setAccount(const NamedAccount& account) { account_ = account; }
  const NamedAccount& account() const { return account_; }

  EntryStrip* Panel5;       // the strip at the top: Back, the account's picture and name
  ImageButton* imgBack;     // Back to the enter-info hub (on Panel5)
  QLabel* topImage;         // the account's picture (on Panel5)
  QLabel* labelTitle;       // the account's name (on Panel5)
  QLabel* lbAccountName;    // the account's name again; hidden
  ImageButton* btnToggle;   // hides or shows the two item panels
  QWidget* Panel3;          // the INCOME panel: its caption and lvIncome
  IconListView* lvIncome;   // a click starts an income transaction
  IconListModel* incomeItems;
  QWidget* Panel4;          // the OUTGOINGS panel: its caption and lvOutgoing
  IconListView* lvOutgoing;  // a click starts an outgoing transaction
  IconListModel* outgoingItems;
  RegisterGrid* grdTrn;     // the register itself
  RegisterModel* registerRows;
  RegisterSearchBar* searchBar;
  QWidget* pnTotals;        // the line under the grid with the two balances
  QLabel* lbInitialBalance;
  QLabel* lbCurrentBalance;

  double initialBalance = 0;
  double currentBalance = 0;
  DayNumber balanceDate = 0;

  void LoadRegister();

 public slots:
  void lvIncomeClick();
  void lvOutgoingClick();
  void grdTrnOpenRow();
  void btnDeleteClick();
  void btnDeleteDragDrop(const pk::DraggedRegisterRow& dragged);
  void btnImportClick();
  void btnPrintClick();
  void btnGlassClick();
  void btnToggleClick();
  void imgBackClick();

 protected:
  void FrameResize() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpGrid();
  void showTotals(const AccountTotals& totals);
  int dateColumnWidth() const;
  int selectColumnWidth() const;
  void newTransaction(IconListView* list, IconListModel* items, ItemType type);
  void deleteRows(const std::vector<int>& rows);
  void layoutTotals();
  NamedAccount account_;
  int loadedAccount_ = 0;  // the account whose rows the grid holds
  QPixmap defaultPicture_;
  bool hasAccount_ = false;
  bool loaded_ = false;
};

}  // namespace pk
