/*
 * Sets the palette's colours on widgets, grids and banners, and finds artwork. Picture lookups
 * fall back step by step, so a missing file ends as a placeholder filled with kGreen rather than a
 * null pixmap.
 */
#include "ui/look.h"

#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QWidget>

#include "core/programfolder.h"

namespace pk {

void PaintWhite(QWidget* widget) {
  // Without auto-fill, the Window colour set below would not be painted behind the widget.
  widget->setAutoFillBackground(true);
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  widget->setPalette(pal);
}

QFrame* RuleLine(QWidget* parent, int height) {
  auto* rule = new QFrame(parent);
  rule->setFixedHeight(height);
  rule->setAutoFillBackground(true);
  QPalette pal = rule->palette();
  pal.setColor(QPalette::Window, kLine);
  rule->setPalette(pal);
  return rule;
}

QString GridStyleSheet() {
  // The placeholders %1 to %5 are filled with the palette colours' #rrggbb names.
  return QStringLiteral(
             "QTableView { gridline-color: %1; background: white; selection-background-color: %2;"
             " selection-color: black; border: 1px solid %3; }"
             "QHeaderView::section { background: %4; color: white; border: none;"
             " border-right: 1px solid %5; padding: 0 4px; font-weight: bold; }")
      .arg(kGridLine.name(), kSelection.name(), kLine.name(), kGreen.name(), kHeaderDivider.name());
}

void FixGridHeaders(QTableView* grid, int rowHeight) {
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  QHeaderView* header = grid->horizontalHeader();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(8);
  header->setFixedHeight(24);
}

void PaintBanner(QPainter& painter, const QPixmap& banner, int width) {
  const int h = banner.height();
  painter.drawPixmap(0, 0, banner);
  if (width > banner.width()) {
    // The banner's last pixel column is stretched across the rest of the strip: a 400-wide banner
    // in a 600-wide strip repeats column 399 over x 400 to 599.
    painter.drawPixmap(QRect(banner.width(), 0, width - banner.width(), h), banner, QRect(banner.width() - 1, 0, 1, h));
  }
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::WindowText, colour);
  widget->setPalette(pal);
}

QPixmap artPixmap(const QString& name, const QSize& fallbackSize) {
  QPixmap pm(QStringLiteral(":/art/") + name);
  if (!pm.isNull()) return pm;
  QPixmap placeholder(fallbackSize);
  placeholder.fill(kGreen);
  return placeholder;
}

QPixmap toolbarImage(int index) {
  // The index is padded to two digits, so 7 gives toolbar/tb07.png.
  return artPixmap(QStringLiteral("toolbar/tb%1.png").arg(index, 2, 10, QLatin1Char('0')), QSize(64, 64));
}

QPixmap BtnPicture(const ProgramFolder& folder, const QString& name, const QSize& fallbackSize) {
  QPixmap picture;
  const QString file = folder.btnFile(name);
  // The program folder's copy is tried only if it is a file; one that fails to load falls through
  // to :/btn/, then to :/art/btn/.
  if (QFileInfo(file).isFile()) picture.load(file);
  if (picture.isNull()) picture.load(QStringLiteral(":/btn/") + name);
  if (picture.isNull()) picture = artPixmap(QStringLiteral("btn/") + name, fallbackSize);
  return picture;
}

}  // namespace pk
