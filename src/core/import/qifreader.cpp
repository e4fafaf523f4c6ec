/*
 * Reads a QIF file in one pass, line by line, and turns each transaction record of the bank, cash,
 * credit-card and other asset or liability registers into a statement line. Each line is handled
 * by its first character: "!" lines change the section, "^" closes the open record, and other
 * lines fill the open record with views into the file's bytes. A closed register record is
 * checked, its amount is parsed, and its date text is parsed once per distinct text in all three
 * day-month orders; it is then kept until the whole file is read. finish then picks one date order
 * for the file, builds each register's lines, keys them, and returns either one list of lines or
 * several registers. QifRegisterNamed and TakeQifRegister let the caller pick one register from a
 * result that holds several.
 */
#include "core/import/qifreader.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/import/textsource.h"
#include "core/import/values.h"

namespace pk {

// The first line of every refusal that names a record; notCorrect adds the detail after a line
// break.
QString qifNotCorrectText() { return QStringLiteral("File not correct. Please make sure it is qif file."); }

namespace {

// A payee or memo longer than this is cut before it is read (the description
// keeps far fewer characters).
constexpr qsizetype kLongestText = 16 * 1024;

// The registers of more accounts than this refuse the file.
constexpr int kMostRegisters = 1000;

// Positions in this array are the order indexes used by DateText::read and chosenOrder; both of
// chosenOrder's searches prefer the earlier entry, so day first wins a tie.
constexpr DateOrder kOrders[] = {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay};

// None is the state before any header: records there are still read as register transactions. List
// reads only headers; AccountBlock reads only N lines; Investment records are only counted.
enum class Section { None, Register, Investment, List, AccountBlock };

// Lets header types match whatever their case and blanks, e.g. "Oth A" becomes "OTHA" and "Invst"
// becomes "INVST".
QByteArray squeezedUpper(QByteArrayView text) {
  QByteArray t = text.toByteArray().toUpper();
  t.replace(' ', QByteArray());
  t.replace('\t', QByteArray());
  return t;
}

bool isRegisterType(const QByteArray& t) {
  return t == "BANK" || t == "CASH" || t == "CCARD" || t == "OTHA" || t == "OTHL";
}

bool isListType(const QByteArray& t) {
  return t == "CAT" || t == "CLASS" || t == "MEMORIZED" || t == "MEMORISED" || t == "SECURITY" ||
         t == "PRICES" || t == "BUDGET" || t == "BILL" || t == "INVOICE" || t == "TEMPLATE" || t == "PAYEE";
}

// The prefix is compared case-insensitively, so "!type:bank" matches "!Type:".
bool startsWith(QByteArrayView h, const char* word) {
  const qsizetype n = qsizetype(qstrlen(word));
  return h.size() >= n && qstrnicmp(h.data(), n, word, n) == 0;
}

[[noreturn]] void notCorrect(const QString& detail) {
  throw ImportError(qifNotCorrectText() + u'\n' + detail);
}

// Inserts a blank every three digits from the right, e.g. 1234567: first at 4 ("1234 567"), then
// at 1 ("1 234 567").
QString withThousands(qsizetype n) {
  QString digits = QString::number(n);
  for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u' ');
  return digits;
}

// One distinct date text of the file, read in each order.
struct DateText {
  QByteArrayView text;  // as the file writes it
  // read[o] is the date in kOrders[o], or empty when that order cannot read the text.
  std::array<std::optional<QDate>, 3> read;
  // The number of transactions with this text, so chosenOrder weighs orders by transactions and
  // not by distinct texts.
  qsizetype uses = 0;
  int firstNumber = 0, firstRecord = 0, firstLine = 0;  // the first transaction with it: its lines
};

// A QIF year after an apostrophe may be one digit padded with a blank ("1/ 2' 4").
QString qifDateText(QString text) {
  // The last apostrophe counts, e.g. "1/ 2' 4" has the year " 4", which trims to "4" and becomes
  // "1/ 2'04".
  const qsizetype apostrophe = text.lastIndexOf(u'\'');
  if (apostrophe >= 0) {
    const QString year = text.mid(apostrophe + 1).trimmed();
    if (year.size() == 1 && year.at(0).isDigit()) text = text.left(apostrophe + 1) + u'0' + year;
  }
  return text;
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
    // "\r\n", a lone "\r" and a lone "\n" each end one line, so line numbers agree with editors on
    // any platform.
    while (pos < size) {
      qsizetype end = pos;
      while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
      ++lineNo;
      line(QByteArrayView(data + pos, end - pos), lineNo);
      pos = end;
      if (pos < size) pos += (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') ? 2 : 1;
    }
    // The last record may end with the file instead of with "^".
    closeRecord();
    // Headerless records that closed as transactions have made a register, so such a file passes
    // this check.
    if (!sawHeader_ && registers_.isEmpty()) throw ImportError(qifNotCorrectText());
    // When no register header was seen and no register was made, the first list or investment
    // section gives the refusal its type and line.
    if (!sawRegister_ && registers_.isEmpty()) {
      if (firstOther_.line > 0) refuseKind(firstOther_.type, firstOther_.line);
      throw ImportError(QStringLiteral("The file holds no transactions: no register of a bank, cash, credit-card "
                                       "or other asset or liability account, only lists."));
    }
    return finish();
  }

 private:
  // The record being read: counts of D, T and U lines, the line of each, and secondLine, the first
  // repeated D or T.
  struct Open {
    bool any = false;
    int line = 0;  // first line of the record
    int d = 0, t = 0, u = 0;
    int dLine = 0, tLine = 0, uLine = 0, secondLine = 0;
    // Views into text_'s bytes; they stay valid as long as the scanner holds the file.
    QByteArrayView date, amount, uAmount, payee, memo;
    bool hasPayee = false;
  };

  void line(QByteArrayView raw, int lineNo) {
    qsizetype i = 0;
    while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t')) ++i;
    const QByteArrayView l = raw.sliced(i);
    // Blank lines neither start nor end a record.
    if (l.isEmpty()) return;
    const char c = l.at(0);
    if (c == '!') {
      header(l, lineNo);
      return;
    }
    // In a list section even "^" is passed over, so no record is opened there.
    if (section_ == Section::List) return;
    if (c == '^') {
      closeRecord();
      return;
    }
    // Any other non-blank line opens a record, including in account blocks and investment
    // sections, so their records close like the others.
    if (!open_.any) {
      open_.any = true;
      open_.line = lineNo;
    }
    const QByteArrayView value = l.sliced(1);
    if (section_ == Section::AccountBlock) {
      // The last N line of the block names the account, cut to kLongestText bytes.
      if (c == 'N') account_ = cleanValue(text_.decode(value.first(qMin(value.size(), kLongestText))));
      return;
    }
    if (section_ == Section::Investment) return;
    switch (c) {
      case 'D':
        // A repeated date keeps the latest view but notes its line; closeRecord refuses the
        // record.
        if (++open_.d > 1) open_.secondLine = open_.secondLine ? open_.secondLine : lineNo;
        open_.date = value;
        open_.dLine = lineNo;
        capped(value, lineNo, QStringLiteral("date"));
        break;
      case 'T':
        if (++open_.t > 1) open_.secondLine = open_.secondLine ? open_.secondLine : lineNo;
        open_.amount = value;
        open_.tLine = lineNo;
        capped(value, lineNo, QStringLiteral("amount"));
        break;
      // A repeated U is not noted; the last one counts.
      case 'U':
        capped(value, lineNo, QStringLiteral("amount"));
        ++open_.u;
        open_.uAmount = value;
        open_.uLine = lineNo;
        break;
      case 'P':
        // The first P counts even when empty: hasPayee keeps a later P from replacing it.
        if (!open_.hasPayee) open_.payee = value;
        open_.hasPayee = true;
        break;
      case 'M':
        // An empty M is replaced by a later one; the first non-empty M counts.
        if (open_.memo.isEmpty()) open_.memo = value;
        break;
      default:
        break;  // number, category, cleared mark, address, split lines
    }
  }

  // A date or amount longer than any a program writes is refused before it is read.
  void capped(QByteArrayView value, int lineNo, const QString& what) {
    // The record is not numbered yet, so the label uses number_ + 1, the number it would get.
    if (value.size() <= kLongestQifValue) return;
    const QString article = what.startsWith(u'a') ? QStringLiteral("an") : QStringLiteral("a");
    notCorrect(QStringLiteral("%1: the %2 on line %3 is %4 characters long; %5 %2 has at most %6.")
                   .arg(transactionLabel(number_ + 1, QString(), open_.line), what, QString::number(lineNo),
                        withThousands(value.size()), article, QString::number(kLongestQifValue)));
  }

  void header(QByteArrayView l, int lineNo) {
    const QByteArrayView h = l.trimmed();
    // Every header that is read closes the open record first, so a record's lines never mix two
    // sections.
    if (startsWith(h, "!Type:")) {
      closeRecord();
      sawHeader_ = true;
      const QByteArray type = squeezedUpper(h.sliced(6));
      if (isRegisterType(type)) {
        section_ = Section::Register;
        sawRegister_ = true;
        // Several sections of the same account share a register through registerOf; a section with
        // no transaction makes none.
        register_ = -1;  // made with its first transaction
        registerAccount_ = account_;
        registerLine_ = lineNo;
      } else if (type == "INVST" || type == "PORT") {
        section_ = Section::Investment;
        noteOther(h.sliced(6), lineNo);
      } else if (isListType(type)) {
        section_ = Section::List;
        noteOther(h.sliced(6), lineNo);
      } else {
        // An unknown type refuses the file at once.
        refuseKind(h.sliced(6), lineNo);
      }
    } else if (startsWith(h, "!Account")) {
      closeRecord();
      sawHeader_ = true;
      // Inside an account list the blocks only list the accounts.
      section_ = autoSwitch_ ? Section::List : Section::AccountBlock;
    } else if (startsWith(h, "!Option:") || startsWith(h, "!Clear:")) {
      closeRecord();
      sawHeader_ = true;
      const bool set = startsWith(h, "!Option:");
      // The name after "!Option:" (8 characters) or "!Clear:" (7).
      const QByteArray option = squeezedUpper(h.sliced(set ? 8 : 7));
      if (option == "AUTOSWITCH") {
        autoSwitch_ = set;
        // Setting AutoSwitch inside an account block turns the rest of it into a list.
        if (section_ == Section::AccountBlock && set) section_ = Section::List;
      } else if (set && option == "MDY") {
        declared_ = DateOrder::MonthDayYear;
      } else if (set && option == "DMY") {
        declared_ = DateOrder::DayMonthYear;
      }
    }
  }

  void noteOther(QByteArrayView type, int lineNo) {
    // Only the first such section is kept, with its type cut to 40 bytes.
    if (firstOther_.line == 0) firstOther_ = FirstOther{type.trimmed().toByteArray().left(40), lineNo};
  }

  [[noreturn]] void refuseKind(QByteArrayView type, int lineNo) {
    throw ImportError(
        QStringLiteral("The file holds \"!Type:%1\" records (line %2). Only the transactions of bank, "
                       "cash, credit-card and other asset or liability accounts can be imported; "
                       "investment accounts and category, class or memorised lists cannot.")
            .arg(cleanValue(text_.decode(type.trimmed().first(qMin<qsizetype>(type.trimmed().size(), 40)))),
                 QString::number(lineNo)));
  }

  // Account names must match exactly to share a register; each new name adds a register, up to
  // kMostRegisters.
  int registerOf(const QString& account, int lineNo) {
    const auto it = registerIndex_.constFind(account);
    if (it != registerIndex_.constEnd()) return *it;
    if (registers_.size() >= kMostRegisters) {
      throw ImportError(QStringLiteral("The file holds the registers of more than %1 accounts (line %2); a statement "
                                       "has far fewer.")
                            .arg(QString::number(kMostRegisters), QString::number(lineNo)));
    }
    registers_.append(StatementRegister{account, lineNo, {}});
    registerSizes_.append(0);
    registerIndex_.insert(account, int(registers_.size() - 1));
    return int(registers_.size() - 1);
  }

  // A record ends at "^", at a section's header, or with the file.
  void closeRecord() {
    // open_ is reset before the checks, so the next record always starts empty.
    const Open r = std::exchange(open_, Open());
    if (!r.any) return;
    if (section_ == Section::Investment) {
      ++statement_.investmentRecords;
      return;
    }
    // Records of list and account-block sections are dropped without a number.
    if (section_ != Section::Register && section_ != Section::None) return;
    // Only register records are numbered, from 1, in file order.
    const int number = ++number_;
    const auto label = [&] { return transactionLabel(number, QString(), r.line); };
    // A headerless file whose first record lacks a date or amount gets the plain message, not one
    // naming a transaction.
    if (section_ == Section::None && !sawHeader_ && registers_.isEmpty() && (r.d == 0 || r.t + r.u == 0)) {
      throw ImportError(qifNotCorrectText());  // no QIF file at all
    }
    if (r.d == 0 && r.t + r.u == 0) notCorrect(QStringLiteral("%1: it has neither a date nor an amount.").arg(label()));
    if (r.d == 0) notCorrect(QStringLiteral("%1: it has no date (a line starting with \"D\").").arg(label()));
    if (r.t + r.u == 0) {
      notCorrect(QStringLiteral("%1: it has no amount (a line starting with \"T\").").arg(label()));
    }
    if (r.secondLine) {
      notCorrect(QStringLiteral("%1: it has a second %2 on line %3.")
                     .arg(label(), r.d > 1 ? QStringLiteral("date") : QStringLiteral("amount"),
                          QString::number(r.secondLine)));
    }
    // T is preferred; U is used only when there is no T.
    const QByteArrayView amountBytes = r.t ? r.amount : r.uAmount;
    const int amountLine = r.t ? r.tLine : r.uLine;
    const QString amountText = text_.decode(amountBytes).trimmed();
    const std::optional<qint64> amount = parseQifAmount(amountText);
    if (!amount) {
      notCorrect(QStringLiteral("%1: the amount \"%2\" on line %3 is not a number.")
                     .arg(label(), cleanValue(amountText.left(40)), QString::number(amountLine)));
    }
    // A headerless register has no section line, so the record's own line is used.
    if (register_ < 0) register_ = registerOf(registerAccount_, registerLine_ ? registerLine_ : r.line);
    ++registerSizes_[register_];
    // dateIndex may still refuse the record when no order reads its date.
    kept_.push_back(Kept{*amount, number, r.line, dateIndex(r.date, label, r.dLine, number, r.line), register_,
                         r.hasPayee ? r.payee : QByteArrayView(), r.memo});
  }

  QString dateText(QByteArrayView value) const { return cleanValue(text_.decode(value)); }

  QString text(QByteArrayView value) const {
    return value.isEmpty() ? QString() : cleanValue(text_.decode(value.first(qMin(value.size(), kLongestText))));
  }

  // Each distinct date text is read once, in every order.
  template <typename Label>
  int dateIndex(QByteArrayView bytes, const Label& label, int lineNo, int number, int recordLine) {
    // Trimmed, so the same date with different blanks around it shares one entry.
    const QByteArrayView key = bytes.trimmed();
    auto it = dateIndex_.constFind(key);
    if (it == dateIndex_.constEnd()) {
      DateText d;
      d.text = key;
      const QString shaped = qifDateText(dateText(key));
      bool any = false;
      for (int o = 0; o < 3; ++o) {
        d.read[size_t(o)] = parseCsvDate(shaped, kOrders[o]);
        any = any || d.read[size_t(o)].has_value();
      }
      // Only a date that no order reads is refused here; one that reads in some orders waits for
      // chosenOrder.
      if (!any) {
        notCorrect(QStringLiteral("%1: the date \"%2\" on line %3 cannot be read.")
                       .arg(label(), dateText(key), QString::number(lineNo)));
      }
      d.firstNumber = number;
      d.firstRecord = recordLine;
      d.firstLine = lineNo;
      dates_.append(d);
      it = dateIndex_.insert(key, int(dates_.size() - 1));
    }
    ++dates_[*it].uses;
    return *it;
  }

  // The order of day and month for the whole file: declared, else the first that
  // reads every date, else the one that reads the most (and the others fail).
  int chosenOrder() const {
    if (declared_) return int(std::find(std::begin(kOrders), std::end(kOrders), *declared_) - kOrders);
    std::array<qsizetype, 3> reads{0, 0, 0};
    for (const DateText& d : dates_) {
      for (int o = 0; o < 3; ++o) reads[size_t(o)] += d.read[size_t(o)] ? d.uses : 0;
    }
    // all is the number of transactions. E.g. with 10 transactions and reads of 7, 9 and 0, no
    // order reads all 10, so the second one (9) is chosen and finish refuses the first failing
    // date.
    qsizetype all = 0;
    for (const DateText& d : dates_) all += d.uses;
    for (int o = 0; o < 3; ++o) {
      if (reads[size_t(o)] == all) return o;
    }
    // Strict comparison keeps ties on the earlier order.
    int chosen = 0;
    for (int o = 1; o < 3; ++o) {
      if (reads[size_t(o)] > reads[size_t(chosen)]) chosen = o;
    }
    return chosen;
  }

  Statement finish() {
    const int order = chosenOrder();
    // The first transaction (by number) whose date does not read in that order.
    const DateText* bad = nullptr;
    for (const DateText& d : dates_) {
      // Among failing date texts, the one whose first use is the lowest-numbered transaction is
      // reported, with that use's lines.
      if (!d.read[size_t(order)] && (!bad || d.firstNumber < bad->firstNumber)) bad = &d;
    }
    if (bad) {
      const QString how = kOrders[order] == DateOrder::DayMonthYear   ? QStringLiteral("day first")
                          : kOrders[order] == DateOrder::MonthDayYear ? QStringLiteral("month first")
                                                                      : QStringLiteral("year first");
      notCorrect(QStringLiteral("%1: the date \"%2\" on line %3 cannot be read %4, as %5.")
                     .arg(transactionLabel(bad->firstNumber, QString(), bad->firstRecord), dateText(bad->text),
                          QString::number(bad->firstLine), how,
                          declared_ ? QStringLiteral("the file declares") : QStringLiteral("the file's other dates are")));
    }
    // Each list is reserved at the count kept per register, so it grows only once.
    for (qsizetype r = 0; r < registers_.size(); ++r) registers_[r].lines.reserve(registerSizes_.at(r));
    for (const Kept& k : kept_) {
      StatementLine line;
      line.number = k.number;
      line.sourceLine = k.line;
      line.date = *dates_.at(k.date).read[size_t(order)];
      // The sign becomes the direction; an amount of 0 is income.
      line.amount = k.amount < 0 ? -k.amount : k.amount;
      line.direction = k.amount >= 0 ? ItemType::Income : ItemType::Outgoing;
      line.description = text(k.payee);
      if (line.description.isEmpty()) line.description = text(k.memo);
      registers_[k.reg].lines.append(std::move(line));
    }
    // Frees kept_'s memory; the views in it are no longer needed.
    std::vector<Kept>().swap(kept_);
    // Keys are made per register, so a line's place counts only identical lines of its own
    // register.
    for (StatementRegister& r : registers_) KeyLinesWithoutBankKey(r.lines, true);
    QList<StatementRegister> withLines;
    for (StatementRegister& r : registers_) {
      if (!r.lines.isEmpty()) withLines.append(std::move(r));
    }
    // One register with lines gives the statement's lines; several give registers with lines left
    // empty; none leaves both empty.
    if (withLines.size() == 1) {
      statement_.lines = std::move(withLines.first().lines);
    } else if (withLines.size() > 1) {
      statement_.registers = std::move(withLines);
    }
    return std::move(statement_);
  }

  // Owns the file's bytes; every view in open_, kept_ and dates_ points into them.
  TextSource text_;
  Statement statement_;
  QList<StatementRegister> registers_;
  // The transactions read, in the order of the file, until their date order is
  // known; then they become the registers' lines, each list made at its size.
  struct Kept {
    qint64 amount = 0;  // signed
    int number = 0, line = 0;
    int date = 0;  // among dates_
    int reg = 0;   // among registers_
    QByteArrayView payee, memo;
  };
  std::vector<Kept> kept_;
  QList<qsizetype> registerSizes_;
  QHash<QString, int> registerIndex_;
  QList<DateText> dates_;
  // Keyed by views, so date texts are not copied.
  QHash<QByteArrayView, int> dateIndex_;  // views of the file's bytes
  std::optional<DateOrder> declared_;
  Open open_;
  Section section_ = Section::None;
  int register_ = -1;      // among registers_; -1 until the section's first transaction
  QString registerAccount_;  // the account of the register section, and its line
  int registerLine_ = 0;
  QString account_;  // the account the last "!Account" block named
  int number_ = 0;
  bool sawHeader_ = false;
  bool sawRegister_ = false;
  bool autoSwitch_ = false;
  struct FirstOther {
    QByteArray type;
    int line = 0;
  };
  FirstOther firstOther_;  // the first list or investment section
};

}  // namespace

// A blank file gets its own message before any scanning.
Statement ReadQIF(QByteArray bytes) {
  if (isBlank(bytes)) throw ImportError(QStringLiteral("The file is empty."));
  QifScanner scanner(std::move(bytes));
  return scanner.run();
}

qsizetype QifRegisterNamed(const Statement& statement, const QString& accountName) {
  // Names are compared with blanks at the ends removed and letter case folded.
  const QString wanted = accountName.trimmed().toCaseFolded();
  qsizetype found = -1;
  for (qsizetype i = 0; i < statement.registers.size(); ++i) {
    if (statement.registers.at(i).account.trimmed().toCaseFolded() != wanted) continue;
    // A second match makes the name ambiguous.
    if (found >= 0) return -1;
    found = i;
  }
  return found;
}

// Counts the other registers' lines as passed over before the registers are cleared; index is
// expected to lie within registers.
void TakeQifRegister(Statement& statement, qsizetype index) {
  for (qsizetype i = 0; i < statement.registers.size(); ++i) {
    if (i != index) statement.otherRegisterRecords += int(statement.registers.at(i).lines.size());
  }
  statement.lines = std::move(statement.registers[index].lines);
  statement.registers.clear();
}

}  // namespace pk
