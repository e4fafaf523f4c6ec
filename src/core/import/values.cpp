#include "core/import/values.h"

#include <QList>

namespace pk {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(QStringView s) {
  for (const QChar c : s) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// Whole part and fraction (digits only, either may be empty but not both) to
// ten-thousandths. More than fourteen whole digits is beyond any account.
std::optional<qint64> tenThousandths(QStringView whole, QStringView fraction, bool negative) {
  if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
  while (whole.size() > 1 && whole.front() == u'0') whole = whole.sliced(1);
  if (whole.size() > 14) return std::nullopt;
  qint64 value = 0;
  for (const QChar c : whole) value = value * 10 + (c.unicode() - u'0');
  for (int i = 0; i < 4; ++i) {
    value = value * 10 + (i < fraction.size() ? fraction.at(i).unicode() - u'0' : 0);
  }
  if (fraction.size() > 4 && fraction.at(4) >= u'5') ++value;
  return negative ? -value : value;
}

// Strips blanks and an optional sign.
QStringView signAndBody(QStringView text, bool* negative) {
  QStringView s = text.trimmed();
  *negative = false;
  if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
    *negative = s.front() == u'-';
    s = s.sliced(1);
  }
  return s;
}

// Digits in groups of three after a first group of one to three: "1,234,567".
bool groupedDigits(QStringView s, QChar separator, QString* digits) {
  const QList<QStringView> groups = s.split(separator);
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const QStringView g = groups.at(i);
    if (!allDigits(g)) return false;
    if (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3) return false;
    digits->append(g);
  }
  return true;
}

}  // namespace

std::optional<qint64> parseOfxAmount(QStringView text) {
  bool negative = false;
  const QStringView s = signAndBody(text, &negative);
  qsizetype mark = -1;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (isDigit(c)) continue;
    if ((c == u'.' || c == u',') && mark < 0) {
      mark = i;
      continue;
    }
    return std::nullopt;
  }
  if (mark < 0) return tenThousandths(s, {}, negative);
  return tenThousandths(s.first(mark), s.sliced(mark + 1), negative);
}

std::optional<qint64> parseQifAmount(QStringView text) {
  bool negative = false;
  const QStringView s = signAndBody(text, &negative);
  const qsizetype dots = s.count(u'.'), commas = s.count(u',');
  const qsizetype lastDot = s.lastIndexOf(u'.'), lastComma = s.lastIndexOf(u',');
  QChar decimal, group;
  if (dots && commas) {
    decimal = lastDot > lastComma ? u'.' : u',';
    group = lastDot > lastComma ? u',' : u'.';
    if ((decimal == u'.' ? dots : commas) != 1) return std::nullopt;
  } else if (dots) {
    if (dots == 1) decimal = u'.';
    else group = u'.';
  } else if (commas) {
    if (commas == 1 && s.size() - lastComma - 1 != 3) decimal = u',';
    else group = u',';
  }
  qsizetype markAt = decimal.isNull() ? -1 : s.lastIndexOf(decimal);
  const QStringView whole = markAt < 0 ? s : s.first(markAt);
  const QStringView fraction = markAt < 0 ? QStringView() : s.sliced(markAt + 1);
  if (!allDigits(fraction)) return std::nullopt;
  if (group.isNull() || !whole.contains(group)) {
    if (!allDigits(whole)) return std::nullopt;
    return tenThousandths(whole, fraction, negative);
  }
  QString digits;
  if (!groupedDigits(whole, group, &digits)) return std::nullopt;
  return tenThousandths(digits, fraction, negative);
}

std::optional<QDate> parseOfxDate(QStringView text) {
  const QStringView s = text.trimmed();
  int y = 0, m = 0, d = 0;
  if (s.size() >= 8 && allDigits(s.first(8))) {
    y = s.first(4).toInt();
    m = s.sliced(4, 2).toInt();
    d = s.sliced(6, 2).toInt();
  } else if (s.size() >= 10 && allDigits(s.first(4)) && s.at(4) == u'-' && allDigits(s.sliced(5, 2)) &&
             s.at(7) == u'-' && allDigits(s.sliced(8, 2))) {
    y = s.first(4).toInt();
    m = s.sliced(5, 2).toInt();
    d = s.sliced(8, 2).toInt();
  } else {
    return std::nullopt;
  }
  const QDate date(y, m, d);
  if (!date.isValid() || y < 1900) return std::nullopt;
  return date;
}

std::optional<QifDateParts> splitQifDate(QStringView text) {
  QList<QStringView> pieces;
  qsizetype from = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text.at(i) == u'/' || text.at(i) == u'-' || text.at(i) == u'.' ||
        text.at(i) == u'\'') {
      pieces.append(text.sliced(from, i - from).trimmed());
      from = i + 1;
    }
  }
  if (pieces.size() != 3) return std::nullopt;
  for (const QStringView p : pieces) {
    if (p.isEmpty() || p.size() > 4 || !allDigits(p)) return std::nullopt;
  }
  QifDateParts parts;
  QStringView year = pieces.at(2);
  if (pieces.at(0).size() == 4) {
    parts.yearFirst = true;
    year = pieces.at(0);
    parts.first = pieces.at(1).toInt();
    parts.second = pieces.at(2).toInt();
  } else {
    parts.first = pieces.at(0).toInt();
    parts.second = pieces.at(1).toInt();
  }
  const QStringView dayOrMonth1 = parts.yearFirst ? pieces.at(1) : pieces.at(0);
  const QStringView dayOrMonth2 = parts.yearFirst ? pieces.at(2) : pieces.at(1);
  if (dayOrMonth1.size() > 2 || dayOrMonth2.size() > 2) return std::nullopt;
  if (year.size() == 3) return std::nullopt;
  parts.year = year.toInt();
  if (year.size() <= 2) parts.year += parts.year >= 70 ? 1900 : 2000;
  return parts;
}

bool onlyMonthFirst(const QifDateParts& parts) {
  return !parts.yearFirst && parts.second > 12 && parts.first >= 1 && parts.first <= 12;
}

std::optional<QDate> qifDate(const QifDateParts& parts, bool monthFirst) {
  const bool byMonth = parts.yearFirst || monthFirst;
  const QDate date(parts.year, byMonth ? parts.first : parts.second, byMonth ? parts.second : parts.first);
  if (!date.isValid() || parts.year < 1900) return std::nullopt;
  return date;
}

}  // namespace pk
