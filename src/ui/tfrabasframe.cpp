/*
 * Builds the common page frame: a content area that takes all spare height above a fixed 68-pixel
 * toolbar. The toolbar's picture buttons are made here, most of them hidden, for pages to show as
 * they need. Every toolbar button and the gap widget report their showing and hiding to
 * eventFilter. eventFilter re-runs layoutToolbar on those events and on a toolbar resize, so the
 * shown buttons close up. A page resize also re-reads Back and Forward from the navigator, and
 * every click slot hands over to the navigator only when the context has one.
 */
#include "ui/tfrabasframe.h"

#include <QEvent>
#include <QVBoxLayout>

#include "ui/look.h"

namespace pk {

namespace {
constexpr int kToolbarHeight = 68;
constexpr int kButtonWidth = 64;
}  // namespace

// Each tool button is a 64 by 64 child of the toolbar with a normal and a hover picture. The
// filter installed here lets a later show() or hide() of the button move its neighbours.
ImageButton* TfraBasFrame::makeToolButton(int normal, int hover, const QString& hint) {
  auto* b = new ImageButton(pnTop);
  b->setPictures(toolbarImage(normal), toolbarImage(hover));
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setFixedSize(kButtonWidth, 64);
  b->installEventFilter(this);
  return b;
}

TfraBasFrame::TfraBasFrame(AppContext& context, QWidget* parent)
    : QFrame(parent), ctx(context) {
  PaintWhite(this);
  setFrameShape(QFrame::NoFrame);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  // Added before the toolbar with stretch 1, the content sits above the toolbar and takes every
  // pixel the 68-pixel toolbar leaves.
  layout->addWidget(content_, 1);

  pnTop = new QWidget(this);
  pnTop->setObjectName(QStringLiteral("pnTop"));
  pnTop->setFixedHeight(kToolbarHeight);
  PaintWhite(pnTop);
  pnTop->installEventFilter(this);
  layout->addWidget(pnTop);

  TopLine = RuleLine(pnTop);

  ImgLogo = new QLabel(pnTop);
  ImgLogo->setPixmap(artPixmap(QStringLiteral("logo.png"), QSize(150, 56)));
  ImgLogo->adjustSize();

  // Parented to the frame rather than the toolbar, so the hidden title takes no part in the
  // toolbar's layout.
  lbTitle = new QLabel(QStringLiteral("???"), this);
  lbTitle->hide();

  btnBack = makeToolButton(18, 19, QStringLiteral("Back"));
  btnNext = makeToolButton(28, 29, QStringLiteral("Forward"));
  btnHelp2 = makeToolButton(4, 5, QStringLiteral("Help"));
  btnHelp2->hide();
  btnInfo = makeToolButton(6, 7, QStringLiteral("Info"));
  btnHelp = makeToolButton(4, 5, QStringLiteral("Help and support details"));
  btnTrash = makeToolButton(8, 9,
      QStringLiteral("Delete items on this page by high-lighting or dragging the item onto  the recycle bin"));
  btnUnlock = makeToolButton(2, 3, QStringLiteral("Password protect Pursekeep \u2013 Lock/unlock"));
  btnUnlock->hide();
  btnBackup = makeToolButton(0, 1, QStringLiteral("Backup/Restore Pursekeep"));
  btnBackup->hide();
  JvImgBtn4 = new QWidget(pnTop);
  JvImgBtn4->setFixedSize(30, 64);
  JvImgBtn4->hide();
  JvImgBtn4->installEventFilter(this);
  btnPrint = makeToolButton(20, 21, QStringLiteral("Print"));
  btnPrint->hide();
  btnImport = makeToolButton(22, 23, QStringLiteral("Import  OFX and QIF file"));
  btnImport->hide();
  btnGlass = makeToolButton(24, 25, QStringLiteral("Toggle Search"));
  btnGlass->hide();

  pnTopContent4 = new QWidget(pnTop);
  pnTopContent4->setFixedSize(256, 64);
  btnHome = new ImageButton(pnTopContent4);
  btnSmallSetup = new ImageButton(pnTopContent4);
  btnSmallEnter = new ImageButton(pnTopContent4);
  btnSmallView = new ImageButton(pnTopContent4);
  const struct { ImageButton* b; int normal; const char* hint; } nav[] = {
      {btnHome, 16, "Go to the Home page"},
      {btnSmallSetup, 10, "Go to the Set-up page"},
      {btnSmallEnter, 12, "Enter info into your accounts"},
      {btnSmallView, 14, "Go to the View Reports/Graphs page"},
  };
  // The four area buttons sit at x 0, 64, 128 and 192, which exactly fills the 256-pixel group.
  // Each hover picture is the number after its normal one.
  int x = 0;
  for (const auto& n : nav) {
    n.b->setPictures(toolbarImage(n.normal), toolbarImage(n.normal + 1));
    n.b->setToolTip(QString::fromLatin1(n.hint));
    n.b->setStatusTip(QString::fromLatin1(n.hint));
    n.b->setGeometry(x, 0, 64, 64);
    x += 64;
  }

  connect(btnHome, &QAbstractButton::clicked, this, &TfraBasFrame::btnHomeClick);
  connect(btnSmallSetup, &QAbstractButton::clicked, this, &TfraBasFrame::btnSmallSetupClick);
  connect(btnSmallEnter, &QAbstractButton::clicked, this, &TfraBasFrame::btnSmallEnterClick);
  connect(btnSmallView, &QAbstractButton::clicked, this, &TfraBasFrame::btnSmallViewClick);
  connect(btnBack, &QAbstractButton::clicked, this, &TfraBasFrame::btnBackClick);
  connect(btnNext, &QAbstractButton::clicked, this, &TfraBasFrame::btnNextClick);
  connect(btnHelp2, &QAbstractButton::clicked, this, &TfraBasFrame::btnHelp2Click);
  connect(btnHelp, &QAbstractButton::clicked, this, &TfraBasFrame::btnHelp2Click);
  connect(btnInfo, &QAbstractButton::clicked, this, &TfraBasFrame::btnInfoClick);
  connect(btnUnlock, &ImageButton::mouseEntered, this, &TfraBasFrame::refreshUnlockPicture);
  connect(btnUnlock, &ImageButton::mouseLeft, this, &TfraBasFrame::refreshUnlockPicture);
  refreshUnlockPicture();
  // Set only once every button exists. The hide() calls above already send events through the
  // filter, and until now layoutToolbar returns early instead of reaching buttons not yet made.
  built_ = true;
  layoutToolbar();
}

void TfraBasFrame::refreshUnlockPicture() {
  bool locked = false;
  try {
    // The lock pictures are used only when the data is open and uses a password. A database error
    // while asking leaves the unlocked pictures in place.
    locked = ctx.data.isOpen() && ctx.data.UsesPassword();
  } catch (const DbError&) {
  }
  btnUnlock->setPictures(toolbarImage(locked ? 26 : 2), toolbarImage(locked ? 27 : 3));
}

void TfraBasFrame::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  refreshUnlockPicture();
}

void TfraBasFrame::layoutToolbar() {
  if (!built_) return;
  const int w = pnTop->width();
  const int h = pnTop->height();
  TopLine->setGeometry(0, 0, w, 2);
  ImgLogo->move(8, (h - ImgLogo->height()) / 2 + 1);
  // Back and Forward stand after the logo.
  int left = ImgLogo->x() + ImgLogo->width() + 8;
  for (QWidget* b : {static_cast<QWidget*>(btnBack), static_cast<QWidget*>(btnNext),
                     static_cast<QWidget*>(btnHelp2)}) {
    if (b->isHidden()) continue;
    b->move(left, 3);
    left += b->width();
  }
  // The picture buttons line up from the right edge.
  int right = w;
  // Worked example: on an 800-pixel toolbar with only Info, Help and Trash shown, they land at x
  // 736, 672 and 608. Showing the 30-pixel gap moves every shown button after it 30 further left.
  const QWidget* order[] = {btnInfo, btnHelp, btnTrash, btnUnlock, btnBackup,
                            JvImgBtn4, btnPrint, btnImport, btnGlass};
  for (const QWidget* c : order) {
    auto* b = const_cast<QWidget*>(c);
    if (b->isHidden()) continue;
    right -= b->width();
    b->move(right, 3);
  }
  // pnTopResize: the navigation group is centred.
  pnTopContent4->move(w / 2 - 128, 3);
}

bool TfraBasFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
      if (watched == pnTop) layoutToolbar();
      break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // A watched button or gap that shows or hides changes which widgets take room, so the
      // toolbar is laid out again.
      if (watched != pnTop) layoutToolbar();
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

void TfraBasFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FrameResize();
}

// Runs on every resize of the page. Without a navigator, as when the page is outside the main
// window, Back and Forward keep their enabled state and only the layout is redone.
void TfraBasFrame::FrameResize() {
  if (ctx.navigator) {
    btnBack->setEnabled(ctx.navigator->canGoUp());
    btnNext->setEnabled(ctx.navigator->canGoForward());
  }
  layoutToolbar();
}

void TfraBasFrame::btnHomeClick() { if (ctx.navigator) ctx.navigator->show(PageId::Start); }
void TfraBasFrame::btnSmallSetupClick() { if (ctx.navigator) ctx.navigator->show(PageId::Setup); }
void TfraBasFrame::btnSmallEnterClick() { if (ctx.navigator) ctx.navigator->show(PageId::EnterInfo); }
void TfraBasFrame::btnSmallViewClick() { if (ctx.navigator) ctx.navigator->show(PageId::Views); }
void TfraBasFrame::btnBackClick() { if (ctx.navigator) ctx.navigator->up(); }
void TfraBasFrame::btnNextClick() { if (ctx.navigator) ctx.navigator->forward(); }

// Both help buttons land here, and the default context 0 makes the navigator show help for the
// page shown.
void TfraBasFrame::btnHelp2Click() {
  if (ctx.navigator) ctx.navigator->showHelp();
}

void TfraBasFrame::btnInfoClick() {
  if (ctx.navigator) ctx.navigator->showAbout();
}

}  // namespace pk
