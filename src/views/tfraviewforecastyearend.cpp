/*
 * Fills the forecast page. It builds the forecast rows from the data and shows them as a report
 * using icons from the program folder. When any budget item lacks a frequency, the user is told
 * after the report is already showing.
 */
#include "views/tfraviewforecastyearend.h"

#include "core/figures/annualbudget.h"
#include "views/forecastreport.h"

namespace pk {

TfraViewForecastYearEnd::TfraViewForecastYearEnd(AppContext& context, QWidget* parent)
    : TfraViewPage(context, parent) {}

void TfraViewForecastYearEnd::InitPage() {
  setPageTitle(QStringLiteral("Forecast Year End"));
  const Forecast figures = BuildForecastRows(ctx.data);
  ShowReport(report::Document::prepare(BuildForecastReport(figures, FolderIcons(ctx.folder))));
  if (figures.missingFrequency) ctx.prompter.message(MessageKind::Plain, FillAllBudgetMessage());
}

}  // namespace pk
