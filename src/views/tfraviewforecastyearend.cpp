#include "views/tfraviewforecastyearend.h"

#include "views/forecastreport.h"

namespace pk {

TfraViewForecastYearEnd::TfraViewForecastYearEnd(AppContext& context, QWidget* parent)
    : TfraViewPage(context, parent) {}

void TfraViewForecastYearEnd::InitPage() {
  setPageTitle(QStringLiteral("Forecast Year End"));
  try {
    ShowReport(PrepareForecastDocument(ctx.data, ctx.prompter, ctx.folder));
  } catch (const AppError& e) {
    ctx.prompter.message(MessageKind::Error, e.text());
  }
}

}  // namespace pk
