/*
 * Two read-only table models over one CsvReading that the caller owns and must keep alive while
 * either model points at it. CsvRawModel shows the file's first records cell by cell, greys the
 * lines counted as skipped, sets the header record in bold and titles each column by the role the
 * reading gave it. CsvPreviewModel shows one row per CsvRow, looking up the row's statement line
 * for its date, description and amount, and colours the rows that fail or were left out. Both keep
 * only the pointer and read through it on every call, so setReading must be called again whenever
 * the reading changes.
 */
#include "import/csvpreviewmodel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

#include "core/dates.h"
#include "core/format/numbers.h"
#include "core/money.h"
#include "ui/lookpalette.h"

namespace pk {

// Records may differ in length, so the column count is the widest of them: records of 3, 5 and 4
// cells give 5 columns, and the shorter rows show empty cells through QList::value. A null reading
// leaves 0 columns. The reset tells the views to drop everything they held.
void CsvRawModel::setReading(const CsvReading* reading) {
  beginResetModel();
  reading_ = reading;
  columns_ = 0;
  if (reading_) {
    for (const CsvReading::Record& r : reading_->firstRecords) columns_ = qMax(columns_, int(r.cells.size()));
  }
  endResetModel();
}

int CsvRawModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !reading_ ? 0 : int(reading_->firstRecords.size());
}

int CsvRawModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant CsvRawModel::data(const QModelIndex& index, int role) const {
  if (!reading_ || !index.isValid()) return {};
  const CsvReading::Record& r = reading_->firstRecords.at(index.row());
  const bool before = r.line <= reading_->skipLines;
  const bool header = reading_->hasHeader && r.line == reading_->skipLines + 1;
  switch (role) {
    case Qt::DisplayRole: return r.cells.value(index.column());
    case Qt::ToolTipRole: return r.cells.value(index.column());
    case Qt::ForegroundRole: return before ? QVariant(QBrush(kQuietText)) : QVariant();
    case Qt::FontRole: {
      if (!header) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default: return {};
  }
}

QVariant CsvRawModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !reading_) return {};
  // The row heading is the record's line number in the file rather than its row index.
  if (orientation == Qt::Vertical) return reading_->firstRecords.value(section).line;
  const int c = section;
  // Each column that a role reads is titled with its 1-based number and the role's name, so index
  // 2 read as a date shows "3: " followed by that role's name. Ignore never titles a column, and
  // the first matching role in kCsvRoles wins.
  for (const CsvRole r : kCsvRoles) {
    if (r != CsvRole::Ignore && reading_->column(r) == c) return QStringLiteral("%1: %2").arg(c + 1).arg(csvRoleName(r));
  }
  return QString::number(c + 1);
}

void CsvPreviewModel::setReading(const CsvReading* reading) {
  beginResetModel();
  reading_ = reading;
  endResetModel();
}

int CsvPreviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !reading_ ? 0 : int(reading_->rows.size());
}

int CsvPreviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count; }

QVariant CsvPreviewModel::data(const QModelIndex& index, int role) const {
  if (!reading_ || !index.isValid()) return {};
  // A statementIndex below zero means the row gave no statement line, so only its line number and
  // its problem are shown.
  const CsvRow& row = reading_->rows.at(index.row());
  const StatementLine* line =
      row.statementIndex >= 0 ? &reading_->statement.lines.at(row.statementIndex) : nullptr;
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case Line: return row.line;
      case Date: return line ? QVariant(QLocale().toString(line->date, QStringLiteral("d MMM yyyy"))) : QVariant();
      case Description: return line ? QVariant(line->description) : QVariant();
      // Amounts are held in ten-thousandths and shown as currency. The direction decides which of
      // the two columns shows the amount, and the other stays empty.
      case Deposit:
        return line && line->direction == ItemType::Income ? QVariant(CurrencyFloatFormat(fromTenThousandths(line->amount)))
                                                           : QVariant();
      case Withdrawal:
        return line && line->direction == ItemType::Outgoing
                   ? QVariant(CurrencyFloatFormat(fromTenThousandths(line->amount)))
                   : QVariant();
      case Problem:
        // Rows that were left out get a "Left out: " prefix on their reason, and every other row
        // shows its reason as it stands.
        if (row.state == CsvRow::State::Ignored) return QStringLiteral("Left out: %1").arg(row.reason);
        return row.reason;
      default: return {};
    }
  }
  if (role == Qt::ToolTipRole && index.column() == Problem) return row.reason;
  if (role == Qt::TextAlignmentRole && (index.column() == Deposit || index.column() == Withdrawal)) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Failing rows get red text here and a red background below. Rows that were left out are greyed.
  if (role == Qt::ForegroundRole) {
    if (row.state == CsvRow::State::Fails) return QBrush(kAlertText);
    if (row.state == CsvRow::State::Ignored) return QBrush(kQuietText);
  }
  if (role == Qt::BackgroundRole && row.state == CsvRow::State::Fails) return QBrush(kAlertBack);
  return {};
}

QVariant CsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  switch (section) {
    case Line: return QStringLiteral("Line");
    case Date: return QStringLiteral("Date");
    case Description: return QStringLiteral("Description");
    case Deposit: return QStringLiteral("Deposit");
    case Withdrawal: return QStringLiteral("Withdrawal");
    case Problem: return QStringLiteral("Problem");
    default: return {};
  }
}

}  // namespace pk
