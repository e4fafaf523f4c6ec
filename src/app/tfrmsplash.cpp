/*
 * Shows a frameless, always-on-top splash picture with a step caption and a progress bar, centred
 * on its screen. It moves through a fixed sequence on a 400 ms timer started in the constructor.
 * CloseQuery stays false until the final tick has run.
 */
#include "app/tfrmsplash.h"

#include <QPainter>
#include <QScreen>

#include "ui/look.h"

namespace pk {

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(628, 178);
  PaintWhite(this);

  Image1 = new QLabel(this);
  Image1->setPixmap(artPixmap(QStringLiteral("splash.png"), QSize(628, 178)));
  Image1->setGeometry(2, 2, 624, 174);
  Image1->setScaledContents(true);

  lbProgress = new QLabel(QStringLiteral("Initializing..."), this);
  lbProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lbProgress->setAutoFillBackground(true);
  QPalette lp = lbProgress->palette();
  lp.setColor(QPalette::Window, kGreen);
  lp.setColor(QPalette::WindowText, Qt::white);
  lbProgress->setPalette(lp);
  lbProgress->setContentsMargins(0, 0, 10, 0);
  lbProgress->setGeometry(2, 136, 624, 20);

  ProgressBar1 = new QProgressBar(this);
  // Each tick adds one, and the sequence ends with the bar at 6 of 8: five ticks, the last of
  // which adds two.
  ProgressBar1->setRange(0, 8);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(2, 158, 624, 16);

  Timer1 = new QTimer(this);
  Timer1->setInterval(400);
  connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
  Timer1->start();

  if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

void TfrmSplash::Timer1Timer() {
  // Cleared at every tick, so only the tick that reaches case 0 leaves it true.
  done_ = false;
  ProgressBar1->setValue(ProgressBar1->value() + 1);
  // countdown_ starts at 4, so the first tick takes the default branch. Then 3, 2 and 1 set the
  // captions, and 0 stops the timer and finishes.
  switch (countdown_) {
    case 3: lbProgress->setText(QStringLiteral("Initializing...")); break;
    case 2: lbProgress->setText(QStringLiteral("Creating objects...")); break;
    case 1: lbProgress->setText(QStringLiteral("Loading Skin...")); break;
    case 0:
      Timer1->stop();
      lbProgress->setText(QStringLiteral("Loading Skin..."));
      lbProgress->repaint();
      ProgressBar1->setValue(ProgressBar1->value() + 1);
      done_ = true;
      break;
    default: break;
  }
  --countdown_;
  if (countdown_ < 0) Timer1->stop();
}

void TfrmSplash::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Shape1: a 2-pixel frame along the window's edges.
  QPainter p(this);
  p.setPen(QPen(kGreen, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

}  // namespace pk
