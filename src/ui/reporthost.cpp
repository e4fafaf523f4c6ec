/*
 * Hands the document to whatever report::PrintTargetOr yields for the context's print target, and
 * returns that call's result.
 */
#include "ui/reporthost.h"

#include "report/printtarget.h"
#include "ui/appcontext.h"

namespace pk {

bool PrintDocument(AppContext& ctx, const report::Document& document, QWidget* parent) {
  return report::PrintTargetOr(ctx.printTarget).print(document, parent);
}

}  // namespace pk
