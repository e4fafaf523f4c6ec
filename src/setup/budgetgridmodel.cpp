/*
 * Presents one item type's rows of a BudgetSheet as a flat Qt table and sends every edit back
 * through that sheet. Each read goes straight to sheet_.rows(type_), so the model keeps no copy of
 * the rows; only item pictures are cached, keyed by icon name. Column positions come from
 * columns_, chosen once for the item type, while the income, outgoing and header captions use
 * fixed BudgetColumn indices. An accepted edit repaints the whole row and emits entered(). Callers
 * that refill the sheet's rows wrap the refill in beginFill() and endFill() so views reset.
 */
#include "setup/budgetgridmodel.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include "core/budget/frequency.h"
#include "core/format/display.h"
#include "core/format/numbers.h"
#include "core/prompter.h"
#include "core/store/db.h"
#include "ui/guard.h"

namespace pk {

// The column layout and the date format are read once here, so every date cell of this model uses
// the same format.
BudgetGridModel::BudgetGridModel(BudgetSheet& sheet, ItemType type, Prompter& prompter,
                                 const ProgramFolder& folder, QObject* parent)
    : QAbstractTableModel(parent),
      sheet_(sheet),
      type_(type),
      columns_(BudgetColumnsFor(type)),
      prompter_(prompter),
      folder_(folder),
      dateFormat_(ShortDateFormat()) {}

int BudgetGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent would be a cell; a flat table gives cells no children.
  return parent.isValid() ? 0 : int(sheet_.rows(type_).size());
}

int BudgetGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : BudgetColumns::kCount;
}

QString BudgetGridModel::amountEditText(const std::optional<double>& amount) const {
  // An absent amount opens the editor empty rather than showing 0.
  return amount ? AmountFieldText(*amount) : QString();
}

QPixmap BudgetGridModel::picture(int row) const {
  if (row < 0 || row >= rowCount()) return QPixmap();
  const QString icon = sheet_.rows(type_)[row].icon;
  if (icon.isEmpty()) return QPixmap();
  // Missing files are cached too, as null pixmaps, so each icon name is looked up on disk at most
  // once for this model.
  auto it = pictures_.constFind(icon);
  if (it != pictures_.constEnd()) return *it;
  const QString file = folder_.imageFile(icon);
  QPixmap pixmap;
  if (QFileInfo(file).isFile()) pixmap.load(file);
  pictures_.insert(icon, pixmap);
  return pixmap;
}

QVariant BudgetGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return QVariant();
  const BudgetRow& r = sheet_.rows(type_)[index.row()];
  const int col = index.column();
  const BudgetColumns& c = columns_;
  // Absent dates show as empty text; present ones use the locale with the stored short format.
  const auto dateText = [this](const std::optional<DayNumber>& d) {
    return d ? QLocale().toString(dateOf(*d), dateFormat_) : QString();
  };
  const auto money = [](const std::optional<double>& v) {
    return v ? CurrencyFloatFormat(*v) : QString();
  };

  switch (role) {
    case Qt::DisplayRole:
      if (col == c.name) return r.name;
      if (col == c.frequency) return FrequencyName(r.frequency);
      if (col == c.startDate) return dateText(r.start);
      if (col == c.lastDate) return dateText(r.last);
      if (col == c.amount) return money(r.amount);
      if (col == c.annual) return money(r.annual);
      if (col == c.itemID) return r.itemID;
      return QVariant();
    case Qt::EditRole:
      if (col == c.frequency) return FrequencyName(r.frequency);
      // The editor's date comes from the sheet rather than from r.start or r.last, so the sheet
      // decides which date an empty cell opens with.
      if (col == c.startDate || col == c.lastDate)
        return dateOf(sheet_.EditorDate(type_, col, index.row()));
      if (col == c.amount) return amountEditText(r.amount);
      // Other columns edit the same value they display.
      return data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
      // Money columns align right so digits line up; income and outgoing are fixed BudgetColumn
      // indices, and the annual column comes from columns_.
      if (col == kBudgetIncome || col == kBudgetOutgoing || col == c.annual)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (col == c.frequency) return r.frequency == -1 ? kBudgetEmptyCell : kBudgetFilledCell;
      if (col == c.startDate) return r.start ? kBudgetFilledCell : kBudgetEmptyCell;
      if (col == c.lastDate) return r.last ? kBudgetFilledCell : kBudgetEmptyCell;
      // A zero amount counts as empty: nullopt becomes 0 through value_or, and an entered 0.0 gets
      // the same empty colour.
      if (col == c.amount) return r.amount.value_or(0) == 0 ? kBudgetEmptyCell : kBudgetFilledCell;
      if (col == c.fixed) return kBudgetFixedCell;
      return QVariant();
    case Qt::DecorationRole:
      if (col == c.picture) {
        const QPixmap p = picture(index.row());
        if (!p.isNull()) return p;
      }
      return QVariant();
    case Qt::ToolTipRole:
      if (col == c.name) return r.name;
      return QVariant();
    default:
      return QVariant();
  }
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) {
    // In the order of BudgetColumn.
    static const char* const captions[kBudgetColumnCount] = {
        "", "Item", "Item Name", "Frequency", "Start Date", "Last Date",
        "Income ", "Outgoing", "Annual Amount", "itemID"};
    if (section >= 0 && section < BudgetColumns::kCount) return QString::fromLatin1(captions[section]);
  }
  if (role == Qt::TextAlignmentRole) {
    if (section == kBudgetIncome || section == kBudgetOutgoing || section == columns_.annual)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return QVariant();
}

Qt::ItemFlags BudgetGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const auto s = sheet_.CanSelectCell(type_, index.column(), index.row());
  // Refused cells stay enabled but cannot be selected or edited; any other answer makes them
  // selectable, and only Allowed also makes them editable.
  if (s == BudgetSheet::Selection::Refused) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (s == BudgetSheet::Selection::Allowed) f |= Qt::ItemIsEditable;
  return f;
}

bool BudgetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  BudgetEntry entry;
  // When Guarded reports failure, the whole row is still repainted and entered() still emitted, so
  // the view redraws what the sheet now holds, while false tells the view the edit was not taken.
  if (!Guarded(prompter_, [&] { entry = sheet_.CellValidate(type_, index.column(), index.row(), value); })) {
    // The row shows the entry; the engine's own text said why it was not stored.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), BudgetColumns::kCount - 1));
    emit entered();
    return false;
  }
  if (entry.result == BudgetEntry::Refused) {
    // A refusal without text is silent, and no signal is sent because the sheet did not change.
    if (!entry.message.isEmpty()) prompter_.message(MessageKind::Warning, entry.message);
    return false;
  }
  // An unchanged entry counts as taken but sends no signals, so nothing repaints and totals are
  // not recounted.
  if (entry.result == BudgetEntry::Unchanged) return true;
  // The whole row is repainted, not just the cell, because the sheet recomputes the row's other
  // columns from the entry.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), BudgetColumns::kCount - 1));
  emit entered();
  return true;
}

}  // namespace pk
