/*
 * Builds the simple editor's state for a new row, a stored plain row or a split, and carries out
 * its Save and SPLIT choices. ForNew and ForExisting set the row, the picker date and, through
 * limitTo, the earliest date the picker offers. Save or Split then checks the row and sets ended_,
 * so a second choice is refused as NotOffered, and result() reads the flags they left. Only Save
 * writes, inside one write transaction; SPLIT and Cancel leave the data untouched.
 */
#include "core/entry/simpleedit.h"

#include "core/money.h"
#include "core/store/tdmdata.h"

namespace pk {

const QString kDataNotFound = QStringLiteral("Data Not Found");

// Done and NotOffered map to an empty text; forSplit only changes the wording for a zero amount.
QString SimpleEditMessage(SimpleTransactionEdit::Check check, bool forSplit, const QDate& earliest) {
  switch (check) {
    case SimpleTransactionEdit::Check::NoItem:
      return QStringLiteral("Please select item");
    case SimpleTransactionEdit::Check::NoAmount:
      return forSplit ? QStringLiteral("To split a transaction enter to total to be split in the Amount field")
                      : QStringLiteral("Please enter amount");
    case SimpleTransactionEdit::Check::TooEarly:
      return DateBeforeBalanceDateMessage(earliest);
    default:
      return QString();
  }
}

void SimpleTransactionEdit::limitTo(DayNumber balanceDate, const QDate& shown) {
  earliest_ = dateOf(balanceDate);
  // An earlier stored date pulls the limit back so the row's own date stays selectable: balance
  // date 1 March and row dated 10 February give 10 February. An invalid shown date leaves the
  // balance date's day.
  if (shown.isValid() && shown < earliest_) earliest_ = shown;
}

SimpleTransactionEdit SimpleTransactionEdit::ForNew(TdmData& data, int itemID, DayNumber balanceDate,
                                                    double amount) {
  SimpleTransactionEdit e(data, Mode::NewTransaction);
  e.row = NewTransaction(data);
  e.row.itemID = itemID;
  e.row.amount = amount;
  e.splitAmount_ = amount;
  // Today, unless the account's balance date lies later.
  const DayNumber today = data.clock().todayNumber();
  e.setPickerDate(dateOf(today > balanceDate ? today : balanceDate));
  // A new row has no stored date, so only the balance date limits it.
  e.limitTo(balanceDate, QDate());
  return e;
}

std::optional<SimpleTransactionEdit> SimpleTransactionEdit::ForExisting(TdmData& data, int trnID, int parentID,
                                                                        DayNumber balanceDate) {
  // A parentID below 1 is a plain row, reloaded by trnID; if it is gone the caller gets nothing.
  if (parentID < 1) {
    std::optional<TransactionRecord> stored = LoadTransaction(data, trnID);
    if (!stored) return std::nullopt;
    SimpleTransactionEdit e(data, Mode::ExistingPlain);
    e.row = *stored;
    e.setPickerDate(dateOf(stored->trnDate));
    e.limitTo(balanceDate, dateOf(stored->trnDate));
    return e;
  }
  // A split whose rows are all gone is not found either.
  Stmt first = data.db().prepare(
      QStringLiteral("SELECT trnDate FROM transactions WHERE parentID = :ID ORDER BY trnID LIMIT 1"));
  first.bind(":ID", parentID);
  // The picker shows the date of the split's row with the lowest trnID.
  if (!first.next()) return std::nullopt;
  const QDate shown = dateOf(first.real(0));
  SimpleTransactionEdit e(data, Mode::ExistingSplit);
  e.setPickerDate(shown);
  Stmt total = data.db().prepare(QStringLiteral("SELECT SUM(amount) FROM transactions WHERE parentID = :ID"));
  total.bind(":ID", parentID);
  // The parts are summed as stored ten-thousandths and converted once into the dialog's double.
  e.splitAmount_ = total.next() ? fromTenThousandths(total.integer(0)) : 0;
  e.limitTo(balanceDate, shown);
  // A row that only carries the total on screen; it is never stored.
  e.row = NewTransaction(data);
  e.row.amount = e.splitAmount_;
  return e;
}

SimpleTransactionEdit::Check SimpleTransactionEdit::Save() {
  // Checks run in this order and the first that fails is reported, so a row with neither item nor
  // amount gets NoItem.
  if (ended_ || !saveOffered()) return Check::NotOffered;
  if (!(row.itemID > 0)) return Check::NoItem;
  if (toTenThousandths(row.amount) == 0) return Check::NoAmount;
  if (earliest_.isValid() && dateOf(picker_) < earliest_) return Check::TooEarly;
  // The save works on a copy; row only takes it after the commit, so if SaveTransaction throws,
  // row keeps what the user typed.
  TransactionRecord work = row;
  // The picker's full value is stored, its kept time of day included.
  work.trnDate = picker_;
  work.sortNum.reset();
  work.parentID.reset();
  WriteTransaction t(data_->db());
  SaveTransaction(*data_, work);
  t.commit();
  row = work;
  saved_ = true;
  ended_ = true;
  return Check::Done;
}

SimpleTransactionEdit::Check SimpleTransactionEdit::Split() {
  if (ended_ || !splitOffered()) return Check::NotOffered;
  if (toTenThousandths(row.amount) == 0) return Check::NoAmount;
  // The typed amount replaces the total read from the split; the caller reads it through
  // splitAmount().
  splitAmount_ = row.amount;
  splitRequested_ = true;
  ended_ = true;
  return Check::Done;
}

EditResult SimpleTransactionEdit::result() const {
  // Save and Split each end the edit, so at most one of the two flags is ever set; neither means
  // Cancel or no choice.
  if (splitRequested_) return EditResult::SplitRequested;
  if (saved_) return EditResult::Saved;
  return EditResult::Cancelled;
}

}  // namespace pk
