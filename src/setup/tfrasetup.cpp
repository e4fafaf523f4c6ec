/*
 * Builds the setup hub: a back picture, a rounded strip holding the budget start date picker, and
 * four tiles that open the accounts, income, outgoing and budget pages. InitPage puts the stored
 * start into the picker, or stores a default start when none was chosen, and then always runs the
 * change handler. That handler snaps the picker to a Monday, stores the day as the budget start,
 * marks it selected and recomputes the budget totals. setPicker blocks the picker's signals so
 * that changes made from code never re-enter the handler, and Timer2 repeats the snap shortly
 * after a user's pick.
 */
#include "setup/tfrasetup.h"

#include "ui/tile.h"

#include <QCalendarWidget>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>

#include "ui/look.h"
#include "backup/tfrmpasswordsetting.h"
#include "core/budget/budgettotals.h"
#include "core/budget/calendar.h"
#include "core/format/display.h"
#include "ui/dateeditkeys.h"

namespace pk {

namespace {
constexpr int kTile = kTileSize;
constexpr int kTileGap = 32;
// Height of the top band that holds the back picture and the date strip; FrameResize places the
// tiles below it.
constexpr int kStripHeight = 76;

// The light strip that holds the start date.
class DateStrip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 1.5));
    p.setBrush(kBandGreen);
    // Inset by one pixel so that the 1.5-pixel border is not clipped at the widget's edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
  }
};

}  // namespace

TfraSetup::TfraSetup(AppContext& context, QWidget* parent) : TfraBasFrame(context, parent) {
  QWidget* area = content();

  Image5 = new ImageButton(area);
  Image5->setPictures(BtnPicture(ctx.folder, QStringLiteral("setup_normal.png")),
                      BtnPicture(ctx.folder, QStringLiteral("setup_over.png")));
  Image5->setFixedSize(124, 60);
  Image5->setToolTip(QStringLiteral("Back to the Home page"));
  connect(Image5, &QAbstractButton::clicked, this, [this] { if (ctx.navigator) ctx.navigator->up(); });

  strip_ = new DateStrip(area);
  lblStartDate = new QLabel(QStringLiteral("First select a start date"), strip_);
  QFont bold(QStringLiteral("Arial"));
  bold.setPixelSize(15);
  bold.setBold(true);
  lblStartDate->setFont(bold);
  SetTextColour(lblStartDate, kGreen);
  Label5 = new QLabel(QStringLiteral("(we require a Monday) for your budget to run one year (52 weeks)"), strip_);
  QFont small(QStringLiteral("Arial"));
  small.setPixelSize(13);
  Label5->setFont(small);
  edBalanceDate = new QDateEdit(strip_);
  edBalanceDate->setCalendarPopup(true);
  edBalanceDate->setKeyboardTracking(false);  // a typed date counts once it is complete
  edBalanceDate->setDisplayFormat(ShortDateFormat());
  TypeDatesAsWritten(edBalanceDate);
  edBalanceDate->setMinimumWidth(130);
  edBalanceDate->setFixedHeight(28);
  // The dropped-down calendar in an 8-point font at the size it needs.
  QFont calendarFont = edBalanceDate->calendarWidget()->font();
  calendarFont.setPointSize(8);
  edBalanceDate->calendarWidget()->setFont(calendarFont);
  // After the font change, the calendar's minimum size is raised to its own size hint so that the
  // popup does not shrink below it.
  edBalanceDate->calendarWidget()->setMinimumSize(edBalanceDate->calendarWidget()->minimumSizeHint());
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(16, 6, 12, 6);
  row->setSpacing(12);
  row->addWidget(lblStartDate);
  row->addWidget(Label5, 1);
  row->addWidget(edBalanceDate);

  // The fields are references to the member pointers, so assigning t.tile and t.label in the loop
  // below sets the members themselves.
  const struct {
    ImageButton*& tile;
    QLabel*& label;
    int picture;
    const char* text;
  } tiles[] = {
      {btnAccounts, lbAccounts, 0, "Accounts"},
      {btnIncome, lbIncome, 2, "Income items"},
      {btnOutgoing, lbOutgoing, 4, "Outgoing items"},
      {btnBudget, lbBudget, 6, "Budget - annual"},
  };
  for (const auto& t : tiles) {
    t.tile = makeTile(area, QStringLiteral("setup"), t.picture);
    t.tile->setToolTip(QString::fromLatin1(t.text));
    t.label = makeTileCaption(area, QString::fromLatin1(t.text));
  }

  // Single-shot, 100 ms. It is started only by edBalanceDateChange after that handler had to snap
  // the pick to a Monday.
  Timer2 = new QTimer(this);
  Timer2->setSingleShot(true);
  Timer2->setInterval(100);

  // Buttons inherited from the base frame: this page offers the unlock button, hides trash and
  // info, and marks the small setup button as the current page.
  btnUnlock->show();
  btnTrash->hide();
  btnInfo->hide();
  btnSmallSetup->setHighlighted(true);

  // dateChanged reaches the handler only for the user's edits, because setPicker blocks the
  // picker's signals while it sets a date.
  connect(edBalanceDate, &QDateEdit::dateChanged, this, &TfraSetup::edBalanceDateChange);
  connect(Timer2, &QTimer::timeout, this, &TfraSetup::Timer2Timer);
  connect(btnAccounts, &QAbstractButton::clicked, this, &TfraSetup::btnAccountsClick);
  connect(btnIncome, &QAbstractButton::clicked, this, &TfraSetup::btnIncomeClick);
  connect(btnOutgoing, &QAbstractButton::clicked, this, &TfraSetup::btnOutgoingClick);
  connect(btnBudget, &QAbstractButton::clicked, this, &TfraSetup::btnBudgetClick);
  connect(btnUnlock, &QAbstractButton::clicked, this, &TfraSetup::btnUnlockClick);
}

DayNumber TfraSetup::pickerValue() const { return dayNumber(edBalanceDate->date()); }

void TfraSetup::setPicker(DayNumber day) {
  // Without the blocker, setDate would emit dateChanged and re-run edBalanceDateChange, which
  // calls setPicker again.
  const QSignalBlocker quiet(edBalanceDate);
  edBalanceDate->setDate(dateOf(day));
}

void TfraSetup::setStartDateRegular() {
  QFont f = lblStartDate->font();
  f.setBold(false);
  lblStartDate->setFont(f);
}

// In both branches the final call to edBalanceDateChange stores the shown day and marks it
// selected, so every showing leaves a stored start date.
void TfraSetup::InitPage() {
  lbTitle->setText(QStringLiteral("Setup"));
  if (ctx.data.IsStartDateSelected()) {
    setPicker(BudgetStart(ctx.data));
    setStartDateRegular();
  } else {
    // With no start chosen yet, the default is stored at once, before the handler runs, so a start
    // is stored even if the handler's store is refused.
    setPicker(DefaultBudgetStart(ctx.clock));
    ctx.data.SetStartBudget(pickerValue());
  }
  edBalanceDateChange();
}

void TfraSetup::edBalanceDateChange() {
  bool resnap = false;
  // The snap comes before the store, so the day written is always the Monday that NextMonday gave,
  // never the day that was picked.
  if (!IsMonday(pickerValue())) {
    setPicker(NextMonday(pickerValue()));
    resnap = true;
  }
  guarded([&] {
    ctx.data.SetStartBudget(pickerValue());
    ctx.data.MarkStartDateSelected();
    setStartDateRegular();
    RecalcBudgetTotals(ctx.data, pickerValue());
  });
  // The picker moves to the Monday it took, also after a refusal.
  if (resnap) Timer2->start();
}

// Runs 100 ms after a snap. It applies NextMonday to the picker again with signals blocked, so
// nothing is stored here; only the shown day is set.
void TfraSetup::Timer2Timer() {
  Timer2->stop();
  setPicker(NextMonday(pickerValue()));
}

void TfraSetup::btnAccountsClick() { go(PageId::SetupAccounts); }
void TfraSetup::btnIncomeClick() { go(PageId::SetupIncome); }
void TfraSetup::btnOutgoingClick() { go(PageId::SetupOutgoings); }

void TfraSetup::btnBudgetClick() {
  // When the store in edBalanceDateChange failed, the start is never marked selected, and the
  // budget page stays closed until a pick is stored.
  if (!ctx.data.IsStartDateSelected()) {
    ctx.prompter.message(MessageKind::Plain, QStringLiteral("Please Select Start Date First"));
    return;
  }
  go(PageId::SetupBudget);
}

void TfraSetup::btnUnlockClick() {
  // The dialog's result is ignored; the lock picture is refreshed however the dialog ended.
  TfrmPasswordSetting dialog(ctx, window());
  dialog.exec();
  // The lock follows the stored state, normal and mouse-over picture alike.
  refreshUnlockPicture();
}

// Everything is placed by hand. Image5 is 124 by 60, so its top is (76 - 60) / 2 = 8. The strip
// starts at 16 + 124 + 16 = 156 and is w - 172 wide, which leaves a 16-pixel margin on the right.
void TfraSetup::FrameResize() {
  TfraBasFrame::FrameResize();
  const int w = content()->width();
  Image5->move(16, (kStripHeight - Image5->height()) / 2);
  strip_->setGeometry(Image5->x() + Image5->width() + 16, 14, w - Image5->width() - 16 - 16 - 16, 48);
  // The tiles with their captions stand a little above the middle of the space left.
  const int top = kStripHeight + qMax(40, (content()->height() - kStripHeight - kTile - 30) / 2 - 16);
  // Centres the row of four tiles and three gaps of 32 pixels across the content width.
  const int left = (w - 4 * kTile - 3 * kTileGap) / 2;
  int x = left;
  for (auto [tile, label] : {std::pair{btnAccounts, lbAccounts}, std::pair{btnIncome, lbIncome},
                             std::pair{btnOutgoing, lbOutgoing}, std::pair{btnBudget, lbBudget}}) {
    tile->move(x, top);
    // Each caption is kTile + 32 wide and starts 16 pixels left of its tile, so it is centred
    // under the tile and may spread into half of each gap.
    label->setGeometry(x - kTileGap / 2, top + kTile + 6, kTile + kTileGap, 24);
    x += kTile + kTileGap;
  }
}

}  // namespace pk
