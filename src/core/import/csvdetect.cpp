#include "core/import/csvdetect.h"

#include <QHash>
#include <QSet>
#include <tuple>

#include "core/import/csvtable.h"
#include "core/import/csvwords.h"
#include "core/import/textsource.h"

namespace pk::csvdetect {

namespace {

constexpr char kSeparators[] = {',', ';', '\t'};
// How far down the file a header is looked for.
constexpr int kHeaderSearch = 200;

// A cell may name a column when it is short and holds at most two digits
// ("Description 2"); longer cells are letterheads and summaries.
bool headerLike(const QString& cell) {
  if (cell.size() > 60) return false;
  int digits = 0;
  for (const QChar c : cell) digits += c.isDigit() ? 1 : 0;
  return digits <= 2;
}

bool namesTheTable(const QStringList& cells) {
  int date = -1;
  for (int i = 0; i < cells.size() && date < 0; ++i) {
    if (headerLike(cells.at(i)) && headerScore(CsvRole::Date, normalHeader(cells.at(i))) > 0) date = i;
  }
  if (date < 0) return false;
  for (int i = 0; i < cells.size(); ++i) {
    if (i == date || !headerLike(cells.at(i))) continue;
    const QString n = normalHeader(cells.at(i));
    if (headerScore(CsvRole::Amount, n) > 0 || headerScore(CsvRole::PaidOut, n) > 0 ||
        headerScore(CsvRole::PaidIn, n) > 0) {
      return true;
    }
  }
  return false;
}

QStringList cellsOf(const CsvTable& table, int record, const TextSource& text) {
  QStringList cells;
  const int n = qMin(table.cellCount(record), 200);
  for (int c = 0; c < n; ++c) cells.append(table.cell(record, c, text, 1024).trimmed());
  return cells;
}

QStringList givenHeaders(const CsvMapping& mapping) {
  QStringList wanted;
  for (const CsvRole role : kCsvRoles) {
    if (role != CsvRole::Ignore && !mapping.column(role).header.trimmed().isEmpty()) {
      wanted.append(mapping.column(role).header);
    }
  }
  return wanted;
}

// The number of cells (two or more) the most records of the table can be read
// with, a record counting for every number between its used cells and all its
// cells (empty cells at its end may belong to the table or not).
struct Consistency {
  int cells = 0;
  int records = 0;
};
Consistency consistency(const CsvTable& table) {
  QHash<int, int> counts;
  for (int r = 0; r < table.size(); ++r) {
    if (table.isBlank(r)) continue;
    const int all = qMin(table.cellCount(r), 200);
    for (int c = qMax(2, table.usedCells(r)); c <= all; ++c) ++counts[c];
  }
  Consistency best;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > best.records || (it.value() == best.records && it.key() > best.cells)) {
      best = {it.key(), it.value()};
    }
  }
  return best;
}

}  // namespace

char separatorHint(const QByteArray& bytes) {
  if (!bytes.startsWith("sep=") && !bytes.startsWith("SEP=")) return 0;
  const qsizetype end = bytes.indexOf('\n');
  const QByteArray rest = bytes.mid(4, end < 0 ? -1 : end - 4).trimmed();
  if (rest == "," || rest == ";") return rest.at(0);
  if (rest.isEmpty() && bytes.size() > 4 && bytes.at(4) == '\t') return '\t';
  return 0;
}

bool sameHeader(const QString& cell, const QString& wanted) {
  if (cell.simplified().compare(wanted.simplified(), Qt::CaseInsensitive) == 0) return true;
  const QString a = normalHeader(cell);
  return !a.isEmpty() && a == normalHeader(wanted);
}

// A header that names its date column but not the amount ("CAD$", "Tutar"): it
// must name the description or memo as well, and the next record must hold a
// date under it.
bool namesDateAbove(const QStringList& cells, const QStringList& next) {
  int date = -1, texts = 0;
  bool other = false, allText = true;
  for (int i = 0; i < cells.size(); ++i) {
    if (cells.at(i).isEmpty()) continue;
    bool letters = false;
    for (const QChar c : cells.at(i)) letters = letters || c.isLetter();
    if (!headerLike(cells.at(i)) || !letters || looksLikeDate(cells.at(i))) {
      allText = false;
      continue;
    }
    ++texts;
    const QString n = normalHeader(cells.at(i));
    const int score = headerScore(CsvRole::Date, n);
    if (date < 0 && score >= 2) date = i;
    else other = other || headerScore(CsvRole::Description, n) >= 2 || headerScore(CsvRole::Memo, n) >= 2;
  }
  // Or a record of names only, one of them a word of a date, above a row with a
  // date under it and an amount beside it ("Datum;Umsatz getätigt von;Zahlbetrag").
  if (date < 0 && allText && texts >= 3) {
    for (int i = 0; i < cells.size() && date < 0; ++i) {
      if (headerScore(CsvRole::Date, normalHeader(cells.at(i))) > 0) date = i;
    }
    bool amount = false;
    for (int i = 0; i < next.size(); ++i) {
      amount = amount || (i != date && !looksLikeDate(next.at(i)) &&
                          (parseCsvAmount(next.at(i), u'.') || parseCsvAmount(next.at(i), u',')));
    }
    other = amount;
  }
  return date >= 0 && other && looksLikeDate(next.value(date));
}

int findHeader(const CsvTable& table, const TextSource& text, const CsvMapping& mapping, int from) {
  const QStringList wanted = givenHeaders(mapping);
  const int end = qMin(table.size(), from + kHeaderSearch);
  for (const bool byGiven : {true, false}) {
    if (byGiven && wanted.isEmpty()) continue;
    for (int r = from; r < end; ++r) {
      if (table.isBlank(r)) continue;
      const QStringList cells = cellsOf(table, r, text);
      if (!byGiven) {
        if (namesTheTable(cells)) return r;
        continue;
      }
      bool all = true;
      for (const QString& w : wanted) {
        bool found = false;
        for (const QString& c : cells) found = found || sameHeader(c, w);
        all = all && found;
      }
      if (all) return r;
    }
  }
  for (int r = from; r < end; ++r) {
    if (table.isBlank(r)) continue;
    int next = r + 1;
    while (next < table.size() && table.isBlank(next)) ++next;
    if (next < table.size() && namesDateAbove(cellsOf(table, r, text), cellsOf(table, next, text))) return r;
  }
  return -1;
}

Shape tableShape(const CsvTable& table, int from, int limit) {
  QHash<int, int> counts;
  const int end = limit < 0 ? table.size() : qMin(table.size(), from + limit);
  for (int r = from; r < end; ++r) {
    if (!table.isBlank(r)) ++counts[table.usedCells(r)];
  }
  Shape shape;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > shape.records || (it.value() == shape.records && it.key() > shape.cells)) {
      shape.cells = it.key();
      shape.records = it.value();
    }
  }
  for (int r = from; r < end && shape.records > 0; ++r) {
    if (!table.isBlank(r) && table.usedCells(r) == shape.cells) {
      shape.first = r;
      break;
    }
  }
  return shape;
}

char findSeparator(const QByteArray& bytes, const TextSource& text, const CsvMapping& mapping) {
  if (mapping.separator == u',' || mapping.separator == u';' || mapping.separator == u'\t') {
    return char(mapping.separator.unicode());
  }
  if (const char hinted = separatorHint(bytes)) return hinted;
  if (mapping.skipLines >= 0) {
    // The header line is the first non-blank line after the lines to skip.
    char best = ',', wide = 0;
    int most = 0;
    for (const char s : kSeparators) {
      const CsvTable table(bytes, s, mapping.skipLines + kHeaderSearch);
      if (table.tooWideLine() > 0 && !wide) wide = s;
      for (int r = 0; r < table.size(); ++r) {
        if (table.line(r) <= mapping.skipLines || table.isBlank(r)) continue;
        if (table.cellCount(r) - 1 > most) {
          most = table.cellCount(r) - 1;
          best = s;
        }
        break;
      }
    }
    return most == 0 && wide ? wide : best;
  }
  // The separator that splits the first lines of the file most steadily into
  // the same number of cells (two or more); a header it names by its words
  // decides between equals, then the wider table.
  struct Fit {
    char separator = ',';
    int records = 0;
    bool header = false;
    int cells = 0;
  };
  Fit best;
  char wide = 0;  // a separator that splits a line into more cells than a statement has
  for (const char s : kSeparators) {
    const CsvTable table(bytes, s, kHeaderSearch);
    if (table.tooWideLine() > 0 && !wide) wide = s;
    const Consistency c = consistency(table);
    if (c.cells < 2) continue;
    const Fit fit{s, c.records, findHeader(table, text, mapping, 0) >= 0, c.cells};
    const auto key = [](const Fit& f) { return std::tuple(f.records, f.header, f.cells); };
    if (best.records == 0 || key(fit) > key(best)) best = fit;
  }
  // Nothing splits the lines steadily, but one separator splits a line beyond
  // measure: the file is read with it, to be refused naming that line.
  return best.records == 0 && wide ? wide : best.separator;
}

// ---------------------------------------------------------------- roles

namespace {

// What the cells of one column hold, over the sample rows.
struct ColumnFacts {
  int filled = 0;       // non-empty cells
  int dates = 0;        // cells that read as a date in some order
  int amounts = 0;      // cells that read as an amount with either mark
  int marked = 0;       // amounts with a decimal mark or a sign
  int negative = 0;     // amounts below zero
  int text = 0;         // cells with letters that are no date
  qint64 length = 0;    // characters of the text cells
  int markers = 0, shortMarkers = 0;  // debit/credit marker values
  int debits = 0, credits = 0;        // of them, each way
};

bool readsAsDate(const QString& cell) {
  for (const DateOrder o : {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
    if (parseCsvDate(cell, o)) return true;
  }
  return false;
}

ColumnFacts factsOf(const QList<QStringList>& sample, int column) {
  ColumnFacts f;
  for (const QStringList& row : sample) {
    const QString cell = column < row.size() ? row.at(column).trimmed() : QString();
    if (cell.isEmpty()) continue;
    ++f.filled;
    if (markerDirection(cell, false)) ++f.markers;
    if (const std::optional<ItemType> way = markerDirection(cell, true)) {
      ++f.shortMarkers;
      ++(*way == ItemType::Income ? f.credits : f.debits);
    }
    if (looksLikeDate(cell) && readsAsDate(cell)) {
      ++f.dates;
      continue;
    }
    std::optional<qint64> amount = parseCsvAmount(cell, u'.');
    if (!amount) amount = parseCsvAmount(cell, u',');
    if (amount) {
      ++f.amounts;
      if (!decimalMarkShown(cell).isNull() || cell.contains(u'-') || cell.contains(u'(')) ++f.marked;
      if (*amount < 0) ++f.negative;
      continue;
    }
    bool letters = false;
    for (const QChar c : cell) letters = letters || c.isLetter();
    if (letters) {
      ++f.text;
      f.length += cell.size();
    }
  }
  return f;
}

// Most of a column's cells: at least nine in ten.
bool most(int part, int whole) { return whole > 0 && part * 10 >= whole * 9; }

// The column's amounts, read with the decimal mark its cells show (a point when
// they show none); empty where a cell does not read.
QList<std::optional<qint64>> amountsOf(const QList<QStringList>& sample, int column) {
  int dots = 0, commas = 0;
  for (const QStringList& row : sample) {
    const QChar mark = decimalMarkShown(row.value(column));
    dots += mark == u'.' ? 1 : 0;
    commas += mark == u',' ? 1 : 0;
  }
  const QChar mark = commas > dots ? u',' : u'.';
  QList<std::optional<qint64>> out;
  for (const QStringList& row : sample) out.append(parseCsvAmount(row.value(column), mark));
  return out;
}

// True when the balance column changes from row to row by the amount column's
// value (rows oldest first), or the other way round (newest first), on nine rows
// in ten and at least two.
bool runningBalance(const QList<QStringList>& sample, int amountColumn, int balanceColumn) {
  const QList<std::optional<qint64>> a = amountsOf(sample, amountColumn), b = amountsOf(sample, balanceColumn);
  int oldestFirst = 0, newestFirst = 0, pairs = 0;
  for (qsizetype i = 1; i < a.size(); ++i) {
    if (!a[i] || !a[i - 1] || !b[i] || !b[i - 1]) continue;
    ++pairs;
    oldestFirst += *b[i] - *b[i - 1] == *a[i] ? 1 : 0;
    newestFirst += *b[i - 1] - *b[i] == *a[i - 1] ? 1 : 0;
  }
  return pairs >= 2 && (most(oldestFirst, pairs) || most(newestFirst, pairs));
}

// True when on nine rows in ten, and at least two, the column `after` is the
// column `before` plus the amount, and one row's balance after is the next one's
// before (oldest first) or the other way round: the balance before and after
// each row. (The balance before plus the amount is the balance after as much as
// the amount plus the balance before: the rows' chain tells which is which.)
bool balanceOnEachRow(const QList<QStringList>& sample, int amountColumn, int before, int after) {
  const QList<std::optional<qint64>> a = amountsOf(sample, amountColumn), b = amountsOf(sample, before),
                                     c = amountsOf(sample, after);
  int rows = 0, fit = 0, pairs = 0, chained = 0;
  for (qsizetype r = 0; r < a.size(); ++r) {
    if (!a[r] || !b[r] || !c[r]) continue;
    ++rows;
    fit += *c[r] - *b[r] == *a[r] ? 1 : 0;
    if (r == 0 || !b[r - 1] || !c[r - 1]) continue;
    ++pairs;
    chained += *c[r - 1] == *b[r] || *b[r - 1] == *c[r] ? 1 : 0;
  }
  return rows >= 2 && most(fit, rows) && pairs >= 1 && most(chained, pairs);
}

// Paid out and paid in without names: of the two columns each row fills exactly
// one (a zero counts as empty), and the third, the running balance, goes down by
// the one and up by the other from row to row (oldest or newest first), on nine
// rows in ten and at least two.
bool runningBalanceSplit(const QList<QStringList>& sample, int out, int in, int balanceColumn) {
  const QList<std::optional<qint64>> o = amountsOf(sample, out), i = amountsOf(sample, in),
                                     b = amountsOf(sample, balanceColumn);
  QList<std::optional<qint64>> change;  // in minus out, by row
  for (qsizetype r = 0; r < sample.size(); ++r) {
    const bool paidOut = o[r] && *o[r] != 0, paidIn = i[r] && *i[r] != 0;
    if (paidOut == paidIn) return false;
    change.append(paidIn ? qAbs(*i[r]) : -qAbs(*o[r]));
  }
  int oldestFirst = 0, newestFirst = 0, pairs = 0;
  for (qsizetype r = 1; r < sample.size(); ++r) {
    if (!b[r] || !b[r - 1]) continue;
    ++pairs;
    oldestFirst += *b[r] - *b[r - 1] == *change[r] ? 1 : 0;
    newestFirst += *b[r - 1] - *b[r] == *change[r - 1] ? 1 : 0;
  }
  return pairs >= 2 && (most(oldestFirst, pairs) || most(newestFirst, pairs));
}

}  // namespace

namespace {

// The open roles of the columns found step by step: the header's words first,
// then what the sample rows' cells hold. A step takes a column only when it is
// still free, and a given column stays as it is.
class RoleFinder {
 public:
  RoleFinder(std::array<int, kCsvRoleCount>& columns, const QStringList& headers, const QList<QStringList>& sample,
             int columnCount)
      : columns_(columns), sample_(sample), count_(columnCount), rows_(int(sample.size())) {
    for (const int c : columns_) {
      if (c >= 0) used_.insert(c);
    }
    for (const QString& h : headers) normals_.append(normalHeader(h));
    amountGiven_ = col(CsvRole::Amount) >= 0 || col(CsvRole::PaidOut) >= 0 || col(CsvRole::PaidIn) >= 0;
  }

  void run() {
    dateByHeader();
    amountByHeader();
    for (int c = 0; c < count_; ++c) facts_.push_back(factsOf(sample_, c));
    dateByCells();
    paidOutAndInByBalance();
    amountByCells();
    markerByCells();
    descriptionByHeaderOrCells();
    memoByHeader();
  }

 private:
  struct Best {
    int column = -1;
    int score = 0;
  };

  int& col(CsvRole r) { return columns_[size_t(r)]; }
  void take(CsvRole r, int c) {
    col(r) = c;
    used_.insert(c);
  }
  bool isFree(int c) const { return !used_.contains(c); }
  // The free column whose header names the role best.
  Best best(CsvRole role, int except = -1) const {
    Best b;
    for (int c = 0; c < normals_.size() && c < count_; ++c) {
      if (!isFree(c) || c == except) continue;
      const int s = headerScore(role, normals_.at(c));
      if (s > b.score) b = {c, s};
    }
    return b;
  }
  bool namedBalance(int c) const { return c < normals_.size() && namesBalanceColumn(normals_.at(c)); }
  bool amountOpen() { return !amountGiven_ && col(CsvRole::Amount) < 0 && col(CsvRole::PaidOut) < 0; }

  void dateByHeader() {
    if (col(CsvRole::Date) >= 0) return;
    if (const Best b = best(CsvRole::Date); b.score > 0) take(CsvRole::Date, b.column);
  }

  // An amount column, or paid out and paid in, by the header's words: the amount
  // unless both of the pair are named better.
  void amountByHeader() {
    if (amountGiven_) return;
    const Best amount = best(CsvRole::Amount);
    const Best out = best(CsvRole::PaidOut);
    const Best in = best(CsvRole::PaidIn, out.column);
    if (amount.score > 0 && amount.score >= qMin(out.score, in.score)) {
      take(CsvRole::Amount, amount.column);
    } else if (out.score > 0 && in.score > 0) {
      take(CsvRole::PaidOut, out.column);
      take(CsvRole::PaidIn, in.column);
    } else if (amount.score > 0) {
      take(CsvRole::Amount, amount.column);
    }
  }

  // The first column filled on half the rows or more whose cells are dates.
  void dateByCells() {
    if (col(CsvRole::Date) >= 0) return;
    for (int c = 0; c < count_; ++c) {
      const ColumnFacts& f = facts_[size_t(c)];
      if (isFree(c) && f.filled * 2 >= rows_ && most(f.dates, f.filled)) {
        take(CsvRole::Date, c);
        return;
      }
    }
  }

  // Two number columns that share the rows between them, and a running balance.
  void paidOutAndInByBalance() {
    if (!amountOpen()) return;
    QList<int> numbers;
    for (int c = 0; c < count_ && numbers.size() < 8; ++c) {
      const ColumnFacts& f = facts_[size_t(c)];
      if (isFree(c) && f.filled > 0 && most(f.amounts, f.filled)) numbers.append(c);
    }
    for (const int b : numbers) {
      for (const int o : numbers) {
        for (const int i : numbers) {
          if (col(CsvRole::PaidOut) >= 0 || b == o || b == i || o == i || namedBalance(o) || namedBalance(i)) continue;
          if (runningBalanceSplit(sample_, o, i, b)) {
            take(CsvRole::PaidOut, o);
            take(CsvRole::PaidIn, i);
          }
        }
      }
    }
  }

  // The one column of signed money; of two, the one by which the other (the
  // running balance) goes up and down; of three, the one between the balance
  // before and after each row.
  void amountByCells() {
    if (!amountOpen()) return;
    QList<int> found;
    for (int c = 0; c < count_; ++c) {
      const ColumnFacts& f = facts_[size_t(c)];
      if (!isFree(c) || namedBalance(c) || f.filled * 2 < rows_ || !most(f.amounts, f.filled) || f.marked == 0) continue;
      found.append(c);
    }
    if (found.size() == 1) {
      take(CsvRole::Amount, found.first());
    } else if (found.size() == 2) {
      if (runningBalance(sample_, found.at(0), found.at(1))) take(CsvRole::Amount, found.at(0));
      else if (runningBalance(sample_, found.at(1), found.at(0))) take(CsvRole::Amount, found.at(1));
    } else if (found.size() == 3) {
      for (int a = 0; a < 3 && col(CsvRole::Amount) < 0; ++a) {
        const int before = found.at((a + 1) % 3), after = found.at((a + 2) % 3);
        if (balanceOnEachRow(sample_, found.at(a), before, after) ||
            balanceOnEachRow(sample_, found.at(a), after, before)) {
          take(CsvRole::Amount, found.at(a));
        }
      }
    }
  }

  // A marker beside amounts that carry no sign.
  void markerByCells() {
    if (col(CsvRole::Amount) < 0 || col(CsvRole::Marker) >= 0) return;
    if (facts_[size_t(col(CsvRole::Amount))].negative != 0) return;
    Best marker;
    for (int c = 0; c < count_; ++c) {
      if (!isFree(c)) continue;
      const ColumnFacts& f = facts_[size_t(c)];
      const int score = c < normals_.size() ? headerScore(CsvRole::Marker, normals_.at(c)) : 0;
      // A header that names a marker takes single letters too, and a stray value
      // (which then fails on its row); without one, every value must be a marker
      // word, or a marker letter with both ways among them ("S" and "H").
      const int markers = score >= 2 ? f.shortMarkers : f.markers;
      const bool enough = score >= 3 ? markers * 2 >= f.filled
                                     : markers == f.filled ||
                                           (f.shortMarkers == f.filled && f.debits > 0 && f.credits > 0);
      if (f.filled == 0 || !most(f.filled, rows_) || !enough) continue;
      if (marker.column < 0 || score > marker.score) marker = {c, score};
    }
    if (marker.column >= 0) take(CsvRole::Marker, marker.column);
  }

  // By the header's words, else the column of the longest text on half the rows.
  void descriptionByHeaderOrCells() {
    if (col(CsvRole::Description) >= 0) return;
    if (const Best b = best(CsvRole::Description); b.score > 0) {
      take(CsvRole::Description, b.column);
      return;
    }
    int found = -1;
    double longest = 0;
    for (int c = 0; c < count_; ++c) {
      const ColumnFacts& f = facts_[size_t(c)];
      if (!isFree(c) || f.text * 2 < rows_ || f.text == 0) continue;
      const double average = double(f.length) / f.text;
      if (average > longest) {
        longest = average;
        found = c;
      }
    }
    if (found >= 0) take(CsvRole::Description, found);
  }

  void memoByHeader() {
    if (col(CsvRole::Memo) >= 0) return;
    if (const Best b = best(CsvRole::Memo); b.score >= 2) take(CsvRole::Memo, b.column);
  }

  std::array<int, kCsvRoleCount>& columns_;
  const QList<QStringList>& sample_;
  const int count_;
  const int rows_;
  QSet<int> used_;
  QStringList normals_;
  std::vector<ColumnFacts> facts_;
  bool amountGiven_ = false;
};

}  // namespace

void findRoles(std::array<int, kCsvRoleCount>& columns, const QStringList& headers,
               const QList<QStringList>& sample, int columnCount) {
  RoleFinder(columns, headers, sample, columnCount).run();
}

int findBalance(const std::array<int, kCsvRoleCount>& columns, const QStringList& headers,
                const QList<QStringList>& sample, int columnCount) {
  QSet<int> used;
  for (const int c : columns) {
    if (c >= 0) used.insert(c);
  }
  for (int c = 0; c < headers.size() && c < columnCount; ++c) {
    if (!used.contains(c) && namesBalanceColumn(normalHeader(headers.at(c)))) return c;
  }
  const int amount = columns[size_t(CsvRole::Amount)], out = columns[size_t(CsvRole::PaidOut)],
            in = columns[size_t(CsvRole::PaidIn)];
  if (columns[size_t(CsvRole::Marker)] >= 0) return -1;
  for (int c = 0; c < columnCount; ++c) {
    if (used.contains(c)) continue;
    const ColumnFacts f = factsOf(sample, c);
    if (f.filled == 0 || !most(f.amounts, f.filled)) continue;
    if (amount >= 0 ? runningBalance(sample, amount, c)
                    : out >= 0 && in >= 0 && runningBalanceSplit(sample, out, in, c)) {
      return c;
    }
  }
  return -1;
}

}  // namespace pk::csvdetect
