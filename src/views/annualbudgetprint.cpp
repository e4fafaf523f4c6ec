#include "views/annualbudgetprint.h"

#include <QApplication>

#include "ui/reporthost.h"
#include "views/annualbudgetreport.h"

namespace pk {

void ShowAnnualBudgetPrint(AppContext& ctx) {
  // The report is prepared afresh on every call and printed at once; nothing of
  // it stays on screen.
  const report::Document document =
      PrepareAnnualBudgetDocument(ctx.data, ctx.prompter, AnnualBudgetSource::PrintHost);
  QWidget* parent = QApplication::activeWindow();
  PrintDocument(ctx, document, parent);
}

}  // namespace pk
