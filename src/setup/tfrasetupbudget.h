#pragma once
#include <QLabel>

#include "core/budget/budgetrow.h"
#include "ui/tfrabasframe.h"

namespace pk {

class BudgetGrid;
class BudgetGridModel;

// Page 5: the budget of every income and outgoing item, one grid for each, with
// the annual amounts, their subtotals and the grand total. Every accepted entry
// is written to its item at once.
class TfraSetupBudget : public TfraBasFrame {
  Q_OBJECT
 public:
  explicit TfraSetupBudget(AppContext& ctx, QWidget* parent = nullptr);
  ~TfraSetupBudget() override;
  void InitPage() override;

  BudgetSheet& sheet() { return sheet_; }

  ImageButton* JvImage1;  // the "Update accounts" picture: on to the enter-info hub
  QLabel* lbInstruction;
  BudgetGrid* grdIncome;
  BudgetGrid* grdOutgoings;
  QLabel* lbSubtotal1;   // the income subtotal
  QLabel* lbSubTotal2;   // the outgoing subtotal
  QLabel* lbGrandTotal;

 public slots:
  void btnPrintClick();
  void JvImage1Click();

 private:
  void LoadBudgetGrid(ItemType type);
  void ReloadBudgetGrid(ItemType type);
  void UpdateBudgetSubtotals();
  // Stores a budget start when none was chosen yet (the Monday on or before
  // today) and recomputes every row for it.
  void StoreDefaultBudgetStart();
  BudgetGridModel* modelOf(ItemType type) const;
  QWidget* buildPart(const QString& title, BudgetGrid* grid, QWidget* footer);
  QWidget* subtotalLine(QLabel* subtotal, bool withGrandTotal);

  BudgetSheet sheet_;
  BudgetGridModel* incomeModel_;
  BudgetGridModel* outgoingModel_;
};

}  // namespace pk
