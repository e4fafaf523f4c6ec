/*
 * Shows a prepared Document as a vertical stack of sheets in a scroll area. ReportPreview owns the
 * Document, and the PageView holds a reference to that member. Every setDocument therefore
 * replaces the owned copy and then calls documentChanged, which empties the picture cache, lays
 * the sheets out again and scrolls to the top. relayout works out each sheet's rectangle in the
 * coordinates of the whole stack. paintEvent draws only the sheets that meet the visible band, and
 * picture paints a page through Document::paintPage only when no kept picture of that size exists.
 */
#include "report/preview.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/lookpalette.h"

namespace pk::report {

// The pages stacked on a grey ground, each as wide as the view allows. Pictures
// of the pages in view are kept for a while, so scrolling back paints nothing anew.
class PageView : public QAbstractScrollArea {
 public:
  explicit PageView(const Document& document, QWidget* parent) : QAbstractScrollArea(parent), doc_(document) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // Each picture is inserted with cost 1, so at most eight page pictures are kept at once.
    cache_.setMaxCost(8);
  }

  void documentChanged() {
    cache_.clear();
    relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
  }

  // No widget is scrolled here: scrolling only repaints, and paintEvent reads the scroll bar's
  // value itself.
  void scrollContentsBy(int, int) override { viewport()->update(); }

  void paintEvent(QPaintEvent* event) override {
    QPainter p(viewport());
    p.fillRect(event->rect(), kPreviewDesk);
    const int top = verticalScrollBar()->value();
    const QRect visible = viewport()->rect().translated(0, top);
    for (int i = 0; i < int(sheets_.size()); ++i) {
      const QRect sheet = sheets_[size_t(i)];
      if (!sheet.intersects(visible)) continue;
      const QRect onScreen = sheet.translated(0, -top);
      // A shadow offset 3 px right and down, mostly covered by the page drawn next.
      p.fillRect(onScreen.translated(3, 3), kPreviewShadow);
      p.drawImage(onScreen.topLeft(), picture(i, sheet.size()));
    }
  }

 private:
  static constexpr int kMargin = 16;

  QImage picture(int index, const QSize& size) {
    // A kept picture of another size, left from before a resize, is painted anew and replaces it.
    if (QImage* kept = cache_.object(index); kept && kept->size() == size) return *kept;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The screen's resolution, so that the page's fonts keep their size relative to the sheet.
    const int dpm = int(std::lround(logicalDpiY() / 0.0254));
    // At 96 logical dpi this is 96 / 0.0254 ≈ 3780 dots per metre.
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      doc_.paintPage(painter, index, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    cache_.insert(index, new QImage(image), 1);
    return image;
  }

  void relayout() {
    sheets_.clear();
    // Every sheet is scaled by one factor set by the widest paper, so mixed sizes keep their
    // proportions. A 632 px viewport leaves 600 px; with a 200 mm widest paper that is 3 px per
    // mm, so a 200 × 280 mm sheet becomes 600 × 840 px at x = 16.
    const int width = std::max(50, viewport()->width() - 2 * kMargin);
    int y = kMargin;
    double widest = 1;
    for (int i = 0; i < doc_.pageCount(); ++i) widest = std::max(widest, doc_.page(i).setup.paperSize().width());
    const double pxPerMm = width / widest;
    for (int i = 0; i < doc_.pageCount(); ++i) {
      const QSizeF paper = doc_.page(i).setup.paperSize();
      const QSize size(int(std::lround(paper.width() * pxPerMm)), int(std::lround(paper.height() * pxPerMm)));
      sheets_.push_back(QRect(QPoint((viewport()->width() - size.width()) / 2, y), size));
      y += size.height() + kMargin;
    }
    QScrollBar* bar = verticalScrollBar();
    // y ends one margin below the last sheet, so the range lets the stack's bottom reach the
    // viewport's bottom, and it is 0 when everything fits.
    bar->setRange(0, std::max(0, y - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(20, viewport()->height() / 20));
    horizontalScrollBar()->setRange(0, 0);
    viewport()->update();
  }

  const Document& doc_;
  std::vector<QRect> sheets_;  // in the coordinates of the whole stack
  QCache<int, QImage> cache_;
};

ReportPreview::ReportPreview(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new PageView(document_, this);
  view_->setObjectName(QStringLiteral("pageView"));
  layout->addWidget(view_);
  setFocusProxy(view_);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setDocument(const Document& document) {
  document_ = document;
  view_->documentChanged();
}

void ReportPreview::setDocument(Document&& document) {
  document_ = std::move(document);
  view_->documentChanged();
}

void ReportPreview::takeFocus() { view_->setFocus(Qt::OtherFocusReason); }

void ReportPreview::scrollByWheel(int delta) {
  QScrollBar* bar = view_->verticalScrollBar();
  // Three lines of the view per notch, as a wheel scrolls elsewhere.
  const int step = std::max(1, bar->singleStep()) * 3;
  bar->setValue(bar->value() - delta * step / 120);
}

QWidget* ReportPreview::surface() const { return view_->viewport(); }

int ReportPreview::scrollPosition() const { return view_->verticalScrollBar()->value(); }

}  // namespace pk::report
