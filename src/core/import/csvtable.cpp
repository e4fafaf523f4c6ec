/*
 * Splits the bytes into records in one pass and keeps, for each cell, only its offset, its length
 * and whether it was quoted. cell() later turns a cell into text on demand through a TextSource,
 * taking the quotes off. The constructor stops early at a quote left open, at a record that is too
 * wide or after maxRecords records, and notes which of these happened so that the caller can say
 * why.
 */
#include "core/import/csvtable.h"

#include "core/import/textsource.h"

namespace pk {

CsvTable::CsvTable(const QByteArray& bytes, char separator, int maxRecords, int maxCells) : bytes_(bytes) {
  const char* b = bytes.constData();
  const qsizetype n = bytes.size();
  // Blank means only spaces and tabs, plus quote characters in a quoted cell, whose kept bytes
  // include the closing quote; blankField applies the same rule to kept fields.
  const auto blankBytes = [&](qsizetype from, qsizetype size, bool quoted) {
    for (qsizetype i = from; i < from + size; ++i) {
      if (b[i] != ' ' && b[i] != '\t' && !(quoted && b[i] == '"')) return false;
    }
    return true;
  };
  qsizetype pos = 0;
  int line = 1;
  while (pos < n && (maxRecords < 0 || int(records_.size()) < maxRecords)) {
    Record record{line, int(fields_.size()), 0, 0};
    qint64 cells = 0;
    bool filledBeyond = false;  // a cell past the most a record keeps holds something
    for (;;) {
      qsizetype p = pos;
      while (p < n && (b[p] == ' ' || (b[p] == '\t' && separator != '\t'))) ++p;
      // For an unquoted cell, begin stays at pos rather than p, so the blanks before its text stay
      // in the cell.
      qsizetype begin = pos, size = 0, end = pos;
      bool quoted = false;
      if (p < n && b[p] == '"') {
        const int opened = line;
        qsizetype q = p + 1;
        bool closed = false;
        while (q < n) {
          const char c = b[q];
          if (c == '"') {
            if (q + 1 < n && b[q + 1] == '"') {
              q += 2;
              continue;
            }
            closed = true;
            ++q;
            break;
          }
          // A line break inside quotes still advances the count, so every later record gets its
          // true starting line; CRLF counts once, at its LF.
          if (c == '\n' || (c == '\r' && (q + 1 >= n || b[q + 1] != '\n'))) ++line;
          ++q;
        }
        if (!closed) {
          // The record keeps the cells read before the open quote and drops the open cell itself;
          // the table ends here without the cutShort scan.
          unclosed_ = opened;
          record.used = record.count;
          while (record.used > 0 && blankField(fields_[size_t(record.first + record.used - 1)])) --record.used;
          records_.push_back(record);
          return;
        }
        end = q;
        while (end < n && b[end] != separator && b[end] != '\n' && b[end] != '\r') ++end;
        // Text after the closing quote, up to the separator, stays with the cell: for "a""b"x the
        // kept bytes are a""b"x, which cell() turns into a"bx.
        begin = p + 1;
        size = end - p - 1;
        quoted = true;
      } else {
        while (end < n && b[end] != separator && b[end] != '\n' && b[end] != '\r') ++end;
        size = end - pos;
      }
      const auto add = [&](qsizetype from, qsizetype length, bool q) {
        ++cells;
        if (cells <= maxCells) {
          Field f;
          f.begin = quint32(from);
          f.size = quint32(length);
          f.quoted = q ? 1 : 0;
          fields_.push_back(f);
          ++record.count;
        } else if (!filledBeyond && !blankBytes(from, length, q)) {
          filledBeyond = true;
        }
      };
      add(begin, size, quoted);
      if (end < n && b[end] == separator) {
        pos = end + 1;
        if (pos == n) {  // a separator at the very end: one more, empty cell
          add(pos, 0, false);
          break;
        }
        continue;
      }
      pos = end;
      if (pos < n) {
        // CRLF is taken as one line break, and a lone CR or LF as another.
        pos += (b[pos] == '\r' && pos + 1 < n && b[pos + 1] == '\n') ? 2 : 1;
        ++line;
      }
      break;
    }
    int used = record.count;
    while (used > 0 && blankField(fields_[size_t(record.first + used - 1)])) --used;
    record.used = used;
    // A too-wide record that is not entirely blank is not kept: its fields are removed, so size()
    // ends just before it.
    if (cells > maxCells && (filledBeyond || used > 0)) {
      tooWideLine_ = record.line;
      tooWideCells_ = cells;
      fields_.resize(size_t(record.first));
      return;
    }
    records_.push_back(record);
  }
  // After the last record, only bytes other than blanks, line breaks and separators count as data
  // left over.
  for (qsizetype i = pos; i < n && !cutShort_; ++i) {
    const char c = b[i];
    cutShort_ = c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != separator;
  }
}

QString CsvTable::cell(int record, int column, const TextSource& text, qsizetype maxBytes) const {
  const Record& r = records_[size_t(record)];
  if (column < 0 || column >= r.count) return {};
  const Field& f = fields_[size_t(r.first + column)];
  QByteArrayView raw(bytes_.constData() + f.begin, qsizetype(f.size));
  // Cutting is done on the raw bytes, before quotes are taken off.
  const bool cut = maxBytes >= 0 && raw.size() > maxBytes;
  if (cut) raw = raw.first(maxBytes);
  QString out;
  if (!f.quoted) {
    out = text.decode(raw);
  } else {
    // The closing quote is dropped and a doubled quote becomes one.
    QByteArray plain;
    plain.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
      // Every lone quote is dropped, not only the closing one, so a stray quote after the closing
      // quote goes as well.
      if (raw.at(i) != '"') {
        plain.append(raw.at(i));
      } else if (i + 1 < raw.size() && raw.at(i + 1) == '"') {
        plain.append('"');
        ++i;
      }
    }
    out = text.decode(plain);
  }
  if (cut) out += QChar(0x2026);
  return out;
}

qsizetype CsvTable::cellBytes(int record, int column) const {
  const Record& r = records_[size_t(record)];
  // Counts the kept bytes: for a quoted cell, everything after the opening quote, including
  // doubled quotes and the closing quote.
  if (column < 0 || column >= r.count) return 0;
  return qsizetype(fields_[size_t(r.first + column)].size);
}

bool CsvTable::blankField(const Field& f) const {
  const char* b = bytes_.constData() + f.begin;
  for (quint32 i = 0; i < f.size; ++i) {
    if (b[i] != ' ' && b[i] != '\t' && !(f.quoted && b[i] == '"')) return false;
  }
  return true;
}

}  // namespace pk
