#pragma once
// Page 8, the view hub: tiles that lead to the view pages.
#include <QLabel>

#include "ui/tfrabasframe.h"

namespace pk {

class ViewStrip;

class TfraView : public TfraBasFrame {
  Q_OBJECT
 public:
  explicit TfraView(AppContext& ctx, QWidget* parent = nullptr);
  void InitPage() override;

  ViewStrip* Panel3;          // the strip across the top with the back picture
  ImageButton* btnSetup;      // "Annual budget" (PageId::AnnualBudget)
  ImageButton* btnViewYear1;  // PageId::YearToDateTable
  ImageButton* btnViewYear2;  // PageId::YearToDateGraphs
  ImageButton* btnPieChart1;  // "Charts" (PageId::PieYearToDate)
  ImageButton* btnPieChart2;  // "Chart Incoming" (PageId::PieBudget); hidden
  ImageButton* btnForecast;   // PageId::Forecast
  QLabel* lbPieChart2;        // the hidden tile's label
  ImageButton* btnBudget;     // toolbar picture "Budget - Annual" (PageId::SetupBudget); hidden

 public slots:
  void btnBudgetClick();
  void imgBackClick();

 private:
  ImageButton* makeTile(int picture, const QString& label, PageId page, QLabel** labelOut = nullptr);
};

}  // namespace pk
