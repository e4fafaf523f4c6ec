#pragma once
// The register's rows as the grid shows them: sixteen columns, seven of them
// hidden keys and flags; check boxes on plain rows and summaries; the split
// groups that can be folded; the texts that the search bar looks through.
#include <QAbstractTableModel>
#include <QHash>
#include <QLocale>
#include <QPixmap>
#include <vector>

#include "core/entry/accountregister.h"

namespace pk {

class RegisterModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    ColButton = 0, ColDate, ColItem, ColCategory, ColDescription, ColDeposit, ColWithdrawal, ColBalance,
    ColTrnID, ColAccID, ColItemID, ColParentID, ColSortNum, ColType, ColIsBaseLine, ColSelect, ColumnCount
  };
  // Of a row (any column): the index of its group in groups(), or -1.
  static constexpr int GroupRole = Qt::UserRole + 1;
  // Of a row: true when it heads a group.
  static constexpr int GroupHeadRole = Qt::UserRole + 2;
  // Of a group head: true while its group is folded.
  static constexpr int FoldedRole = Qt::UserRole + 3;
  // Of a cell: true when it holds the highlighted search text.
  static constexpr int MatchRole = Qt::UserRole + 4;
  // The drag of a row carries this type: "process model row trnID parentID".
  static const QString kMimeType;

  explicit RegisterModel(const QString& imagesDir, QObject* parent = nullptr);

  void setRows(std::vector<RegisterRow> rows);
  const std::vector<RegisterRow>& rows() const { return rows_; }
  const RegisterRow& row(int r) const { return rows_[size_t(r)]; }
  const std::vector<RowSpan>& groups() const { return groups_; }
  int groupOf(int row) const;

  bool isChecked(int row) const { return row >= 0 && row < int(checked_.size()) && checked_[size_t(row)]; }
  void setChecked(int row, bool on);
  bool anyChecked() const;
  std::vector<int> checkedRows() const;

  bool isFolded(int group) const { return folded_[size_t(group)] != 0; }
  void setFolded(int group, bool folded);

  // The text a cell shows (the columns the user sees).
  QString cellText(int row, int column) const;
  // The next row after (or before) from, wrapping around, with a visible cell
  // holding the text; -1 when none.
  int find(const QString& text, int from, bool forward, Qt::CaseSensitivity cs) const;
  // Cells holding the text are marked until the text is cleared.
  void setHighlight(const QString& text, Qt::CaseSensitivity cs);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction | Qt::CopyAction; }
  // Whether a drag carries a row of this very model (not of another window or program).
  bool ownsDrag(const QMimeData* mime) const;

 private:
  QPixmap picture(const QString& icon) const;
  bool rowMatches(int row, const QString& text, Qt::CaseSensitivity cs) const;

  QString imagesDir_;
  QLocale locale_;
  QString dateFormat_;
  std::vector<RegisterRow> rows_;
  std::vector<char> checked_;
  std::vector<RowSpan> groups_;
  std::vector<int> groupOfRow_;
  std::vector<char> folded_;
  mutable QHash<QString, QPixmap> pictures_;
  mutable std::vector<QString> money_;  // the shown amounts, made when first asked
  QString highlight_;
  Qt::CaseSensitivity highlightCase_ = Qt::CaseInsensitive;
};

// Where a dragged register row comes from; false when the drag carries none.
struct DraggedRegisterRow {
  int row = -1;
  int trnID = 0;
  int parentID = 0;
};
bool readDraggedRegisterRow(const QMimeData* mime, DraggedRegisterRow* out);

}  // namespace pk
