#include "views/tfraviewbudgetannual.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QTimer>

#include "report/preview.h"
#include "views/annualbudgetreport.h"

namespace pk {

TfraViewBudgetAnnual::TfraViewBudgetAnnual(AppContext& context, QWidget* parent) : TfraViewPage(context, parent) {}

void TfraViewBudgetAnnual::InitPage() {
  setPageTitle(QStringLiteral("Budget Annual"));
  try {
    const AnnualBudget figures = PrepareAnnualItems(ctx.data, AnnualBudgetSource::ViewPage);
    ShowReport(report::Document::prepare(BuildAnnualBudgetReport(figures)));
    if (figures.missingFrequency) sayFillBudgetOnceDrawn();
  } catch (const DbError& e) {
    ctx.prompter.message(MessageKind::Error, e.text());
  }
}

void TfraViewBudgetAnnual::sayFillBudgetOnceDrawn() {
  auto* view = frxPreview1->previewWidget()->findChild<QGraphicsView*>();
  reportSurface_ = view ? view->viewport() : nullptr;
  if (!reportSurface_) {
    ctx.prompter.message(MessageKind::Plain, FillAllBudgetMessage());
    return;
  }
  reportSurface_->installEventFilter(this);
}

bool TfraViewBudgetAnnual::eventFilter(QObject* watched, QEvent* event) {
  if (reportSurface_ && watched == reportSurface_ && event->type() == QEvent::Paint) {
    reportSurface_->removeEventFilter(this);
    reportSurface_ = nullptr;
    // After this painting has reached the screen.
    QTimer::singleShot(0, this, [this] { ctx.prompter.message(MessageKind::Plain, FillAllBudgetMessage()); });
  }
  return TfraViewPage::eventFilter(watched, event);
}

void TfraViewBudgetAnnual::btnPrintClick() {
  // The pages shown are printed as they stand; the preview keeps showing them.
  PrintReport(frxPreview1->document());
}

}  // namespace pk
