/*
 * Edits the budget sheet through a table view. BudgetGridDelegate creates editors for the
 * frequency, start date, last date and amount columns only, and paints the picture column itself.
 * BudgetGrid confines the cursor to those columns and asks the model's sheet, through
 * CanSelectCell, whether a cell may be entered. Arrow keys, mouse presses, double clicks, Tab and
 * focus entry all respect that answer; a cell that needs a frequency first brings a warning
 * through the Prompter when reached by arrow keys or a click. Each new current cell is then
 * reported to the sheet with SelectCell.
 */
#include "setup/budgetgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "core/budget/frequency.h"
#include "core/format/display.h"
#include "core/prompter.h"
#include "setup/budgetgridmodel.h"
#include "ui/dateeditkeys.h"
#include "ui/look.h"

namespace pk {

namespace {

const QString kSelectFrequencyFirst = QStringLiteral("Please select a frequency first");
constexpr int kRowHeight = 26;

const BudgetGridModel* budgetModelOf(const QModelIndex& index) {
  return qobject_cast<const BudgetGridModel*>(index.model());
}

}  // namespace

// ---- the editors ----

BudgetGridDelegate::BudgetGridDelegate(bool enterMovesNext, QObject* parent)
    : QStyledItemDelegate(parent), enterMovesNext_(enterMovesNext) {}

QWidget* BudgetGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const BudgetGridModel* model = budgetModelOf(index);
  // Indexes of any other model get the ordinary editors.
  if (!model) return QStyledItemDelegate::createEditor(parent, option, index);
  const BudgetColumns& c = model->columns();
  const int col = index.column();
  if (col == c.frequency) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("frequencyEditor"));
    combo->setEditable(false);
    // The list holds the names of codes 1 to 9 in order, so an item's position is its code minus
    // one.
    for (int code = 1; code <= 9; ++code) combo->addItem(FrequencyName(code));
    combo->setMaxVisibleItems(9);
    // Choosing from the list is an entry at once.
    auto* self = const_cast<BudgetGridDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
    return combo;
  }
  if (col == c.startDate || col == c.lastDate) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(col == c.startDate ? QStringLiteral("startDateEditor")
                                           : QStringLiteral("lastDateEditor"));
    edit->setDisplayFormat(ShortDateFormat());
    edit->setCalendarPopup(true);
    edit->setFrame(false);
    TypeDatesAsWritten(edit);
    return edit;
  }
  if (col == c.amount) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("amountEditor"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFrame(false);
    return edit;
  }
  // Any other column gets no editor, so it stays read-only even when an edit trigger fires.
  return nullptr;
}

void BudgetGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // A text missing from the list gives index -1, so no item is chosen, and setModelData then
    // writes an empty string.
    combo->setCurrentIndex(combo->findText(value.toString()));
  } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
    date->setDate(value.toDate());
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(value.toString());
  }
}

void BudgetGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  // A call that arrives while the model is still taking a value returns at once, so setData is
  // never entered from within itself through this delegate.
  if (writing_) return;
  QVariant value;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    value = combo->currentIndex() < 0 ? QString() : combo->currentText();
  } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
    value = date->date();
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    value = line->text();
  } else {
    return;
  }
  writing_ = true;
  model->setData(index, value, Qt::EditRole);
  writing_ = false;
  // A refused entry shows the cell as it was.
  if (editor->isVisible()) setEditorData(editor, index);
}

void BudgetGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
  // The editor takes exactly the cell's rectangle.
  editor->setGeometry(option.rect);
}

void BudgetGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const BudgetGridModel* model = budgetModelOf(index);
  if (!model || index.column() != model->columns().picture) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The item's picture fills the cell, its proportions kept, centred.
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  // Drawing the item with no icon and no text leaves only its background and selection, over which
  // the picture goes.
  opt.features &= ~QStyleOptionViewItem::HasDecoration;
  opt.icon = QIcon();
  opt.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  const QPixmap pixmap = model->picture(index.row());
  if (pixmap.isNull()) return;
  // Scaled into the cell less 2 px with proportions kept: a 100 × 50 picture in a 42 × 26 cell
  // must fit 40 × 24, so it becomes 40 × 20, then is centred.
  QRect target(QPoint(0, 0), pixmap.size().scaled(option.rect.size() - QSize(2, 2), Qt::KeepAspectRatio));
  target.moveCenter(option.rect.center());
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawPixmap(target, pixmap);
  painter->restore();
}

bool BudgetGridDelegate::eventFilter(QObject* object, QEvent* event) {
  if (enterMovesNext_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // With enterMovesNext, Enter inside an open editor hands in its entry and asks for the next
    // cell as Tab would. The key is consumed, so the editor never sees it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (auto* editor = qobject_cast<QWidget*>(object)) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

// ---- the grid ----

BudgetGrid::BudgetGrid(Prompter& prompter, bool enterMovesNext, QWidget* parent)
    : QTableView(parent),
      prompter_(prompter),
      enterMovesNext_(enterMovesNext),
      delegate_(new BudgetGridDelegate(enterMovesNext, this)) {
  setItemDelegate(delegate_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click on the current cell opens its editor at once (mousePressEvent).
  setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Both grids keep the room of a scroll bar, so their columns line up.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FixGridHeaders(this, kRowHeight);
  setStyleSheet(GridStyleSheet());
}

void BudgetGrid::setBudgetModel(BudgetGridModel* model) {
  model_ = model;
  setModel(model);
  QHeaderView* header = horizontalHeader();
  header->setSortIndicatorShown(true);
  // Only the indicator is set here, showing the name column as ascending.
  header->setSortIndicator(model->columns().name, Qt::AscendingOrder);
}

void BudgetGrid::setColumnWidths(const QList<int>& widths) {
  for (int i = 0; i < widths.size(); ++i) setColumnWidth(i, widths[i]);
  if (model_) {
    // Hidden and stretched only once a model is set, since the column numbers come from the model.
    setColumnHidden(model_->columns().itemID, true);
    horizontalHeader()->setSectionResizeMode(model_->columns().name, QHeaderView::Stretch);
  }
}

QList<int> BudgetGrid::editableColumns() const {
  if (!model_) return {};
  const BudgetColumns& c = model_->columns();
  // The only columns the cursor may rest on; step and moveCursor walk them in this order.
  return {c.frequency, c.startDate, c.lastDate, c.amount};
}

QModelIndex BudgetGrid::step(const QModelIndex& from, int direction) const {
  if (!model_ || model_->rowCount() == 0) return QModelIndex();
  const QList<int> cols = editableColumns();
  const int rows = model_->rowCount();
  // Positions in reading order over the editable columns only.
  int pos;
  if (from.isValid()) {
    int k = 0;
    while (k < cols.size() && cols[k] < from.column()) ++k;
    // A cell outside the editable columns counts as lying just before the next one.
    const bool exact = k < cols.size() && cols[k] == from.column();
    // Say the editable columns are 3, 4, 5, 6 and the cell is (row 1, column 2): k = 0 and pos =
    // 4. Forward, pos drops to 3, so the loop's first step lands on 4, which is row 1, column 3.
    // Backward, the first step lands on 3, which is row 0, column 6.
    pos = from.row() * int(cols.size()) + k;
    if (!exact && direction > 0) --pos;
  } else {
    // With no current cell, forward starts before the first position and backward after the last,
    // so the walk begins at the first or last cell.
    pos = direction > 0 ? -1 : rows * int(cols.size());
  }
  // Cells the sheet does not allow are skipped silently; when none is left the result is an
  // invalid index.
  for (pos += direction; pos >= 0 && pos < rows * int(cols.size()); pos += direction) {
    const int row = pos / int(cols.size());
    const int col = cols[pos % int(cols.size())];
    if (model_->sheet().CanSelectCell(model_->type(), col, row) == BudgetSheet::Selection::Allowed)
      return model_->index(row, col);
  }
  return QModelIndex();
}

bool BudgetGrid::askSelect(const QModelIndex& index) {
  if (!model_ || !index.isValid()) return false;
  const auto s = model_->sheet().CanSelectCell(model_->type(), index.column(), index.row());
  // Only NeedsFrequency brings a message; any other refusal is silent.
  if (s == BudgetSheet::Selection::NeedsFrequency) prompter_.message(MessageKind::Warning, kSelectFrequencyFirst);
  return s == BudgetSheet::Selection::Allowed;
}

QModelIndex BudgetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (!model_ || model_->rowCount() == 0) return QModelIndex();
  const QModelIndex current = currentIndex();
  // Tab and Shift+Tab go through step, which returns only allowed cells, so they need no
  // askSelect.
  if (action == MoveNext) return step(current, 1);
  if (action == MovePrevious) return step(current, -1);
  // Any other move with no current cell goes to the first allowed cell.
  if (!current.isValid()) return step(QModelIndex(), 1);

  const QList<int> cols = editableColumns();
  int row = current.row();
  int col = current.column();
  switch (action) {
    case MoveLeft:
    case MoveRight: {
      // A current column outside the editable ones gives -1: Right then goes to the first editable
      // column, and Left stays put.
      int k = int(cols.indexOf(col));
      k += action == MoveRight ? 1 : -1;
      if (k < 0 || k >= cols.size()) return current;
      col = cols[k];
      break;
    }
    case MoveHome:
      col = cols.first();
      break;
    case MoveEnd:
      col = cols.last();
      break;
    default: {
      // Up, Down, page moves and the like take only their row from the table view; the column
      // stays.
      const QModelIndex moved = QTableView::moveCursor(action, modifiers);
      if (moved.isValid()) row = moved.row();
      break;
    }
  }
  const QModelIndex target = model_->index(row, col);
  // A move that changes nothing is not put to the sheet, so no warning shows at an edge.
  if (target == current) return current;
  return askSelect(target) ? target : current;
}

void BudgetGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press on a refused cell is swallowed before the view sees it, so the current cell and the
  // selection stay as they were.
  if (index.isValid() && index != currentIndex() && !askSelect(index)) {
    event->accept();
    return;
  }
  // Taken before the base handler, which may move the current cell.
  const bool again = index.isValid() && index == currentIndex();
  QTableView::mousePressEvent(event);
  // The edit triggers include no click on the current cell, so a left press on it opens the editor
  // here unless one is already open.
  if (again && state() != EditingState && event->button() == Qt::LeftButton) edit(index);
}

void BudgetGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // Double clicks on refused cells are dropped without a message.
  if (index.isValid() && model_ &&
      model_->sheet().CanSelectCell(model_->type(), index.column(), index.row()) !=
          BudgetSheet::Selection::Allowed) {
    event->accept();
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

void BudgetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The entry of the cell being left is handed in first, while the page still
  // knows whether it was a start date.
  QTableView::currentChanged(current, previous);
  if (model_ && current.isValid()) model_->sheet().SelectCell(model_->type(), current.column(), current.row());
}

void BudgetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const QModelIndex before = currentIndex();
  QTableView::closeEditor(editor, hint);
  // Tab past the last cell (or Shift+Tab before the first) leaves the grid.
  const bool walking = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
  // The current cell stayed and step finds no cell further that way, so the focus goes on to the
  // next or previous widget.
  if (walking && currentIndex() == before && !step(before, hint == QAbstractItemDelegate::EditNextItem ? 1 : -1).isValid())
    QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void BudgetGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // The empty text is drawn only over a model with no rows, and only when a text was given.
  if (!model_ || model_->rowCount() > 0 || emptyText_.isEmpty()) return;
  QPainter painter(viewport());
  painter.setPen(kQuietText);
  painter.drawText(viewport()->rect(), Qt::AlignCenter, emptyText_);
}

void BudgetGrid::keyPressEvent(QKeyEvent* event) {
  // With no editor open, Enter in the income grid also goes on to the next cell.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && enterMovesNext_ && state() != EditingState) {
    const QModelIndex next = step(currentIndex(), 1);
    // At the last allowed cell Enter is still consumed and the cursor stays.
    if (next.isValid()) setCurrentIndex(next);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void BudgetGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // Coming in with Tab starts at the first cell, with Shift+Tab at the last.
  const bool tab = event->reason() == Qt::TabFocusReason;
  // Other reasons, such as a click or a window change, keep the current cell as it is.
  if (!tab && event->reason() != Qt::BacktabFocusReason) return;
  const QModelIndex first = step(QModelIndex(), tab ? 1 : -1);
  if (!first.isValid()) return;
  if (first != currentIndex()) setCurrentIndex(first);
  // The editor opens at once, so typing goes straight into the cell.
  if (state() != EditingState) edit(first);
}

}  // namespace pk
