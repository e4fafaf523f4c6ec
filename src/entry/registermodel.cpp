/*
 * Implements the register's table model: rows, check marks, split-group numbers and cached amount
 * texts are kept in parallel vectors, newest row first, and filled a block at a time from a
 * backward RegisterReader. open resets everything and reads blocks until the requested count is
 * held, while fetchOlder and findUnread add older blocks above model row 0. Because storage is
 * newest first, a held row's vector index never changes as blocks arrive; only its model row
 * number grows. data answers the display roles and the custom group, head, fold and match roles,
 * and setData changes only check boxes. A drag carries a space-separated text payload that
 * ownsDrag and readDraggedRegisterRow parse back.
 */
#include "entry/registermodel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QMimeData>
#include <algorithm>

#include "core/format/display.h"
#include "core/format/numbers.h"
#include "core/money.h"
#include "ui/lookpalette.h"

namespace pk {

const QString RegisterModel::kMimeType = QStringLiteral("application/x-pursekeep-register-row");

namespace {

constexpr int kPictureSize = 20;

// One header per Column value, in enum order; the array bound ColumnCount keeps the list from
// growing past the enum.
const char* const kHeaders[RegisterModel::ColumnCount] = {
    " ",     "Date",     "Item ",  "Category", "Description", "Deposit", "Withdrawal", "Balance",
    "trnID", "accID", "itemID", "parentID", "sortNum", "type", "isBaseLine", "Select"};

}  // namespace

RegisterModel::RegisterModel(const ProgramFolder& folder, QObject* parent)
    : QAbstractTableModel(parent), folder_(folder), dateFormat_(ShortDateFormat()) {}

void RegisterModel::open(TdmData& data, int accID, const RegisterOpening& opening, int rows) {
  beginResetModel();
  data_ = &data;
  accID_ = accID;
  initial_ = toTenThousandths(opening.totals.initialBalance);
  // total_ comes from the opening, not from the rows read, so absoluteRow can count rows that are
  // not held yet.
  total_ = opening.rowCount;
  reader_.emplace(data, accID, RegisterReader::Direction::Backward, opening.closing);
  rowsRev_.clear();
  checkedRev_.clear();
  groupRev_.clear();
  moneyRev_.clear();
  groups_.clear();
  folded_.clear();
  // The vectors were cleared after beginResetModel, so a failing read still leaves the rows added
  // so far and balances the reset before rethrowing.
  try {
    // The first block fills any window; more when the place asked for lies further back.
    do {
      // For example, with rows = 1000 the first call asks for max(400, 1000) = 1000 rows; further
      // blocks come only if the reader returned fewer and is not at its end.
      addOlder(reader_->next(std::max(kBlockRows, rows - rowCount())));
    } while (rowCount() < rows && !reader_->atEnd());
  } catch (...) {
    endResetModel();
    throw;
  }
  endResetModel();
}

int RegisterModel::fetchOlder() {
  if (!canFetchOlder()) return 0;
  // The further back the user goes, the more rows each block brings, so that
  // going through the whole history takes few blocks.
  std::vector<RegisterRow> block = reader_->next(std::max(kBlockRows, rowCount() / 4));
  const int n = int(block.size());
  if (n == 0) return 0;
  // Older rows go above the first, so all n rows are inserted at model rows 0 to n-1 and every
  // held row moves down by n.
  beginInsertRows(QModelIndex(), 0, n - 1);
  addOlder(std::move(block));
  endInsertRows();
  return n;
}

void RegisterModel::addOlder(std::vector<RegisterRow> block) {
  const int before = int(rowsRev_.size());
  const int n = int(block.size());
  // The new places start with no group (-1) until the spans below claim them.
  groupRev_.resize(size_t(before + n), -1);
  // The block's groups (a block never ends inside a split), numbered after the others.
  for (const RowSpan& span : RegisterGroups(block)) {
    // Block index i ends up at place before + n - 1 - i, because the block runs oldest first and
    // is pushed in reverse. For example, before = 10, n = 5 and span {1, 3} give firstRev 13 and
    // lastRev 11.
    const Group g{before + n - 1 - span.first, before + n - 1 - span.last};
    for (int r = g.lastRev; r <= g.firstRev; ++r) groupRev_[size_t(r)] = int(groups_.size());
    groups_.push_back(g);
    // A new group starts unfolded.
    folded_.push_back(0);
  }
  for (int i = n - 1; i >= 0; --i) rowsRev_.push_back(std::move(block[size_t(i)]));
  checkedRev_.resize(rowsRev_.size(), 0);
  // Three cached amount texts per row (deposit, withdrawal, balance); new entries are null,
  // meaning not made yet.
  moneyRev_.resize(rowsRev_.size() * 3);
}

RowSpan RegisterModel::groupSpan(int group) const {
  const Group& g = groups_[size_t(group)];
  // Turns newest-first places back into model rows; with 15 rows, firstRev 13 and lastRev 11 give
  // rows 1 to 3, so the head is the top row of its group.
  return {rowCount() - 1 - g.firstRev, rowCount() - 1 - g.lastRev};
}

int RegisterModel::groupOf(int row) const { return row >= 0 && row < rowCount() ? groupRev_[rev(row)] : -1; }

void RegisterModel::setChecked(int row, bool on) {
  // Out-of-range and non-checkable rows are ignored without a signal.
  if (row < 0 || row >= rowCount() || !this->row(row).checkable()) return;
  checkedRev_[rev(row)] = on ? 1 : 0;
  const QModelIndex i = index(row, ColSelect);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

bool RegisterModel::anyChecked() const {
  for (char c : checkedRev_) {
    if (c) return true;
  }
  return false;
}

std::vector<int> RegisterModel::checkedRows() const {
  std::vector<int> out;
  for (int r = 0; r < rowCount(); ++r) {
    if (isChecked(r)) out.push_back(r);
  }
  return out;
}

void RegisterModel::setFolded(int group, bool folded) {
  if (group < 0 || group >= groupCount()) return;
  folded_[size_t(group)] = folded ? 1 : 0;
  // Only the head's button cell is reported changed; the model itself hides no rows.
  const QModelIndex i = index(groupSpan(group).first, ColButton);
  emit dataChanged(i, i, {FoldedRole});
}

QString RegisterModel::textOf(const RegisterRow& r, int column) const {
  const auto amount = [](const std::optional<double>& v) { return v ? CurrencyFloatFormat(*v) : QString(); };
  switch (column) {
    case ColDate:
      // Part rows and rows without a positive date show an empty date.
      return r.kind == RegisterRowKind::Part || !(r.trnDate > 0) ? QString() : locale_.toString(dateOf(r.trnDate), dateFormat_);
    case ColCategory: return r.itemName;
    case ColDescription: return r.description;
    case ColDeposit: return amount(r.deposit);
    case ColWithdrawal: return amount(r.withdrawal);
    case ColBalance: return amount(r.balance);
    case ColTrnID: return QString::number(r.trnID);
    case ColAccID: return QString::number(r.accID);
    case ColItemID: return QString::number(r.itemID);
    case ColParentID: return QString::number(r.parentID);
    case ColSortNum: return QString::number(r.sortNum);
    case ColType: return QString::number(r.type);
    case ColIsBaseLine: return r.kind == RegisterRowKind::Summary ? QStringLiteral("1") : QString();
    // ColItem and ColButton have no text; the item column shows a picture instead.
    default: return QString();
  }
}

QString RegisterModel::cellText(int row, int column) const {
  if (column != ColDeposit && column != ColWithdrawal && column != ColBalance) return textOf(this->row(row), column);
  // Amounts are made once per row and kept while the row is.
  QString& cached = moneyRev_[rev(row) * 3 + size_t(column - ColDeposit)];
  if (cached.isNull()) {
    cached = textOf(this->row(row), column);
    // An empty result is stored as an empty but non-null string, so it is not made again on the
    // next call.
    if (cached.isNull()) cached = QLatin1String("");
  }
  return cached;
}

QPixmap RegisterModel::picture(const QString& icon) const {
  if (icon.isEmpty()) return {};
  auto it = pictures_.constFind(icon);
  if (it != pictures_.constEnd()) return *it;
  QPixmap pm;
  const QString file = folder_.imageFile(icon);
  if (QFileInfo(file).isFile() && pm.load(file)) {
    pm = pm.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // Failed loads are cached too, as a null pixmap, so a missing file is tried only once per icon
  // name.
  pictures_.insert(icon, pm);
  return pm;
}

int RegisterModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rowsRev_.size()); }
int RegisterModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  const int col = index.column();
  const RegisterRow& r = this->row(row);
  switch (role) {
    case Qt::DisplayRole:
      return cellText(row, col);
    case Qt::DecorationRole:
      if (col == ColItem) {
        const QPixmap pm = picture(r.icon);
        if (!pm.isNull()) return pm;
      }
      return {};
    case Qt::TextAlignmentRole:
      if (col == ColDeposit || col == ColWithdrawal || col == ColBalance) return int(Qt::AlignRight | Qt::AlignVCenter);
      if (col == ColSelect || col == ColItem) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      if (r.inSplit()) return kSplitBack;
      return {};
    case Qt::FontRole:
      if (r.kind == RegisterRowKind::Summary && (col == ColDeposit || col == ColWithdrawal)) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::CheckStateRole:
      if (col == ColSelect && r.checkable()) return isChecked(row) ? Qt::Checked : Qt::Unchecked;
      return {};
    case GroupRole:
      return groupOf(row);
    case GroupHeadRole: {
      const int g = groupOf(row);
      // A row heads its group when it is the top row of the group's span.
      return g >= 0 && groupSpan(g).first == row;
    }
    case FoldedRole: {
      const int g = groupOf(row);
      return g >= 0 && isFolded(g);
    }
    case MatchRole:
      // Looks at the cached shown text, so the highlight agrees with what the cell displays; the
      // hidden key columns are never marked.
      return !highlight_.isEmpty() && col != ColSelect && col < ColTrnID &&
             cellText(row, col).contains(highlight_, highlightCase_);
    default:
      return {};
  }
}

bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != ColSelect || role != Qt::CheckStateRole) return false;
  if (!row(index.row()).checkable()) return false;
  // Any value other than Qt::Checked clears the mark.
  setChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kHeaders[section]);
  if (role == Qt::TextAlignmentRole) {
    if (section == ColDeposit || section == ColWithdrawal || section == ColBalance) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (section == ColSelect || section == ColItem) return int(Qt::AlignCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  // The check box is the only thing of the grid that the user changes.
  if (index.column() == ColSelect && row(index.row()).checkable()) f |= Qt::ItemIsUserCheckable;
  return f;
}

QStringList RegisterModel::mimeTypes() const { return {kMimeType}; }

namespace {
QStringList dragFields(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(RegisterModel::kMimeType)) return {};
  const QStringList parts = QString::fromLatin1(mime->data(RegisterModel::kMimeType)).split(QLatin1Char(' '));
  // Any payload without exactly five fields (process, model, row, trnID, parentID) counts as no
  // register row.
  return parts.size() == 5 ? parts : QStringList();
}
QString ownerMark(const RegisterModel* model) {
  // The process id and the model's address together tell this model apart from another window's
  // model or another program's.
  return QStringLiteral("%1 %2").arg(QCoreApplication::applicationPid()).arg(quintptr(model));
}
}  // namespace

QMimeData* RegisterModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  // Only the first index's row is packed, whatever else is selected.
  const int row = indexes.first().row();
  const RegisterRow& r = this->row(row);
  auto* mime = new QMimeData;
  mime->setData(kMimeType, QStringLiteral("%1 %2 %3 %4").arg(ownerMark(this)).arg(row).arg(r.trnID).arg(r.parentID).toLatin1());
  return mime;
}

bool RegisterModel::ownsDrag(const QMimeData* mime) const {
  const QStringList parts = dragFields(mime);
  return !parts.isEmpty() && parts[0] + QLatin1Char(' ') + parts[1] == ownerMark(this);
}

bool readDraggedRegisterRow(const QMimeData* mime, DraggedRegisterRow* out) {
  const QStringList parts = dragFields(mime);
  if (parts.isEmpty()) return false;
  // The out pointer may be null to test only whether the drag carries a row; fields that are not
  // numbers read as 0.
  if (out) *out = {parts[2].toInt(), parts[3].toInt(), parts[4].toInt()};
  return true;
}

bool RegisterModel::rowMatches(const RegisterRow& r, const QString& text, Qt::CaseSensitivity cs) const {
  // Works from textOf rather than the cache, so rows that are not held can be tested too.
  static const int searched[] = {ColDate, ColCategory, ColDescription, ColDeposit, ColWithdrawal, ColBalance};
  for (int col : searched) {
    if (textOf(r, col).contains(text, cs)) return true;
  }
  return false;
}

int RegisterModel::find(const QString& text, int from, bool forward, Qt::CaseSensitivity cs) {
  if (text.isEmpty() || !data_) return -1;
  const int n = rowCount();
  // No current row: forward starts with the register's first row, back with the last.
  if (from < 0 || from >= n) from = forward ? n - 1 : n;
  const auto matches = [&](int r) { return rowMatches(row(r), text, cs); };
  if (forward) {
    for (int r = from + 1; r < n; ++r) {
      if (matches(r)) return r;
    }
    // Round to the register's first row, then down to where the search began.
    if (const int r = findUnread(text, true, cs); r >= 0) return r;
    // findUnread may have read rows in above even when it returns -1, so from + shift is the same
    // row in the new numbering; for example, 800 rows read in turn row 450 into 1250.
    const int shift = rowCount() - n;
    // The wrap ends on from itself, so a lone match in the current row is found again.
    for (int r = 0; r <= from + shift && r < rowCount(); ++r) {
      if (matches(r)) return r;
    }
  } else {
    for (int r = from - 1; r >= 0; --r) {
      if (matches(r)) return r;
    }
    if (const int r = findUnread(text, false, cs); r >= 0) return r;
    const int shift = rowCount() - n;
    for (int r = rowCount() - 1; r >= from + shift && r >= 0; --r) {
      if (matches(r)) return r;
    }
  }
  return -1;
}

int RegisterModel::findUnread(const QString& text, bool forward, Qt::CaseSensitivity cs) {
  // With nothing left to read, every row is already held and the caller's loops cover it.
  if (!canFetchOlder()) return -1;
  // Scanned blocks are looked at and dropped, not kept in the model.
  constexpr int kScanRows = 4000;
  std::optional<RegisterRow> found;
  if (forward) {
    // From the first row up to the first row read.
    const std::optional<RegisterKey> firstRead = rowCount() > 0 ? std::optional(KeyOf(row(0))) : std::nullopt;
    // A fresh reader from the register's start, given the balance before its first row, so the
    // shown model reader is not moved.
    RegisterReader scan(*data_, accID_, RegisterReader::Direction::Forward, initial_);
    while (!found && !scan.atEnd()) {
      for (const RegisterRow& r : scan.next(kScanRows)) {
        // The scan stops once it reaches the first held row, which the caller's wrap loop checks.
        if (firstRead && !(KeyOf(r) < *firstRead)) return -1;
        if (rowMatches(r, text, cs)) {
          found = r;
          break;
        }
      }
    }
  } else {
    // Back from the first row read, nearest first.
    RegisterReader scan = *reader_;
    while (!found && !scan.atEnd()) {
      const std::vector<RegisterRow> block = scan.next(kScanRows);
      // Blocks run oldest first, so walking them from the end visits the nearest row first.
      for (auto r = block.rbegin(); r != block.rend(); ++r) {
        if (rowMatches(*r, text, cs)) {
          found = *r;
          break;
        }
      }
    }
  }
  if (!found) return -1;
  // Read in up to the row found; a summary and its first part share their key.
  const RegisterKey key = KeyOf(*found);
  while (canFetchOlder() && (rowCount() == 0 || key < KeyOf(row(0)))) fetchOlder();
  for (int r = 0; r < rowCount(); ++r) {
    const RegisterRow& candidate = row(r);
    // Matching by key alone could pick the wrong one of a summary and its first part, so trnID and
    // kind are compared.
    if (candidate.trnID == found->trnID && candidate.kind == found->kind) return r;
  }
  return -1;
}

void RegisterModel::setHighlight(const QString& text, Qt::CaseSensitivity cs) {
  // Skipping an unchanged text avoids repainting the whole grid on every call.
  if (text == highlight_ && cs == highlightCase_) return;
  highlight_ = text;
  highlightCase_ = cs;
  // The whole table is reported, but only for MatchRole; an empty text turns every mark off.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {MatchRole});
}

}  // namespace pk
