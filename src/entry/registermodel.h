#pragma once
// The register's rows as the grid shows them: sixteen columns, seven of them
// hidden keys and flags; check boxes on plain rows and summaries; the split
// groups that can be folded; the texts that the search bar looks through.
//
// The model holds the account's last rows and reads older ones a block at a
// time as the grid scrolls up to them (or a search or a reload needs them), so
// opening a register of many years costs what is shown, not what is stored.
// Model rows count from the first row read; the register's own row numbers
// (absoluteRow) from its first row.
#include <QAbstractTableModel>
#include <QHash>
#include <QLocale>
#include <QPixmap>
#include <optional>
#include <vector>

#include "core/entry/accountregister.h"
#include "core/entry/registerreader.h"
#include "core/programfolder.h"

namespace pk {

class RegisterModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    ColButton = 0, ColDate, ColItem, ColCategory, ColDescription, ColDeposit, ColWithdrawal, ColBalance,
    ColTrnID, ColAccID, ColItemID, ColParentID, ColSortNum, ColType, ColIsBaseLine, ColSelect, ColumnCount
  };
  // Of a row (any column): its group (groupSpan), or -1.
  static constexpr int GroupRole = Qt::UserRole + 1;
  // Of a row: true when it heads a group.
  static constexpr int GroupHeadRole = Qt::UserRole + 2;
  // Of a group head: true while its group is folded.
  static constexpr int FoldedRole = Qt::UserRole + 3;
  // Of a cell: true when it holds the highlighted search text.
  static constexpr int MatchRole = Qt::UserRole + 4;
  // The drag of a row carries this type: "process model row trnID parentID".
  static const QString kMimeType;

  // Stored rows read by the first block, and at least by each later one.
  static constexpr int kBlockRows = 400;

  explicit RegisterModel(const ProgramFolder& folder, QObject* parent = nullptr);

  // Shows the account's register from its last row back, at least `rows` rows
  // when it has them; the opening tells the balance after the last row and how
  // many rows the register has.
  void open(TdmData& data, int accID, const RegisterOpening& opening, int rows);
  bool canFetchOlder() const { return reader_.has_value() && !reader_->atEnd(); }
  // Reads the next block of older rows in above the first; how many rows came.
  int fetchOlder();

  // The register's row number of a model row, and back (model rows go from the
  // first row read).
  int absoluteRow(int row) const { return total_ - rowCount() + row; }
  int modelRow(int absolute) const { return absolute - (total_ - rowCount()); }

  const RegisterRow& row(int r) const { return rowsRev_[rev(r)]; }
  int groupCount() const { return int(groups_.size()); }
  RowSpan groupSpan(int group) const;
  int groupOf(int row) const;

  bool isChecked(int row) const { return row >= 0 && row < rowCount() && checkedRev_[rev(row)]; }
  void setChecked(int row, bool on);
  bool anyChecked() const;
  std::vector<int> checkedRows() const;

  bool isFolded(int group) const { return folded_[size_t(group)] != 0; }
  void setFolded(int group, bool folded);

  // The text a cell shows (the columns the user sees).
  QString cellText(int row, int column) const;
  // The next row after (or before) from, round the whole register, with a
  // visible cell holding the text; -1 when none. Rows not read yet are looked
  // through as they are read, without keeping them; the block holding the row
  // found, and every block after it, are then read in.
  int find(const QString& text, int from, bool forward, Qt::CaseSensitivity cs);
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
  // Rows are kept newest first, so that older blocks are added at the end.
  size_t rev(int row) const { return size_t(rowCount() - 1 - row); }
  void addOlder(std::vector<RegisterRow> block);
  QString textOf(const RegisterRow& r, int column) const;
  QPixmap picture(const QString& icon) const;
  bool rowMatches(const RegisterRow& r, const QString& text, Qt::CaseSensitivity cs) const;
  // Looks through the rows not read yet: from the register's first row on
  // (forward), or back from the first row read; reads them in up to the match.
  int findUnread(const QString& text, bool forward, Qt::CaseSensitivity cs);

  ProgramFolder folder_;
  QLocale locale_;
  QString dateFormat_;
  TdmData* data_ = nullptr;
  int accID_ = 0;
  qint64 initial_ = 0;  // the balance before the first row
  int total_ = 0;       // rows of the whole register
  std::optional<RegisterReader> reader_;  // back from the first row read
  std::vector<RegisterRow> rowsRev_;
  std::vector<char> checkedRev_;
  std::vector<int> groupRev_;
  struct Group {
    int firstRev, lastRev;  // the head's and the last row's places newest first
  };
  std::vector<Group> groups_;
  std::vector<char> folded_;
  mutable QHash<QString, QPixmap> pictures_;
  mutable std::vector<QString> moneyRev_;  // the shown amounts, made when first asked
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
