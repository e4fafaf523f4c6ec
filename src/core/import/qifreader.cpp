#include "core/import/qifreader.h"

#include <QByteArrayView>

#include "core/import/textsource.h"
#include "core/import/values.h"

namespace pk {

QString qifNotCorrectText() { return QStringLiteral("File not correct. Please make sure it is qif file."); }

namespace {

constexpr int kListedIncomplete = 100;

struct Record {
  int number = 0;
  int line = 0;  // first line of the record
  int dLine = 0, tLine = 0, pLine = 0;
  int d = 0, t = 0, p = 0;  // how many of each
  QByteArrayView date, amount, payee;
  bool hasLines = false;
};

bool allowedType(QByteArrayView type) {
  QByteArray t = type.toByteArray().toUpper();
  t.replace(' ', QByteArray());
  t.replace('\t', QByteArray());
  return t == "BANK" || t == "CASH" || t == "CCARD" || t == "OTHA" || t == "OTHL";
}

[[noreturn]] void notCorrect(const QString& detail) {
  throw ImportError(qifNotCorrectText() + u'\n' + detail);
}

class QifScanner {
 public:
  explicit QifScanner(QByteArray bytes) : text_(std::move(bytes)) {}

  Statement run() {
    const QByteArray& b = text_.bytes();
    const char* data = b.constData();
    const qsizetype size = b.size();
    qsizetype pos = 0;
    int lineNo = 0;
    while (pos < size) {
      qsizetype end = pos;
      while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
      ++lineNo;
      line(QByteArrayView(data + pos, end - pos), lineNo);
      pos = end;
      if (pos < size) pos += (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') ? 2 : 1;
    }
    closeRecord(false);
    if (!sawHeader_ && records_.isEmpty()) throw ImportError(qifNotCorrectText());
    return convert();
  }

 private:
  void line(QByteArrayView raw, int lineNo) {
    qsizetype i = 0;
    while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t')) ++i;
    const QByteArrayView l = raw.sliced(i);
    if (l.isEmpty()) return;
    const char c = l.at(0);
    if (c == '!') {
      header(l, lineNo);
      return;
    }
    if (inAccountList_) return;
    if (c == '^') {
      closeRecord(true);
      return;
    }
    if (!current_.hasLines) {
      current_.hasLines = true;
      current_.line = lineNo;
    }
    const QByteArrayView value = l.sliced(1);
    if (c == 'D') {
      ++current_.d;
      current_.date = value;
      current_.dLine = lineNo;
    } else if (c == 'T') {
      ++current_.t;
      current_.amount = value;
      current_.tLine = lineNo;
    } else if (c == 'P') {
      ++current_.p;
      current_.payee = value;
      current_.pLine = lineNo;
    }
  }

  void header(QByteArrayView l, int lineNo) {
    const QByteArrayView h = l.trimmed();
    if (h.size() >= 6 && qstrnicmp(h.data(), "!Type:", 6) == 0) {
      closeRecord(false);
      sawHeader_ = true;
      inAccountList_ = false;
      const QByteArrayView type = h.sliced(6).trimmed();
      if (!allowedType(type)) {
        throw ImportError(
            QStringLiteral("The file holds \"!Type:%1\" records (line %2). Only the transactions of bank, "
                           "cash, credit-card and other asset or liability accounts can be imported; "
                           "investment accounts and category, class or memorised lists cannot.")
                .arg(text_.decode(type.first(qMin<qsizetype>(type.size(), 40))))
                .arg(lineNo));
      }
    } else if (h.size() >= 8 && qstrnicmp(h.data(), "!Account", 8) == 0) {
      closeRecord(false);
      sawHeader_ = true;
      inAccountList_ = true;
    } else if ((h.size() >= 8 && qstrnicmp(h.data(), "!Option:", 8) == 0) ||
               (h.size() >= 7 && qstrnicmp(h.data(), "!Clear:", 7) == 0)) {
      sawHeader_ = true;
    }
  }

  // A record ends at "^" (ended), or unended at a header or the end of the file.
  void closeRecord(bool ended) {
    if (!current_.hasLines) {
      current_ = Record();
      return;
    }
    current_.number = ++number_;
    if (current_.d == 1 && current_.t == 1 && current_.p == 1 && ended) {
      records_.append(current_);
    } else {
      ++statement_.incompleteCount;
      if (statement_.incompleteRecords.size() < kListedIncomplete) statement_.incompleteRecords.append(current_.line);
    }
    current_ = Record();
  }

  Statement convert() {
    QList<QifDateParts> dates;
    dates.reserve(records_.size());
    bool monthFirst = false;
    for (const Record& r : records_) {
      const std::optional<QifDateParts> parts = splitQifDate(text_.decode(r.date));
      if (!parts) badDate(r);
      monthFirst = monthFirst || onlyMonthFirst(*parts);
      dates.append(*parts);
    }
    statement_.lines.reserve(records_.size());
    for (qsizetype i = 0; i < records_.size(); ++i) {
      const Record& r = records_.at(i);
      const std::optional<QDate> date = qifDate(dates.at(i), monthFirst);
      if (!date) badDate(r);
      const QString amountText = text_.decode(r.amount).trimmed();
      const std::optional<qint64> amount = parseQifAmount(amountText);
      if (!amount) {
        notCorrect(QStringLiteral("%1: the amount \"%2\" is not a number.")
                       .arg(transactionLabel(r.number, QString(), r.line), amountText.left(40)));
      }
      StatementLine line;
      line.number = r.number;
      line.sourceLine = r.line;
      line.date = *date;
      line.amount = *amount < 0 ? -*amount : *amount;
      line.direction = *amount >= 0 ? ItemType::Income : ItemType::Outgoing;
      line.description = cleanValue(text_.decode(r.payee.first(qMin<qsizetype>(r.payee.size(), 16 * 1024))));
      statement_.lines.append(std::move(line));
    }
    KeyLinesWithoutBankKey(statement_.lines, true);
    return std::move(statement_);
  }

  [[noreturn]] void badDate(const Record& r) {
    notCorrect(QStringLiteral("%1: the date \"%2\" cannot be read.")
                   .arg(transactionLabel(r.number, QString(), r.line),
                        cleanValue(text_.decode(r.date.first(qMin<qsizetype>(r.date.size(), 40))))));
  }

  TextSource text_;
  Statement statement_;
  QList<Record> records_;
  Record current_;
  int number_ = 0;
  bool sawHeader_ = false;
  bool inAccountList_ = false;
};

}  // namespace

Statement ReadQIF(QByteArray bytes) {
  if (isBlank(bytes)) throw ImportError(QStringLiteral("The file is empty."));
  QifScanner scanner(std::move(bytes));
  return scanner.run();
}

}  // namespace pk
