#pragma once
// The register's grid (grdTrn) and its search bar. The grid folds and unfolds
// split groups with the button in its first column, lets the user tick the
// check boxes, drags rows (for the recycle bin) and reports the rows the user
// opens.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace pk {

class RegisterModel;

class RegisterGrid : public QTableView {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 24;
  explicit RegisterGrid(QWidget* parent = nullptr);

  void setRegisterModel(RegisterModel* model);
  RegisterModel* registerModel() const { return model_; }

  int currentRow() const;
  // Makes the row current and selected, unfolding its group when it is folded.
  void setCurrentRow(int row);
  void setFolded(int group, bool folded);
  // Shows every row again (after the model was refilled groups start unfolded).
  void showAllRows();
  // Reads the next block of older rows in above the first, keeping the rows in
  // view where they are; how many rows came.
  int fetchOlder();

 signals:
  void openRequested();    // right button, double click, Enter
  void deletePressed();    // the Delete key

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  bool toggleGroupAt(const QModelIndex& index);
  RegisterModel* model_ = nullptr;
  bool resetting_ = false;
};

// Paints the fold button, the centred picture and check box, and the cells that
// hold the highlighted search text.
class RegisterDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// The search bar under the grid: "Find &next", "Find &previous", "Highlight", "Match case".
class RegisterSearchBar : public QWidget {
  Q_OBJECT
 public:
  RegisterSearchBar(RegisterGrid* grid, QWidget* parent);

  QLineEdit* edFind;
  QPushButton* btnNext;
  QPushButton* btnPrevious;
  QCheckBox* cbHighlight;
  QCheckBox* cbMatchCase;

  // Moves to the next (or previous) row holding the text; false when none does.
  bool findNext(bool forward);

 private:
  void updateHighlight();
  Qt::CaseSensitivity sensitivity() const;
  RegisterGrid* grid_;
};

}  // namespace pk
