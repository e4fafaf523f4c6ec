/*
 * Builds the fixed-height strip at the top of an entry page. It picks the banner by look, places
 * the back button, the account picture and the title at fixed pixel positions, and paints a white
 * background under the banner.
 */
#include "entry/entrystrip.h"

#include <QPainter>

#include "ui/imagebutton.h"
#include "ui/look.h"

namespace pk {

EntryStrip::EntryStrip(const ProgramFolder& folder, Look look, QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  // The dark banner is used for the account look and the enter banner for the hub, both loaded at
  // 900×70.
  banner_ = artPixmap(look == Look::Hub ? QStringLiteral("hub/banner_enter.png") : QStringLiteral("hub/banner_dark.png"),
                      QSize(900, 70));
  imgBack = new ImageButton(this);
  imgBack->setObjectName(QStringLiteral("imgBack"));
  imgBack->setPictures(BtnPicture(folder, QStringLiteral("back_normal.png")),
                       BtnPicture(folder, QStringLiteral("back_over.png")));
  imgBack->setToolTip(QStringLiteral("Back"));
  imgBack->setCursor(Qt::PointingHandCursor);
  // Placed 3 pixels down, so the 64-pixel button sits within the 70-pixel banner.
  imgBack->setGeometry(0, 3, 64, 64);

  topImage = new QLabel(this);
  topImage->setObjectName(QStringLiteral("topImage"));
  topImage->setGeometry(76, 12, 48, 46);
  topImage->setScaledContents(true);
  labelTitle = new QLabel(this);
  labelTitle->setObjectName(QStringLiteral("labelTitle"));
  labelTitle->setGeometry(136, 0, 600, 70);
  QFont f(QStringLiteral("Verdana"));
  f.setPixelSize(19);
  f.setBold(true);
  labelTitle->setFont(f);
  QPalette white = labelTitle->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  labelTitle->setPalette(white);
  // Both labels exist in either look; the hub keeps them hidden.
  topImage->setVisible(look == Look::Account);
  labelTitle->setVisible(look == Look::Account);
}

void EntryStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // White first, so any width the banner leaves uncovered stays white.
  p.fillRect(rect(), Qt::white);
  PaintBanner(p, banner_, width());
}

}  // namespace pk
