/*
 * Builds the view hub. A ViewStrip sits on top, with six picture tiles and their captions below in
 * two rows of three, each tile opening its page through go. The second pie tile is built and then
 * hidden with its holder, so the second row shows two centred tiles. On the toolbar, trash and
 * info are hidden, the small-view button is highlighted, and a hidden budget button leads to the
 * budget setup page.
 */
#include "views/tfraview.h"

#include "ui/tile.h"

#include <QHBoxLayout>
#include <array>
#include <QVBoxLayout>

#include "ui/look.h"
#include "views/viewstrip.h"

namespace pk {

namespace {
// A fixed caption width makes every tile's column the same width, whatever the length of its
// wrapped caption.
constexpr int kCaptionWidth = 300;
}

TfraView::TfraView(AppContext& context, QWidget* parent) : TfraBasFrame(context, parent) {
  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel3 = new ViewStrip(ctx.folder, content());
  layout->addWidget(Panel3);
  connect(Panel3->imgBack, &QAbstractButton::clicked, this, &TfraView::imgBackClick);

  btnSetup = makeTile(0, QStringLiteral("Annual budget"), PageId::AnnualBudget);
  btnViewYear1 = makeTile(2, QStringLiteral("Year to date against budget table"), PageId::YearToDateTable);
  btnViewYear2 = makeTile(4, QStringLiteral("Year to date against budget graphs"), PageId::YearToDateGraphs);
  btnPieChart1 = makeTile(6, QStringLiteral("Charts"), PageId::PieYearToDate);
  btnPieChart2 = makeTile(8, QStringLiteral("Chart Incoming"), PageId::PieBudget, &lbPieChart2);
  btnForecast = makeTile(10, QStringLiteral("Forecast year end"), PageId::Forecast);
  // The budget pie is not offered here.
  btnPieChart2->parentWidget()->hide();

  // Two rows of three; a hidden tile takes no room, so the rest stay centred.
  layout->addStretch(1);
  // Each row is centred between two stretches; the extra spacing separates the rows.
  for (const auto& row : {std::array{btnSetup, btnViewYear1, btnViewYear2},
                          std::array{btnPieChart1, btnPieChart2, btnForecast}}) {
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    line->addStretch(1);
    // The holder is what gets laid out, so each tile moves and hides together with its caption.
    for (ImageButton* tile : row) line->addWidget(tile->parentWidget());
    line->addStretch(1);
    layout->addLayout(line);
    layout->addSpacing(4);
  }
  layout->addStretch(1);

  btnTrash->hide();
  btnInfo->hide();
  btnSmallView->setHighlighted(true);

  btnBudget = new ImageButton(pnTop);
  btnBudget->setObjectName(QStringLiteral("btnBudget"));
  btnBudget->setPictures(BtnPicture(ctx.folder, QStringLiteral("btn_budget.png")),
                         BtnPicture(ctx.folder, QStringLiteral("btn_budget_over.png")));
  btnBudget->setToolTip(QStringLiteral("Budget - Annual"));
  btnBudget->setFixedSize(64, 64);
  btnBudget->hide();
  connect(btnBudget, &QAbstractButton::clicked, this, &TfraView::btnBudgetClick);
}

// This member hides the free pk::makeTile, so the free function must be called with its namespace.
// The page number is also stored on the tile as the "page" property, and the caption is returned
// through labelOut when one is given.
ImageButton* TfraView::makeTile(int picture, const QString& label, PageId page, QLabel** labelOut) {
  auto* holder = new QWidget(content());
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* tile = pk::makeTile(holder, QStringLiteral("view"), picture);
  tile->setProperty("page", pageNumber(page));
  auto* caption = makeTileCaption(holder, label);
  caption->setWordWrap(true);
  caption->setFixedWidth(kCaptionWidth);
  column->addWidget(tile, 0, Qt::AlignHCenter);
  column->addWidget(caption, 0, Qt::AlignHCenter);
  if (labelOut) *labelOut = caption;
  // The page is captured by value, and the page itself is the connection's context, so the
  // connection ends when the page is destroyed.
  connect(tile, &QAbstractButton::clicked, this, [this, page] { go(page); });
  return tile;
}

void TfraView::InitPage() { lbTitle->setText(QStringLiteral("View")); }

void TfraView::btnBudgetClick() {
  go(PageId::SetupBudget);
}

void TfraView::imgBackClick() {
  // With no navigator set, Back does nothing.
  if (ctx.navigator) ctx.navigator->up();
}

}  // namespace pk
