#pragma once
#include <QPointer>

#include "views/tfraviewpage.h"

namespace pk {

// Page 9: the annual budget report in the page's preview, with Print.
class TfraViewBudgetAnnual : public TfraViewPage {
  Q_OBJECT
 public:
  explicit TfraViewBudgetAnnual(AppContext& ctx, QWidget* parent = nullptr);
  void InitPage() override;

 public slots:
  void btnPrintClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Says "Please fill all your budget." once the report has been drawn, so that the
  // message does not stand over an empty window.
  void sayFillBudgetOnceDrawn();
  QPointer<QWidget> reportSurface_;
};

}  // namespace pk
