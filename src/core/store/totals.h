#pragma once
// What each account holds of each item over all its history, so that balances
// over the whole history read a few rows instead of every transaction.
//
// The table transactionTotals holds, per account and item, the sum of the
// amounts, the number of rows and the number of first lines of splits, of the
// transactions up to a key (transactionTotalsCounted.upTo). Rows added later
// have higher keys (the engine never gives a key twice), so the totals over all
// the history are the table plus the rows after that key, read through the
// primary key. Triggers on transactions move the totals, in the same engine
// transaction, whenever a counted row is changed or deleted, by this program or
// any other; there is no trigger on insert (it would make every insert of an
// import keep a journal of its own). CountNewTransactions moves the key on.
//
// A row without an account or an item is counted under -1.
#include <optional>

#include <QtGlobal>

namespace pk {

class Db;

// Makes the tables and triggers and counts every transaction; the open
// transaction of the caller holds it all.
void CreateTransactionTotals(Db& db);

// When the data file is opened: the tables and triggers must stand as this
// program writes them (a trigger dropped or changed could have let a change pass
// uncounted). When they do not, all are made again and the transactions counted
// afresh in one engine transaction. True when that was done.
bool CheckTransactionTotals(Db& db);

// Adds the rows after the counted key to the table and moves the key on; cheap
// when nothing was added. Joins the caller's engine transaction.
void CountNewTransactions(Db& db);

// Sums over all the history of one account, or of all transactions: income less
// outgoings (items of other types not counted), income less everything else (as
// the register counts), the rows and the first lines of splits. Only rows whose
// item exists count. In ten-thousandths.
struct HistoryTotals {
  qint64 net = 0;
  qint64 registerNet = 0;
  qint64 lines = 0;
  qint64 splits = 0;
};
HistoryTotals ReadHistoryTotals(Db& db, std::optional<int> accID);

}  // namespace pk
