// libFuzzer target: any bytes through the CSV reader. The first byte chooses what
// the mapping gives (separator, date order, decimal mark, lines to skip, flipped
// sign, encoding, columns by number); the rest is the file.
#include <cstdint>

#include "core/import/csvreader.h"
#include "fuzzcheck.h"

namespace {

pk::CsvMapping mappingOf(uint8_t choice, uint8_t columns) {
  pk::CsvMapping m;
  const char16_t separators[] = {0, u',', u';', u'\t'};
  if (const char16_t s = separators[choice & 3]) m.separator = QChar(s);
  if (choice & 4) m.dateOrder = pk::DateOrder((choice >> 3) % 3);
  if (choice & 32) m.decimalMark = (choice & 8) ? u',' : u'.';
  if (choice & 64) m.skipLines = columns & 3;
  m.flipSign = choice & 128;
  m.encoding = pk::CsvEncoding(columns % 3);
  if ((columns & 12) == 12) m.encodingName = (columns & 64) ? "Shift_JIS" : "UTF-16BE";
  if (columns & 16) {
    m.column(pk::CsvRole::Date).number = 1 + (columns & 1);
    m.column(pk::CsvRole::Amount).number = 3;
    m.column(pk::CsvRole::Description).number = 4 + ((columns >> 5) & 3);
  }
  if (columns & 128) m.column(pk::CsvRole::Marker).number = 2;
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
  const pk::CsvReading r = pk::ReadCSV(bytes, mappingOf(data[0], data[1]), 8);
  using pk::fuzz::require;
  if (r.failure.isEmpty()) {
    pk::fuzz::checkStatement(r.statement);
    require(r.rolesDecided);
    for (const pk::StatementLine& l : r.statement.lines) require(!l.rowKey.isEmpty());
    // Every row is a transaction, a continuation or left out, once.
    require(r.statement.lines.size() + r.statement.continuationLines + r.statement.leftOutLines <= r.rows.size());
    if (r.statement.closingDate.isValid()) {
      bool found = false;
      for (const pk::StatementLine& l : r.statement.lines) found = found || l.date == r.statement.closingDate;
      require(found);
    }
  } else {
    pk::fuzz::checkMessage(r.failure);
  }
  for (const pk::CsvRow& row : r.rows) {
    require(row.line >= 1);
    require(row.statementIndex < r.statement.lines.size());
    require((row.statementIndex >= 0) == (row.state == pk::CsvRow::State::Reads));
  }
  try {
    pk::fuzz::checkStatement(pk::ReadCSVStatement(bytes, mappingOf(data[0], data[1])));
  } catch (const pk::ImportError& e) {
    pk::fuzz::checkMessage(e.text());
  }
  return 0;
}
