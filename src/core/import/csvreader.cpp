#include "core/import/csvreader.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <list>
#include <vector>

#include "core/import/csvdetect.h"
#include "core/import/csvtable.h"
#include "core/import/csvwords.h"
#include "core/import/textsource.h"

namespace pk {

namespace {

constexpr int kSampleRows = 1000;
// The cells looked at to find the columns: no more than this over the sample rows.
constexpr int kSampleCells = 100000;
constexpr int kShownCells = 200;
// A cell tested as a date, an amount, a marker or a header is read to this many
// bytes; a description or memo to the second (far beyond what is kept of it).
constexpr qsizetype kCellBytes = 1024;
constexpr qsizetype kTextBytes = 64 * 1024;
// The most lines a statement has.
constexpr int kMaxRecords = 2000000;
constexpr DateOrder kOrders[] = {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay};

// A value as a message shows it.
QString shown(const QString& value) {
  const QString v = cleanValue(value);
  return u'"' + (v.size() > 40 ? v.left(40) + QStringLiteral("...") : v) + u'"';
}

QString lineText(int line) { return QStringLiteral("Line %1").arg(line); }

// A cell with no amount: empty, or dashes only ("-", "--").
bool noAmount(const QString& cell) {
  for (const QChar c : cell) {
    if (c != u'-' && !c.isSpace()) return false;
  }
  return true;
}

// A row key's date, amount and the start of the payee's digest, by which
// identical rows are counted.
struct RowKeyBase {
  qint64 day = 0;
  qint64 amount = 0;
  std::array<char, 10> digest{};
  bool operator==(const RowKeyBase& o) const { return day == o.day && amount == o.amount && digest == o.digest; }
};
size_t qHash(const RowKeyBase& k, size_t seed = 0) {
  return qHashMulti(seed, k.day, k.amount, QByteArrayView(k.digest.data(), qsizetype(k.digest.size())));
}

// "2025-03-05|-35000|<20 hex digits of the payee's digest>|2" (the date's year
// has four digits: no statement's date has another).
QString rowKeyText(const QDate& date, qint64 amount, const QByteArray& digest, int occurrence) {
  char text[96];
  int at = 0;
  const auto digits = [&](qint64 n, int width) {
    char d[24];
    int k = 0;
    do {
      d[k++] = char('0' + n % 10);
      n /= 10;
    } while (n > 0 || k < width);
    while (k > 0) text[at++] = d[--k];
  };
  digits(date.year(), 4);
  text[at++] = '-';
  digits(date.month(), 2);
  text[at++] = '-';
  digits(date.day(), 2);
  text[at++] = '|';
  if (amount < 0) text[at++] = '-';
  // (an amount is far from the limits of its type: its negation is safe)
  digits(amount < 0 ? -amount : amount, 1);
  text[at++] = '|';
  static const char hex[] = "0123456789abcdef";
  for (int i = 0; i < 10; ++i) {
    text[at++] = hex[(uchar(digest.at(i)) >> 4) & 15];
    text[at++] = hex[uchar(digest.at(i)) & 15];
  }
  text[at++] = '|';
  digits(occurrence, 1);
  return QString::fromLatin1(text, at);
}

struct RowRead {
  bool reads = false;
  bool trailerLike = false;  // may be a closing line after the last transaction
  bool balanceLine = false;  // a date and no amount: an opening or closing balance
  int record = -1;           // where it stands in the table
  QString reason;
  QDate date;
  qint64 signedAmount = 0;   // as the file means it, before a flip
  QString payee, memo;       // the description and memo cells
  QString more;              // text of the lines that continue the description
  bool continues = false;    // a line that continues the previous row's description
  bool furniture = false;    // a repeated header, a page footer, a total
};

class Reader {
 public:
  Reader(const QByteArray& bytes, const CsvMapping& mapping, int keep)
      : mapping_(mapping), keep_(keep), text_(bytes) {}

  CsvReading run() {
    r_.flipSign = mapping_.flipSign;
    if (!mapping_.encodingName.trimmed().isEmpty()) {
      if (!text_.useNamed(mapping_.encodingName)) {
        r_.columns.fill(-1);
        return fail(QStringLiteral("The encoding \"%1\" is not one this system knows.")
                        .arg(QString::fromLatin1(mapping_.encodingName.trimmed())));
      }
    } else if (mapping_.encoding != CsvEncoding::Detect) {
      text_.useChosen(mapping_.encoding == CsvEncoding::Utf8);
    } else {
      text_.guessCodePage();
    }
    r_.encoding = text_.encodingName();
    r_.utf8 = text_.readsUtf8();
    r_.byteOrderMark = text_.fixedByMark();
    r_.columns.fill(-1);
    const QByteArray& bytes = text_.bytes();
    const char separator = csvdetect::findSeparator(bytes, text_, mapping_);
    r_.separator = QChar::fromLatin1(separator);
    table_.emplace(bytes, separator, kMaxRecords);
    const CsvTable& t = *table_;
    for (int i = 0; i < qMin(keep_, t.size()); ++i) r_.firstRecords.append({t.line(i), cells(i, kShownCells)});
    if (t.tooWideLine() > 0) {
      return fail(QStringLiteral("%1 has %2 cells; a statement has at most %3.")
                      .arg(lineText(t.tooWideLine()))
                      .arg(t.tooWideCells())
                      .arg(CsvTable::kMaxCells));
    }
    if (t.cutShort()) {
      return fail(QStringLiteral("The file has more than %1 lines; a statement has at most %1.").arg(kMaxRecords));
    }
    if (const int open = t.unclosedQuoteLine()) {
      return fail(QStringLiteral("%1: a quoted cell is not closed before the end of the file.").arg(lineText(open)));
    }
    if (!findTable()) return std::move(r_);
    if (!findColumns()) return std::move(r_);
    decide();
    readRows();
    table_.reset();
    return std::move(r_);
  }

 private:
  CsvReading fail(const QString& text) {
    r_.failure = text;
    return std::move(r_);
  }

  QStringList cells(int record, int limit) const {
    QStringList out;
    const int n = qMin(table_->cellCount(record), limit);
    for (int c = 0; c < n; ++c) out.append(table_->cell(record, c, text_, kCellBytes).trimmed());
    return out;
  }
  // The record's cells over the table's width: an unnamed last column of a
  // header, or cells a short row leaves out, are empty.
  QStringList paddedCells(int record) const {
    QStringList out = cells(record, count_);
    while (out.size() < count_) out.append(QString());
    return out;
  }
  QString cell(int record, int column) const {
    return column < 0 ? QString() : table_->cell(record, column, text_, kCellBytes).trimmed();
  }
  // A cell read as text to keep (a description, a memo).
  QString textCell(int record, int column) const {
    return column < 0 ? QString() : table_->cell(record, column, text_, kTextBytes).trimmed();
  }

  // The record that starts the table (its header, or its first row), and its width.
  bool findTable() {
    const CsvTable& t = *table_;
    int from = 0;
    if (mapping_.skipLines >= 0) {
      while (from < t.size() && (t.line(from) <= mapping_.skipLines || t.isBlank(from))) ++from;
      if (from < t.size()) {
        start_ = from;
        header_ = csvdetect::findHeader(t, text_, mapping_, from) == from;
      }
    } else if (const int h = csvdetect::findHeader(t, text_, mapping_, 0); h >= 0) {
      start_ = h;
      header_ = true;
    } else {
      start_ = csvdetect::tableShape(t, 0, -1).first;
    }
    if (start_ < 0) {
      // The file is not blank (that was told before): its lines hold separators alone.
      r_.failure = mapping_.skipLines > 0
                       ? QStringLiteral("The file has nothing after its first %1 lines.").arg(mapping_.skipLines)
                       : QStringLiteral("The file has no columns: its lines hold nothing but separators.");
      return false;
    }
    r_.skipLines = t.line(start_) - 1;
    count_ = header_ ? t.usedCells(start_) : csvdetect::tableShape(t, start_, -1).cells;
    if (header_) {
      // A header may leave its last columns unnamed (a debit/credit marker under
      // an empty or blank cell): they count when most rows fill them.
      const csvdetect::Shape rows = csvdetect::tableShape(t, start_ + 1, kSampleRows);
      if (rows.cells > count_ && rows.records * 2 > nonBlank(start_ + 1)) count_ = rows.cells;
    }
    if (count_ < 2) {
      r_.columnCount = count_;
      r_.failure = QStringLiteral("The file has no columns: no line of it is split by a comma, a semicolon or a tab.");
      return false;
    }
    r_.columnCount = count_;
    if (header_) r_.headers = paddedCells(start_);
    r_.firstRow = paddedCells(start_);
    // The widest record near the top: a column the user names by its number up
    // to it is there, named or not.
    for (int i = start_; i < t.size() && i < start_ + kSampleRows; ++i) widest_ = qMax(widest_, t.cellCount(i));
    return true;
  }

  // A column the mapping names: -1 with the failure set when the file has none such.
  int resolve(const CsvColumn& c) {
    if (!c.header.trimmed().isEmpty() && header_) {
      QList<int> found;
      for (int i = 0; i < r_.headers.size(); ++i) {
        if (csvdetect::sameHeader(r_.headers.at(i), c.header)) found.append(i);
      }
      if (found.size() == 1) return found.first();
      if (found.size() > 1) return found.contains(c.number - 1) ? c.number - 1 : found.first();
    }
    if (c.number > count_ && c.number <= widest_) {
      count_ = r_.columnCount = c.number;
      if (header_) r_.headers = paddedCells(start_);
      r_.firstRow = paddedCells(start_);
    }
    if (c.number > 0 && c.number <= count_) return c.number - 1;
    r_.columnsNotFound = true;
    if (c.number > count_) {
      r_.failure = QStringLiteral("The file has %1 columns; there is no column %2.").arg(count_).arg(c.number);
    } else if (header_) {
      r_.failure = QStringLiteral("No column of the file is named %1.").arg(shown(c.header));
    } else {
      r_.failure = QStringLiteral("The file has no header, so no column is named %1; give the column's number.")
                       .arg(shown(c.header));
    }
    return -1;
  }

  // The non-blank records among the sample's reach from `from` on.
  int nonBlank(int from) const {
    int n = 0;
    for (int i = from; i < table_->size() && i < from + kSampleRows; ++i) n += table_->isBlank(i) ? 0 : 1;
    return n;
  }

  bool rowsAfter(int record) const {
    for (int i = record + 1; i < table_->size(); ++i) {
      if (!table_->isBlank(i)) return true;
    }
    return false;
  }

  // The rows the columns are found from: up to kSampleRows, fewer for a wide
  // table. Each is read once (its cells depend on whether the roles are decided).
  const QList<QStringList>& sample(int from) {
    const std::pair<int, bool> key{from, r_.rolesDecided};
    for (const auto& [k, rows] : samples_) {
      if (k == key) return rows;
    }
    const int most = qBound(2, kSampleCells / qMax(1, count_), kSampleRows);
    QList<QStringList> rows;
    for (int i = from; i < table_->size() && rows.size() < most; ++i) {
      if (!table_->isBlank(i) && fits(i)) rows.append(cells(i, count_));
    }
    samples_.emplace_back(key, std::move(rows));
    return samples_.back().second;
  }

  bool findColumns() {
    std::array<int, kCsvRoleCount>& cols = r_.columns;
    for (const CsvRole role : kCsvRoles) {
      if (role == CsvRole::Ignore || !mapping_.column(role).isSet()) continue;
      const int c = resolve(mapping_.column(role));
      if (c < 0) return false;
      for (const CsvRole other : kCsvRoles) {
        if (other != CsvRole::Ignore && cols[size_t(other)] == c) {
          r_.failure = QStringLiteral("Column %1 cannot be both %2 and %3.")
                           .arg(c + 1)
                           .arg(csvRoleName(other).toLower(), csvRoleName(role).toLower());
          return false;
        }
      }
      cols[size_t(role)] = c;
    }
    if (mapping_.findRoles) {
      const std::array<int, kCsvRoleCount> given = cols;
      // Without a header by name the first record may still be one: it is left
      // out of the cells looked at (unless it is the only one).
      QList<QStringList> rows = sample(start_ + 1);
      if (rows.isEmpty() && !header_) rows = sample(start_);
      csvdetect::findRoles(cols, r_.headers, rows, count_);
      if (!header_) {
        // A first record whose date cell is no date names the columns.
        const int dateColumn = cols[size_t(CsvRole::Date)];
        bool data = false;
        if (dateColumn >= 0) {
          data = looksLikeDate(cell(start_, dateColumn));
        } else {
          for (const QString& c : cells(start_, count_)) {
            data = data || looksLikeDate(c) || parseCsvAmount(c, u'.') || parseCsvAmount(c, u',');
          }
        }
        // Found again with the first record where it belongs: the header, or a row.
        cols = given;
        if (!data) {
          header_ = true;
          r_.headers = paddedCells(start_);
          csvdetect::findRoles(cols, r_.headers, sample(start_ + 1), count_);
        } else {
          csvdetect::findRoles(cols, r_.headers, sample(start_), count_);
        }
      }
    } else if (!header_) {
      const int dateColumn = cols[size_t(CsvRole::Date)];
      header_ = dateColumn >= 0 && !looksLikeDate(cell(start_, dateColumn));
      if (header_) r_.headers = paddedCells(start_);
    }
    r_.hasHeader = header_;
    const auto has = [&](CsvRole role) { return cols[size_t(role)] >= 0; };
    const bool split = has(CsvRole::PaidOut) || has(CsvRole::PaidIn);
    if (!has(CsvRole::Date)) {
      r_.failure = QStringLiteral("No column of the file could be taken for the date.");
    } else if (!has(CsvRole::Amount) && !split) {
      r_.failure = QStringLiteral("No column of the file could be taken for the amount (nor a paid-out and a "
                                  "paid-in column).");
    } else if (has(CsvRole::Amount) && split) {
      r_.failure = QStringLiteral("An amount column and paid-out or paid-in columns cannot be used together.");
    } else if (has(CsvRole::Marker) && !has(CsvRole::Amount)) {
      r_.failure = QStringLiteral("A debit/credit marker goes with an amount column.");
    }
    if (!r_.failure.isEmpty() && !rowsAfter(start_)) {
      // A header and no rows: nothing to import, whatever the columns are.
      r_.failure.clear();
      r_.hasHeader = header_ = true;
      r_.headers = paddedCells(start_);
      r_.rolesDecided = true;
      return false;
    }
    if (!r_.failure.isEmpty()) {
      r_.failure += QStringLiteral("\nThe columns are: %1.").arg(CsvColumnList(r_));
      return false;
    }
    r_.rolesDecided = true;
    first_ = header_ ? start_ + 1 : start_;
    balance_ = csvdetect::findBalance(cols, r_.headers, sample(first_), count_);
    r_.balanceColumn = balance_;
    return true;
  }

  // A row fits the table when any cells beyond its columns are empty. A row
  // with fewer cells has the others empty (banks leave empty cells at the end
  // out) as long as it reaches its date and its amount (or the first of paid out
  // and paid in): a row that stops short of them has lost a cell elsewhere, and
  // its cells would be read in the wrong columns.
  bool fits(int record) const {
    if (table_->usedCells(record) > count_) return false;
    const int cellCount = table_->cellCount(record);
    if (cellCount >= count_ || !r_.rolesDecided) return true;
    int needed = qMax(col(CsvRole::Date), qMax(col(CsvRole::Amount), col(CsvRole::Marker)));
    const int out = col(CsvRole::PaidOut), in = col(CsvRole::PaidIn);
    needed = qMax(needed, out >= 0 && in >= 0 ? qMin(out, in) : qMax(out, in));
    return cellCount > needed;
  }

  int col(CsvRole role) const { return r_.columns[size_t(role)]; }

  // The decimal mark and the order of the dates, for the whole file.
  void decide() {
    int dots = 0, commas = 0;
    // Each date in every order, and whether it leads with a four-digit year.
    std::vector<std::pair<CsvDateReadings, bool>> dates;
    for (int i = first_; i < table_->size(); ++i) {
      if (table_->isBlank(i) || !fits(i)) continue;
      for (const CsvRole role : {CsvRole::Amount, CsvRole::PaidOut, CsvRole::PaidIn}) {
        if (col(role) < 0) continue;
        const QChar mark = decimalMarkShown(cell(i, col(role)));
        dots += mark == u'.' ? 1 : 0;
        commas += mark == u',' ? 1 : 0;
      }
      const QString date = cell(i, col(CsvRole::Date));
      if (const CsvDateReadings d = readCsvDate(date); d.looksLikeDate) {
        qsizetype digits = 0;
        while (digits < date.size() && date.at(digits).isDigit()) ++digits;
        dates.emplace_back(d, digits == 4);
      }
    }
    if (mapping_.decimalMark == u'.' || mapping_.decimalMark == u',') {
      r_.decimalMark = mapping_.decimalMark;
    } else if (dots != commas) {
      r_.decimalMark = dots > commas ? u'.' : u',';
    } else {
      r_.decimalMark = r_.separator == u';' ? u',' : u'.';
    }
    if (mapping_.dateOrder) {
      r_.dateOrder = *mapping_.dateOrder;
      return;
    }
    int reads[3] = {0, 0, 0};
    bool yearFirst = false;
    std::vector<std::array<std::optional<QDate>, 3>> got(dates.size());
    for (size_t i = 0; i < dates.size(); ++i) {
      for (int o = 0; o < 3; ++o) {
        got[i][size_t(o)] = dates[i].first.orders[size_t(kOrders[o])];
        if (got[i][size_t(o)]) ++reads[o];
      }
      yearFirst = yearFirst || dates[i].second;
    }
    const int all = int(dates.size());
    // The orders other than `chosen` that read every date, and some as another day.
    const auto othersThan = [&](int chosen) {
      QList<DateOrder> others;
      for (int o = 0; o < 3; ++o) {
        if (o == chosen || reads[o] != all) continue;
        bool differs = false;
        for (const auto& g : got) differs = differs || (g[size_t(o)] && g[size_t(chosen)] && *g[size_t(o)] != *g[size_t(chosen)]);
        if (differs) others.append(kOrders[o]);
      }
      return others;
    };
    int chosen = -1, readers = 0;
    for (int o = 0; o < 3; ++o) {
      if (reads[o] == all) {
        ++readers;
        if (chosen < 0) chosen = o;
      }
    }
    QList<DateOrder> others;
    if (chosen < 0) {  // no order reads them all: the one that reads the most, and the rest fail
      chosen = 0;
      for (int o = 1; o < 3; ++o) {
        if (reads[o] > reads[chosen]) chosen = o;
      }
    } else {
      others = othersThan(chosen);
      if (others.isEmpty() && readers > 1 && yearFirst && reads[2] == all) chosen = 2;
    }
    bool learned = false;
    if (!others.isEmpty() && mapping_.learnedDateOrder) {
      const int o = int(std::find(std::begin(kOrders), std::end(kOrders), *mapping_.learnedDateOrder) - kOrders);
      if (o < 3 && reads[o] == all) {
        chosen = o;
        learned = true;
        others.clear();
      }
    }
    r_.dateOrder = kOrders[chosen];
    r_.dateOrderOpen = !others.isEmpty();
    r_.otherDateOrders = others;
    r_.dateOrderLearned = learned;
    r_.dateOrderShown = all > 0 && readers == 1;
  }

  std::optional<qint64> amountOf(const QString& text, QString* reason, const QString& what, int line) const {
    const std::optional<qint64> v = parseCsvAmount(text, r_.decimalMark);
    if (v) return v;
    const QChar other = r_.decimalMark == u'.' ? u',' : u'.';
    *reason = QStringLiteral("%1: the %2 %3 cannot be read").arg(lineText(line), what, shown(text));
    *reason += parseCsvAmount(text, other) ? QStringLiteral(" with \"%1\" as the decimal mark.").arg(r_.decimalMark)
                                           : QStringLiteral(".");
    return std::nullopt;
  }

  RowRead readRow(int record) const {
    RowRead row;
    const int line = table_->line(record);
    const QString date = cell(record, col(CsvRole::Date));
    const std::optional<QDate> day = parseCsvDate(date, r_.dateOrder);
    if (!fits(record)) {
      const int cellsNow = table_->usedCells(record) > count_ ? table_->usedCells(record) : table_->cellCount(record);
      row.reason = QStringLiteral("%1 has %2 cells where the %3 has %4.")
                       .arg(lineText(line))
                       .arg(cellsNow)
                       .arg(header_ ? QStringLiteral("header") : QStringLiteral("table"))
                       .arg(count_);
      row.trailerLike = !(table_->usedCells(record) > count_ && day);
      return row;
    }
    if (!day && (date.isEmpty() || !looksLikeDate(date))) {
      row.reason = date.isEmpty() ? QStringLiteral("%1: the date is empty.").arg(lineText(line))
                                  : QStringLiteral("%1: %2 is not a date.").arg(lineText(line), shown(date));
      row.trailerLike = true;
      return row;
    }
    if (!day) {
      bool other = false;
      for (const DateOrder o : kOrders) other = other || parseCsvDate(date, o).has_value();
      row.reason = other ? QStringLiteral("%1: the date %2 does not read as %3%4.")
                               .arg(lineText(line), shown(date), dateOrderName(r_.dateOrder),
                                    mapping_.dateOrder ? QString()
                                                       : QStringLiteral(", the order of the file's other dates"))
                         : QStringLiteral("%1: the date %2 is no day in any order.").arg(lineText(line), shown(date));
      return row;
    }
    row.date = *day;
    if (col(CsvRole::Amount) >= 0) {
      const QString text = cell(record, col(CsvRole::Amount));
      if (noAmount(text)) {
        row.reason = QStringLiteral("%1: the amount is empty.").arg(lineText(line));
        row.trailerLike = row.balanceLine = true;
        return row;
      }
      const std::optional<qint64> v = amountOf(text, &row.reason, QStringLiteral("amount"), line);
      if (!v) return row;
      row.signedAmount = *v;
      if (col(CsvRole::Marker) >= 0) {
        const QString marker = cell(record, col(CsvRole::Marker));
        const std::optional<ItemType> direction = markerDirection(marker, true);
        if (!direction) {
          row.reason = marker.isEmpty() ? QStringLiteral("%1: the debit/credit marker is empty.").arg(lineText(line))
                                        : QStringLiteral("%1: the debit/credit marker %2 is neither debit nor credit.")
                                              .arg(lineText(line), shown(marker));
          row.trailerLike = marker.isEmpty();
          return row;
        }
        const qint64 size = *v < 0 ? -*v : *v;
        row.signedAmount = *direction == ItemType::Income ? size : -size;
      }
    } else {
      const QString out = cell(record, col(CsvRole::PaidOut)), in = cell(record, col(CsvRole::PaidIn));
      if (noAmount(out) && noAmount(in)) {
        row.reason = QStringLiteral("%1: neither paid out nor paid in holds an amount.").arg(lineText(line));
        row.trailerLike = row.balanceLine = true;
        return row;
      }
      std::optional<qint64> o, i;
      if (!noAmount(out) && !(o = amountOf(out, &row.reason, QStringLiteral("paid-out amount"), line))) return row;
      if (!noAmount(in) && !(i = amountOf(in, &row.reason, QStringLiteral("paid-in amount"), line))) return row;
      const qint64 outSize = o ? (*o < 0 ? -*o : *o) : 0, inSize = i ? (*i < 0 ? -*i : *i) : 0;
      if (outSize != 0 && inSize != 0) {
        row.reason = QStringLiteral("%1: both paid out (%2) and paid in (%3) hold an amount.")
                         .arg(lineText(line), shown(out), shown(in));
        return row;
      }
      row.signedAmount = outSize != 0 || !i ? -outSize : inSize;
    }
    row.payee = cleanValue(textCell(record, col(CsvRole::Description)));
    row.memo = cleanValue(textCell(record, col(CsvRole::Memo)));
    row.reads = true;
    return row;
  }

  // The amount cells of the record (amount, marker, paid out, paid in) are all
  // empty.
  bool noAmounts(int record) const {
    for (const CsvRole role : {CsvRole::Amount, CsvRole::Marker, CsvRole::PaidOut, CsvRole::PaidIn}) {
      if (col(role) >= 0 && !noAmount(cell(record, col(role)))) return false;
    }
    return true;
  }

  // Page furniture: a record whose date cell is no date and one of whose cells
  // names a total, a page or a balance line ("Total", "Seite 2 von 5",
  // "Übertrag", "Closing balance").
  bool isFurniture(int record) const {
    if (parseCsvDate(cell(record, col(CsvRole::Date)), r_.dateOrder)) return false;
    const int n = qMin(table_->cellCount(record), kShownCells);
    for (int c = 0; c < n; ++c) {
      const QString text = cell(record, c);
      if (namesFurniture(text) || namesBalanceLine(text)) return true;
    }
    return false;
  }

  // The text of a line that continues the previous row's description: no date,
  // no amount, only text (the description's and memo's cells first).
  QString continuationText(int record) const {
    if (!cell(record, col(CsvRole::Date)).isEmpty() || !noAmounts(record)) return {};
    QStringList parts;
    QList<int> order{col(CsvRole::Description), col(CsvRole::Memo)};
    for (int c = 0; c < count_; ++c) {
      if (!order.contains(c)) order.append(c);
    }
    for (const int c : order) {
      if (c < 0) continue;
      const QString text = cleanValue(textCell(record, c));
      if (!text.isEmpty()) parts.append(text);
    }
    return parts.join(u' ');
  }

  // A cell of the record names an opening or closing balance, or a total: asked
  // only of the rows at either end, where such lines stand.
  bool namesBalance(int record) const {
    for (int c = 0; c < count_; ++c) {
      if (namesBalanceLine(cell(record, c))) return true;
    }
    return false;
  }

  // A record that repeats the header (an export in pages), cell for cell.
  bool repeatsHeader(int record) const {
    if (!header_ || table_->usedCells(record) != table_->usedCells(start_)) return false;
    for (int c = 0; c < count_; ++c) {
      if (cell(record, c).compare(r_.headers.value(c), Qt::CaseInsensitive) != 0) return false;
    }
    return true;
  }

  void readRows() {
    QList<RowRead> reads;
    int open = -1;  // the row a continuation line would go on
    for (int i = first_; i < table_->size(); ++i) {
      if (table_->isBlank(i)) continue;
      RowRead row;
      if (repeatsHeader(i) || (!(row = readRow(i)).reads && isFurniture(i))) {
        row = RowRead();
        row.furniture = true;
      } else if (!row.reads && open >= 0) {
        const QString more = continuationText(i);
        if (!more.isEmpty()) {
          RowRead& on = reads[open];
          on.more += on.more.isEmpty() ? more : u' ' + more;
          row = RowRead();
          row.continues = true;
        }
      }
      row.record = i;
      CsvRow shownRow;
      shownRow.line = table_->line(i);
      if (row.furniture) {
        shownRow.state = CsvRow::State::Ignored;
        shownRow.reason = QStringLiteral("%1: no transaction (a header, a total or a page line), left out.")
                              .arg(lineText(shownRow.line));
      } else if (row.continues) {
        shownRow.state = CsvRow::State::Ignored;
        shownRow.reason = QStringLiteral("%1: continues the description of line %2.")
                              .arg(lineText(shownRow.line))
                              .arg(r_.rows.at(open).line);
        ++r_.statement.continuationLines;
      } else if (row.reads) {
        open = int(r_.rows.size());
      } else {
        shownRow.state = CsvRow::State::Fails;
        shownRow.reason = row.reason;
        open = -1;
      }
      r_.rows.append(shownRow);
      row.reason.clear();
      reads.append(std::move(row));
    }
    // Opening and closing balance lines that read like rows (a date, an amount and
    // "Anfangssaldo", "Closing balance" in a cell) are left out at either end.
    for (int end = 0; end < 2; ++end) {
      for (int k = 0; k < int(r_.rows.size()); ++k) {
        const int i = end == 0 ? k : int(r_.rows.size()) - 1 - k;
        const RowRead& row = reads.at(i);
        if (row.furniture || row.continues) continue;
        if (row.reads && !namesBalance(row.record)) break;
        if (!row.reads) {
          if (end == 0 ? !row.balanceLine : !row.trailerLike) break;
          continue;
        }
        r_.rows[i].state = CsvRow::State::Ignored;
        r_.rows[i].reason = QStringLiteral("Line %1: a balance line, left out.").arg(r_.rows.at(i).line);
        reads[i].reads = false;
      }
    }
    int first = -1, last = -1;
    for (qsizetype i = 0; i < r_.rows.size(); ++i) {
      if (!reads.at(i).reads) continue;
      last = int(i);
      if (first < 0) first = last;
    }
    // Closing lines after the last transaction are left out, and so are opening
    // balances (a date and no amount) before the first; any other row that does
    // not read stops the import.
    int failures = 0;
    for (qsizetype i = 0; i < r_.rows.size(); ++i) {
      CsvRow& row = r_.rows[i];
      if (row.state != CsvRow::State::Fails) continue;
      if ((last >= 0 && i > last && reads.at(i).trailerLike) || (i < first && reads.at(i).balanceLine)) {
        row.state = CsvRow::State::Ignored;
        continue;
      }
      if (failures++ == 0) r_.failure = row.reason;
    }
    if (failures > 1) {
      r_.failure += failures == 2 ? QStringLiteral("\n1 more row of the file does not read either.")
                                  : QStringLiteral("\n%1 more rows of the file do not read either.").arg(failures - 1);
    }
    for (qsizetype i = 0; i < r_.rows.size(); ++i) {
      if (r_.rows.at(i).state == CsvRow::State::Ignored && !reads.at(i).continues) ++r_.statement.leftOutLines;
    }
    // How often each (date, amount, payee) has come so far: the place of a row
    // among the identical rows of the file.
    QHash<RowKeyBase, int> seen;
    r_.statement.lines.reserve(last + 1);
    int closing = -1;  // the row of the closing balance: the last by date
    const bool newestFirst = first >= 0 && reads.at(first).date > reads.at(last).date;
    for (qsizetype i = 0; i < r_.rows.size(); ++i) {
      if (r_.rows.at(i).state != CsvRow::State::Reads) continue;
      RowRead& row = reads[i];
      if (closing < 0 || row.date > reads.at(closing).date || (row.date == reads.at(closing).date && !newestFirst)) {
        closing = int(i);
      }
      const qint64 amount = mapping_.flipSign ? -row.signedAmount : row.signedAmount;
      StatementLine line;
      line.number = int(r_.statement.lines.size()) + 1;
      line.sourceLine = r_.rows.at(i).line;
      line.date = row.date;
      line.amount = amount < 0 ? -amount : amount;
      line.direction = amount >= 0 ? ItemType::Income : ItemType::Outgoing;
      const QString described = row.payee.isEmpty() ? row.memo
                                : row.memo.isEmpty() ? row.payee
                                                     : row.payee + QStringLiteral(" - ") + row.memo;
      line.description = row.more.isEmpty() ? described : described.isEmpty() ? row.more : described + u' ' + row.more;
      // The key is the payee's (the memo's when there is no payee), so a memo
      // mapped or not leaves it as it was.
      QString keyed = row.payee.isEmpty() ? row.memo : row.payee;
      if (!row.more.isEmpty()) keyed += keyed.isEmpty() ? row.more : u' ' + row.more;
      RowKeyBase base{row.date.toJulianDay(), row.signedAmount, {}};
      const QByteArray digest =
          QCryptographicHash::hash(keyed.simplified().toCaseFolded().toUtf8(), QCryptographicHash::Sha1);
      std::copy_n(digest.constData(), base.digest.size(), base.digest.begin());
      line.rowKey = rowKeyText(row.date, row.signedAmount, digest, ++seen[base]);
      r_.rows[i].statementIndex = int(r_.statement.lines.size());
      r_.statement.lines.append(std::move(line));
    }
    const std::optional<qint64> balance =
        closing >= 0 && balance_ >= 0 ? parseCsvAmount(cell(reads.at(closing).record, balance_), r_.decimalMark)
                                      : std::nullopt;
    if (balance) {
      r_.statement.closingBalance = mapping_.flipSign ? -*balance : *balance;
      r_.statement.closingDate = reads.at(closing).date;
    }
  }

  const CsvMapping& mapping_;
  const int keep_;
  TextSource text_;
  std::optional<CsvTable> table_;
  CsvReading r_;
  int start_ = -1;   // the record that starts the table
  int first_ = 0;    // the first record after the header
  int count_ = 0;    // the table's columns
  int balance_ = -1;  // the running balance's column
  int widest_ = 0;    // the most cells of a record near the top
  std::list<std::pair<std::pair<int, bool>, QList<QStringList>>> samples_;
  bool header_ = false;
};

}  // namespace

namespace {

// What a file that is no text table is, when a bank's download gave another kind
// of file under a .csv name; empty when it may be CSV.
QString notCsvText(const QByteArray& bytes) {
  if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xd0\xcf\x11\xe0")) {
    return QStringLiteral("The file is a spreadsheet workbook or another archive, not CSV text: open it in a "
                          "spreadsheet and save it as CSV first.");
  }
  if (bytes.startsWith("%PDF")) return QStringLiteral("The file is a PDF document, not CSV text.");
  const QByteArray head = bytes.left(1024).trimmed().toLower();
  if (head.startsWith("<!doctype html") || head.startsWith("<html") ||
      (head.startsWith('<') && head.contains("<html"))) {
    return QStringLiteral("The file is a web page, not CSV text: the bank's site may have answered with a page "
                          "(a login, an error) instead of the export.");
  }
  return {};
}

}  // namespace

CsvReading ReadCSV(const QByteArray& bytes, const CsvMapping& mapping, int keepRecords) {
  if (isBlank(bytes) || !notCsvText(bytes).isEmpty()) {
    CsvReading r;
    r.columns.fill(-1);
    r.failure = isBlank(bytes) ? QStringLiteral("The file is empty.") : notCsvText(bytes);
    return r;
  }
  Reader reader(bytes, mapping, keepRecords);
  return reader.run();
}

Statement ReadCSVStatement(const QByteArray& bytes, const CsvMapping& mapping) {
  CsvReading r = ReadCSV(bytes, mapping);
  if (!r.failure.isEmpty()) throw ImportError(r.failure);
  return std::move(r.statement);
}

QString CsvColumnList(const CsvReading& reading) {
  QStringList out;
  const QStringList* names = reading.hasHeader ? &reading.headers : nullptr;
  const QStringList& firstRow = reading.firstRow;
  constexpr int kListed = 40;
  for (int c = 0; c < reading.columnCount; ++c) {
    if (c == kListed) {
      out.append(QStringLiteral("... (%1 columns)").arg(reading.columnCount));
      break;
    }
    if (names) {
      out.append(QStringLiteral("%1 %2").arg(c + 1).arg(shown(names->value(c))));
    } else {
      out.append(QStringLiteral("%1 (%2)").arg(c + 1).arg(cleanValue(firstRow.value(c)).left(40)));
    }
  }
  return out.join(QStringLiteral(", "));
}

CsvMapping CsvMappingToKeep(const CsvMapping& given, const CsvReading& reading) {
  CsvMapping kept = given;
  for (const CsvRole role : kCsvRoles) {
    if (role == CsvRole::Ignore) continue;
    const int c = reading.column(role);
    kept.column(role) = c < 0 ? CsvColumn() : CsvColumn{c + 1, reading.hasHeader ? reading.headers.value(c) : QString()};
  }
  kept.findRoles = !kept.rolesComplete();
  if (reading.dateOrderShown) kept.learnedDateOrder = reading.dateOrder;
  return kept;
}

CsvMapping CsvMappingWithRole(const CsvMapping& given, const CsvReading& reading, int column, CsvRole role) {
  CsvMapping m = CsvMappingToKeep(given, reading);
  for (const CsvRole r : kCsvRoles) {
    if (r != CsvRole::Ignore && reading.column(r) == column) m.column(r) = CsvColumn();
  }
  if (role == CsvRole::Ignore) return m;
  if (role == CsvRole::Amount) m.column(CsvRole::PaidOut) = m.column(CsvRole::PaidIn) = CsvColumn();
  if (role == CsvRole::PaidOut || role == CsvRole::PaidIn) {
    m.column(CsvRole::Amount) = m.column(CsvRole::Marker) = CsvColumn();
  }
  m.column(role) = CsvColumn{column + 1, reading.hasHeader ? reading.headers.value(column) : QString()};
  m.findRoles = !m.rolesComplete();
  return m;
}

CsvReading ReadCSVKept(const QByteArray& bytes, CsvMapping& mapping, int keepRecords) {
  CsvReading r = ReadCSV(bytes, mapping, keepRecords);
  if (!r.columnsNotFound || mapping.findRoles) return r;
  for (const CsvRole role : kCsvRoles) mapping.column(role) = CsvColumn();
  mapping.findRoles = true;
  return ReadCSV(bytes, mapping, keepRecords);
}

}  // namespace pk
