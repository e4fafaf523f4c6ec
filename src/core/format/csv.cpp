/*
 * Builds CSV text in memory and on disk. CsvWriter pads each row to the header's width, quotes
 * each cell through field, joins the cells with commas, and appends the line as UTF-8 with CRLF.
 * CsvFile feeds a CsvWriter and moves its bytes into a QSaveFile whenever 64 KiB pile up. The
 * first failed write sticks, and commit then cancels the save.
 */
#include "core/format/csv.h"

#include <cmath>

#include "core/tempfiles.h"

namespace pk {

// The header is a line but not a row, so rowCount starts at 0.
CsvWriter::CsvWriter(const QStringList& header) : columns_(int(header.size())) { addLine(header); }

void CsvWriter::addRow(const QStringList& cells) {
  // Q_ASSERT checks only in debug builds; otherwise extra cells are written as given.
  Q_ASSERT(cells.size() <= columns_);
  QStringList padded = cells;
  while (padded.size() < columns_) padded.append(QString());
  addLine(padded);
  ++rows_;
}

void CsvWriter::addLine(const QStringList& cells) {
  QStringList quoted;
  quoted.reserve(cells.size());
  for (const QString& c : cells) quoted.append(field(c));
  out_ += quoted.join(QLatin1Char(',')).toUtf8();
  out_ += "\r\n";
}

QByteArray CsvWriter::takeBytes() {
  QByteArray taken;
  taken.swap(out_);
  return taken;
}

QString CsvWriter::field(const QString& text) {
  // Edge blanks are quoted so that readers that trim cells keep them.
  const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                           text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                           (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
  if (!needsQuotes) return text;
  QString q = text;
  // A cell such as say "hi" becomes "say ""hi""" inside quotes.
  q.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

bool CsvWriter::writeTo(const QString& path, QString* error) const { return WriteWholeFile(path, out_, error); }

namespace {
constexpr qsizetype kFlushBytes = 1 << 16;
}

CsvFile::CsvFile(const QString& path, const QStringList& header) : path_(path), file_(path), lines_(header) {
  // A failed open is remembered: rows are still collected, but flush writes nothing and commit
  // fails.
  failed_ = !file_.open(QIODevice::WriteOnly);
}

void CsvFile::addRow(const QStringList& cells) {
  lines_.addRow(cells);
  if (lines_.bytes().size() >= kFlushBytes) flush();
}

void CsvFile::flush() {
  const QByteArray bytes = lines_.takeBytes();
  // A short write marks failure; later flushes drop their bytes.
  if (!failed_ && file_.write(bytes) != bytes.size()) failed_ = true;
}

bool CsvFile::commit(QString* error) {
  flush();
  if (failed_ || !file_.commit()) {
    if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path_, file_.errorString());
    file_.cancelWriting();
    return false;
  }
  return true;
}

QString CsvAmount(double value) {
  // Rounding to cents comes first: -0.004 gives -0 cents, which equals 0.0 and prints "0.00";
  // 1234.5 gives 123450 and "1234.50".
  const double cents = std::round(value * 100.0);
  if (cents == 0.0) return QStringLiteral("0.00");
  return QString::number(cents / 100.0, 'f', 2);
}

QString CsvDate(DayNumber day) { return dateOf(day).toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace pk
