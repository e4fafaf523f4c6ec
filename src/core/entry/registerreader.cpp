/*
 * Reads one account's transactions in blocks, forward or backward, along the order undated rows
 * first, then date and trnID. Each block becomes register rows with running balances and split
 * summaries. The reader keeps the key of the last row read (edge_), which part of the order it is
 * in (dated_), whether it has run out (atEnd_) and the balance in ten-thousandths. Each call to
 * next therefore continues where the previous one stopped, calling readChunk until the block is
 * full or the order is exhausted.
 */
#include "core/entry/registerreader.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/money.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

constexpr int kIncome = 2;
// Beyond every stored date, on either side.
constexpr double kNoDate = std::numeric_limits<double>::max();

// Income adds, any other item takes away.
qint64 signedAmount(int type, qint64 amount) { return type == kIncome ? amount : -amount; }

// The rows of one split follow each other (the same parentID, not 0); a block of
// rows never ends inside such a run.
bool continuesRun(const RegisterRow& before, const RegisterRow& row) {
  return before.parentID != 0 && row.parentID == before.parentID;
}

}  // namespace

bool RegisterKey::operator<(const RegisterKey& other) const {
  // Undated keys sort first, then by date, then by trnID: (none, 9) < (5, 1) < (5, 3).
  if (trnDate.has_value() != other.trnDate.has_value()) return !trnDate.has_value();
  if (trnDate && *trnDate != *other.trnDate) return *trnDate < *other.trnDate;
  return trnID < other.trnID;
}

RegisterKey KeyOf(const RegisterRow& row) {
  return {row.hasDate ? std::optional<DayNumber>(row.trnDate) : std::nullopt, row.trnID};
}

RegisterReader::RegisterReader(TdmData& data, int accID, Direction direction, qint64 balance, PendingRows pending)
    : data_(&data),
      accID_(accID),
      direction_(direction),
      balance_(balance),
      pending_(pending),
      dated_(direction == Direction::Backward) {}

bool RegisterReader::readChunk(int limit, int wanted, std::vector<Stored>& got, bool* stopped) {
  const bool forward = direction_ == Direction::Forward;
  QString beyond;
  if (dated_) {
    beyond = forward ? QStringLiteral("(a.trnDate, a.trnID) > (:date, :id) ORDER BY a.trnDate, a.trnID")
                     : QStringLiteral("(a.trnDate, a.trnID) < (:date, :id) ORDER BY a.trnDate DESC, a.trnID DESC");
  } else {
    beyond = forward ? QStringLiteral("a.trnDate IS NULL AND a.trnID > :id ORDER BY a.trnID")
                     : QStringLiteral("a.trnDate IS NULL AND a.trnID < :id ORDER BY a.trnID DESC");
  }
  Stmt& s = data_->cached(QStringLiteral(
      "SELECT b.icon, b.name, b.type, a.trnDate, a.trnID, a.itemID, a.accID, a.description, a.amount, "
      "a.parentID, a.sortNum FROM transactions a, items b WHERE a.itemID = b.itemID AND a.accID = :accID %1"
      "AND %2 LIMIT :limit")
                              .arg(pending_ == PendingRows::Settled ? QStringLiteral("AND a.saved <> 1 ") : QString(),
                                   beyond));
  // Where the edge lies in this part of the order: a row already read in it, or
  // the part's first row.
  const bool edgeHere = edge_ && edge_->trnDate.has_value() == dated_;
  s.bind(":accID", accID_).bind(":limit", limit);
  // With no edge in this part the bounds are the extremes, so the query starts at the part's first
  // row going forward or at its last row going backward.
  s.bind(":id", edgeHere ? edge_->trnID : forward ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());
  if (dated_) s.bind(":date", edgeHere ? *edge_->trnDate : forward ? -kNoDate : kNoDate);

  int read = 0;
  while (s.next()) {
    ++read;
    Stored st;
    RegisterRow& r = st.row;
    r.itemID = int(s.real(5));
    r.icon = s.text(0);
    r.itemName = s.text(1);
    r.type = int(s.integer(2));
    r.hasDate = !s.isNull(3);
    r.trnDate = s.real(3);
    r.trnID = int(s.integer(4));
    r.accID = int(s.integer(6));
    r.description = s.text(7);
    st.amount = s.integer(8);
    r.parentID = int(s.integer(9));  // 0 when empty
    r.sortNum = int(s.integer(10));
    r.kind = r.sortNum > 0 ? RegisterRowKind::Part : RegisterRowKind::Plain;
    // Once wanted rows are held, the first row that does not continue the last split ends the
    // block without being taken. edge_ stays on the previous row, so the next call reads that row
    // again.
    if (int(got.size()) >= wanted && !continuesRun(got.back().row, r)) {
      *stopped = true;
      break;
    }
    edge_ = KeyOf(r);
    got.push_back(std::move(st));
  }
  s.reset();
  // A short page (read < limit and no stop) means this part of the order has no more rows.
  return *stopped || read == limit;
}

std::vector<RegisterRow> RegisterReader::next(int stored) {
  std::vector<RegisterRow> rows;
  if (atEnd_) return rows;
  const bool forward = direction_ == Direction::Forward;
  const int wanted = std::clamp(stored, 1, 1 << 28);
  std::vector<Stored> got;
  bool stopped = false;
  while (!stopped) {
    // The 16 extra rows usually let a split that runs past wanted finish within the same query.
    const int limit = std::max(wanted - int(got.size()), 0) + 16;
    if (readChunk(limit, wanted, got, &stopped)) continue;
    // This part of the order has no more rows: rows without a date come first.
    if (forward == dated_) {
      atEnd_ = true;
      break;
    }
    dated_ = !dated_;
  }
  // A backward block is read newest first and returned oldest first.
  if (!forward) std::reverse(got.begin(), got.end());

  // The running balance, carried on from the edge.
  if (forward) {
    for (Stored& st : got) {
      balance_ += signedAmount(st.row.type, st.amount);
      st.row.balance = fromTenThousandths(balance_);
    }
  } else {
    // Backward, balance_ is the balance after the block's newest row; each row shows it, then its
    // own amount is undone. An income row of 20.00 followed by another row of 5.00, ending at
    // 115.00, show 120.00 and 115.00, and balance_ is left at 100.00.
    for (auto it = got.rbegin(); it != got.rend(); ++it) {
      it->row.balance = fromTenThousandths(balance_);
      balance_ -= signedAmount(it->row.type, it->amount);
    }
  }

  // A summary above the first part of every split, with the net of its parts.
  rows.reserve(got.size() + got.size() / 8);
  for (size_t i = 0; i < got.size(); ++i) {
    RegisterRow& row = got[i].row;
    const double amount = fromTenThousandths(got[i].amount);
    // Only the first part (sortNum 1) gets a summary. Its net sums the consecutive rows of this
    // block with the same parentID, and its column follows the first part's type, as an absolute
    // value: outgoing parts of 5.00 and 3.00 give an 8.00 withdrawal.
    if (row.sortNum == 1) {
      qint64 net = 0;
      for (size_t k = i; k < got.size() && row.parentID != 0 && got[k].row.parentID == row.parentID; ++k) {
        net += signedAmount(got[k].row.type, got[k].amount);
      }
      RegisterRow summary;
      summary.kind = RegisterRowKind::Summary;
      summary.hasDate = row.hasDate;
      summary.trnDate = row.trnDate;
      summary.type = row.type;
      summary.trnID = row.trnID;
      summary.accID = row.accID;
      summary.parentID = row.parentID;
      const double total = fromTenThousandths(std::llabs(net));
      if (row.type == kIncome) summary.deposit = total; else summary.withdrawal = total;
      rows.push_back(std::move(summary));
    }
    if (row.type == kIncome) row.deposit = amount; else row.withdrawal = amount;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace pk
