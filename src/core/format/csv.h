#pragma once
// The one writer behind every CSV export: UTF-8, comma-separated, RFC 4180
// quoting, CRLF line ends, a header line. Amounts are plain ("-1234.50"), dates
// are YYYY-MM-DD.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include "core/dates.h"

namespace pk {

class CsvWriter {
 public:
  explicit CsvWriter(const QStringList& header);

  // One line; cells beyond the header's width are an error of the caller.
  void addRow(const QStringList& cells);
  int rowCount() const { return rows_; }

  QByteArray bytes() const { return out_; }
  // The text made so far, which the writer then forgets (the row count stays).
  QByteArray takeBytes();
  // Writes the whole text, or answers false with "Could not write PATH: the
  // system's reason" (a full disk is never taken for success). To replace a file
  // only once the new one is whole, write through a temporary (core/tempfiles.h).
  bool writeTo(const QString& path, QString* error) const;

  // A field as it goes into the file: quoted when it holds a comma, a quote, a
  // line break or leading/trailing blanks; quotes doubled.
  static QString field(const QString& text);

 private:
  void addLine(const QStringList& cells);
  QByteArray out_;
  int columns_ = 0;
  int rows_ = 0;
};

// The same text written to a file as its rows come, for exports too long to
// hold at once. The file appears under its name only when commit() succeeds;
// until then, and after a failure, whatever was there stays.
class CsvFile {
 public:
  CsvFile(const QString& path, const QStringList& header);
  void addRow(const QStringList& cells);
  int rowCount() const { return lines_.rowCount(); }
  // False with the system's message when the file could not be written.
  bool commit(QString* error);

 private:
  void flush();
  QString path_;
  QSaveFile file_;
  CsvWriter lines_;
  bool failed_ = false;
};

// An amount with "." and two decimals, "-" for negatives, no separators or
// currency sign; a value that rounds to zero is "0.00", never "-0.00".
QString CsvAmount(double value);
// The calendar day of a day number as YYYY-MM-DD (the time of day dropped).
QString CsvDate(DayNumber day);

}  // namespace pk
