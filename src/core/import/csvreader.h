#pragma once
// The CSV reader: a bank's spreadsheet export into the statement-line list. What
// the mapping leaves open is found from the file: the encoding (UTF-8, UTF-16,
// else the legacy code page the bytes read best in), the separator (the one of
// comma, semicolon and tab that splits the first lines, outside quotes, most
// steadily into the same number of cells), the lines before the header (the
// first line whose cells name a date and an amount, or paid-out and paid-in,
// column), the columns (by header words in many languages, else by what the
// cells hold), the decimal mark (from the amounts) and the order of the dates
// (the one order in which every date reads; day first when more than one does).
//
// Every row after the header must read, with these exceptions. A row with fewer
// cells than the header has the others empty. A line with no date and no
// amount, only text, continues the previous row's description. Page furniture
// (a repeated header, page footers, totals: no date and a word that names one)
// is left out wherever it stands; so are rows after the last one that reads when
// they are no transactions (closing balance, totals), and opening balances (a
// date and no amount) before the first. Each line carries a key of its own (date,
// amount, description and its place among the identical rows of the file), so a
// second import of the same rows skips them. A running balance column gives the
// statement's closing balance: its value on the last row by date.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <array>

#include "core/import/csvmapping.h"
#include "core/import/statement.h"

namespace pk {

struct CsvRow {
  enum class State { Reads, Fails, Ignored };
  int line = 0;             // the line of the file on which the row starts
  State state = State::Reads;
  int statementIndex = -1;  // its place in the statement's lines when it reads
  QString reason;           // why it does not read (or was left out)
};

struct CsvReading {
  // The settings used, as given or as found.
  QChar separator;
  bool utf8 = true;            // else Windows-1252 (another encoding, named or found, is read as UTF-8 after turning; see `encoding`)
  bool byteOrderMark = false;  // the encoding came from the file's byte-order mark
  int skipLines = 0;           // lines before the header, or before the first row
  bool hasHeader = false;
  QStringList headers;         // the header's cells; empty without a header
  QStringList firstRow;        // the cells of the table's first record (its header or first row)
  int columnCount = 0;
  std::array<int, kCsvRoleCount> columns{};  // from 0 by role; -1 when no column plays it
  bool rolesDecided = false;   // a date column and an amount (or paid out and paid in) are known
  bool columnsNotFound = false;  // the mapping names a column the file does not have
  DateOrder dateOrder = DateOrder::DayMonthYear;
  bool dateOrderOpen = false;  // every date reads in more than one order; day first was taken
  QList<DateOrder> otherDateOrders;  // ... and these are the others
  bool dateOrderLearned = false;  // ... and the order of the account's earlier file was taken
  bool dateOrderShown = false;    // exactly one order reads every date of the file
  QChar decimalMark = u'.';
  bool flipSign = false;
  // The running balance's column, from 0 (its last row by date gives the
  // statement's closing balance); -1 when there is none.
  int balanceColumn = -1;
  // The encoding the text was read in ("UTF-8", "windows-1251", "Shift_JIS").
  QByteArray encoding;

  // The first records of the file, as read, for showing.
  struct Record {
    int line = 0;
    QStringList cells;
  };
  QList<Record> firstRecords;
  // Every non-blank record after the header; continuation lines and furniture
  // are Ignored, with the reason.
  QList<CsvRow> rows;
  Statement statement;
  // Why the file cannot be imported, naming the line; empty when it can.
  QString failure;

  int column(CsvRole role) const { return columns[size_t(role)]; }
};

// Reads the bytes with the mapping; never throws. keepRecords: how many of the
// file's first records to keep as text in firstRecords.
CsvReading ReadCSV(const QByteArray& bytes, const CsvMapping& mapping, int keepRecords = 0);

// Reads with an account's kept mapping; when the file lacks a column the mapping
// names (the bank changed its layout), the columns are found afresh as for an
// account without one, and the mapping says so.
CsvReading ReadCSVKept(const QByteArray& bytes, CsvMapping& mapping, int keepRecords = 0);

// The statement of the file; throws ImportError with the failure.
Statement ReadCSVStatement(const QByteArray& bytes, const CsvMapping& mapping);

// The columns of the reading for a message: 1 "Date", 2 "Amount", ... (the first
// row's values when the file has no header).
QString CsvColumnList(const CsvReading& reading);

// The mapping to keep for the account after an import with it: the settings as
// given (what was found stays to be found again), the columns as used, and the
// order of the dates when the file showed it beyond doubt.
CsvMapping CsvMappingToKeep(const CsvMapping& given, const CsvReading& reading);

// The settled mapping of the reading with one column (from 0) given a role (or
// none, with Ignore): the column that had the role before and the role the column
// had before go. An amount column and paid-out/paid-in columns exclude each
// other, and a marker goes with the amount.
CsvMapping CsvMappingWithRole(const CsvMapping& given, const CsvReading& reading, int column, CsvRole role);

}  // namespace pk
