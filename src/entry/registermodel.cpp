#include "entry/registermodel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QMimeData>

#include "core/format/display.h"
#include "core/format/numbers.h"

namespace pk {

const QString RegisterModel::kMimeType = QStringLiteral("application/x-pursekeep-register-row");

namespace {

const QColor kSplitBackground(224, 236, 255);
constexpr int kPictureSize = 20;

const char* const kHeaders[RegisterModel::ColumnCount] = {
    " ",     "Date",     "Item ",  "Category", "Description", "Deposit", "Withdrawal", "Balance",
    "trnID", "accID", "itemID", "parentID", "sortNum", "type", "isBaseLine", "Select"};

}  // namespace

RegisterModel::RegisterModel(const QString& imagesDir, QObject* parent)
    : QAbstractTableModel(parent), imagesDir_(imagesDir), dateFormat_(ShortDateFormat()) {}

void RegisterModel::setRows(std::vector<RegisterRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  checked_.assign(rows_.size(), 0);
  groups_ = RegisterGroups(rows_);
  groupOfRow_.assign(rows_.size(), -1);
  for (size_t g = 0; g < groups_.size(); ++g) {
    for (int r = groups_[g].first; r <= groups_[g].last; ++r) groupOfRow_[size_t(r)] = int(g);
  }
  folded_.assign(groups_.size(), 0);
  money_.assign(rows_.size() * 3, QString());
  endResetModel();
}

int RegisterModel::groupOf(int row) const {
  return row >= 0 && row < int(groupOfRow_.size()) ? groupOfRow_[size_t(row)] : -1;
}

void RegisterModel::setChecked(int row, bool on) {
  if (row < 0 || row >= int(rows_.size()) || !rows_[size_t(row)].checkable()) return;
  checked_[size_t(row)] = on ? 1 : 0;
  const QModelIndex i = index(row, ColSelect);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

bool RegisterModel::anyChecked() const {
  for (char c : checked_) {
    if (c) return true;
  }
  return false;
}

std::vector<int> RegisterModel::checkedRows() const {
  std::vector<int> out;
  for (size_t r = 0; r < checked_.size(); ++r) {
    if (checked_[r]) out.push_back(int(r));
  }
  return out;
}

void RegisterModel::setFolded(int group, bool folded) {
  if (group < 0 || group >= int(groups_.size())) return;
  folded_[size_t(group)] = folded ? 1 : 0;
  const QModelIndex i = index(groups_[size_t(group)].first, ColButton);
  emit dataChanged(i, i, {FoldedRole});
}

QString RegisterModel::cellText(int row, int column) const {
  const RegisterRow& r = rows_[size_t(row)];
  const auto amount = [&](int slot, const std::optional<double>& v) -> QString {
    if (!v) return QString();
    QString& cached = money_[size_t(row) * 3 + size_t(slot)];
    if (cached.isNull()) cached = CurrencyFloatFormat(*v);
    return cached;
  };
  switch (column) {
    case ColDate:
      return r.kind == RegisterRowKind::Part || !(r.trnDate > 0) ? QString() : locale_.toString(dateOf(r.trnDate), dateFormat_);
    case ColCategory: return r.itemName;
    case ColDescription: return r.description;
    case ColDeposit: return amount(0, r.deposit);
    case ColWithdrawal: return amount(1, r.withdrawal);
    case ColBalance: return amount(2, r.balance);
    case ColTrnID: return QString::number(r.trnID);
    case ColAccID: return QString::number(r.accID);
    case ColItemID: return QString::number(r.itemID);
    case ColParentID: return QString::number(r.parentID);
    case ColSortNum: return QString::number(r.sortNum);
    case ColType: return QString::number(r.type);
    case ColIsBaseLine: return r.kind == RegisterRowKind::Summary ? QStringLiteral("1") : QString();
    default: return QString();
  }
}

QPixmap RegisterModel::picture(const QString& icon) const {
  if (icon.isEmpty()) return {};
  auto it = pictures_.constFind(icon);
  if (it != pictures_.constEnd()) return *it;
  QPixmap pm;
  const QString file = imagesDir_ + QString(icon).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QFileInfo(file).isFile() && pm.load(file)) {
    pm = pm.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  pictures_.insert(icon, pm);
  return pm;
}

int RegisterModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int RegisterModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RegisterModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const int row = index.row();
  const int col = index.column();
  const RegisterRow& r = rows_[size_t(row)];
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
      if (r.inSplit()) return kSplitBackground;
      return {};
    case Qt::FontRole:
      if (r.kind == RegisterRowKind::Summary && (col == ColDeposit || col == ColWithdrawal)) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::CheckStateRole:
      if (col == ColSelect && r.checkable()) return checked_[size_t(row)] ? Qt::Checked : Qt::Unchecked;
      return {};
    case GroupRole:
      return groupOf(row);
    case GroupHeadRole: {
      const int g = groupOf(row);
      return g >= 0 && groups_[size_t(g)].first == row;
    }
    case FoldedRole: {
      const int g = groupOf(row);
      return g >= 0 && isFolded(g);
    }
    case MatchRole:
      return !highlight_.isEmpty() && col != ColSelect && col < ColTrnID &&
             cellText(row, col).contains(highlight_, highlightCase_);
    default:
      return {};
  }
}

bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != ColSelect || role != Qt::CheckStateRole) return false;
  if (!rows_[size_t(index.row())].checkable()) return false;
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
  if (index.column() == ColSelect && rows_[size_t(index.row())].checkable()) f |= Qt::ItemIsUserCheckable;
  return f;
}

QStringList RegisterModel::mimeTypes() const { return {kMimeType}; }

namespace {
QStringList dragFields(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(RegisterModel::kMimeType)) return {};
  const QStringList parts = QString::fromLatin1(mime->data(RegisterModel::kMimeType)).split(QLatin1Char(' '));
  return parts.size() == 5 ? parts : QStringList();
}
QString ownerMark(const RegisterModel* model) {
  return QStringLiteral("%1 %2").arg(QCoreApplication::applicationPid()).arg(quintptr(model));
}
}  // namespace

QMimeData* RegisterModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty()) return nullptr;
  const int row = indexes.first().row();
  const RegisterRow& r = rows_[size_t(row)];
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
  if (out) *out = {parts[2].toInt(), parts[3].toInt(), parts[4].toInt()};
  return true;
}

bool RegisterModel::rowMatches(int row, const QString& text, Qt::CaseSensitivity cs) const {
  static const int searched[] = {ColDate, ColCategory, ColDescription, ColDeposit, ColWithdrawal, ColBalance};
  for (int col : searched) {
    if (cellText(row, col).contains(text, cs)) return true;
  }
  return false;
}

int RegisterModel::find(const QString& text, int from, bool forward, Qt::CaseSensitivity cs) const {
  const int n = int(rows_.size());
  if (text.isEmpty() || n == 0) return -1;
  for (int step = 1; step <= n; ++step) {
    const int row = ((forward ? from + step : from - step) % n + n) % n;
    if (rowMatches(row, text, cs)) return row;
  }
  return -1;
}

void RegisterModel::setHighlight(const QString& text, Qt::CaseSensitivity cs) {
  if (text == highlight_ && cs == highlightCase_) return;
  highlight_ = text;
  highlightCase_ = cs;
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, ColumnCount - 1), {MatchRole});
}

}  // namespace pk
