/*
 * Builds the start page: a banner of four pictures across the top, three navigation tiles with
 * captions, a bottom-left decoration, and a setup reminder that shows only while a reason is
 * found. The widgets sit in the content area without a layout, and FrameResize places each one by
 * hand from the area's width and height. InitPage sets the title and refreshes the reminder. The
 * refresh reads the data store and ends with a resize, so the wrapped reminder text gets its
 * height.
 */
#include "start/tfrastart.h"

#include "ui/tile.h"

#include "ui/look.h"
#include "backup/tfrmbackup.h"
#include "core/setupstate.h"

namespace pk {

namespace {
constexpr int kBannerHeight = 76;
constexpr int kTile = kTileSize;
constexpr int kTileGap = 56;
// Tiles start 34 pixels under the banner, at y = 110.
constexpr int kTileTop = kBannerHeight + 34;

QLabel* picture(QWidget* parent, const QString& name, const QSize& size) {
  auto* l = new QLabel(parent);
  l->setPixmap(artPixmap(name, size));
  // The label takes the pixmap's size in device-independent pixels, so a high-DPI picture is not
  // shown larger on screen.
  l->setFixedSize(l->pixmap().deviceIndependentSize().toSize());
  return l;
}

QLabel* reminderLabel(QWidget* parent, const QColor& colour, bool bold) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont f(QStringLiteral("Verdana"));
  f.setPixelSize(bold ? 14 : 13);
  f.setBold(bold);
  l->setFont(f);
  SetTextColour(l, colour);
  // Reminder labels start hidden, and ShowSetupReminder shows them only when a reason text exists.
  l->hide();
  return l;
}
}  // namespace

TfraStart::TfraStart(AppContext& context, QWidget* parent) : TfraBasFrame(context, parent) {
  QWidget* area = content();

  Panel1 = new QWidget(area);
  Image1 = picture(Panel1, QStringLiteral("start/panel1.png"), QSize(344, 185));
  // Its top 122 pixels show above the toolbar.
  Image1->setFixedHeight(122);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Panel1->setFixedSize(344, 122);

  Panel3 = new QWidget(area);
  Panel3->setFixedHeight(kBannerHeight);
  Image4 = picture(Panel3, QStringLiteral("start/banner4.png"), QSize(360, kBannerHeight));
  Image5 = picture(Panel3, QStringLiteral("start/banner5.png"), QSize(240, kBannerHeight));
  Image6 = picture(Panel3, QStringLiteral("start/banner6.png"), QSize(160, kBannerHeight));
  Image7 = new QLabel(Panel3);
  Image7->setPixmap(artPixmap(QStringLiteral("start/banner7.png"), QSize(16, kBannerHeight)));
  // Only the right end stretches; FrameResize gives it whatever width the other three pictures
  // leave.
  Image7->setScaledContents(true);

  // Each entry binds references to the member pointers, so the loop below assigns btnSetup, Label1
  // and the others directly; picture is passed on to makeTile.
  const struct {
    ImageButton*& tile;
    QLabel*& label;
    int picture;
    const char* text;
  } tiles[] = {
      {btnSetup, Label1, 0, "Set-up"},
      {btnEnterInfo, Label2, 2, "Update accounts"},
      {btnView, Label3, 4, "View \nReports/Graphs"},
  };
  for (const auto& t : tiles) {
    t.tile = makeTile(area, QStringLiteral("start"), t.picture);
    // The caption keeps its line break, while simplified() folds it to a space for the tooltip.
    t.tile->setToolTip(QString::fromLatin1(t.text).simplified());
    t.label = makeTileCaption(area, QString::fromLatin1(t.text));
  }

  starthere = picture(area, QStringLiteral("start/starthere.png"), QSize(120, 80));
  starthere->hide();
  imgReminder = picture(area, QStringLiteral("start/reminder.png"), QSize(64, 64));
  imgReminder->hide();
  lbReminder1 = reminderLabel(area, Qt::black, false);
  lbReminder2 = reminderLabel(area, Qt::red, true);

  // The start page hides the base frame's trash and info buttons, shows backup and highlights
  // home.
  btnTrash->hide();
  btnInfo->hide();
  btnBackup->show();
  btnHome->setHighlighted(true);

  connect(btnSetup, &QAbstractButton::clicked, this, &TfraStart::btnSetupClick);
  connect(btnEnterInfo, &QAbstractButton::clicked, this, &TfraStart::btnEnterInfoClick);
  connect(btnView, &QAbstractButton::clicked, this, &TfraStart::btnViewClick);
  connect(btnBackup, &QAbstractButton::clicked, this, &TfraStart::btnBackupClick);
}

void TfraStart::InitPage() {
  lbTitle->setText(QStringLiteral("Pursekeep"));
  ShowSetupReminder();
}

void TfraStart::ShowSetupReminder() {
  // Everything is hidden first, so an empty or unreadable reason leaves no part of the reminder on
  // screen.
  imgReminder->hide();
  lbReminder1->hide();
  lbReminder2->hide();
  lbReminder1->setText(SetupReminderText());
  // A reason that cannot be read leaves the reminder hidden.
  if (!Guarded(ctx.prompter, [&] { lbReminder2->setText(SetupReminderReason(ctx.data.db())); })) lbReminder2->clear();
  const bool show = !lbReminder2->text().isEmpty();
  imgReminder->setVisible(show);
  lbReminder1->setVisible(show);
  lbReminder2->setVisible(show);
  starthere->setVisible(show);
  // The new texts change the labels' heights, so the placement is redone.
  FrameResize();
}

void TfraStart::FrameResize() {
  TfraBasFrame::FrameResize();
  const int w = content()->width();
  const int h = content()->height();

  Panel3->setGeometry(0, 0, w, kBannerHeight);
  Image4->move(0, 0);
  Image5->move(Image4->width(), 0);
  Image6->move(Image5->x() + Image5->width(), 0);
  const int rest = Image6->x() + Image6->width();
  Image7->setGeometry(rest, 0, qMax(0, w - rest), kBannerHeight);

  // Centres the three tiles and two gaps. Example: if kTile were 100 and w were 1000, left = (1000
  // - 300 - 112) / 2 = 294, and the tiles would sit at 294, 450 and 606.
  const int left = (w - 3 * kTile - 2 * kTileGap) / 2;
  int x = left;
  for (auto [tile, label] : {std::pair{btnSetup, Label1}, std::pair{btnEnterInfo, Label2},
                             std::pair{btnView, Label3}}) {
    tile->move(x, kTileTop);
    // Each caption is 40 pixels wider than its tile and starts 20 pixels to the tile's left, so it
    // is centred under it.
    label->setGeometry(x - 20, kTileTop + kTile + 6, kTile + 40, 44);
    x += kTile + kTileGap;
  }
  // The pointer stands left of the Set-up tile, level with its middle.
  starthere->move(qMax(0, left - starthere->width() - 6), kTileTop + (kTile - starthere->height()) / 2);

  // The decoration's top lies 122 pixels above the toolbar; the rest of it is
  // not shown.
  Panel1->move(0, h - Panel1->height());
  // lower puts the decoration beneath the other widgets where they overlap.
  Panel1->lower();

  // The reminder fills the space right of the decoration, under the tiles.
  const int top = kTileTop + kTile + 60;
  const int boxLeft = Panel1->width() + 16;
  // Example: with w = 1000, boxLeft is 344 + 16 = 360 and boxWidth is 1000 - 360 - 24 = 616.
  const int boxWidth = w - boxLeft - 24;
  imgReminder->move(boxLeft, top + 6);
  const int textLeft = boxLeft + imgReminder->width() + 16;
  const int textWidth = boxWidth - imgReminder->width() - 16;
  // heightForWidth gives the wrapped text's height at this width, and the second text starts 10
  // pixels under the first.
  lbReminder1->setGeometry(textLeft, top, textWidth, lbReminder1->heightForWidth(textWidth));
  lbReminder2->setGeometry(textLeft, lbReminder1->y() + lbReminder1->height() + 10, textWidth,
                           lbReminder2->heightForWidth(textWidth));
}

void TfraStart::btnSetupClick() { go(PageId::Setup); }
void TfraStart::btnEnterInfoClick() { go(PageId::EnterInfo); }
void TfraStart::btnViewClick() { go(PageId::Views); }

// The backup dialog gets the top-level window, not the page, as its parent.
void TfraStart::btnBackupClick() { ShowBackupDialog(ctx, window()); }

}  // namespace pk
