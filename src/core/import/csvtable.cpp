#include "core/import/csvtable.h"

#include "core/import/textsource.h"

namespace pk {

CsvTable::CsvTable(const QByteArray& bytes, char separator, int maxRecords) : bytes_(bytes) {
  const char* b = bytes.constData();
  const qsizetype n = bytes.size();
  qsizetype pos = 0;
  int line = 1;
  while (pos < n && (maxRecords < 0 || int(records_.size()) < maxRecords)) {
    Record record{line, int(fields_.size()), 0};
    for (;;) {
      qsizetype p = pos;
      while (p < n && (b[p] == ' ' || (b[p] == '\t' && separator != '\t'))) ++p;
      Field field;
      qsizetype end = pos;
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
          if (c == '\n' || (c == '\r' && (q + 1 >= n || b[q + 1] != '\n'))) ++line;
          ++q;
        }
        if (!closed) {
          unclosed_ = opened;
          records_.push_back(record);
          return;
        }
        end = q;
        while (end < n && b[end] != separator && b[end] != '\n' && b[end] != '\r') ++end;
        field = {p + 1, end - p - 1, true};
      } else {
        while (end < n && b[end] != separator && b[end] != '\n' && b[end] != '\r') ++end;
        field = {pos, end - pos, false};
      }
      fields_.push_back(field);
      ++record.count;
      if (end < n && b[end] == separator) {
        pos = end + 1;
        if (pos == n) {  // a separator at the very end: one more, empty cell
          fields_.push_back({pos, 0, false});
          ++record.count;
          break;
        }
        continue;
      }
      pos = end;
      if (pos < n) {
        pos += (b[pos] == '\r' && pos + 1 < n && b[pos + 1] == '\n') ? 2 : 1;
        ++line;
      }
      break;
    }
    records_.push_back(record);
  }
}

QString CsvTable::cell(int record, int column, const TextSource& text) const {
  const Record& r = records_[size_t(record)];
  if (column < 0 || column >= r.count) return {};
  const Field& f = fields_[size_t(r.first + column)];
  const QByteArrayView raw(bytes_.constData() + f.begin, f.size);
  if (!f.quoted) return text.decode(raw);
  // The closing quote is dropped and a doubled quote becomes one.
  QByteArray plain;
  plain.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw.at(i) != '"') {
      plain.append(raw.at(i));
    } else if (i + 1 < raw.size() && raw.at(i + 1) == '"') {
      plain.append('"');
      ++i;
    }
  }
  return text.decode(plain);
}

bool CsvTable::blankField(const Field& f) const {
  for (qsizetype i = 0; i < f.size; ++i) {
    const char c = bytes_.at(f.begin + i);
    if (c != ' ' && c != '\t' && !(f.quoted && c == '"')) return false;
  }
  return true;
}

bool CsvTable::isBlank(int record) const { return usedCells(record) == 0; }

int CsvTable::usedCells(int record) const {
  const Record& r = records_[size_t(record)];
  int used = r.count;
  while (used > 0 && blankField(fields_[size_t(r.first + used - 1)])) --used;
  return used;
}

}  // namespace pk
