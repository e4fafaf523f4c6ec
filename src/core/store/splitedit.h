#pragma once
// One split transaction being edited, without any window: its lines as the
// editor's grid lists them, the line bound to the entry fields, the running
// totals and what each of the editor's buttons does.
//
// Lines are written at once as pending rows (saved = 1); the stored lines of an
// opened split are kept, marked as being replaced (saved = 2), until Save commits
// the pending rows or Cancel throws them away (FinishPendingEdits). Opening a
// split, Enter, Delete, Save and Cancel each run as one engine transaction: an
// engine error undoes all of it, is shown with the engine's text, and leaves the
// editor as it was before the button was pressed.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "core/dates.h"
#include "core/itemtype.h"
#include "core/store/records.h"

namespace pk {

class TdmData;

// One row of the line grid.
struct SplitLine {
  DayNumber trnDate = 0;
  QString itemName;
  double amount = 0;
  QString description, reference;
  int type = 0;
  int trnID = 0;
  int itemID = 0;
};

// An item the item list offers.
struct SplitItemChoice {
  int itemID = 0;
  QString name;
};

// The texts typed in the simple editor before SPLIT: a new split's first line
// takes them.
struct LineTexts {
  QString description, reference;
};

enum class SplitMode { Browse, Edit, Insert };

// Where the keyboard focus goes after a button.
enum class SplitFocus { None, Date, Items, Amount, Add, Save, Grid };

struct SplitButtons {
  bool enter = false, edit = false, add = false, del = false, save = false;
  bool fields = false;  // the five entry fields
};

// The names of the system items that take the unallocated rest of a split.
QString UnallocatedSplitName(ItemType type);

// Every item of the type, system and import items included, in stored order, or
// by name when byName.
std::vector<SplitItemChoice> ItemsOfType(TdmData& data, ItemType type, bool byName = false);

// The maximum in the "Maximum Amount that Allowed : " message, and whether an
// amount is within it: rounded to cents it is not above the maximum rounded to
// cents, or it equals the maximum exactly.
bool AmountWithinMaximum(double amount, double maximum);

class SplitEdit {
 public:
  // total: the amount to split, as the simple editor held it (ten-thousandths).
  SplitEdit(TdmData& data, double total, ItemType type);

  // ---- opening
  // A new split: the first line in insert mode with the clicked item, the date
  // picker on today or the balance date when that is later. False when the
  // unallocated item could not be made (the reason was shown): the editor does
  // not open. The first line takes the texts typed before SPLIT.
  bool StartNewSplit(int itemID, DayNumber balanceDate, const LineTexts& texts = {});
  // An existing split: its lines copied for editing, the copy of trnID current.
  // False when it could not be opened (the reason was shown).
  bool OpenSplit(int trnID, int parentID);

  // ---- the steps the buttons are made of
  // The system category and item for the split's type, made on first use. False
  // when the data store refused them (its message was shown); nothing stays.
  bool EnsureUnallocatedItem();
  void CopyLinesForEditing(int splitKey, int selectTrnID);
  void LoadPendingLines(int splitKey, int selectTrnID);
  void UpdateTotals();
  int LineCount() const;
  int LinkToParent(TransactionRecord& line);
  void RenumberLines();
  void AddUnallocatedLine();
  // The saved lines of an opened split take the keys of the lines they replaced,
  // so the split keeps its place among the rows of its date. A split that has
  // more lines than before keeps its new keys: its lines stay together.
  void KeepPlace();
  SplitButtons UpdateButtons() const;

  // ---- the buttons and the grid
  void btnAddClick();
  void btnEditClick();
  SplitFocus btnEnterClick();
  // Asks before deleting; None when nothing was deleted.
  SplitFocus btnDeleteClick();
  // Save checks the balance and asks about an unallocated rest; CanClose tells
  // whether the editor may close. The returned focus applies when it stays.
  SplitFocus btnSaveClick();
  void btnCancelClick();
  // Chooses a line by its grid row, unless a line is being edited.
  void grdTrnClick(int row);

  // ---- what the view shows and binds
  const std::vector<SplitLine>& lines() const { return s_.rows; }
  int currentRow() const { return s_.currentRow; }  // -1 when there is no line
  SplitMode mode() const { return s_.mode; }
  bool editing() const { return s_.mode != SplitMode::Browse; }
  // The line the entry fields show and edit (the table's current row); empty in
  // browse mode when no line is chosen.
  bool hasLine() const { return s_.line.has_value(); }
  TransactionRecord& line();
  const std::vector<SplitItemChoice>& items() const { return items_; }

  DayNumber picker() const { return s_.picker; }
  // Keeps the picker's time of day. A date before the earliest date is kept as
  // typed, and Enter refuses it with a message.
  void setPickerDate(const QDate& date);
  bool pickerEnabled() const { return s_.pickerEnabled; }
  std::optional<QDate> earliestDate() const { return earliest_; }

  ItemType type() const { return type_; }
  double SplitTotal() const { return total_; }
  double SplitBalance() const { return s_.splitBalance; }
  double Total() const { return s_.lineTotal; }  // the lines' net amount, shown as "Total"
  double OldLineAmount() const { return s_.oldLineAmount; }
  int UnallocatedItemID() const { return unallocatedItemID_; }
  bool Changed() const { return s_.changed; }
  bool CanClose() const { return s_.canClose; }
  void FormShow() { s_.changed = false; }

 private:
  struct State {
    std::vector<SplitLine> rows;
    int currentRow = -1;
    SplitMode mode = SplitMode::Browse;
    std::optional<TransactionRecord> line;
    double splitBalance = 0, lineTotal = 0, oldLineAmount = 0;
    bool changed = false, canClose = false;
    DayNumber picker = kPickerStart;
    bool pickerEnabled = true;
  };

  // Runs work as one engine transaction; an engine error undoes it, restores the
  // editor's state, shows the engine's text and answers false.
  template <typename Work>
  bool atomically(Work work);
  void cancelLine();
  void selectRow(int row);  // the grid row and the table's current row together
  std::vector<SplitLine> queryLines(int splitKey, bool pendingOnly);

  TdmData& data_;
  ItemType type_;
  double total_;
  int unallocatedItemID_ = 0;
  std::optional<QDate> earliest_;
  std::vector<SplitItemChoice> items_;
  std::vector<int> replacedIDs_;  // the stored lines of an opened split, in key order
  State s_;
};

}  // namespace pk
