#pragma once
// Reads an account's register a block at a time through the index by account
// and date, forward from its first row or back from its last, with the running
// balance carried from block to block: what a long register costs is what is
// read of it, not the years it holds.
#include <optional>
#include <vector>

#include "core/entry/accountregister.h"

namespace pk {

// Where a row stands in the register's order: rows without a date first (by
// trnID), then by date and trnID.
struct RegisterKey {
  std::optional<DayNumber> trnDate;
  int trnID = 0;
  bool operator<(const RegisterKey& other) const;
};
RegisterKey KeyOf(const RegisterRow& row);

class RegisterReader {
 public:
  enum class Direction { Forward, Backward };

  // Forward from the account's first row with balance the balance before it (the
  // initial balance), or back from its last row with balance the balance after it
  // (RegisterOpening::closing); in ten-thousandths.
  RegisterReader(TdmData& data, int accID, Direction direction, qint64 balance,
                 PendingRows pending = PendingRows::Listed);

  // The next rows in the reading direction: at least `stored` of the account's
  // stored rows while it has them, never part of a split without the rest, with
  // the summaries above the splits and each row's balance; in the register's
  // order (oldest first) whichever way it reads. Empty at the end.
  std::vector<RegisterRow> next(int stored);
  bool atEnd() const { return atEnd_; }
  // The balance at the edge read so far: after the last row read forward, before
  // the oldest row read backward.
  qint64 balance() const { return balance_; }

 private:
  struct Stored {
    RegisterRow row;
    qint64 amount = 0;
  };
  // Reads up to limit rows beyond the edge in the current part of the order
  // (rows without a date, or with one); false when that part has no more.
  bool readChunk(int limit, int wanted, std::vector<Stored>& got, bool* stopped);

  TdmData* data_;
  int accID_;
  Direction direction_;
  qint64 balance_;
  PendingRows pending_;
  bool dated_;  // reading the rows with a date (else those without)
  std::optional<RegisterKey> edge_;
  bool atEnd_ = false;
};

}  // namespace pk
