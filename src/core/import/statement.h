#pragma once
// What a statement reader hands to the import: plain transactions as the file
// gives them, with no database in sight. Every reader (OFX, QIF, CSV) produces
// this list, and one routine (importstatement.h) applies it to an account.
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include "core/error.h"
#include "core/itemtype.h"

namespace pk {

struct StatementLine {
  int number = 0;      // position among the file's transactions, from 1
  int sourceLine = 0;  // line of the file on which the transaction starts
  QDate date;          // the day it was booked (no time of day)
  qint64 amount = 0;   // absolute value in ten-thousandths
  ItemType direction = ItemType::Outgoing;
  QString description;  // payee
  QString memo;
  QString bankKey;  // the bank's own key of the transaction (FITID); empty when none
  // Without a bank key, a key the reader makes from the row itself (date, amount,
  // payee, and its place among identical rows of the file): the same row of a
  // later export has the same key. Duplicates by it are looked for in the account.
  QString rowKey;
  // Its place among the identical rows of the file (from 1) when rows imported
  // before row keys were kept (same date, amount, direction and payee, no key)
  // are to count as this row imported already; 0 when they do not.
  int occurrence = 0;
};

// A QIF file's register of one account: the name its "!Account" block gives
// (empty when none does), the line its first section starts on, its lines.
struct StatementRegister {
  QString account;
  int line = 0;
  QList<StatementLine> lines;
};

struct Statement {
  QList<StatementLine> lines;
  // Account numbers the file names for its statements, in order, each once.
  QStringList accountNumbers;
  // Records left out because they lack a date, amount or payee: how many, and
  // the lines on which the first hundred start.
  int incompleteCount = 0;
  QList<int> incompleteRecords;
  // The balance the statement itself gives at its end (OFX LEDGERBAL, a CSV
  // balance column on its last row by date), signed, in ten-thousandths, and the
  // day it holds for; no date when the file gives none.
  qint64 closingBalance = 0;
  QDate closingDate;
  // Lines of the file that were no transactions of their own: text that goes on
  // the previous row's description, and page furniture (a repeated header, page
  // footers, totals) left out between rows.
  int continuationLines = 0;
  int leftOutLines = 0;
  // A QIF file with the registers of several accounts: each of them, and lines
  // empty until one is taken (qifreader.h).
  QList<StatementRegister> registers;
  // QIF transactions passed over: those of investment registers beside the
  // others, and those of the registers of other accounts.
  int investmentRecords = 0;
  int otherRegisterRecords = 0;
};

// A file that cannot be imported, or an import the engine refused. The text is
// the whole message for the user; nothing has been stored.
class ImportError : public AppError {
 public:
  explicit ImportError(const QString& text) : AppError(text) {}
};

// Gives every line without a bank key its row key (date, signed amount, payee and
// its place among the identical lines), so a second import of the same file or a
// later export that overlaps it finds them stored; matchUnkeyed: rows stored
// without a key by earlier versions count as well (occurrence).
void KeyLinesWithoutBankKey(QList<StatementLine>& lines, bool matchUnkeyed);

// True when the bytes hold nothing but blanks and line breaks.
bool isBlank(QByteArrayView bytes);

// How a message names one transaction: "Transaction 4 (FITID 2001-04, line 57)".
QString transactionLabel(int number, const QString& bankKey, int sourceLine);

}  // namespace pk
