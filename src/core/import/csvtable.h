#pragma once
// The cells of a CSV file, RFC 4180 style: a separator between cells, a cell in
// double quotes may hold separators, line breaks and doubled quotes, and a record
// ends at CRLF, LF or CR. Read leniently: blanks before an opening quote are
// passed over, text after a closing quote stays with its cell, and a quote inside
// an unquoted cell is an ordinary character. A quote left open to the end of the
// file is the one fault.
//
// The table keeps only where each cell lies in the bytes; a cell is turned into
// text when it is asked for, so a large file costs little more than its bytes.
#include <QByteArray>
#include <QString>
#include <vector>

namespace pk {

class TextSource;

class CsvTable {
 public:
  // Splits the bytes (which must outlive the table) at the separator byte. Stops
  // after maxRecords records when that is not negative.
  CsvTable(const QByteArray& bytes, char separator, int maxRecords = -1);

  int size() const { return int(records_.size()); }
  // The line of the file on which the record starts, from 1.
  int line(int record) const { return records_[size_t(record)].line; }
  int cellCount(int record) const { return records_[size_t(record)].count; }
  // The cell as text, quotes taken off; empty beyond the record's last cell.
  QString cell(int record, int column, const TextSource& text) const;
  // True when every cell of the record is empty or blank (an empty line, ";;;").
  bool isBlank(int record) const;
  // The cells without the empty ones at the end.
  int usedCells(int record) const;
  // The line on which a quote opens that is never closed; 0 when there is none.
  int unclosedQuoteLine() const { return unclosed_; }

 private:
  struct Field {
    qsizetype begin = 0;
    qsizetype size = 0;
    bool quoted = false;
  };
  struct Record {
    int line = 0;
    int first = 0;
    int count = 0;
  };
  bool blankField(const Field& f) const;

  const QByteArray& bytes_;
  std::vector<Field> fields_;
  std::vector<Record> records_;
  int unclosed_ = 0;
};

}  // namespace pk
