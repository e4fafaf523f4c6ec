/*
 * Runs the split-transaction editor against the data store, with the grid, current line, picker
 * and totals held in one State value. Every line the user enters is written at once as a pending
 * row (saved = 1), and all rows are tied by parentID to the first row's key. Opening an existing
 * split copies its stored lines into pending copies and marks the originals saved = 2. Each button
 * step runs inside atomically, which snapshots State and rolls it back on a DbError. Save books
 * any unallocated rest, hands the pending rows to FinishPendingEdits, renumbers them and, through
 * KeepPlace, gives them the keys of the lines they replace.
 */
#include "core/store/splitedit.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/format/display.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// Texts the button steps show through the prompter; kMaximum is followed by the allowed maximum in
// money form.
const QString kSelectItem = QStringLiteral("Please select item");
const QString kEnterAmount = QStringLiteral("Please enter amount");
const QString kMaximum = QStringLiteral("Maximum Amount that Allowed : ");
const QString kMinusBalance = QStringLiteral("You can not save on minus split Balance.");
const QString kUnallocated = QStringLiteral(
    "You have not allocated all of your split transaction, are you sure you want to continue?");
const QString kDeleteLine = QStringLiteral("Are you sure you want to delete this transaction line?");
const QString kSplitIcon = QStringLiteral("SplitTransaction.png");

// Whole cents, halves away from zero, counted from the stored ten-thousandths.
qint64 cents(double amount) {
  // Example: 1.005 gives 10050 ten-thousandths, and (10050 + 50) / 100 = 101 cents; -1.005 gives
  // -101 cents, because the negative branch rounds the magnitude.
  const qint64 t = toTenThousandths(amount);
  return t >= 0 ? (t + 50) / 100 : -((-t + 50) / 100);
}

// Splices assignments into the SQL text, lets bind fill the parameters named there, then binds
// :trnID last and runs one UPDATE on that row.
void setColumns(TdmData& data, int trnID, const QString& assignments, const std::function<void(Stmt&)>& bind) {
  Stmt s = data.db().prepare(QStringLiteral("UPDATE transactions SET %1 WHERE trnID = :trnID").arg(assignments));
  bind(s);
  s.bind(":trnID", trnID);
  s.execute();
}

}  // namespace

QString UnallocatedSplitName(ItemType type) {
  return type == ItemType::Income ? QStringLiteral("Unallocated Split Income")
                                  : QStringLiteral("Unallocated Split Outgoing");
}

// Without byName the SQL has no ORDER BY, so rows come in whatever order the engine returns them.
std::vector<SplitItemChoice> ItemsOfType(TdmData& data, ItemType type, bool byName) {
  std::vector<SplitItemChoice> items;
  Stmt s = data.db().prepare(byName ? QStringLiteral("SELECT itemID, name FROM items WHERE type = :type ORDER BY name")
                                    : QStringLiteral("SELECT itemID, name FROM items WHERE type = :type"));
  s.bind(":type", typeCode(type));
  while (s.next()) items.push_back({int(s.integer(0)), s.text(1)});
  return items;
}

// Example: amount 10.004 against maximum 10.00 gives 1000 cents on both sides, so it is accepted;
// 10.005 rounds to 1001 cents and is refused.
bool AmountWithinMaximum(double amount, double maximum) {
  return cents(amount) <= cents(maximum) || amount == maximum;
}

// The total is passed through ten-thousandths, so that it matches the line sums UpdateTotals
// builds in the same unit. For example, 12.34567 is held as 12.3457.
SplitEdit::SplitEdit(TdmData& data, double total, ItemType type)
    : data_(data), type_(type), total_(fromTenThousandths(toTenThousandths(total))) {}

// Creates a blank record on first use, so the entry fields always have something to bind; hasLine
// is true from then on.
TransactionRecord& SplitEdit::line() {
  if (!s_.line) s_.line = NewTransaction(data_);
  return *s_.line;
}

void SplitEdit::setPickerDate(const QDate& date) { s_.picker = withDate(s_.picker, date); }

template <typename Work>
bool SplitEdit::atomically(Work work) {
  const State before = s_;
  try {
    WriteTransaction t(data_.db());
    work();
    t.commit();
    return true;
  } catch (const DbError& e) {
    s_ = before;
    data_.prompter().message(MessageKind::Error, e.text());
    return false;
  }
}

// ---------------------------------------------------------------- opening

bool SplitEdit::StartNewSplit(int itemID, DayNumber balanceDate, const LineTexts& texts) {
  if (!EnsureUnallocatedItem()) return false;
  items_ = ItemsOfType(data_, type_);
  btnAddClick();  // the first line: the date picker stays enabled
  line().itemID = itemID;
  line().description = texts.description;
  line().reference = texts.reference;
  const DayNumber today = data_.clock().todayNumber();
  // The picker takes the later of today and the balance date. earliest_ is set only here, so
  // Enter's date check applies only to new splits.
  s_.picker = withDate(kPickerStart, dateOf(today > balanceDate ? today : balanceDate));
  earliest_ = dateOf(balanceDate);
  UpdateTotals();
  return true;
}

bool SplitEdit::OpenSplit(int trnID, int parentID) {
  if (!EnsureUnallocatedItem()) return false;
  items_ = ItemsOfType(data_, type_);
  // Today is only the fallback; CopyLinesForEditing moves the picker to the first stored line's
  // date when there is one.
  s_.picker = withDate(kPickerStart, data_.clock().today());
  return atomically([&] { CopyLinesForEditing(parentID, trnID); });
}

bool SplitEdit::EnsureUnallocatedItem() {
  const int code = typeCode(type_);
  {
    // The lowest-keyed item in a system category of this type is reused, and finding one needs no
    // write.
    Stmt s = data_.db().prepare(QStringLiteral(
        "SELECT items.itemID FROM categories, items WHERE items.catID = categories.catID "
        "AND categories.catSystem <> 0 AND categories.type = :type ORDER BY items.itemID LIMIT 1"));
    s.bind(":type", code);
    if (s.next()) {
      unallocatedItemID_ = int(s.integer(0));
      return true;
    }
  }
  // The category and its item are made together or not at all: a category left
  // without its item would be refused as a duplicate on every later try.
  try {
    WriteTransaction t(data_.db());
    CategoryRecord category;
    {
      Stmt s = data_.db().prepare(QStringLiteral(
          "SELECT catID FROM categories WHERE catSystem <> 0 AND type = :type ORDER BY catID LIMIT 1"));
      s.bind(":type", code);
      // When no system category exists, category stays as constructed, and the catID 0 test below
      // then creates one.
      if (s.next()) category = *LoadCategory(data_, int(s.integer(0)));
    }
    if (category.catID == 0) {
      category = NewCategory(data_, type_);
      category.name = UnallocatedSplitName(type_);
      category.catSystem = true;
      category.icon = kSplitIcon;
      const std::optional<int> saved = SaveCategory(data_, category);
      // Returning here destroys t uncommitted, so nothing of this attempt stays.
      if (!saved) return false;
      category.catID = *saved;
    }
    ItemRecord item = NewItem(data_);
    item.catID = category.catID;
    item.type = code;
    item.icon = kSplitIcon;
    item.name = category.name;
    if (SaveItem(data_, item, type_) == SaveResult::Refused) return false;
    t.commit();
    unallocatedItemID_ = item.itemID;
    return true;
  } catch (const DbError& e) {
    data_.prompter().message(MessageKind::Error, e.text());
    return false;
  }
}

// ---------------------------------------------------------------- lines and totals

std::vector<SplitLine> SplitEdit::queryLines(int splitKey, bool pendingOnly) {
  std::vector<SplitLine> rows;
  Stmt s = data_.db().prepare(
      QStringLiteral("SELECT b.name, b.type, a.trnDate, a.trnID, a.itemID, a.reference, a.description, a.amount "
                     "FROM transactions a, items b WHERE a.itemID = b.itemID AND %1 a.parentID = :ID "
                     "ORDER BY a.sortNum, a.trnID")
          .arg(pendingOnly ? QStringLiteral("a.saved = 1 AND") : QString()));
  s.bind(":ID", splitKey);
  while (s.next()) {
    SplitLine l;
    l.itemName = s.text("name");
    l.type = int(s.integer("type"));
    l.trnDate = s.real("trnDate");
    l.trnID = int(s.integer("trnID"));
    l.itemID = int(s.integer("itemID"));
    l.reference = s.text("reference");
    l.description = s.text("description");
    l.amount = fromTenThousandths(s.integer("amount"));
    rows.push_back(l);
  }
  return rows;
}

// Each stored line is copied: the original's key joins replacedIDs_ and the original is marked
// saved = 2, while the copy is inserted as saved = 1 with no parent. The first copy's key becomes
// parentID for every copy, its own included. Example: stored 40 and 41 become, say, 90 and 91,
// both with parentID 90, and replacedIDs_ becomes {40, 41}.
void SplitEdit::CopyLinesForEditing(int splitKey, int selectTrnID) {
  s_.rows.clear();
  s_.currentRow = -1;
  const std::vector<SplitLine> stored = queryLines(splitKey, false);
  // rows are already empty and currentRow is -1 here, so cancelLine only leaves edit mode without
  // reloading a line.
  cancelLine();
  int parent = 0;
  int selectRowIndex = 0;
  for (size_t q = 0; q < stored.size(); ++q) {
    const std::optional<TransactionRecord> original = LoadTransaction(data_, stored[q].trnID);
    if (!original) continue;
    replacedIDs_.push_back(original->trnID);
    setColumns(data_, original->trnID, QStringLiteral("saved = 2"), [](Stmt&) {});
    TransactionRecord copy = *original;
    copy.trnID = 0;
    copy.saved = 1;
    copy.parentID.reset();
    SaveTransaction(data_, copy);
    if (parent == 0) {
      parent = copy.trnID;
      s_.picker = original->trnDate;
    }
    setColumns(data_, copy.trnID, QStringLiteral("parentID = :p"), [&](Stmt& s) { s.bind(":p", parent); });
    SplitLine row = stored[q];
    row.trnID = copy.trnID;
    if (original->trnID == selectTrnID) selectRowIndex = int(s_.rows.size());
    s_.rows.push_back(row);
  }
  // Sorted so that KeepPlace hands the lowest old key to the first grid row.
  std::sort(replacedIDs_.begin(), replacedIDs_.end());
  // Selects the copy of selectTrnID, or row 0 when that line was not among them.
  selectRow(s_.rows.empty() ? -1 : selectRowIndex);
  UpdateTotals();
}

void SplitEdit::LoadPendingLines(int splitKey, int selectTrnID) {
  // Only pending rows are listed, so originals marked saved = 2 never appear in the grid.
  s_.rows = queryLines(splitKey, true);
  int row = s_.rows.empty() ? -1 : 0;
  if (selectTrnID > 0) {
    for (size_t i = 0; i < s_.rows.size(); ++i) {
      if (s_.rows[i].trnID == selectTrnID) row = int(i);
    }
  }
  selectRow(row);
  UpdateTotals();
}

void SplitEdit::UpdateTotals() {
  qint64 income = 0, other = 0;
  for (const SplitLine& l : s_.rows) {
    (l.type == typeCode(ItemType::Income) ? income : other) += toTenThousandths(l.amount);
  }
  s_.lineTotal = fromTenThousandths(std::llabs(income - other));
  s_.splitBalance = total_ - s_.lineTotal;
}

int SplitEdit::LineCount() const {
  int n = 0;
  for (const SplitLine& l : s_.rows) {
    // Only rows with a positive key count, that is, rows already written.
    if (l.trnID > 0) ++n;
  }
  return n;
}

// The parent is the first grid row's key when that row is written; otherwise the record becomes
// the first line and its own key is the parent. The first row is rewritten too, so it always
// points at itself.
int SplitEdit::LinkToParent(TransactionRecord& record) {
  const bool firstRowExists = !s_.rows.empty() && s_.rows.front().trnID > 0;
  const int parent = firstRowExists ? s_.rows.front().trnID : record.trnID;
  const auto bindParent = [parent](Stmt& s) { s.bind(":p", parent); };
  setColumns(data_, record.trnID, QStringLiteral("parentID = :p"), bindParent);
  record.parentID = parent;
  if (firstRowExists) setColumns(data_, s_.rows.front().trnID, QStringLiteral("parentID = :p"), bindParent);
  return parent;
}

// With zero written lines nothing is written.
void SplitEdit::RenumberLines() {
  const int n = LineCount();
  if (n == 1) {
    // A single line is a plain transaction again.
    setColumns(data_, s_.rows.front().trnID, QStringLiteral("sortNum = NULL, parentID = NULL"), [](Stmt&) {});
  } else if (n > 1) {
    // With several lines, each row gets sortNum 1..n in grid order, the first row's key as parent,
    // and the first row's date.
    const int parent = s_.rows.front().trnID;
    const DayNumber date = s_.rows.front().trnDate;
    for (size_t i = 0; i < s_.rows.size(); ++i) {
      setColumns(data_, s_.rows[i].trnID, QStringLiteral("sortNum = :n, parentID = :p, trnDate = :d"),
                 [&](Stmt& s) { s.bind(":n", int(i) + 1).bind(":p", parent).bind(":d", date); });
      s_.rows[i].trnDate = date;
    }
  }
  // The line on show follows what was written.
  if (!editing() && s_.line && s_.line->trnID > 0) s_.line = LoadTransaction(data_, s_.line->trnID);
}

// Books the remaining balance on the unallocated item, after the existing lines and on the
// picker's date. Reloading then selects the new line and brings the balance to 0.
void SplitEdit::AddUnallocatedLine() {
  cancelLine();
  TransactionRecord rest = NewTransaction(data_);
  rest.amount = s_.splitBalance;
  rest.itemID = unallocatedItemID_;
  rest.saved = 1;
  rest.trnDate = s_.picker;
  rest.sortNum = LineCount() + 1;
  SaveTransaction(data_, rest);
  const int parent = LinkToParent(rest);
  LoadPendingLines(parent, rest.trnID);
}

void SplitEdit::KeepPlace() {
  const int n = LineCount();
  // A new split has an empty replacedIDs_, so its lines keep their keys. The same happens for an
  // opened split that now has more lines than before.
  if (n == 0 || size_t(n) > replacedIDs_.size()) return;
  // The replaced lines are gone, and every new line's key lies above theirs.
  size_t next = 0;
  for (SplitLine& l : s_.rows) {
    if (l.trnID <= 0) continue;
    // Example: replaced keys {40, 41, 42} and saved rows 90 and 91 give 90→40 and 91→41, both with
    // parentID 40.
    const int key = replacedIDs_[next++];
    const QString parent = n > 1 ? QStringLiteral(", parentID = :p") : QString();
    setColumns(data_, l.trnID, QStringLiteral("trnID = :to") + parent, [&](Stmt& s) {
      s.bind(":to", key);
      if (n > 1) s.bind(":p", replacedIDs_.front());
    });
    l.trnID = key;
  }
  // s_.line is dropped because its key may just have changed.
  s_.line.reset();
}

SplitButtons SplitEdit::UpdateButtons() const {
  SplitButtons b;
  if (!editing()) {
    b.edit = b.add = b.del = b.save = true;
    // Edit and Delete need a chosen line that has been written.
    if (!s_.line || s_.line->trnID <= 0) b.del = b.edit = false;
  } else {
    b.enter = b.save = b.fields = true;
  }
  return b;
}

// Typed values are discarded by reloading the current row's record from the store.
void SplitEdit::cancelLine() {
  if (!editing()) return;
  s_.mode = SplitMode::Browse;
  s_.line.reset();
  if (s_.currentRow >= 0 && s_.currentRow < int(s_.rows.size())) {
    s_.line = LoadTransaction(data_, s_.rows[size_t(s_.currentRow)].trnID);
  }
}

void SplitEdit::selectRow(int row) {
  s_.currentRow = row;
  s_.line.reset();
  // An out-of-range row, -1 included, leaves no current row and no line.
  if (row < 0 || row >= int(s_.rows.size())) {
    s_.currentRow = -1;
    return;
  }
  s_.line = LoadTransaction(data_, s_.rows[size_t(row)].trnID);
  if (s_.line) s_.picker = s_.line->trnDate;
}

// ---------------------------------------------------------------- buttons

void SplitEdit::btnAddClick() {
  if (editing()) return;
  s_.mode = SplitMode::Insert;
  s_.line = NewTransaction(data_);
  // A zero old amount makes Enter's maximum the whole remaining balance.
  s_.oldLineAmount = 0;
  s_.pickerEnabled = true;
  if (LineCount() > 0) {
    // Every line takes the first line's date.
    s_.pickerEnabled = false;
    s_.line->trnDate = s_.rows.front().trnDate;
    s_.picker = withDate(s_.picker, dateOf(s_.rows.front().trnDate));
  }
}

void SplitEdit::btnEditClick() {
  if (editing() || !s_.line || s_.line->trnID <= 0) return;
  s_.mode = SplitMode::Edit;
  s_.oldLineAmount = s_.line->amount;
  // Only the first line's date can be changed.
  s_.pickerEnabled = s_.currentRow == 0;
}

// While editing, the checks run in this order: item, non-zero amount, maximum, date. The first
// failure shows a warning and returns the field to focus. Whether or not anything was written, the
// focus goes to Save only when the balance is exactly 0.
SplitFocus SplitEdit::btnEnterClick() {
  if (editing()) {
    s_.changed = true;
    const TransactionRecord& typed = *s_.line;
    SplitFocus refused = SplitFocus::None;
    QString message;
    const double maximum = s_.splitBalance + s_.oldLineAmount;
    if (!(typed.itemID > 0)) {
      message = kSelectItem;
      refused = SplitFocus::Items;
    } else if (toTenThousandths(typed.amount) == 0) {
      message = kEnterAmount;
      refused = SplitFocus::Amount;
    } else if (!AmountWithinMaximum(typed.amount, maximum)) {
      message = kMaximum + MoneyText(double(cents(maximum)) / 100.0);
      refused = SplitFocus::Amount;
    } else if (s_.pickerEnabled && earliest_ && dateOf(s_.picker) < *earliest_) {
      message = DateBeforeBalanceDateMessage(*earliest_);
      refused = SplitFocus::Date;
    }
    if (refused != SplitFocus::None) {
      data_.prompter().message(MessageKind::Warning, message);
      s_.changed = false;
      return refused;
    }
    const bool written = atomically([&] {
      TransactionRecord record = typed;
      record.saved = 1;
      record.trnDate = s_.picker;
      // A line without a positive sortNum is placed after the written lines.
      if (!record.sortNum || *record.sortNum < 1) record.sortNum = LineCount() + 1;
      SaveTransaction(data_, record);
      const int parent = LinkToParent(record);
      s_.mode = SplitMode::Browse;
      s_.oldLineAmount = 0;
      LoadPendingLines(parent, record.trnID);
    });
    // On an engine error, atomically has restored the mode, so the user stays in the entry fields.
    if (!written) return SplitFocus::Amount;
  }
  if (s_.splitBalance != 0) return UpdateButtons().add ? SplitFocus::Add : SplitFocus::None;
  return SplitFocus::Save;
}

SplitFocus SplitEdit::btnDeleteClick() {
  if (editing() || !s_.line || s_.line->trnID <= 0) return SplitFocus::None;
  if (data_.prompter().ask(MessageKind::Warning, kDeleteLine, Buttons::YesNo) != Answer::Yes) {
    return SplitFocus::None;
  }
  const bool deleted = atomically([&] {
    s_.changed = true;
    const int gone = s_.line->trnID;
    data_.db().prepare(QStringLiteral("DELETE FROM transactions WHERE trnID = :id")).bind(":id", gone).execute();
    // The row is found by the deleted key, with the current row used only if no row matches.
    int row = s_.currentRow;
    for (size_t i = 0; i < s_.rows.size(); ++i) {
      if (s_.rows[i].trnID == gone) row = int(i);
    }
    if (row >= 0 && row < int(s_.rows.size())) s_.rows.erase(s_.rows.begin() + row);
    s_.line.reset();
    RenumberLines();
    // Keeps the same index, or moves to the new last row. Example: deleting row 2 of 3 selects row
    // 1; deleting the only line selects -1.
    selectRow(std::min(row, int(s_.rows.size()) - 1));
    UpdateTotals();
  });
  return deleted ? SplitFocus::Grid : SplitFocus::None;
}

SplitFocus SplitEdit::btnSaveClick() {
  // A negative balance is refused outright; a positive one needs a yes before the rest is booked.
  if (s_.splitBalance < 0) {
    data_.prompter().message(MessageKind::Error, kMinusBalance);
    return SplitFocus::None;
  }
  bool bookRest = false;
  if (s_.splitBalance > 0) {
    if (data_.prompter().ask(MessageKind::Warning, kUnallocated, Buttons::YesNo) != Answer::Yes) {
      return SplitFocus::None;
    }
    bookRest = true;
  }
  atomically([&] {
    // AddUnallocatedLine ends any typed line itself; cancelLine below covers the case with no
    // rest.
    if (bookRest) AddUnallocatedLine();
    cancelLine();  // a line typed but not entered goes
    s_.changed = true;
    FinishPendingEdits(data_, true);
    if (LineCount() > 0) RenumberLines();
    KeepPlace();
    // Set inside the work, so a failed save restores canClose to its earlier value.
    s_.canClose = true;
  });
  return SplitFocus::None;
}

void SplitEdit::btnCancelClick() {
  atomically([&] {
    cancelLine();
    FinishPendingEdits(data_, false);
  });
  // Whatever the engine said, the editor closes: pending rows left behind are
  // thrown away when the data file is next opened.
  s_.mode = SplitMode::Browse;
  s_.changed = false;
  s_.canClose = true;
}

void SplitEdit::grdTrnClick(int row) {
  if (editing()) return;
  if (row < 0 || row >= int(s_.rows.size())) return;
  selectRow(row);
}

}  // namespace pk
