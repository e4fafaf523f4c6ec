#pragma once
// What the CSV reader finds when the mapping leaves it open: the separator, the
// header record, the shape of the table and the part each column plays.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <array>

#include "core/import/csvmapping.h"

namespace pk {

class CsvTable;
class TextSource;

namespace csvdetect {

// Whether a header cell is the column the user named: letter case, blanks,
// punctuation and accents aside.
bool sameHeader(const QString& cell, const QString& wanted);

// The separator a spreadsheet's first line "sep=;" names; 0 when there is none.
char separatorHint(const QByteArray& bytes);

// The separator: the given one; else the one a "sep=" line names; else the most frequent of ',' ';' and tab outside
// quotes on the header line (the line after the lines to skip, or the first line
// that names a date and an amount column under some separator); else the one
// that splits the most records into the same number of cells.
char findSeparator(const QByteArray& bytes, const TextSource& text, const CsvMapping& mapping);

// The header among the records from `from` on: the first whose cells hold every
// header text the mapping gives or, failing that, name a date and an amount (or
// paid-out or paid-in) column. -1 when there is none.
int findHeader(const CsvTable& table, const TextSource& text, const CsvMapping& mapping, int from);

// The most frequent number of used cells among the non-blank records from `from`
// on, and the first record that has it.
struct Shape {
  int cells = 0;
  int first = -1;
  int records = 0;  // how many have it
};
Shape tableShape(const CsvTable& table, int from, int limit);

// Fills the open roles (-1) of columns from the header words, then from what the
// cells of the sample rows hold. Given columns stay as they are.
void findRoles(std::array<int, kCsvRoleCount>& columns, const QStringList& headers,
               const QList<QStringList>& sample, int columnCount);

// The column of the running balance, when the roles leave one: by its header
// words, else a number column by which each row's amount (or paid out and
// paid in) goes from row to row. -1 when there is none.
int findBalance(const std::array<int, kCsvRoleCount>& columns, const QStringList& headers,
                const QList<QStringList>& sample, int columnCount);

}  // namespace csvdetect
}  // namespace pk
