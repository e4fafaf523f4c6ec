#pragma once
#include "views/tfraviewpage.h"

namespace pk {

// Page 10: the forecast to the end of the budget year, its summary page and the
// eleven weekly pages, in the page's preview, with Print.
class TfraViewForecastYearEnd : public TfraViewPage {
  Q_OBJECT
 public:
  explicit TfraViewForecastYearEnd(AppContext& ctx, QWidget* parent = nullptr);
  void InitPage() override;
};

}  // namespace pk
