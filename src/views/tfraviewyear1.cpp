#include "views/tfraviewyear1.h"

#include "views/ytdtablereport.h"

namespace pk {

TfraViewYear1::TfraViewYear1(AppContext& context, QWidget* parent) : TfraViewPage(context, parent) {}

void TfraViewYear1::InitPage() {
  setPageTitle(QStringLiteral("Year to Date against Budget Table"));
  try {
    ShowReport(PrepareYearToDateTableDocument(ctx.data, ctx.folder));
  } catch (const DbError& e) {
    ctx.prompter.message(MessageKind::Error, e.text());
  }
}

}  // namespace pk
