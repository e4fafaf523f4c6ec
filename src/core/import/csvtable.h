#pragma once
// The cells of a CSV file, RFC 4180 style: a separator between cells, a cell in
// double quotes may hold separators, line breaks and doubled quotes, and a record
// ends at CRLF, LF or CR. Read leniently: blanks before an opening quote are
// passed over, text after a closing quote stays with its cell, and a quote inside
// an unquoted cell is an ordinary character. A quote left open to the end of the
// file is the one fault.
//
// The table keeps only where each cell lies in the bytes (eight bytes a cell); a
// cell is turned into text when it is asked for, so a large file costs little
// more than its bytes. A record of more cells than a statement ever has stops the
// table there, unless every cell of it is empty (a line of separators is blank).
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace pk {

class TextSource;

class CsvTable {
 public:
  // The most cells a record of a statement has.
  static constexpr int kMaxCells = 1000;

  // Splits the bytes (which must outlive the table, and be smaller than 2 GB) at
  // the separator byte. Stops after maxRecords records when that is not negative,
  // and at a record of more than maxCells cells that are not all empty.
  CsvTable(const QByteArray& bytes, char separator, int maxRecords = -1, int maxCells = kMaxCells);

  int size() const { return int(records_.size()); }
  // The line of the file on which the record starts, from 1.
  int line(int record) const { return records_[size_t(record)].line; }
  int cellCount(int record) const { return records_[size_t(record)].count; }
  // The cell as text, quotes taken off; empty beyond the record's last cell. With
  // maxBytes not negative, a longer cell is cut to that many bytes and ends in
  // "…" (so it never reads as a date or an amount).
  QString cell(int record, int column, const TextSource& text, qsizetype maxBytes = -1) const;
  // The cell's size in the file, in bytes.
  qsizetype cellBytes(int record, int column) const;
  // True when every cell of the record is empty or blank (an empty line, ";;;").
  bool isBlank(int record) const { return usedCells(record) == 0; }
  // The cells without the empty ones at the end.
  int usedCells(int record) const { return records_[size_t(record)].used; }
  // The line on which a quote opens that is never closed; 0 when there is none.
  int unclosedQuoteLine() const { return unclosed_; }
  // The record with too many cells that stopped the table: its line (0 when
  // none did) and its cells.
  int tooWideLine() const { return tooWideLine_; }
  qint64 tooWideCells() const { return tooWideCells_; }
  // Whether the table stopped at maxRecords with bytes left after it.
  bool cutShort() const { return cutShort_; }

 private:
  struct Field {
    quint32 begin = 0;
    quint32 size : 31;
    quint32 quoted : 1;
  };
  struct Record {
    int line = 0;
    int first = 0;
    int count = 0;
    int used = 0;
  };
  bool blankField(const Field& f) const;

  const QByteArray& bytes_;
  std::vector<Field> fields_;
  std::vector<Record> records_;
  int unclosed_ = 0;
  int tooWideLine_ = 0;
  qint64 tooWideCells_ = 0;
  bool cutShort_ = false;
};

}  // namespace pk
