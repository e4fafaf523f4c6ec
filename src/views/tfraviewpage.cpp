/*
 * The base of the view pages: a ViewStrip above an embedded report preview that takes the rest of
 * the page. Subclasses fill the preview through ShowReport, usually from InitPage. Print and Save
 * as PDF act on whatever the preview holds at that moment. Only printable pages show Print and
 * Save as PDF; the others keep the base toolbar.
 */
#include "views/tfraviewpage.h"

#include <QVBoxLayout>
#include <QWheelEvent>

#include "report/preview.h"
#include "ui/reporthost.h"
#include "views/savepdf.h"
#include "views/viewstrip.h"

namespace pk {

TfraViewPage::TfraViewPage(AppContext& context, QWidget* parent, bool printable)
    : TfraBasFrame(context, parent) {
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel3 = new ViewStrip(ctx.folder, content());
  layout->addWidget(Panel3);
  frxPreview1 = new report::ReportPreview(content());
  frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
  // A stretch of 1 gives the preview all the height the strip does not use.
  layout->addWidget(frxPreview1, 1);
  connect(Panel3->imgBack, &QAbstractButton::clicked, this, &TfraViewPage::imgBackClick);

  // When the page receives the focus, the preview takes it.
  setFocusProxy(frxPreview1);

  if (printable) {
    btnPrint->show();
    btnTrash->hide();
    btnInfo->hide();
    btnSmallView->setHighlighted(true);
    // The click goes through the virtual btnPrintClick, so a subclass's own print handler is the
    // one that runs.
    connect(btnPrint, &QAbstractButton::clicked, this, [this] { btnPrintClick(); });
    // Wherever a view prints, it can also be saved as a PDF file.
    Panel3->btnSavePdf->show();
    // Save as PDF is connected only on printable pages; on the others the button stays hidden and
    // unconnected.
    connect(Panel3->btnSavePdf, &QAbstractButton::clicked, this, &TfraViewPage::btnSavePdfClick);
  }
}

void TfraViewPage::ShowReport(const report::Document& document) { frxPreview1->setDocument(document); }

void TfraViewPage::ShowReport(report::Document&& document) { frxPreview1->setDocument(std::move(document)); }

void TfraViewPage::btnPrintClick() { PrintReport(frxPreview1->document()); }

void TfraViewPage::btnSavePdfClick() {
  const report::Document& shown = frxPreview1->document();
  // With no pages showing, no file prompt appears.
  if (shown.pageCount() == 0) return;
  // The suggested file name is the document's title, or the strip's title when the document has
  // none.
  SaveDocumentAsPdf(shown, ctx.prompter, shown.title().isEmpty() ? Panel3->title() : shown.title());
}

bool TfraViewPage::PrintReport(const report::Document& document) {
  // The page's top-level window is the parent of the print dialog.
  return PrintDocument(ctx, document, window());
}

void TfraViewPage::imgBackClick() {
  go(PageId::Views);
}

void TfraViewPage::setPageTitle(const QString& title) {
  lbTitle->setText(title);
  Panel3->setTitle(title);
}

void TfraViewPage::wheelEvent(QWheelEvent* event) {
  // The base page lets the wheel pass; then the preview takes the focus and scrolls.
  TfraBasFrame::wheelEvent(event);
  // The base handler runs first. Then the preview takes the focus and scrolls by the wheel's
  // vertical delta, and accepting the event stops it from reaching the parent.
  frxPreview1->takeFocus();
  frxPreview1->scrollByWheel(event->angleDelta().y());
  event->accept();
}

}  // namespace pk
