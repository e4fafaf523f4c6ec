/*
 * Builds the white strip of picture buttons at the top of each setup page: a Set-up picture on the
 * left that leads back up to the hub and, after a stretch, one button for each setup page. Each
 * button loads a normal picture and a hover picture, both derived from one file name. The page
 * being shown gets a lit button with no click handler; the other buttons ask the page context's
 * navigator to show their page.
 */
#include "setup/setupnavstrip.h"

#include <QFileInfo>
#include <QHBoxLayout>

#include "ui/look.h"
#include "ui/tfrabasframe.h"

namespace pk {

namespace {

constexpr int kStripHeight = 80;
constexpr int kPictureHeight = 72;

ImageButton* pictureButton(TfraBasFrame* page, QWidget* parent, const QString& base, const QString& hint) {
  auto* b = new ImageButton(parent);
  // The name is the file name up to its first dot, without "_normal": "setup_normal.png" gives
  // "setup", and "btn_account.png" gives "btn_account".
  b->setObjectName(base.section(QLatin1Char('.'), 0, 0).remove(QStringLiteral("_normal")));
  const QString stem = base.chopped(4);  // without ".png"
  // The hover file swaps a trailing "_normal" for "_over", or appends "_over" when there is none:
  // "setup_normal.png" gives "setup_over.png", and "btn_income.png" gives "btn_income_over.png".
  const QString over = stem.endsWith(QLatin1String("_normal"))
                           ? stem.chopped(7) + QStringLiteral("_over.png")
                           : stem + QStringLiteral("_over.png");
  const ProgramFolder& folder = page->context().folder;
  const QSize fallback(kPictureHeight, kPictureHeight);
  const QPixmap normal = BtnPicture(folder, base, fallback);
  b->setPictures(normal, BtnPicture(folder, over, fallback));
  QSize size = normal.deviceIndependentSize().toSize();
  // Pictures taller than 72 are shrunk to that height keeping their shape; the huge width bound
  // leaves height as the only limit, so 200×100 becomes 144×72.
  if (size.height() > kPictureHeight) size = size.scaled(QSize(10000, kPictureHeight), Qt::KeepAspectRatio);
  b->setFixedSize(size);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  return b;
}

}  // namespace

QWidget* CreateSetupNavStrip(TfraBasFrame* page, PageId shown) {
  auto* strip = new QWidget(page->content());
  strip->setObjectName(QStringLiteral("setupNavStrip"));
  strip->setFixedHeight(kStripHeight);
  PaintWhite(strip);

  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(12, 4, 12, 4);
  row->setSpacing(10);

  // The Set-up picture leads back up to the hub.
  ImageButton* image5 = pictureButton(page, strip, QStringLiteral("setup_normal.png"), QString());
  // This replaces the name "setup" that pictureButton gave it.
  image5->setObjectName(QStringLiteral("Image5"));
  Navigator* navigator = page->context().navigator;
  // navigator is checked on each click, so on a page without one the button does nothing.
  QObject::connect(image5, &QAbstractButton::clicked, page, [navigator] {
    if (navigator) navigator->up();
  });
  row->addWidget(image5, 0, Qt::AlignVCenter);
  row->addStretch(1);

  const struct {
    const char* picture;
    const char* hint;
    PageId page;
  } buttons[] = {
      {"btn_account.png", "Set-up accounts", PageId::SetupAccounts},
      {"btn_income.png", "Set-up income items", PageId::SetupIncome},
      {"btn_outgoing.png", "Set-up outgoing items", PageId::SetupOutgoings},
      {"btn_budget.png", "Set-up Annual budget", PageId::SetupBudget},
  };
  for (const auto& b : buttons) {
    ImageButton* button =
        pictureButton(page, strip, QString::fromLatin1(b.picture), QString::fromLatin1(b.hint));
    if (b.page == shown) {
      // The button of the page being shown stays lit and does nothing.
      button->setHighlighted(true);
      button->setCursor(Qt::ArrowCursor);
    } else {
      const PageId target = b.page;
      QObject::connect(button, &QAbstractButton::clicked, page, [navigator, target] {
        if (navigator) navigator->show(target);
      });
    }
    row->addWidget(button, 0, Qt::AlignVCenter);
  }

  // Every setup page keeps the toolbar's Set-up button lit.
  page->btnSmallSetup->setHighlighted(true);
  return strip;
}

}  // namespace pk
