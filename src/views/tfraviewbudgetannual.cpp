#include "views/tfraviewbudgetannual.h"

#include "report/preview.h"
#include "views/annualbudgetreport.h"

namespace pk {

TfraViewBudgetAnnual::TfraViewBudgetAnnual(AppContext& context, QWidget* parent) : TfraViewPage(context, parent) {}

void TfraViewBudgetAnnual::InitPage() {
  setPageTitle(QStringLiteral("Budget Annual"));
  const AnnualBudget figures = PrepareAnnualItems(ctx.data, AnnualBudgetSource::ViewPage);
  ShowReport(report::Document::prepare(BuildAnnualBudgetReport(figures)));
  if (figures.missingFrequency) ctx.prompter.message(MessageKind::Plain, FillAllBudgetMessage());
}

void TfraViewBudgetAnnual::btnPrintClick() {
  // The pages shown are printed as they stand; the preview keeps showing them.
  PrintReport(frxPreview1->document());
}

}  // namespace pk
