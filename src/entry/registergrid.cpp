/*
 * A table view over RegisterModel, with the delegate and search bar that work on it. Folding is
 * kept in two places: the model's fold flag and the view's hidden rows. setFolded changes both
 * together and hides every row of a group after its head. Scrolling to the top fetches older rows
 * while the row on screen stays in place. A right click, Enter or a double click emits
 * openRequested, and dragging carries the model's mime data for the current row. The delegate
 * draws the button, item and select columns itself. The search bar pushes highlight text into the
 * model and moves the current row to each match.
 */
#include "entry/registergrid.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "entry/registermodel.h"
#include "ui/look.h"

namespace pk {

namespace {
// An odd size centres the box on the cell. With cx as the centre, it spans cx-5 to cx+5, and the
// sign strokes run from left+3 to right-3, so they are 5 pixels long.
constexpr int kButtonBox = 11;
}  // namespace

// ---------------------------------------------------------------- the grid

RegisterGrid::RegisterGrid(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("grdTrn"));
  setItemDelegate(new RegisterDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are never edited in place; the check boxes change through RegisterDelegate::editorEvent.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Tab leaves the grid instead of moving from cell to cell.
  setTabKeyNavigation(false);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  FixGridHeaders(this, kRowHeight);
  QHeaderView* header = horizontalHeader();
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setStyleSheet(GridStyleSheet());
}

void RegisterGrid::setRegisterModel(RegisterModel* model) {
  model_ = model;
  setModel(model);
  // Rows folded away come back before the rows are replaced.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    // Unfolding goes through setFolded, so the model's flags and the view's hidden rows are
    // cleared together.
    for (int g = 0; g < model_->groupCount(); ++g) {
      if (model_->isFolded(g)) setFolded(g, false);
    }
    // Stays set until modelReset, so the scroll bar's return to its minimum during the reset
    // fetches nothing.
    resetting_ = true;
  });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { resetting_ = false; });
  // Older rows are read in as the grid reaches its first row (not when the grid
  // goes back to the top because its rows were replaced).
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!resetting_ && value == verticalScrollBar()->minimum()) fetchOlder();
  });
}

int RegisterGrid::fetchOlder() {
  if (!model_ || !model_->canFetchOlder()) return 0;
  // The row at the top stays at the top.
  const QModelIndex top = indexAt(QPoint(0, 0));
  const int added = model_->fetchOlder();
  if (added > 0 && top.isValid()) {
    // The grid lays out its new rows (and the folded ones among them) first.
    executeDelayedItemsLayout();
    updateGeometries();
    // Older rows are inserted above, so the old top row moves down by added. For example, if row 0
    // was on top and 50 rows arrived, row 50 is scrolled to the top.
    scrollTo(model_->index(top.row() + added, top.column()), PositionAtTop);
  }
  return added;
}

int RegisterGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void RegisterGrid::setCurrentRow(int row) {
  // Rows out of range, and any call without a model, are ignored.
  if (!model_ || row < 0 || row >= model_->rowCount()) return;
  // A hidden row is unfolded first so it can be shown and scrolled to.
  if (isRowHidden(row)) setFolded(model_->groupOf(row), false);
  const QModelIndex i = model_->index(row, RegisterModel::ColDate);
  // Replaces the selection with the whole row, anchored at the date cell.
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(i);
}

void RegisterGrid::setFolded(int group, bool folded) {
  if (!model_ || group < 0 || group >= model_->groupCount()) return;
  const RowSpan span = model_->groupSpan(group);
  model_->setFolded(group, folded);
  // The head stays visible. For example, with a span of 10–13, rows 11, 12 and 13 are hidden or
  // shown.
  for (int r = span.first + 1; r <= span.last; ++r) setRowHidden(r, folded);
  // A row folded away does not stay current: its group's head takes its place.
  const int current = currentRow();
  // The head is never hidden, so setCurrentRow does not come back into setFolded.
  if (folded && current > span.first && current <= span.last) setCurrentRow(span.first);
}

void RegisterGrid::showAllRows() {
  if (!model_) return;
  for (int g = 0; g < model_->groupCount(); ++g) {
    if (model_->isFolded(g)) setFolded(g, false);
  }
}

bool RegisterGrid::toggleGroupAt(const QModelIndex& index) {
  // Only the button cell of a group's head toggles. True tells the caller to skip the view's own
  // handling.
  if (!model_ || !index.isValid() || index.column() != RegisterModel::ColButton) return false;
  if (!index.data(RegisterModel::GroupHeadRole).toBool()) return false;
  const int g = model_->groupOf(index.row());
  setFolded(g, !model_->isFolded(g));
  return true;
}

void RegisterGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    // The row under the mouse is the one opened.
    if (index.isValid()) setCurrentRow(index.row());
    setFocus(Qt::MouseFocusReason);
    emit openRequested();
    return;
  }
  if (event->button() == Qt::LeftButton && toggleGroupAt(index)) return;
  QTableView::mousePressEvent(event);
}

void RegisterGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Double clicks with other buttons are swallowed entirely.
  if (event->button() != Qt::LeftButton) return;
  if (toggleGroupAt(index)) return;
  // The base handler runs first, so the delegate's editorEvent sees the double click on a check
  // box cell.
  QTableView::mouseDoubleClickEvent(event);
  // A quick second click on a check box ticks it, it does not open the row.
  if (index.isValid() && index.column() != RegisterModel::ColSelect) emit openRequested();
}

void RegisterGrid::keyPressEvent(QKeyEvent* event) {
  const int row = currentRow();
  // Worked out once before the switch; only a group's head answers the fold keys.
  const bool head = row >= 0 && model_ && model_->index(row, 0).data(RegisterModel::GroupHeadRole).toBool();
  switch (event->key()) {
    case Qt::Key_Delete:
      // Emitted whether or not a row is current.
      emit deletePressed();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (row >= 0) emit openRequested();
      return;
    case Qt::Key_Space:
      // Only checkable rows toggle, and Space never reaches the base handler.
      if (row >= 0 && model_->row(row).checkable()) model_->setChecked(row, !model_->isChecked(row));
      return;
    case Qt::Key_Left:
    case Qt::Key_Minus:
      if (head) {
        setFolded(model_->groupOf(row), true);
        return;
      }
      // On a row that is not a head, the arrow keys fall through to the view's usual cursor
      // movement.
      break;
    case Qt::Key_Right:
    case Qt::Key_Plus:
      if (head) {
        setFolded(model_->groupOf(row), false);
        return;
      }
      break;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

// Drags the current row only, whatever the selection, through the model's mime data for its date
// cell.
void RegisterGrid::startDrag(Qt::DropActions) {
  const int row = currentRow();
  if (row < 0 || !model_) return;
  QMimeData* mime = model_->mimeData({model_->index(row, RegisterModel::ColDate)});
  if (!mime) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  // A picture of the row's date, item and amount under the mouse.
  const QString text = QStringLiteral("%1  %2  %3")
                           .arg(model_->cellText(row, RegisterModel::ColDate),
                                model_->cellText(row, RegisterModel::ColCategory),
                                model_->cellText(row, RegisterModel::ColDeposit) +
                                    model_->cellText(row, RegisterModel::ColWithdrawal))
                           .trimmed();
  const QFontMetrics fm(font());
  // 16 and 8 leave 8 pixels beside the text and 4 above and below it.
  QPixmap pm(fm.horizontalAdvance(text) + 16, fm.height() + 8);
  pm.fill(kSplitBack);
  QPainter p(&pm);
  p.setPen(kGreen);
  // Shrunk by one so the 1-pixel outline lies inside the pixmap.
  p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
  p.drawText(pm.rect(), Qt::AlignCenter, text);
  p.end();
  drag->setPixmap(pm);
  // A negative hot spot puts the picture's corner 12 pixels below and to the right of the cursor.
  drag->setHotSpot(QPoint(-12, -12));
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

// ---------------------------------------------------------------- painting

void RegisterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  // The selection colour wins over the match colour.
  if (index.data(RegisterModel::MatchRole).toBool() && !(opt.state & QStyle::State_Selected)) {
    opt.backgroundBrush = kFoundBack;
  }
  const int col = index.column();
  const bool special = col == RegisterModel::ColButton || col == RegisterModel::ColItem || col == RegisterModel::ColSelect;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  if (!special) {
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    return;
  }
  // The cell's background (and selection) without its own text, picture or box.
  const QPixmap picture = opt.icon.isNull() ? index.data(Qt::DecorationRole).value<QPixmap>() : opt.icon.pixmap(20, 20);
  const bool checkable = opt.features & QStyleOptionViewItem::HasCheckIndicator;
  const Qt::CheckState state = opt.checkState;
  // With text, icon and indicator removed, the style draws only the background and the selection.
  opt.text.clear();
  opt.icon = QIcon();
  opt.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
                    QStyleOptionViewItem::HasDisplay);
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

  // Restored at the end, so the pen, brush and render hints set below do not reach the next cell.
  painter->save();
  const QRect r = option.rect;
  if (col == RegisterModel::ColItem && !picture.isNull()) {
    // Centred in the cell. For example, a 20-pixel picture in a 40-pixel cell starts 10 pixels in.
    painter->drawPixmap(r.x() + (r.width() - picture.width()) / 2, r.y() + (r.height() - picture.height()) / 2, picture);
  } else if (col == RegisterModel::ColSelect && checkable) {
    QStyleOptionViewItem box(opt);
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget);
    box.rect = QRect(r.x() + (r.width() - size) / 2, r.y() + (r.height() - size) / 2, size, size);
    // The focus frame is left off the small box.
    box.state = opt.state & ~QStyle::State_HasFocus;
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
  } else if (col == RegisterModel::ColButton && index.data(RegisterModel::GroupRole).toInt() >= 0) {
    // Without antialiasing, the 1-pixel lines stay sharp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const int cx = r.x() + r.width() / 2;
    const int cy = r.y() + r.height() / 2;
    painter->setPen(QPen(kGreen, 1));
    if (index.data(RegisterModel::GroupHeadRole).toBool()) {
      // The fold button: a box with "-" (unfolded) or "+" (folded).
      const QRect box(cx - kButtonBox / 2, cy - kButtonBox / 2, kButtonBox, kButtonBox);
      painter->setBrush(Qt::white);
      painter->drawRect(box);
      painter->drawLine(box.left() + 3, cy, box.right() - 3, cy);
      // The vertical stroke turns "-" into "+".
      if (index.data(RegisterModel::FoldedRole).toBool()) painter->drawLine(cx, box.top() + 3, cx, box.bottom() - 3);
    } else {
      // The parts hang from their summary.
      const QModelIndex below = index.siblingAtRow(index.row() + 1);
      const bool last = !below.isValid() || below.data(RegisterModel::GroupRole) != index.data(RegisterModel::GroupRole);
      // The last part of a group stops at the middle of the cell; the others run to the bottom,
      // joining the next part.
      painter->drawLine(cx, r.top(), cx, last ? cy : r.bottom());
      painter->drawLine(cx, cy, r.right() - 4, cy);
    }
  }
  painter->restore();
}

bool RegisterDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  if (index.column() != RegisterModel::ColSelect) return QStyledItemDelegate::editorEvent(event, model, option, index);
  // Consumed by nothing, so a cell without a check box ignores clicks.
  if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
  // A click anywhere in the cell ticks or clears the box.
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the cell, or with another button, changes nothing.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
  // Double clicks are consumed here so the view does nothing else with them. Other events pass on
  // unhandled.
  return event->type() == QEvent::MouseButtonDblClick;
}

// ---------------------------------------------------------------- search bar

RegisterSearchBar::RegisterSearchBar(RegisterGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setObjectName(QStringLiteral("searchBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 2);
  row->setSpacing(8);
  edFind = new QLineEdit(this);
  edFind->setObjectName(QStringLiteral("edFind"));
  edFind->setPlaceholderText(QStringLiteral("Find in the register"));
  edFind->setClearButtonEnabled(true);
  edFind->setMinimumWidth(220);
  btnNext = new QPushButton(QStringLiteral("Find &next"), this);
  btnPrevious = new QPushButton(QStringLiteral("Find &previous"), this);
  cbHighlight = new QCheckBox(QStringLiteral("Highlight"), this);
  cbMatchCase = new QCheckBox(QStringLiteral("Match case"), this);
  // Neither button becomes a default button, so Enter in the field is handled by its returnPressed
  // connection alone.
  for (QPushButton* b : {btnNext, btnPrevious}) b->setAutoDefault(false);
  row->addWidget(edFind);
  row->addWidget(btnNext);
  row->addWidget(btnPrevious);
  row->addWidget(cbHighlight);
  row->addWidget(cbMatchCase);
  row->addStretch(1);

  connect(btnNext, &QPushButton::clicked, this, [this] { findNext(true); });
  connect(btnPrevious, &QPushButton::clicked, this, [this] { findNext(false); });
  connect(edFind, &QLineEdit::returnPressed, this, [this] { findNext(true); });
  connect(edFind, &QLineEdit::textChanged, this, [this] {
    // Typing clears the not-found colour and re-applies the highlight to the new text.
    edFind->setStyleSheet(QString());
    updateHighlight();
  });
  connect(cbHighlight, &QCheckBox::toggled, this, &RegisterSearchBar::updateHighlight);
  connect(cbMatchCase, &QCheckBox::toggled, this, &RegisterSearchBar::updateHighlight);
}

Qt::CaseSensitivity RegisterSearchBar::sensitivity() const {
  return cbMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

void RegisterSearchBar::updateHighlight() {
  if (RegisterModel* model = grid_->registerModel()) {
    // Empty text clears the highlight when the box is unticked.
    model->setHighlight(cbHighlight->isChecked() ? edFind->text() : QString(), sensitivity());
  }
}

bool RegisterSearchBar::findNext(bool forward) {
  RegisterModel* model = grid_->registerModel();
  if (!model || edFind->text().isEmpty()) return false;
  // Rows not read yet are looked through too, which may take a moment.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on every way out of findNext.
  const struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  // With no current row, the search starts one step outside the rows, at the end it moves away
  // from.
  const int from = grid_->currentRow() >= 0 ? grid_->currentRow() : (forward ? -1 : model->rowCount());
  const int row = model->find(edFind->text(), from, forward, sensitivity());
  // Nothing found: the text is marked, the grid stays as it was.
  edFind->setStyleSheet(row < 0 ? QStringLiteral("QLineEdit { background: %1; }").arg(kAlertBack.name()) : QString());
  if (row < 0) return false;
  grid_->setCurrentRow(row);
  return true;
}

}  // namespace pk
