/*
 * Reads an OFX file, SGML or XML, into a Statement in one forward pass: the bytes are decoded with
 * the encoding the header declares, each '<' starts markup, and the text between tags goes to the
 * field being captured. Leaf values need no closing tag, since any tag ends the value before it.
 * Inside STMTTRN the first of each transaction field is kept and becomes a StatementLine when the
 * transaction closes. Outside transactions, ACCTID in an account aggregate adds to the account
 * numbers, and BALAMT and DTASOF in LEDGERBAL give the closing balance. Broken structure throws
 * ImportError naming the line.
 */
#include "core/import/ofxreader.h"

#include <QList>
#include <cstring>

#include "core/import/textsource.h"
#include "core/import/values.h"

namespace pk {

namespace {

// Indexes values_, so FieldCount must stay last, and the names in fieldOf follow this order.
enum Field { TrnType, DtPosted, TrnAmt, FitId, Name, Memo, AcctId, BalAmt, DtAsOf, FieldCount };

// A value is kept to this many bytes of the file; every field is far shorter.
constexpr qsizetype kValueBytes = 16 * 1024;
// A value split by comments or CDATA is kept in pieces; past this many pieces its further text is
// dropped.
constexpr int kValuePieces = 64;

// Case-insensitive and whole-name: "Name" matches NAME, but NAMEX does not.
bool sameName(QByteArrayView name, const char* known) {
  const qsizetype n = qsizetype(std::strlen(known));
  return name.size() == n && qstrnicmp(name.data(), known, size_t(n)) == 0;
}

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-' || c == ':';
}

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// A tag name not in the list gives nullopt, and startTag then passes it over without capturing its
// text.
std::optional<Field> fieldOf(QByteArrayView name) {
  static const char* const names[] = {"TRNTYPE", "DTPOSTED", "TRNAMT", "FITID", "NAME", "MEMO", "ACCTID", "BALAMT", "DTASOF"};
  for (int f = 0; f < FieldCount; ++f) {
    if (sameName(name, names[f])) return Field(f);
  }
  return std::nullopt;
}

bool isAccountAggregate(QByteArrayView name) {
  return sameName(name, "BANKACCTFROM") || sameName(name, "CCACCTFROM") || sameName(name, "INVACCTFROM");
}

// The encoding the file's header declares: the XML declaration's encoding, or
// the SGML header's ENCODING (UTF-8) or CHARSET.
QByteArray declaredEncoding(const QByteArray& bytes) {
  // Only the first 4096 bytes are looked at; whitespace before an XML declaration is allowed.
  const QByteArrayView head = QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 4096));
  const QByteArrayView start = head.trimmed();
  if (start.startsWith("<?xml") || start.startsWith("<?XML")) {
    const qsizetype end = start.indexOf("?>");
    const QByteArrayView decl = start.first(end < 0 ? start.size() : end);
    // The lower-cased copy serves only to find the attribute in any case; the value is sliced from
    // the original. Only a quoted value is taken, and an unterminated quote gives empty.
    const qsizetype at = decl.toByteArray().toLower().indexOf("encoding");
    if (at < 0) return {};
    // 8 is the length of "encoding"; any mix of spaces and '=' after it is skipped.
    qsizetype i = at + 8;
    while (i < decl.size() && (decl.at(i) == ' ' || decl.at(i) == '=')) ++i;
    if (i >= decl.size() || (decl.at(i) != '"' && decl.at(i) != '\'')) return {};
    const char quote = decl.at(i);
    const qsizetype close = decl.indexOf(quote, i + 1);
    return close < 0 ? QByteArray() : decl.sliced(i + 1, close - i - 1).toByteArray();
  }
  const qsizetype lt = head.indexOf('<');
  QByteArray encoding, charset;
  // The SGML header is the text before the first tag, read as KEY:VALUE lines, with a bare CR also
  // ending a line.
  QByteArray header = head.first(lt < 0 ? head.size() : lt).toByteArray();
  header.replace('\r', '\n');
  for (const QByteArray& rawLine : header.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    const QByteArray key = line.first(colon).trimmed().toUpper();
    const QByteArray value = line.sliced(colon + 1).trimmed();
    if (key == "ENCODING") encoding = value;
    if (key == "CHARSET") charset = value;
  }
  const QByteArray e = encoding.toUpper();
  // UTF-8 under any of these spellings wins over CHARSET; any other ENCODING leaves CHARSET's
  // value, which is empty when the header has none.
  if (e == "UTF-8" || e == "UTF8" || e == "UNICODE") return QByteArrayLiteral("UTF-8");
  return charset;
}

class OfxScanner {
 public:
  explicit OfxScanner(QByteArray bytes) : text_(std::move(bytes)) {
    // data_ and size_ are taken after useDeclared, and every Piece views these bytes, so text_
    // must not change afterwards.
    text_.useDeclared(declaredEncoding(text_.bytes()));
    data_ = text_.bytes().constData();
    size_ = text_.bytes().size();
  }

  Statement run() {
    qsizetype pos = 0;
    while (pos < size_) {
      const void* hit = std::memchr(data_ + pos, '<', size_t(size_ - pos));
      const qsizetype lt = hit ? static_cast<const char*>(hit) - data_ : size_;
      keep(pos, lt - pos, false);
      if (lt >= size_) break;
      pos = markup(lt);
    }
    // Closes a value still open at the end, such as a last field with no tag after it.
    endValue();
    if (inTransaction_) {
      fail(QStringLiteral("%1 is never closed: the file ends inside it.").arg(currentLabel()));
    }
    if (!seenOfx_) fail(QStringLiteral("The file is not an OFX statement."));
    keyLinesWithoutFitid();
    takeClosingBalance();
    // Checked after the lines are read, yet a failure here still throws and no statement is
    // returned.
    if (openOfx_ > 0) {
      fail(QStringLiteral("The file ends before its statement does (</OFX> is missing): it may have "
                          "been cut short."));
    }
    return std::move(statement_);
  }

 private:
  [[noreturn]] void fail(const QString& why) { throw ImportError(why); }

  qsizetype find(qsizetype from, const char* what) const {
    return QByteArrayView(data_, size_).indexOf(QByteArrayView(what), from);
  }

  // The line (from 1) of a position; positions are asked for in file order.
  int lineAt(qsizetype pos) {
    // Counting resumes where the last call stopped, which keeps the pass linear; an earlier
    // position than one already asked for would get a later line.
    for (; counted_ < pos && counted_ < size_; ++counted_) {
      if (data_[counted_] == '\n') ++line_;
    }
    return line_;
  }

  // Handles the markup that starts at lt; returns where reading goes on.
  qsizetype markup(qsizetype lt) {
    const QByteArrayView rest(data_ + lt, size_ - lt);
    if (rest.startsWith("<!--")) return skipTo(lt, lt + 4, "-->", QStringLiteral("A comment"));
    // CDATA content is kept as it is: text() does not decode entities in it.
    if (rest.size() >= 9 && qstrnicmp(rest.data(), "<![CDATA[", 9) == 0) {
      const qsizetype end = find(lt + 9, "]]>");
      if (end < 0) fail(QStringLiteral("A CDATA section at line %1 is never closed.").arg(lineAt(lt)));
      keep(lt + 9, end - lt - 9, true);
      return end + 3;
    }
    // Declarations and processing instructions end at the first '>'.
    if (rest.startsWith("<!") || rest.startsWith("<?")) return skipTo(lt, lt + 2, ">", QStringLiteral("A tag"));
    const bool closing = rest.size() > 1 && rest.at(1) == '/';
    qsizetype i = lt + (closing ? 2 : 1);
    const qsizetype nameStart = i;
    // A name starts with a letter; "<" before anything else is text ("AMOUNT <5.00").
    if (i < size_ && isNameStart(data_[i])) {
      while (i < size_ && isNameChar(data_[i])) ++i;
    }
    // With no name after "<" or "</", the '<' is kept as value text and reading resumes one byte
    // on.
    if (i == nameStart) {
      keep(lt, 1, false);
      return lt + 1;
    }
    const QByteArrayView name(data_ + nameStart, i - nameStart);
    while (i < size_ && data_[i] != '>' && data_[i] != '<') ++i;
    // Another '<' before any '>' means the tag is never closed; the name in the message is cut to
    // 40 bytes.
    if (i >= size_ || data_[i] == '<') {
      fail(QStringLiteral("The tag <%1 at line %2 is never closed.")
               .arg(QString::fromLatin1(name.first(qMin<qsizetype>(name.size(), 40))))
               .arg(lineAt(lt)));
    }
    // "<TAG/>" is an empty element; attributes are passed over with the rest of the tag.
    const bool empty = !closing && data_[i - 1] == '/';
    // Any tag ends the value before it, which is how SGML leaves are read: "<TRNAMT>-12.50<FITID>"
    // gives TRNAMT the text between the two tags.
    endValue();
    if (closing) endTag(name);
    else startTag(name, lt, empty);
    return i + 1;
  }

  qsizetype skipTo(qsizetype lt, qsizetype from, const char* end, const QString& what) {
    const qsizetype at = find(from, end);
    if (at < 0) fail(QStringLiteral("%1 at line %2 is never closed.").arg(what).arg(lineAt(lt)));
    return at + qsizetype(std::strlen(end));
  }

  void startTag(QByteArrayView name, qsizetype at, bool empty) {
    if (sameName(name, "OFX")) {
      seenOfx_ = true;
      if (!empty) ++openOfx_;
      return;
    }
    if (sameName(name, "STMTTRN")) {
      // Transactions do not nest; a self-closed STMTTRN is ignored and adds no line.
      if (inTransaction_) {
        fail(QStringLiteral("%1 is not closed before another transaction starts at line %2.")
                 .arg(currentLabel())
                 .arg(lineAt(at)));
      }
      if (empty) return;
      inTransaction_ = true;
      ++number_;
      startLine_ = lineAt(at);
      // Clears every field so nothing carries over from the previous transaction.
      for (auto& v : values_) v = Value();
      return;
    }
    if (!inTransaction_ && isAccountAggregate(name)) {
      inAccount_ = !empty;
      return;
    }
    if (!inTransaction_ && sameName(name, "LEDGERBAL")) {
      inLedger_ = !empty;
      // Counted even when empty, so a second LEDGERBAL anywhere drops the closing balance.
      ++ledgerBalances_;
      return;
    }
    const std::optional<Field> f = fieldOf(name);
    if (!f) return;
    // ACCTID counts only inside an account aggregate and BALAMT and DTASOF only inside LEDGERBAL,
    // both outside transactions; every other field counts only inside STMTTRN.
    const bool wanted = *f == AcctId                     ? (inAccount_ && !inTransaction_)
                        : (*f == BalAmt || *f == DtAsOf) ? (inLedger_ && !inTransaction_)
                                                         : inTransaction_;
    // Only a field's first occurrence is kept; an empty element marks it seen without capturing,
    // so a later non-empty one is ignored.
    if (!wanted || values_[*f].seen) return;
    values_[*f].seen = true;
    if (!empty) capturing_ = *f;
  }

  void endTag(QByteArrayView name) {
    if (sameName(name, "OFX")) {
      if (openOfx_ > 0) --openOfx_;
    } else if (sameName(name, "STMTTRN")) {
      // A stray </STMTTRN> with no open transaction is ignored.
      if (inTransaction_) endTransaction();
    } else if (!inTransaction_ && isAccountAggregate(name)) {
      inAccount_ = false;
    } else if (sameName(name, "LEDGERBAL")) {
      inLedger_ = false;
    }
  }

  // Text (or CDATA content) of the value being read.
  void keep(qsizetype from, qsizetype length, bool cdata) {
    if (capturing_ < 0 || length <= 0) return;
    Value& v = values_[capturing_];
    // Past kValueBytes or kValuePieces the rest is dropped without error; the last kept piece is
    // cut to fit.
    if (v.bytes >= kValueBytes || v.pieces.size() >= kValuePieces) return;
    length = qMin(length, kValueBytes - v.bytes);
    v.pieces.append({QByteArrayView(data_ + from, length), cdata});
    v.bytes += length;
  }

  // A value ends at the next tag of any kind.
  void endValue() {
    if (capturing_ < 0) return;
    const int f = capturing_;
    capturing_ = -1;
    // These three are stored as they end and then cleared, seen included, so the next account or
    // ledger balance can be read; an account number already listed is not added again.
    if (f == AcctId) {
      const QString number = text(AcctId);
      if (!number.isEmpty() && !statement_.accountNumbers.contains(number)) {
        statement_.accountNumbers.append(number);
      }
      values_[AcctId] = Value();
    } else if (f == BalAmt || f == DtAsOf) {
      (f == BalAmt ? ledgerAmount_ : ledgerDate_) = text(f);
      values_[f] = Value();
    }
  }

  // Lines without a FITID are known again by their row key, and match the rows
  // earlier versions stored without one.
  void keyLinesWithoutFitid() { KeyLinesWithoutBankKey(statement_.lines, true); }

  // The ledger balance of a file with one statement: the balance the bank gives
  // at its end. A file of several statements gives none (no one balance holds).
  void takeClosingBalance() {
    // An unreadable amount or date leaves the statement without a closing balance rather than
    // failing.
    if (ledgerBalances_ != 1) return;
    const std::optional<qint64> amount = parseOfxAmount(ledgerAmount_);
    const std::optional<QDate> date = parseOfxDate(ledgerDate_);
    if (!amount || !date) return;
    statement_.closingBalance = *amount;
    statement_.closingDate = *date;
  }

  QString text(int f) const {
    QString out;
    for (const Piece& p : values_[f].pieces) {
      const QString decoded = text_.decode(p.bytes);
      // Pieces other than CDATA have their entities resolved after decoding; the joined text is
      // cleaned once at the end.
      out += p.cdata ? decoded : decodeEntities(decoded);
    }
    return cleanValue(out);
  }

  QString currentLabel() const {
    // Labels the open transaction by number, its FITID when one was seen, and its start line, for
    // error messages.
    return transactionLabel(number_, values_[FitId].seen ? text(FitId) : QString(), startLine_);
  }

  void endTransaction() {
    inTransaction_ = false;
    StatementLine line;
    line.number = number_;
    line.sourceLine = startLine_;
    line.bankKey = text(FitId);
    const QString label = transactionLabel(number_, line.bankKey, startLine_);
    const QString posted = text(DtPosted);
    // DTPOSTED is required, while a missing or empty TRNAMT gives an amount of zero.
    if (posted.isEmpty()) fail(QStringLiteral("%1 has no date (DTPOSTED).").arg(label));
    const std::optional<QDate> date = parseOfxDate(posted);
    if (!date) fail(QStringLiteral("%1: the date \"%2\" cannot be read.").arg(label, posted.left(40)));
    line.date = *date;
    const QString amountText = text(TrnAmt);
    qint64 amount = 0;
    if (!amountText.isEmpty()) {
      const std::optional<qint64> parsed = parseOfxAmount(amountText);
      if (!parsed) {
        fail(QStringLiteral("%1: the amount \"%2\" is not a plain number.").arg(label, amountText.left(40)));
      }
      amount = *parsed;
    }
    // The amount is kept unsigned; the direction carries the sign.
    line.amount = amount < 0 ? -amount : amount;
    // CREDIT and DEBIT say which way the money goes; every other type (deposits,
    // interest, fees, checks, ...) follows the sign of the amount.
    const QString type = text(TrnType);
    // The comparison is exact and case-sensitive. For example, DEBIT with 5.00 gives outgoing
    // 5.00, POS with -12.50 gives outgoing 12.50, and a zero amount of another type is outgoing.
    if (type == QLatin1String("CREDIT")) line.direction = ItemType::Income;
    else if (type == QLatin1String("DEBIT")) line.direction = ItemType::Outgoing;
    else line.direction = amount > 0 ? ItemType::Income : ItemType::Outgoing;
    line.description = text(Name);
    line.memo = text(Memo);
    statement_.lines.append(std::move(line));
  }

  struct Piece {
    QByteArrayView bytes;
    bool cdata = false;
  };
  // seen records that the field's tag occurred; bytes is the kept total checked against
  // kValueBytes.
  struct Value {
    bool seen = false;
    QList<Piece> pieces;
    qsizetype bytes = 0;
  };

  TextSource text_;
  const char* data_ = nullptr;
  qsizetype size_ = 0;
  // lineAt's position and the line it lies on, both only moving forward.
  qsizetype counted_ = 0;
  int line_ = 1;

  Statement statement_;
  Value values_[FieldCount];
  int capturing_ = -1;
  bool seenOfx_ = false;
  int openOfx_ = 0;
  bool inAccount_ = false;
  bool inLedger_ = false;
  int ledgerBalances_ = 0;
  QString ledgerAmount_, ledgerDate_;
  bool inTransaction_ = false;
  // number_ counts transactions from 1; startLine_ is the line where the open one started.
  int number_ = 0;
  int startLine_ = 0;
};

}  // namespace

Statement ReadOFX(QByteArray bytes) {
  // A file isBlank finds blank is refused before any scanning, with its own message.
  if (isBlank(bytes)) throw ImportError(QStringLiteral("The file is empty."));
  OfxScanner scanner(std::move(bytes));
  return scanner.run();
}

}  // namespace pk
