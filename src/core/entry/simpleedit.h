#pragma once
// The rules of the simple transaction editor without its window: which row it
// edits, what its date picker shows, what Save, SPLIT and Cancel do and what the
// caller gets back.
#include <QDate>
#include <QString>
#include <optional>

#include "core/dates.h"
#include "core/store/records.h"

namespace pk {

class TdmData;

// What the editor answers its caller. With SplitRequested the amount typed is
// handed back as the total to split.
enum class EditResult { Cancelled = 0, Saved = 1, SplitRequested = 3 };

class SimpleTransactionEdit {
 public:
  enum class Mode {
    NewTransaction,  // a new row for a clicked item: SPLIT, Save and Cancel
    ExistingPlain,   // a stored plain row: Save and Cancel
    ExistingSplit,   // any row of a split: only its total, SPLIT and Cancel
  };
  // Why Save or SPLIT stayed in the dialog.
  enum class Check { Done, NoItem, NoAmount, TooEarly, NotOffered };

  // A new row for the item with the new-record defaults (today, the current
  // account) and the amount given (the amount typed before a cancelled split).
  static SimpleTransactionEdit ForNew(TdmData& data, int itemID, DayNumber balanceDate, double amount);
  // A stored row: a plain one (parentID below 1) or the split it belongs to.
  // Empty when the plain row is no longer stored.
  static std::optional<SimpleTransactionEdit> ForExisting(TdmData& data, int trnID, int parentID,
                                                          DayNumber balanceDate);

  Mode mode() const { return mode_; }
  bool splitOffered() const { return mode_ != Mode::ExistingPlain; }
  bool saveOffered() const { return mode_ != Mode::ExistingSplit; }

  // The fields the dialog edits: itemID, amount, description, reference. In a
  // split only the amount means anything (the split's total); nothing of it is stored.
  TransactionRecord row;

  // The date picker: a date with the time of day 20:16:00.308 that setting a
  // date keeps. Save stores its full value.
  DayNumber picker() const { return picker_; }
  void setPickerDate(const QDate& date) { picker_ = withDate(picker_, date); }
  // The earliest date the picker offers: the date of the account's balance date,
  // or the row's own date when that lies before it (the stored date is never
  // moved without the user choosing another).
  QDate earliestDate() const { return earliest_; }

  // Save stores the row as a plain transaction (no parentID, no sortNum) with the
  // picker's date; a row without item, with amount 0 or with a date before the
  // earliest date (a date typed, which the calendar would not offer) is refused.
  Check Save();
  // SPLIT ends the edit with the amount typed as the total to split; nothing is
  // written. Amount 0 is refused.
  Check Split();
  // Cancel ends the edit; nothing is written.
  void Cancel() { ended_ = true; }
  bool ended() const { return ended_; }

  EditResult result() const;
  double splitAmount() const { return splitAmount_; }

 private:
  SimpleTransactionEdit(TdmData& data, Mode mode) : data_(&data), mode_(mode) {}
  void limitTo(DayNumber balanceDate, const QDate& shown);

  TdmData* data_;
  Mode mode_;
  DayNumber picker_ = kPickerStart;
  QDate earliest_;
  double splitAmount_ = 0;
  bool saved_ = false;
  bool splitRequested_ = false;
  bool ended_ = false;
};

// The messages of the editor, as the dialog shows them; `earliest` is the
// earliest date the editor takes.
QString SimpleEditMessage(SimpleTransactionEdit::Check check, bool forSplit, const QDate& earliest = {});
extern const QString kDataNotFound;

}  // namespace pk
