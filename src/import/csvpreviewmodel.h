#pragma once
// The two tables of the CSV import dialog: the file as read (its first records,
// the lines before the table greyed and the header in bold), and the transactions
// that would be imported, with the rows that do not read in red and the reason.
#include <QAbstractTableModel>

#include "core/import/csvreader.h"

namespace pk {

class CsvRawModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setReading(const CsvReading* reading);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const CsvReading* reading_ = nullptr;
  int columns_ = 0;
};

class CsvPreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Line, Date, Description, Deposit, Withdrawal, Problem, Count };
  using QAbstractTableModel::QAbstractTableModel;
  void setReading(const CsvReading* reading);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const CsvReading* reading_ = nullptr;
};

}  // namespace pk
