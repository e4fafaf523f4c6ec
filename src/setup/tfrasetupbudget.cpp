/*
 * Builds the annual budget page: the setup navigation strip with a jump picture, then an income
 * grid and an outgoing grid. Each grid shows its own model, and both models read and write one
 * shared BudgetSheet. A subtotal line sits under each grid, with the grand total under the
 * outgoings. InitPage loads both grids and then sets the sheet's budget start; when no start was
 * stored, it stores a default one and reloads both grids. Every load or reload is wrapped in
 * beginFill and endFill, even when the sheet throws, and the models' entered signal refreshes the
 * totals.
 */
#include "setup/tfrasetupbudget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/look.h"
#include "core/budget/calendar.h"
#include "core/format/display.h"
#include "setup/budgetgrid.h"
#include "setup/budgetgridmodel.h"
#include "setup/setupnavstrip.h"
#include "views/annualbudgetprint.h"

namespace pk {

namespace {

constexpr int kJumpSize = 60;

// Widths of columns 0 to 9, the same in both grids so that their columns line
// up: the first column is 10 pixels, the frequency and date columns are wide
// enough for their editors, and the name column takes whatever room is left.
// (in the order of BudgetColumn: fixed, picture, name, frequency, start date,
// last date, income, outgoing, annual amount, itemID)
const QList<int> kColumnWidths = {10, 48, 170, 122, 90, 90, 105, 104, 110, 60};

QLabel* makeLabel(const QString& text, QWidget* parent, int pixelSize, bool bold,
                  const QColor& colour = Qt::black) {
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  label->setFont(f);
  SetTextColour(label, colour);
  return label;
}

// Renders the art at 192 by 192 and then smooth-scales it down to 60 by 60, keeping its aspect
// ratio.
QPixmap jumpPicture(const QString& name) {
  return artPixmap(name, QSize(192, 192))
      .scaled(kJumpSize, kJumpSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

TfraSetupBudget::TfraSetupBudget(AppContext& context, QWidget* parent)
    : TfraBasFrame(context, parent), sheet_(context.data) {
  btnPrint->show();
  btnTrash->hide();
  btnInfo->hide();
  connect(btnPrint, &QAbstractButton::clicked, this, &TfraSetupBudget::btnPrintClick);

  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  QWidget* strip = CreateSetupNavStrip(this, PageId::SetupBudget);
  layout->addWidget(strip);
  JvImage1 = new ImageButton(strip);
  JvImage1->setObjectName(QStringLiteral("JvImage1"));
  JvImage1->setPictures(jumpPicture(QStringLiteral("tiles/start_2.png")),
                        jumpPicture(QStringLiteral("tiles/start_3.png")));
  JvImage1->setFixedSize(kJumpSize, kJumpSize);
  JvImage1->setToolTip(QStringLiteral("Update accounts"));
  JvImage1->setCursor(Qt::PointingHandCursor);
  // The picture follows the strip's own buttons at its right end.
  auto* row = qobject_cast<QBoxLayout*>(strip->layout());
  // When the strip has no box layout, a new row with a leading stretch is made, so the picture
  // still sits at the right end.
  if (!row) {
    row = new QHBoxLayout(strip);
    row->addStretch(1);
  }
  row->addSpacing(16);
  row->addWidget(JvImage1, 0, Qt::AlignVCenter);
  connect(JvImage1, &QAbstractButton::clicked, this, &TfraSetupBudget::JvImage1Click);

  auto* body = new QWidget(content());
  auto* v = new QVBoxLayout(body);
  v->setContentsMargins(14, 2, 14, 4);
  v->setSpacing(2);
  layout->addWidget(body, 1);

  lbInstruction = makeLabel(
      QStringLiteral("Set-up Budget \u2013 annual.  Fill in spaces highlighted in blue"), body, 13, true, kGreen);
  v->addWidget(lbInstruction);

  grdIncome = new BudgetGrid(ctx.prompter, true, body);
  grdIncome->setObjectName(QStringLiteral("grdIncome"));
  grdOutgoings = new BudgetGrid(ctx.prompter, false, body);
  grdOutgoings->setObjectName(QStringLiteral("grdOutgoings"));
  // Both models share sheet_, so an entry accepted in either grid changes the sheet that
  // UpdateBudgetSubtotals reads.
  incomeModel_ = new BudgetGridModel(sheet_, ItemType::Income, ctx.prompter, ctx.folder, this);
  outgoingModel_ = new BudgetGridModel(sheet_, ItemType::Outgoing, ctx.prompter, ctx.folder, this);
  grdIncome->setEmptyText(QStringLiteral("No income items yet: add them under Set-up income items."));
  grdOutgoings->setEmptyText(QStringLiteral("No outgoing items yet: add them under Set-up outgoing items."));
  grdIncome->setBudgetModel(incomeModel_);
  grdOutgoings->setBudgetModel(outgoingModel_);
  // Each accepted entry recomputes all three totals, not only the subtotal of the grid it came
  // from.
  connect(incomeModel_, &BudgetGridModel::entered, this, &TfraSetupBudget::UpdateBudgetSubtotals);
  connect(outgoingModel_, &BudgetGridModel::entered, this, &TfraSetupBudget::UpdateBudgetSubtotals);

  lbSubtotal1 = makeLabel(QString(), body, 13, true);
  lbSubTotal2 = makeLabel(QString(), body, 13, true);
  lbGrandTotal = makeLabel(QString(), body, 14, true);
  v->addWidget(buildPart(QStringLiteral("Income"), grdIncome, subtotalLine(lbSubtotal1, false)), 1);
  v->addWidget(buildPart(QStringLiteral("Outgoings"), grdOutgoings, subtotalLine(lbSubTotal2, true)), 1);
  setTabOrder(grdIncome, grdOutgoings);
}

TfraSetupBudget::~TfraSetupBudget() {
  // An editor still open hands in its entry as it loses the focus; that must
  // happen while the rows exist.
  hide();
}

// The part is parented to the grid's parent, body. The grid takes any spare height and the footer
// keeps its natural height.
QWidget* TfraSetupBudget::buildPart(const QString& title, BudgetGrid* grid, QWidget* footer) {
  auto* part = new QWidget(grid->parentWidget());
  auto* v = new QVBoxLayout(part);
  v->setContentsMargins(0, 4, 0, 0);
  v->setSpacing(2);
  v->addWidget(makeLabel(title, part, 15, true, kGreen));
  v->addWidget(grid, 1);
  v->addWidget(footer);
  return part;
}

QWidget* TfraSetupBudget::subtotalLine(QLabel* subtotal, bool withGrandTotal) {
  auto* box = new QWidget(subtotal->parentWidget());
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  // The totals end where the grids' annual amounts end, left of the scroll bar.
  const int right = grdIncome->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * grdIncome->frameWidth() + 3;
  // Example: with a 16-pixel scroll bar and a 1-pixel frame, the right margin is 16 + 2 + 3 = 21
  // pixels.
  const auto totalRow = [box, right](const QString& caption, QLabel* value, int size, QLabel* note) {
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, right, 0);
    if (note) h->addWidget(note);
    h->addStretch(1);
    h->addWidget(makeLabel(caption, box, size, true));
    // The value label made in the constructor is moved into this box and right-aligned, with a
    // minimum width of 130 pixels.
    value->setParent(box);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(130);
    h->addWidget(value);
    return h;
  };
  // Each call makes its own note, placed at the left of the subtotal row.
  QLabel* note = makeLabel(QStringLiteral("Note: To delete items go to set-up."), box, 11, false, kNoteText);
  v->addLayout(totalRow(QStringLiteral("Subtotal"), subtotal, 13, note));
  if (withGrandTotal) {
    v->addWidget(RuleLine(box));
    v->addLayout(totalRow(QStringLiteral("Grand Total"), lbGrandTotal, 14, nullptr));
  }
  return box;
}

void TfraSetupBudget::InitPage() {
  sheet_.recalcLastDate = false;
  lbTitle->setText(QStringLiteral("Budget Annual Setup"));
  // Grids that could not be filled keep their columns all the same.
  guarded([&] {
    // Both grids are loaded before budgetStart is set. When no start is stored,
    // StoreDefaultBudgetStart reloads them so their rows count from the stored start.
    LoadBudgetGrid(ItemType::Income);
    LoadBudgetGrid(ItemType::Outgoing);
    // The grids count the budget year from the stored start.
    const std::optional<DayNumber> stored = ctx.data.StartBudget();
    // wholeDay is applied to the stored value and to the default alike before either is assigned.
    sheet_.budgetStart = wholeDay(stored ? *stored : DefaultBudgetStart(ctx.clock));
    if (!stored) StoreDefaultBudgetStart();
  });
  grdIncome->setColumnWidths(kColumnWidths);
  grdOutgoings->setColumnWidths(kColumnWidths);
}

BudgetGridModel* TfraSetupBudget::modelOf(ItemType type) const {
  return type == ItemType::Income ? incomeModel_ : outgoingModel_;
}

void TfraSetupBudget::LoadBudgetGrid(ItemType type) {
  BusyCursor busy;
  BudgetGridModel* model = modelOf(type);
  model->beginFill();
  // endFill is called on every path, so the model is never left in the middle of a fill. The
  // exception is rethrown so that guarded in InitPage handles it; after a failed load, the
  // subtotals keep their previous text.
  try {
    sheet_.LoadBudgetGrid(type);
  } catch (...) {
    model->endFill();
    throw;
  }
  model->endFill();
  UpdateBudgetSubtotals();
}

void TfraSetupBudget::ReloadBudgetGrid(ItemType type) {
  BusyCursor busy;
  BudgetGridModel* model = modelOf(type);
  model->beginFill();
  try {
    sheet_.ReloadBudgetGrid(type);
  } catch (...) {
    model->endFill();
    UpdateBudgetSubtotals();
    throw;
  }
  model->endFill();
  UpdateBudgetSubtotals();
}

void TfraSetupBudget::UpdateBudgetSubtotals() {
  sheet_.UpdateBudgetSubtotals();
  lbSubtotal1->setText(MoneyText(sheet_.incomeSubtotal));
  lbSubTotal2->setText(MoneyText(sheet_.outgoingSubtotal));
  lbGrandTotal->setText(MoneyText(sheet_.grandTotal));
  QPalette pal = lbGrandTotal->palette();
  // A negative grand total is shown in the alert colour; zero or more is shown in black.
  pal.setColor(QPalette::WindowText, sheet_.grandTotal < 0 ? kAlertText : QColor(Qt::black));
  lbGrandTotal->setPalette(pal);
}

void TfraSetupBudget::StoreDefaultBudgetStart() {
  // The default start is a Monday already; a stored start is always one.
  sheet_.budgetStart = NextMonday(sheet_.budgetStart);
  // The start is stored first, so the reloads that follow work from the same Monday that was
  // written.
  ctx.data.SetStartBudget(sheet_.budgetStart);
  ReloadBudgetGrid(ItemType::Income);
  ReloadBudgetGrid(ItemType::Outgoing);
}

void TfraSetupBudget::btnPrintClick() { ShowAnnualBudgetPrint(ctx); }

void TfraSetupBudget::JvImage1Click() {
  go(PageId::EnterInfo);
}

}  // namespace pk
