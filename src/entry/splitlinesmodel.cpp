/*
 * Presents a SplitEdit's lines as a read-only Qt table model. It holds only a reference to the
 * split and reads the lines on every call, so reload just resets the attached views after the
 * split has changed. Column numbers follow the Column enum, and the header text table must stay in
 * that same order.
 */
#include "entry/splitlinesmodel.h"

#include <algorithm>

#include "core/format/display.h"
#include "core/format/numbers.h"

namespace pk {

SplitLinesModel::SplitLinesModel(const SplitEdit& split, QObject* parent)
    : QAbstractTableModel(parent), split_(split) {}

void SplitLinesModel::reload() {
  beginResetModel();
  endResetModel();
}

int SplitLinesModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Always at least one row, so an empty split still shows a blank line; data returns nothing for
  // that line.
  return std::max<int>(1, int(split_.lines().size()));
}

int SplitLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SplitLinesModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  // Rows past the real lines, such as the blank row of an empty split, give an empty value for
  // every role, including alignment.
  if (!index.isValid() || row >= int(split_.lines().size())) return {};
  const SplitLine& l = split_.lines()[size_t(row)];
  if (role == Qt::TextAlignmentRole) {
    if (index.column() == Amount) return int(Qt::AlignRight | Qt::AlignVCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Date:
      // Only the first line shows the date; every later row leaves the date cell blank.
      return row == 0 ? ShortDate(l.trnDate) : QString();
    case ItemName: return l.itemName;
    case Amount: return CurrencyFloatFormat(l.amount);
    case Description: return l.description;
    case Reference: return l.reference;
    case Type: return QString::number(l.type);
    case TrnID: return QString::number(l.trnID);
    case ItemID: return QString::number(l.itemID);
    default: return {};
  }
}

QVariant SplitLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole) {
    return int((section == Amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  static const char* const kHeaders[] = {"Date", "Item Name", "Amount", "Description", "Reference",
                                         "Type", "trnID",     "itemID"};
  // Any section outside 0..ColumnCount-1 gets no header text.
  if (section < 0 || section >= ColumnCount) return {};
  return QString::fromLatin1(kHeaders[section]);
}

}  // namespace pk
