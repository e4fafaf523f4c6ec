/*
 * Shows the income pie on a page built without printing, so it offers neither Print nor Save as
 * PDF.
 */
#include "views/tfraviewpiechart1.h"

#include "views/ytdpiereport.h"

namespace pk {

TfraViewPieChart1::TfraViewPieChart1(AppContext& context, QWidget* parent)
    : TfraViewPage(context, parent, /*printable=*/false) {}

void TfraViewPieChart1::InitPage() {
  setPageTitle(QStringLiteral("Income Year to Date"));
  ShowReport(PrepareIncomePieDocument(ctx.data));
}

}  // namespace pk
