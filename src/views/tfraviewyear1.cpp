/*
 * Shows the year-to-date table, prepared from the data and the program folder, in the page's
 * preview.
 */
#include "views/tfraviewyear1.h"

#include "views/ytdtablereport.h"

namespace pk {

TfraViewYear1::TfraViewYear1(AppContext& context, QWidget* parent) : TfraViewPage(context, parent) {}

void TfraViewYear1::InitPage() {
  setPageTitle(QStringLiteral("Year to Date against Budget Table"));
  ShowReport(PrepareYearToDateTableDocument(ctx.data, ctx.folder));
}

}  // namespace pk
