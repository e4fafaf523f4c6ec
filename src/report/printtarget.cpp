/*
 * Runs the platform print dialog for a document and hands the accepted printer to Document::print.
 * PrintTargetOr falls back to one shared dialog target when the caller gives none.
 */
#include "report/printtarget.h"

#include <QPrintDialog>
#include <QPrinter>

namespace pk::report {

bool DialogPrintTarget::print(const Document& document, QWidget* parent) {
  // An empty document has no first page to take the layout from, so nothing is offered.
  if (document.pageCount() == 0) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.title());
  printer.setPageLayout(document.page(0).setup.pageLayout());
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print"));
  dialog.setMinMax(1, document.pageCount());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  return document.print(printer);
}

PrintTarget& PrintTargetOr(PrintTarget* chosen) {
  static DialogPrintTarget dialog;  // holds no state
  return chosen ? *chosen : dialog;
}

}  // namespace pk::report
