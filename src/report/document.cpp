/*
 * Turns a report's sections into fixed pages and paints them. Document::prepare runs each section
 * through Paginator, which copies band objects onto pages in millimetres, measured from the
 * paper's corner, and grows stretching bands to fit their wrapped text. The cells holding
 * page-number placeholders are then recorded and filled in by numberPages, which join calls again
 * for merged documents. paintPage maps a page's millimetre objects onto any device rectangle;
 * paintAll, print, writePdf and renderPage drive it for printers, PDF and images. Texts are
 * measured on a fixed 600-dpi image, so page breaks do not depend on the output device.
 */
#include "report/document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "core/tempfiles.h"

namespace pk::report {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kEpsilon = 1e-6;
constexpr double kMeasureDpi = 600.0;  // texts are measured as if printed at this resolution
constexpr double kTextLeading = 0.6;   // millimetres kept free above and below a wrapped text

// A 1×1 image serves only to carry the measuring resolution, 600 / 25.4 × 1000 ≈ 23622 dots per
// metre; it is built once, on first use.
const QPaintDevice& measuringDevice() {
  static const QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(kMeasureDpi / kMmPerInch * 1000.0));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  return device;
}

int textFlags(const TextStyle& style) {
  return int(style.alignment) | (style.wrap ? int(Qt::TextWordWrap) : 0);
}

// The height in millimetres that a wrapping cell needs for its whole text.
double neededHeight(const TextCell& cell) {
  // A 40 mm cell with 1 mm padding wraps within 38 mm, about 898 measuring pixels. The
  // 1e7-pixel-tall box leaves the height free, and the result is turned back into millimetres with
  // 0.6 mm added above and below.
  const double pxPerMm = kMeasureDpi / kMmPerInch;
  QFontMetricsF fm(cell.style.font, const_cast<QPaintDevice*>(&measuringDevice()));
  const double width = std::max(1.0, (cell.rect.width() - 2 * cell.style.padding) * pxPerMm);
  const QRectF r = fm.boundingRect(QRectF(0, 0, width, 1e7), textFlags(cell.style), cell.text);
  return r.height() / pxPerMm + 2 * kTextLeading;
}

// Returns the rect of whichever alternative the Object holds; the non-const form lets a copy be
// moved in place.
QRectF& rectOf(Object& o) {
  return std::visit([](auto& x) -> QRectF& { return x.rect; }, o);
}
const QRectF& rectOf(const Object& o) {
  return std::visit([](const auto& x) -> const QRectF& { return x.rect; }, o);
}

// Lays the bands of the sections out on pages.
class Paginator {
 public:
  explicit Paginator(std::vector<Page>& pages) : pages_(pages) {}

  // Each section starts on a page of its own. bottom_ is the content bottom less the page footer's
  // height, the line body bands must not pass. Groups come first, then the summary, then the
  // footer of the last page.
  void section(const Section& s) {
    setup_ = &s;
    content_ = s.page.contentRect();
    const double footer = s.pageFooter ? BandHeight(*s.pageFooter) : 0;
    bottom_ = content_.bottom() - footer;
    startPage(true);
    for (const Group& g : s.groups) group(g);
    if (s.summary) {
      ensureRoom(height(*s.summary));
      place(*s.summary);
    }
    finishPage();
  }

 private:
  static double height(const Band& b) { return BandHeight(b); }
  // kEpsilon absorbs rounding, so a band ending exactly at bottom_ still fits.
  bool fits(double h) const { return y_ + h <= bottom_ + kEpsilon; }
  // The body room on a later page, below the page header; the report title is left out because it
  // appears only on a section's first page.
  double freshRoom() const {
    const double header = setup_->pageHeader ? height(*setup_->pageHeader) : 0;
    return bottom_ - content_.top() - header;
  }

  // The title and header are placed as non-body bands, so bodyPlaced_ stays false. Because of
  // that, ensureRoom and group never open another page for a band that would not fit an empty page
  // either.
  void startPage(bool first) {
    pages_.push_back(Page{setup_->page, {}, {}});
    y_ = content_.top();
    bodyPlaced_ = false;
    if (first && setup_->reportTitle) place(*setup_->reportTitle, false);
    if (setup_->pageHeader) place(*setup_->pageHeader, false);
  }

  void finishPage() {
    if (setup_->pageFooter) {
      // The footer goes at the fixed foot of the content, however far the body reached.
      y_ = bottom_;
      place(*setup_->pageFooter, false);
    }
  }

  void newPage() {
    finishPage();
    startPage(false);
  }

  // Starts a new page unless the band fits; a band taller than a whole page is
  // placed on the page it starts and cut off at the page footer.
  void ensureRoom(double h) {
    if (!fits(h) && bodyPlaced_) newPage();
  }

  void group(const Group& g) {
    // Each band's height is worked out once: a stretching band measures its texts.
    std::vector<double> rowHeights;
    rowHeights.reserve(g.rows.size());
    for (const Band& r : g.rows) rowHeights.push_back(height(r));
    const double head = g.header ? height(*g.header) : 0;
    const double foot = g.footer ? height(*g.footer) : 0;
    double whole = head + foot;
    for (double h : rowHeights) whole += h;
    // The header keeps its first row, and a lone row keeps the footer too.
    const double first = head + (rowHeights.empty() ? foot : rowHeights.front() + (rowHeights.size() == 1 ? foot : 0));
    // A forced break happens only when some body is already on the page. keepTogether moves the
    // group only if it does not fit here but does fit a fresh page, so a group taller than a page
    // simply flows.
    if (g.newPage && bodyPlaced_) {
      newPage();
    } else if (g.keepTogether && !fits(whole) && whole <= freshRoom() + kEpsilon && bodyPlaced_) {
      newPage();
    } else {
      ensureRoom(first);  // a header never stands alone at the foot of a page
    }
    if (g.header) placeSized(*g.header, head);
    for (size_t i = 0; i < g.rows.size(); ++i) {
      // The last row goes over with the footer, so that a total never stands alone.
      const bool last = i + 1 == g.rows.size();
      if (!fits(rowHeights[i] + (last ? foot : 0)) && bodyPlaced_) {
        newPage();
        // On each page a group continues onto, its continued header is placed above the row.
        if (g.continuedHeader) place(*g.continuedHeader);
      }
      placeSized(g.rows[i], rowHeights[i]);
    }
    if (g.footer) {
      ensureRoom(foot);
      placeSized(*g.footer, foot);
    }
  }

  void place(const Band& band, bool body = true) { placeSized(band, height(band), body); }

  // Copies each object of the band, moves it from band coordinates to the page's content
  // coordinates at the current y_, and advances y_ by h, which may exceed the band's own height
  // when it stretches.
  void placeSized(const Band& band, double h, bool body = true) {
    const double grown = h - band.height;
    Page& page = pages_.back();
    page.objects.reserve(page.objects.size() + band.objects.size());
    for (const Object& o : band.objects) {
      Object copy = o;
      QRectF& r = rectOf(copy);
      if (grown > kEpsilon) {
        // Cells that reach the band's foot grow with it, so that a row's cells
        // keep one height and their rules one line.
        if (auto* cell = std::get_if<TextCell>(&copy)) {
          // For example, a band of 8 mm grown to 14: a cell spanning 0..8 becomes 0..14 while a
          // cell spanning 0..4 keeps its size. A wrapping cell also gets at least the height its
          // own text needs.
          if (r.bottom() >= band.height - kEpsilon) r.setBottom(h);
          if (cell->style.wrap) r.setHeight(std::max(r.height(), neededHeight(*cell)));
        }
      }
      r.translate(content_.left(), y_);
      page.objects.push_back(std::move(copy));
    }
    y_ += h;
    if (body) bodyPlaced_ = true;
  }

  std::vector<Page>& pages_;
  const Section* setup_ = nullptr;
  QRectF content_;
  double bottom_ = 0;
  double y_ = 0;
  bool bodyPlaced_ = false;
};

// Paints the fill, then frame lines at least one device pixel wide, then the text. The text is
// inset by the padding on the left and right only, and its point size is scaled by fontScale;
// pixel-sized fonts, with no point size, are left as they are.
void paintText(QPainter& p, const TextCell& cell, const QRectF& r, double pxPerMm, double fontScale) {
  const TextStyle& s = cell.style;
  if (s.fill.alpha() > 0) p.fillRect(r, s.fill);
  if (s.frame.top || s.frame.bottom || s.frame.left || s.frame.right) {
    p.setPen(QPen(s.frame.colour, std::max(1.0, s.frame.width * pxPerMm)));
    if (s.frame.top) p.drawLine(r.topLeft(), r.topRight());
    if (s.frame.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (s.frame.left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (s.frame.right) p.drawLine(r.topRight(), r.bottomRight());
  }
  if (cell.text.isEmpty()) return;
  QFont f = s.font;
  if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * fontScale);
  p.setFont(f);
  p.setPen(s.colour);
  const double pad = s.padding * pxPerMm;
  p.drawText(r.adjusted(pad, 0, -pad, 0), textFlags(s), cell.text);
}

// Rounded corners have a 1.5 mm radius. A Line runs from the rect's top-left to its bottom-right
// corner, so a rect of zero height gives a horizontal rule.
void paintShape(QPainter& p, const Shape& s, const QRectF& r, double pxPerMm) {
  p.setPen(s.penWidth > 0 ? QPen(s.pen, s.penWidth * pxPerMm) : QPen(Qt::NoPen));
  p.setBrush(s.fill.alpha() > 0 ? QBrush(s.fill) : QBrush(Qt::NoBrush));
  switch (s.kind) {
    case Shape::Kind::Rectangle: p.drawRect(r); break;
    case Shape::Kind::RoundedRectangle: p.drawRoundedRect(r, 1.5 * pxPerMm, 1.5 * pxPerMm); break;
    case Shape::Kind::Ellipse: p.drawEllipse(r); break;
    case Shape::Kind::Line: p.drawLine(r.topLeft(), r.bottomRight()); break;
  }
}

// With keepAspect the image is fitted inside and centred: a 200×100 image in a 50×50 box is drawn
// 50×25, starting 12.5 from the top.
void paintPicture(QPainter& p, const Picture& pic, const QRectF& r) {
  if (pic.image.isNull()) return;
  QRectF target = r;
  if (pic.keepAspect) {
    const QSizeF s = QSizeF(pic.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
    target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
  }
  p.drawImage(target, pic.image);
}

// Full-page mode with zero margins makes the device origin the paper's corner, which is where page
// objects are measured from, since their coordinates already include the content offset.
QPageLayout sheetLayout(const PageSetup& setup) {
  QPageLayout layout = setup.pageLayout();
  layout.setMode(QPageLayout::FullPageMode);
  layout.setMargins(QMarginsF(0, 0, 0, 0));
  return layout;
}

}  // namespace

double TextWidth(const QFont& font, const QString& text) {
  QFontMetricsF fm(font, const_cast<QPaintDevice*>(&measuringDevice()));
  return fm.horizontalAdvance(text) / (kMeasureDpi / kMmPerInch);
}

// Without stretch a band keeps its fixed height. With stretch it reaches the lowest foot of its
// wrapping cells, so a cell at top 2 needing 9 mm makes an 8 mm band 11 mm tall.
double BandHeight(const Band& band) {
  double h = band.height;
  if (!band.stretch) return h;
  for (const Object& o : band.objects) {
    if (const auto* cell = std::get_if<TextCell>(&o); cell && cell->style.wrap) {
      h = std::max(h, cell->rect.top() + neededHeight(*cell));
    }
  }
  return h;
}

Document Document::prepare(const Report& report) {
  Document doc;
  doc.title_ = report.title;
  Paginator paginator(doc.pages_);
  for (const Section& s : report.sections) paginator.section(s);
  for (Page& page : doc.pages_) {
    for (size_t i = 0; i < page.objects.size(); ++i) {
      const auto* cell = std::get_if<TextCell>(&page.objects[i]);
      // Each record keeps the object's index together with its text as written, placeholders
      // included, so numbering can be done again after a join.
      if (cell && (cell->text.contains(QLatin1String("[Page#]")) || cell->text.contains(QLatin1String("[TotalPages#]")))) {
        page.numbered.emplace_back(i, cell->text);
      }
    }
  }
  doc.numberPages();
  return doc;
}

Document Document::join(const QString& title, const std::vector<Document>& parts) {
  Document doc;
  doc.title_ = title;
  // The pages are copied with their records, and numberPages then counts through all the parts, so
  // [Page#] runs on across the joined document.
  for (const Document& part : parts) doc.pages_.insert(doc.pages_.end(), part.pages_.begin(), part.pages_.end());
  doc.numberPages();
  return doc;
}

void Document::numberPages() {
  const QString total = QString::number(pages_.size());
  for (size_t i = 0; i < pages_.size(); ++i) {
    const QString number = QString::number(i + 1);
    for (const auto& [index, written] : pages_[i].numbered) {
      // Each pass starts from the text as written, so renumbering replaces the placeholders rather
      // than earlier numbers.
      QString text = written;
      text.replace(QLatin1String("[Page#]"), number);
      text.replace(QLatin1String("[TotalPages#]"), total);
      std::get<TextCell>(pages_[i].objects[index]).text = text;
    }
  }
}

QStringList Document::pageTexts(int index) const {
  QStringList texts;
  for (const Object& o : page(index).objects) {
    if (const auto* cell = std::get_if<TextCell>(&o); cell && !cell->text.isEmpty()) texts << cell->text;
  }
  return texts;
}

const TextCell* Document::findCell(int index, const QString& name) const {
  for (const Object& o : page(index).objects) {
    if (const auto* cell = std::get_if<TextCell>(&o); cell && cell->name == name) return cell;
  }
  return nullptr;
}

void Document::paintPage(QPainter& p, int index, const QRectF& sheet) const {
  const Page& pg = page(index);
  const QSizeF paper = pg.setup.paperSize();
  const double pxPerMm = sheet.width() / paper.width();
  // Fonts are sized in points for the device; scale them when the sheet is drawn
  // larger or smaller than its true size on that device.
  const double deviceDpi = p.device() ? double(p.device()->logicalDpiY()) : 96.0;
  // For a preview at half size on a 96-dpi screen, the sheet is drawn at 1.89 px/mm against the
  // device's 3.78 px/mm, so fontScale is 0.5 and texts shrink with the page.
  const double fontScale = pxPerMm / (deviceDpi / kMmPerInch);
  auto toDevice = [&](const QRectF& mm) {
    return QRectF(sheet.left() + mm.left() * pxPerMm, sheet.top() + mm.top() * pxPerMm,
                  mm.width() * pxPerMm, mm.height() * pxPerMm);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The clip keeps objects reaching past the paper's edge from painting outside the sheet.
  p.setClipRect(sheet);
  for (const Object& o : pg.objects) {
    const QRectF r = toDevice(rectOf(o));
    if (const auto* cell = std::get_if<TextCell>(&o)) {
      paintText(p, *cell, r, pxPerMm, fontScale);
    } else if (const auto* shape = std::get_if<Shape>(&o)) {
      paintShape(p, *shape, r, pxPerMm);
    } else if (const auto* pic = std::get_if<Picture>(&o)) {
      paintPicture(p, *pic, r);
    } else if (const auto* chart = std::get_if<ChartView>(&o)) {
      // The chart is given its size in millimetres, so it lays itself out at its paper size.
      PaintChart(p, r, chart->rect.size(), chart->chart);
    }
  }
  p.restore();
}

bool Document::paintAll(QPagedPaintDevice& device, int resolution, int from, int to) const {
  if (pages_.empty()) return true;
  // Both ends are clamped into the page range and to is kept no lower than from; an empty document
  // paints nothing and counts as success.
  from = std::clamp(from, 0, pageCount() - 1);
  to = std::clamp(to, from, pageCount() - 1);
  // A device that is already printing (the preview's) keeps its layout; a PDF
  // writer can change it between pages, a printer cannot.
  auto useLayout = [&device](const PageSetup& setup) {
    const QPageLayout layout = sheetLayout(setup);
    if (!device.pageLayout().isEquivalentTo(layout)) device.setPageLayout(layout);
  };
  QPainter painter;
  // The first page's layout is set before painting begins, and each later one just before newPage
  // opens that page.
  useLayout(page(from).setup);
  if (!painter.begin(&device)) return false;
  for (int i = from; i <= to; ++i) {
    if (i > from) {
      useLayout(page(i).setup);
      if (!device.newPage()) return false;
    }
    // The sheet is the full page in device pixels at the given resolution, drawn from the origin
    // because the layout has no margins.
    const QRectF sheet = device.pageLayout().fullRectPixels(resolution);
    paintPage(painter, i, QRectF(QPointF(0, 0), sheet.size()));
  }
  return painter.end();
}

bool Document::print(QPrinter& printer) const {
  printer.setFullPage(true);
  printer.setDocName(title_);
  int from = 0, to = pageCount() - 1;
  // The printer counts pages from 1, and a fromPage of 0 means no range was chosen, so the whole
  // document prints; a missing toPage keeps the last page.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = printer.fromPage() - 1;
    to = printer.toPage() > 0 ? printer.toPage() - 1 : to;
  }
  return paintAll(printer, printer.resolution(), from, to);
}

bool Document::writePdf(const QString& file, QString* error) const {
  // The pages are made in memory and written in one go, so that a write the
  // system refuses (a full disk) is told with the system's reason.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  bool painted = false;
  {
    // The writer lives in its own scope, so it is destroyed before the buffer's bytes are written
    // out.
    QPdfWriter writer(&pdf);
    // 600 dpi matches the resolution texts are measured at.
    writer.setResolution(600);
    writer.setTitle(title_);
    writer.setCreator(QStringLiteral("Pursekeep"));
    painted = paintAll(writer, writer.resolution(), 0, pageCount() - 1);
  }
  if (!painted) {
    if (error) *error = QStringLiteral("Could not write %1").arg(file);
    return false;
  }
  return WriteWholeFile(file, pdf.data(), error);
}

QImage Document::renderPage(int index, double dpi) const {
  const QSizeF paper = page(index).setup.paperSize();
  const double pxPerMm = dpi / kMmPerInch;
  // The image matches the paper at the given dpi, so A4's 210 mm at 150 dpi gives 1240 px. Its
  // dots per metre make the device report that dpi, so fontScale in paintPage comes out near 1. It
  // is filled white first because a new image's pixels are not set.
  QImage img(QSize(int(std::lround(paper.width() * pxPerMm)), int(std::lround(paper.height() * pxPerMm))),
             QImage::Format_ARGB32_Premultiplied);
  const int dpm = int(std::lround(dpi / kMmPerInch * 1000.0));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(p, index, QRectF(QPointF(0, 0), QSizeF(img.size())));
  return img;
}

}  // namespace pk::report
