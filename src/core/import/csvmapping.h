#pragma once
// How a bank's CSV export is read: the separator, the encoding, the lines before
// the table, which column plays which part, the order of the dates, the decimal
// mark and whether spending is written as positive numbers. Anything left unset
// is found from the file itself. One mapping is kept per account, so the next
// export of the same bank reads without questions.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <optional>

#include "core/import/values.h"

namespace pk {

// The part a column plays. A transaction needs a date and either an amount or a
// paid-out and a paid-in column; the marker says debit or credit beside an
// amount without a sign; the memo is added to the description after " - ".
enum class CsvRole { Ignore, Date, Amount, PaidOut, PaidIn, Marker, Description, Memo };
constexpr int kCsvRoleCount = 8;
constexpr std::array<CsvRole, kCsvRoleCount> kCsvRoles = {CsvRole::Ignore,  CsvRole::Date,   CsvRole::Amount,
                                                          CsvRole::PaidOut, CsvRole::PaidIn, CsvRole::Marker,
                                                          CsvRole::Description, CsvRole::Memo};

// "Ignore", "Date", "Amount", "Paid out", "Paid in", "Debit/credit marker",
// "Description", "Memo".
QString csvRoleName(CsvRole role);

enum class CsvEncoding { Detect, Utf8, Windows1252 };

// A column by its header text, by its number from 1, or both (the text counts
// when the file has a column of that name).
struct CsvColumn {
  int number = 0;
  QString header;
  bool isSet() const { return number > 0 || !header.trimmed().isEmpty(); }
  bool operator==(const CsvColumn&) const = default;
};

struct CsvMapping {
  QChar separator;                          // ',', ';' or '\t'; null: found from the header line
  CsvEncoding encoding = CsvEncoding::Detect;
  // Any other encoding the system knows by this name ("windows-1250",
  // "Shift_JIS", "UTF-16LE"); it wins over the choice above when set.
  QByteArray encodingName;
  int skipLines = -1;                       // lines before the header; -1: found
  std::array<CsvColumn, kCsvRoleCount> columns{};  // by role; Ignore's entry unused
  // Roles not given are found from the header words and the cells; when false
  // they stay unused (a mapping the user has settled).
  bool findRoles = true;
  std::optional<DateOrder> dateOrder;       // empty: decided for the whole file
  // The order an earlier file of the account showed beyond doubt (a day above 12):
  // taken when every date of a file reads in more than one order, so next month's
  // export of a month-first bank with days up to 12 only reads as the last one did.
  std::optional<DateOrder> learnedDateOrder;
  QChar decimalMark;                        // '.' or ','; null: decided from the amounts
  bool flipSign = false;                    // spending is written as positive numbers

  // A date column and an amount, paid-out or paid-in column are set: the roles
  // are settled, and a kept mapping without them has its roles found again.
  bool rolesComplete() const {
    return column(CsvRole::Date).isSet() &&
           (column(CsvRole::Amount).isSet() || column(CsvRole::PaidOut).isSet() || column(CsvRole::PaidIn).isSet());
  }
  CsvColumn& column(CsvRole role) { return columns[size_t(role)]; }
  const CsvColumn& column(CsvRole role) const { return columns[size_t(role)]; }
  bool operator==(const CsvMapping&) const = default;
};

// "day-month-year", "month-day-year", "year-month-day".
QString dateOrderName(DateOrder order);

}  // namespace pk
