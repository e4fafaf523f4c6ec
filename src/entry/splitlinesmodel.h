#pragma once
// The split editor's line grid: Date (first row only), Item Name, Amount,
// Description, Reference, and the hidden Type, trnID and itemID. With no lines it
// shows one empty row.
#include <QAbstractTableModel>
#include <vector>

#include "core/store/splitedit.h"

namespace pk {

class SplitLinesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Date, ItemName, Amount, Description, Reference, Type, TrnID, ItemID, ColumnCount };

  explicit SplitLinesModel(const SplitEdit& split, QObject* parent = nullptr);

  // Reads the lines again after the split changed them.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const SplitEdit& split_;
};

}  // namespace pk
