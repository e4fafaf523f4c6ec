#pragma once
// The figures of an account's printed statement: the account's transactions of
// a date range, income first and outgoings second, each group with its subtotal,
// and the grand total of income minus outgoings.
#include <QString>
#include <vector>

#include "core/dates.h"

namespace pk {

class TdmData;
class CsvWriter;

struct AccountPrintRow {
  int trnID = 0;
  DayNumber date = 0;  // as stored, with its time of day
  QString item;
  QString description;
  double amount = 0;  // as stored: positive for a payment in either direction
};

struct AccountPrintGroup {
  int type = 0;    // the items' type: 2 income; anything else prints as outgoing
  QString title;   // "Income" or "Outgoing"
  std::vector<AccountPrintRow> rows;
  double subtotal = 0;  // the sum of the amounts, to the cent
  bool income() const { return type == 2; }
};

struct AccountPrint {
  QString accountName;
  DayNumber from = 0, to = 0;  // the days chosen
  DayNumber today = 0;         // the day it is printed
  std::vector<AccountPrintGroup> groups;  // by type: income before outgoing
  double grandTotal = 0;  // income subtotal minus outgoing subtotal
};

// Reads the account's transactions of the days from `from` to `to`, both whole:
// from `from`'s midnight up to, not including, midnight at the start of the day
// after `to` (every time of day of the last day counts; a transaction stamped at
// the next midnight belongs to the next day, as in the views). Nothing is listed
// when `from` is a later day than `to`. Each part of a split transaction is a row
// of its own.
AccountPrint BuildAccountPrint(TdmData& data, int accID, const QString& accountName, DayNumber from, DayNumber to);

// kind,group,date,item,description,amount: kind "row" for each transaction,
// "subtotal" after each group, "grand" at the end.
CsvWriter AccountPrintCsv(const AccountPrint& print);

}  // namespace pk
