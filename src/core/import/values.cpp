/*
 * Reads the amounts and dates of statement files, in their OFX, QIF and spreadsheet (CSV) forms.
 * Every amount parser ends in tenThousandths, so amounts come back as signed qint64 counts of
 * ten-thousandths, or nullopt. A CSV amount is split by numberPart into its digits and the affixes
 * around them; readAffix tallies the signs, brackets, currency and CR/DR, and wholeDigits checks
 * the grouping. A CSV date is cut once by datePieces into at most three numbers and a month name,
 * and dateOf then orders them by a DateOrder; readCsvDate tries all three orders on one cut.
 */
#include "core/import/values.h"

#include <QList>

#include "core/import/csvwords.h"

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
  // The fraction is padded or cut to four digits, and the fifth digit rounds half up. Only the
  // fifth digit is looked at: "12.34565" gives 123457, and "1.5" gives 15000.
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
    // An empty first group (",234") fails, as does an empty group anywhere else ("1,,234").
    if (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3) return false;
    digits->append(g);
  }
  return true;
}

}  // namespace

std::optional<qint64> parseOfxAmount(QStringView text) {
  bool negative = false;
  const QStringView s = signAndBody(text, &negative);
  // The first "." or "," is the decimal mark, whichever it is, so "1,234" reads as 1.234. A second
  // mark of either kind rejects the text. An empty text or a lone "." reaches tenThousandths with
  // both parts empty and fails there.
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
  // With both marks present, the later one is the decimal mark and must occur only once:
  // "1.234,56" gives 12345600. A single comma followed by exactly three digits counts as a group
  // mark ("1,234" is 1234), while "1,50" reads as 1.5. Two or more of the same mark are always
  // group marks.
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
  // Group marks are checked only when the whole part holds them; otherwise it must be plain
  // digits.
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
  // YYYYMMDD at the start, with anything after it (time, zone) ignored, or else YYYY-MM-DD. Months
  // and days out of range make the QDate invalid, and years before 1900 are refused too.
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

// ---------------------------------------------------------------- spreadsheet exports

namespace {

// A hyphen, the minus sign U+2212 or the en dash U+2013.
bool isMinus(QChar c) { return c == u'-' || c == QChar(0x2212) || c == QChar(0x2013); }
bool isBlankChar(QChar c) {
  return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}
bool isApostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }
bool isCurrencyChar(QChar c) { return c.isLetter() || c.category() == QChar::Symbol_Currency; }

// The number inside an amount: from its first digit (or a mark right before one,
// ".50") to its last digit. Empty when there is no digit.
QStringView numberPart(QStringView s, qsizetype* from, qsizetype* to) {
  // from and to are written only when a digit is found.
  qsizetype first = -1, last = -1;
  // No amount of a statement is written in more characters than this.
  if (s.trimmed().size() > kLongestCsvValue) return {};
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (!isDigit(s.at(i))) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return {};
  // The mark before the first digit belongs to the number, so "-.50" splits into the prefix "-"
  // and the number ".50".
  if (first > 0 && (s.at(first - 1) == u'.' || s.at(first - 1) == u',')) --first;
  *from = first;
  *to = last + 1;
  return s.sliced(first, last + 1 - first);
}

// What may stand before or after the number: signs, an opening (before) or
// closing (after) bracket, one currency token, and after it "CR" or "DR".
struct Affixes {
  int minus = 0, plus = 0, open = 0, close = 0, currency = 0, credit = 0, debit = 0;
};

// Fails on anything it cannot place. A currency token is a run of letters and currency signs, and
// may hold a "." after a letter. "CR" and "DR" are taken as such only after the number, and any
// other token of more than three letters rejects the amount.
bool readAffix(QStringView s, bool before, Affixes& a) {
  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s.at(i);
    if (isBlankChar(c)) {
      ++i;
    } else if (isMinus(c)) {
      ++a.minus, ++i;
    } else if (c == u'+') {
      ++a.plus, ++i;
    } else if (c == u'(' && before) {
      ++a.open, ++i;
    } else if (c == u')' && !before) {
      ++a.close, ++i;
    } else if (isCurrencyChar(c)) {
      qsizetype j = i;
      int letters = 0;
      while (j < s.size() && (isCurrencyChar(s.at(j)) || (s.at(j) == u'.' && s.at(j - 1).isLetter()))) {
        if (s.at(j).isLetter()) ++letters;
        ++j;
      }
      const QStringView token = s.sliced(i, j - i);
      if (!before && token.compare(u"CR", Qt::CaseInsensitive) == 0) {
        ++a.credit;
      } else if (!before && token.compare(u"DR", Qt::CaseInsensitive) == 0) {
        ++a.debit;
      } else {
        if (letters > 3) return false;
        ++a.currency;
      }
      i = j;
    } else {
      return false;
    }
  }
  return true;
}

// Digits with group separators of one kind (the given mark, blanks or
// apostrophes): a first group of one to three digits, then groups of three, or
// of two before a last group of three ("1,23,456").
bool wholeDigits(QStringView whole, QChar groupMark, QString* digits) {
  QChar used;
  QList<QStringView> groups;
  qsizetype from = 0;
  // One pass past the end (i == size) closes the last group. Blanks and apostrophes of every form
  // count as one kind each, and only one kind of separator may appear in an amount.
  for (qsizetype i = 0; i <= whole.size(); ++i) {
    if (i < whole.size() && isDigit(whole.at(i))) continue;
    if (i < whole.size()) {
      const QChar c = whole.at(i);
      const QChar kind = isBlankChar(c) ? QChar(u' ') : isApostrophe(c) ? QChar(u'\'') : c;
      if (kind != groupMark && kind != u' ' && kind != u'\'') return false;
      if (!used.isNull() && used != kind) return false;
      used = kind;
    }
    groups.append(whole.sliced(from, i - from));
    from = i + 1;
  }
  for (qsizetype g = 0; g < groups.size(); ++g) {
    const qsizetype n = groups.at(g).size();
    // A single group may have any length, or none: ".50" leaves an empty whole part, and
    // tenThousandths reads it as 5000.
    if (groups.size() > 1) {
      if (g == 0 && (n < 1 || n > 3)) return false;
      if (g > 0 && g + 1 < groups.size() && n != 2 && n != 3) return false;
      if (g > 0 && g + 1 == groups.size() && n != 3) return false;
    }
    digits->append(groups.at(g));
  }
  return true;
}

}  // namespace

std::optional<qint64> parseCsvAmount(QStringView text, QChar decimalMark) {
  qsizetype from = 0, to = 0;
  const QStringView number = numberPart(text, &from, &to);
  if (number.isEmpty()) return std::nullopt;
  Affixes a;
  if (!readAffix(text.first(from), true, a) || !readAffix(text.sliced(to), false, a)) return std::nullopt;
  // Brackets must pair, with at most one pair, at most one currency token and at most one CR or
  // DR.
  if (a.open != a.close || a.open > 1 || a.currency > 1 || a.credit + a.debit > 1) return std::nullopt;
  // A minus, a bracket pair and DR each make the amount negative, and only one of them may appear.
  // Neither of the others may stand beside "+" or CR. Example "(1.234,50) €" with decimal mark
  // ",": open=1, close=1, currency=1, so negatives is 1; whole "1.234" groups to 1234, fraction
  // "50", which gives -12345000.
  const int negatives = a.minus + a.open + a.debit;
  if (negatives > 1 || a.plus > 1 || (negatives && (a.plus || a.credit))) return std::nullopt;

  // The decimal mark may appear only once; the other of "." and "," is taken as the group mark.
  const QChar groupMark = decimalMark == u',' ? u'.' : u',';
  const qsizetype mark = number.indexOf(decimalMark);
  if (mark >= 0 && number.indexOf(decimalMark, mark + 1) >= 0) return std::nullopt;
  const QStringView whole = mark < 0 ? number : number.first(mark);
  const QStringView fraction = mark < 0 ? QStringView() : number.sliced(mark + 1);
  if (!allDigits(fraction)) return std::nullopt;
  QString digits;
  if (!wholeDigits(whole, groupMark, &digits)) return std::nullopt;
  return tenThousandths(digits, fraction, negatives == 1);
}

// Returns the decimal mark the number shows, or a null QChar when it shows none or is ambiguous.
// When both marks appear, the later one is returned if it occurs once. When one mark repeats, it
// groups, so the other is the decimal mark.
QChar decimalMarkShown(QStringView text) {
  qsizetype from = 0, to = 0;
  const QStringView number = numberPart(text, &from, &to);
  const qsizetype dots = number.count(u'.'), commas = number.count(u',');
  if (dots && commas) {
    const QChar later = number.lastIndexOf(u'.') > number.lastIndexOf(u',') ? u'.' : u',';
    return number.count(later) == 1 ? later : QChar();
  }
  if (dots + commas == 0) return {};
  const QChar mark = dots ? u'.' : u',';
  if (dots + commas > 1) return mark == u'.' ? u',' : u'.';
  const qsizetype at = number.indexOf(mark);
  QStringView whole = number.first(at);
  while (!whole.isEmpty() && whole.front() == u'0') whole = whole.sliced(1);
  // A single mark with exactly three digits after it and a non-zero whole part ("1,234") could be
  // either mark, so it yields null. "0,234" and "12,5" yield ",".
  if (number.size() - at - 1 != 3 || whole.isEmpty()) return mark;
  return {};
}

namespace {

constexpr const char16_t* kWeekdays[] = {u"monday", u"tuesday",  u"wednesday", u"thursday",
                                         u"friday", u"saturday", u"sunday"};

// The year, month and day marks of Japanese, Chinese and Korean dates
// ("2025年3月5日"), read as separators.
bool isDateMark(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x5E74 || u == 0x6708 || u == 0x65E5 || u == 0xB144 || u == 0xC6D4 || u == 0xC77C;
}

// A weekday is matched by its English full name or its first three letters, ignoring case.
bool isWeekday(QStringView word) {
  for (const char16_t* d : kWeekdays) {
    const QStringView name(d);
    if (word.compare(name, Qt::CaseInsensitive) == 0 || word.compare(name.first(3), Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

// The numbers of a date and its month name, if any.
struct DatePieces {
  QStringView numbers[3];
  int count = 0;
  int month = 0;          // from a name
};

std::optional<DatePieces> datePieces(QStringView text) {
  QStringView s = text.trimmed();
  // Nor a date (with its weekday, time and zone).
  if (s.size() > kLongestCsvValue) return std::nullopt;
  // A time of day: the digits before the first ":" and the blank or "T" before them.
  const qsizetype colon = s.indexOf(u':');
  // Only a time preceded by a blank or "T" is accepted, and it is cut off together with everything
  // after it: "2025-03-05T10:30" keeps "2025-03-05". A bare "10:30" fails because no digits
  // precede the time.
  if (colon >= 0) {
    qsizetype p = colon;
    while (p > 0 && isDigit(s.at(p - 1))) --p;
    if (p == 0 || p == colon || !(s.at(p - 1) == u' ' || s.at(p - 1) == u'T' || s.at(p - 1) == u't')) {
      return std::nullopt;
    }
    s = s.first(p - 1).trimmed();
  }
  DatePieces d;
  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s.at(i);
    if (isDateMark(c)) {
      ++i;
    } else if (isDigit(c)) {
      qsizetype j = i;
      while (j < s.size() && isDigit(s.at(j))) ++j;
      if (d.count == 3 || j - i > 8) return std::nullopt;
      d.numbers[d.count++] = s.sliced(i, j - i);
      i = j;
    } else if (c.isLetter()) {
      qsizetype j = i;
      while (j < s.size() && s.at(j).isLetter()) ++j;
      const QStringView word = s.sliced(i, j - i);
      // Only the first month name is taken. A weekday may stand only before every number and any
      // month name, and any other word rejects the text.
      if (const int m = monthOfName(word); m != 0 && d.month == 0) {
        d.month = m;
      } else if (!isWeekday(word) || d.count > 0 || d.month != 0) {
        return std::nullopt;
      }
      i = j;
    } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u'\'' || isBlankChar(c)) {
      ++i;
    } else {
      return std::nullopt;
    }
  }
  if (d.count == 0) return std::nullopt;
  // With a named month there must be exactly two numbers. Without one, there is either one packed
  // number of six or eight digits or three numbers of at most four digits each.
  if (d.month != 0 ? d.count != 2 : (d.count == 2)) return std::nullopt;
  if (d.count == 1 && d.numbers[0].size() != 6 && d.numbers[0].size() != 8) return std::nullopt;
  if (d.count == 3) {
    for (const QStringView n : d.numbers) {
      if (n.size() > 4) return std::nullopt;
    }
  }
  return d;
}

int yearOf(QStringView digits) {
  if (digits.size() != 2 && digits.size() != 4) return 0;
  const int y = digits.toInt();
  if (digits.size() == 4) return y;
  // Two-digit years pivot at 70: "69" becomes 2069 and "70" becomes 1970. Lengths other than 2 or
  // 4 give 0, which the 1900 floor then rejects.
  return y + (y >= 70 ? 1900 : 2000);
}

// May return an invalid QDate, such as month 13, which dateOf filters out.
std::optional<QDate> dayOf(int year, QStringView month, QStringView day) {
  if (month.isEmpty() || day.isEmpty() || month.size() > 2 || day.size() > 2) return std::nullopt;
  return year < 1900 ? std::nullopt : std::optional<QDate>(QDate(year, month.toInt(), day.toInt()));
}

std::optional<QDate> dateOf(const std::optional<DatePieces>& p, DateOrder order) {
  if (!p) return std::nullopt;
  std::optional<QDate> date;
  if (p->month != 0) {
    QStringView dayText, yearText;
    const QStringView a = p->numbers[0], b = p->numbers[1];
    // With the month named, the day comes before the year ("05-Mar-25", "Mar 5,
    // 25") unless the year has four digits, whatever the order of numeric dates.
    if (a.size() == 4) {
      yearText = a, dayText = b;
    } else {
      dayText = a, yearText = b;
    }
    const int year = yearOf(yearText);
    if (dayText.size() <= 2 && year >= 1900) date = QDate(year, p->month, dayText.toInt());
  } else if (p->count == 3) {
    const QStringView a = p->numbers[0], b = p->numbers[1], c = p->numbers[2];
    // A four-digit first number always makes the date year-month-day, whatever the order given.
    // With a first number of another length, YearMonthDay takes the year from it, and other
    // lengths fail. Example "05/03/25": DayMonthYear gives 2025-03-05, MonthDayYear gives
    // 2025-05-03.
    if (a.size() == 4 || order == DateOrder::YearMonthDay) {
      date = dayOf(a.size() == 4 || a.size() == 2 ? yearOf(a) : 0, b, c);
    } else if (order == DateOrder::DayMonthYear) {
      date = dayOf(yearOf(c), b, a);
    } else {
      date = dayOf(yearOf(c), a, b);
    }
  } else {
    // For DayMonthYear and MonthDayYear, the year is everything after the fourth digit: "05032025"
    // has the year "2025" and "050325" has "25". For YearMonthDay, the year comes first with four
    // or two digits.
    const QStringView n = p->numbers[0];
    const qsizetype y = n.size() == 8 ? 4 : 2;  // the year's digits
    if (order == DateOrder::YearMonthDay) {
      date = dayOf(yearOf(n.first(y)), n.sliced(y, 2), n.sliced(y + 2, 2));
    } else if (order == DateOrder::DayMonthYear) {
      date = dayOf(yearOf(n.sliced(4)), n.sliced(2, 2), n.first(2));
    } else {
      date = dayOf(yearOf(n.sliced(4)), n.first(2), n.sliced(2, 2));
    }
  }
  if (!date || !date->isValid()) return std::nullopt;
  return date;
}

}  // namespace

std::optional<QDate> parseCsvDate(QStringView text, DateOrder order) { return dateOf(datePieces(text), order); }

// Each order's reading is stored at the index of its DateOrder value, and it is empty when that
// order gives no valid date.
CsvDateReadings readCsvDate(QStringView text) {
  const std::optional<DatePieces> p = datePieces(text);
  CsvDateReadings r;
  r.looksLikeDate = p.has_value();
  for (const DateOrder o : {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
    r.orders[size_t(o)] = dateOf(p, o);
  }
  return r;
}

// Checks the shape only: "99/99/99" passes even though no order reads it as a valid date.
bool looksLikeDate(QStringView text) { return datePieces(text).has_value(); }

}  // namespace pk
