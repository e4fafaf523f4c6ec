/*
 * Shows the year-to-date graphs, prepared from the data with the prompter passed along, in the
 * page's preview.
 */
#include "views/tfraviewyear2.h"

#include "views/ytdgraphreport.h"

namespace pk {

TfraViewYear2::TfraViewYear2(AppContext& context, QWidget* parent) : TfraViewPage(context, parent) {}

void TfraViewYear2::InitPage() {
  setPageTitle(QStringLiteral("Year to Date against Budget Graph"));
  ShowReport(PrepareYearToDateGraphDocument(ctx.data, ctx.prompter));
}

}  // namespace pk
