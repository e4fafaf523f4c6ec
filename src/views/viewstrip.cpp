/*
 * Paints the top strip of the view pages: a white fill, the banner, and a right-aligned title. It
 * holds the back picture at the left and a Save as PDF tool button that starts hidden. The button
 * is placed at the right, under the title, on every resize. The title's box moves up whenever that
 * button is visible, so both fit within the strip's fixed height.
 */
#include "views/viewstrip.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "ui/look.h"
#include "ui/imagebutton.h"

namespace pk {

namespace {

// A small sheet with a folded corner and "PDF" across it.
QIcon pdfIcon() {
  // The icon is drawn in code at 40 by 40, so no image file is needed; the button shows it scaled
  // to 20 by 20.
  QPixmap pm(40, 40);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath sheet;
  sheet.moveTo(8, 3);
  sheet.lineTo(25, 3);
  sheet.lineTo(33, 11);
  sheet.lineTo(33, 37);
  sheet.lineTo(8, 37);
  sheet.closeSubpath();
  p.setPen(QPen(kGreen, 2));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  // The fold: a line down from the sheet's top edge and across to the cut corner.
  p.drawPolyline(QPolygonF({QPointF(25, 3), QPointF(25, 11), QPointF(33, 11)}));
  p.fillRect(QRectF(3, 17, 26, 12), kPdfRed);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 17, 26, 12), Qt::AlignCenter, QStringLiteral("PDF"));
  return QIcon(pm);
}

}  // namespace

QPixmap BackPicture(const ProgramFolder& folder, bool over) {
  // The file name only chooses between the mouse-over and the normal picture; the program folder's
  // BtnPicture does the loading.
  return BtnPicture(folder, over ? QStringLiteral("back_over.png") : QStringLiteral("back_normal.png"));
}

ViewStrip::ViewStrip(const ProgramFolder& folder, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel3"));
  setFixedHeight(kHeight);
  // The banner is loaded at a requested size of 900 by 70.
  banner_ = artPixmap(QStringLiteral("hub/banner_view.png"), QSize(900, 70));
  imgBack = new ImageButton(this);
  imgBack->setObjectName(QStringLiteral("imgBack"));
  imgBack->setPictures(BackPicture(folder, false), BackPicture(folder, true));
  imgBack->setToolTip(QStringLiteral("Back"));
  imgBack->setCursor(Qt::PointingHandCursor);
  // The back picture has a fixed place at the left, 3 down from the top, and a fixed 64 by 64
  // size.
  imgBack->setGeometry(0, 3, 64, 64);

  auto* save = new QToolButton(this);
  save->setObjectName(QStringLiteral("btnSavePdf"));
  save->setText(QStringLiteral("Save as PDF"));
  save->setToolTip(QStringLiteral("Save the report as a PDF file"));
  save->setIcon(pdfIcon());
  save->setIconSize(QSize(20, 20));
  save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  save->setAutoRaise(true);
  save->setCursor(Qt::PointingHandCursor);
  save->setStyleSheet(QStringLiteral("QToolButton { color: %1; font: bold 11px 'DejaVu Sans'; }").arg(kGreen.name()));
  // The button is sized now, so its width is already known when resizeEvent positions it.
  save->adjustSize();
  // Hidden until a printable view page shows it.
  save->hide();
  btnSavePdf = save;
}

// The button's right edge is kept 18 in from the strip's right edge, 40 down. For example, with a
// strip 900 wide and a button 110 wide, it sits at x = 772.
void ViewStrip::resizeEvent(QResizeEvent*) {
  // Under the page's title, at the right.
  btnSavePdf->move(width() - btnSavePdf->width() - 18, 40);
}

void ViewStrip::setTitle(const QString& title) {
  title_ = title;
  // Only a repaint is needed, since the title is drawn in paintEvent.
  update();
}

void ViewStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  PaintBanner(p, banner_, width());
  if (!title_.isEmpty()) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kGreen);
    // With "Save as PDF" below it, the title moves up.
    const QRect box =
        btnSavePdf->isHidden() ? QRect(0, 0, width() - 24, banner_.height() - 4) : QRect(0, 6, width() - 24, 32);
    // With the button hidden, the title is centred vertically over the banner's height less 4.
    // With the button showing, it sits from 6 to 38, just above the button at 40. In both cases it
    // is 24 in from the right.
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, title_);
  }
}

}  // namespace pk
