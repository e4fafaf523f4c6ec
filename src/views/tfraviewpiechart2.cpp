/*
 * Shows the year-to-date pies document in the page's preview, passing the prompter on to its
 * preparation.
 */
#include "views/tfraviewpiechart2.h"

#include "views/ytdpiereport.h"

namespace pk {

TfraViewPieChart2::TfraViewPieChart2(AppContext& context, QWidget* parent) : TfraViewPage(context, parent) {}

void TfraViewPieChart2::InitPage() {
  setPageTitle(QStringLiteral("Outgoings Year to Date"));
  ShowReport(PrepareYearToDatePiesDocument(ctx.data, ctx.prompter));
}

}  // namespace pk
