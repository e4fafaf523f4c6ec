/*
 * Carries one import of a statement file into one account, from reading to summary. The
 * constructor reads the bytes and settles the format. OFX and QIF then go through ReadStatement,
 * and through UseRegister when a QIF file holds several registers and none is named as the
 * account. CSV goes through StartingCsvMapping and ReadCsv, or UseCsvReading. Once a CSV reading
 * is taken, statement() answers from it. Run stores the lines inside one database transaction and
 * checks the closing balance; the summary texts read the counts and the check it kept.
 */
#include "core/import/importsession.h"

#include <QDir>

#include "core/dates.h"
#include "core/format/display.h"
#include "core/import/ofxreader.h"
#include "core/import/qifreader.h"
#include "core/money.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

const QString kNothing = QStringLiteral("\nNothing has been imported.");

// Income less outgoings of the account's rows selected by the condition.
qint64 signedSum(TdmData& data, int accID, const QString& condition, const QVariant& day) {
  Stmt s = data.db().prepare(
      QStringLiteral("SELECT SUM(CASE items.type WHEN 2 THEN transactions.amount WHEN 3 THEN -transactions.amount "
                     "ELSE 0 END) FROM transactions, items WHERE transactions.itemID = items.itemID "
                     "AND transactions.accID = :accID AND %1")
          .arg(condition));
  s.bind(":accID", accID);
  if (day.isValid()) s.bind(":day", day);
  return s.next() && !s.isNull(0) ? s.integer(0) : 0;
}

}  // namespace

qint64 AccountBalanceAtEndOf(TdmData& data, int accID, const QDate& day, bool recalculate) {
  // The stored balance holds every row; the rows after the day (and those without
  // a date) are taken away again.
  if (recalculate) RecalcAccountBalance(data, accID);
  // In whole units: a stored balance of 1000, a +50 row dated after the day and an undated -20 row
  // give 1000 - 50 + 20 = 970. Rows dated from the next day on count as after, so the day's own
  // rows stay in.
  const qint64 current = toTenThousandths(GetAccountBalances(data, accID).second);
  const double after = dayNumber(day.addDays(1));
  return current - signedSum(data, accID, QStringLiteral("transactions.trnDate >= :day"), after) -
         signedSum(data, accID, QStringLiteral("transactions.trnDate IS NULL"), QVariant());
}

QString BalanceDiffersText(const BalanceCheck& check) {
  return QStringLiteral("The statement's closing balance on %1 is %2, but the account's balance on that day is %3.")
      .arg(ShortDate(dayNumber(check.date)), MoneyText(fromTenThousandths(check.statement)),
           MoneyText(fromTenThousandths(check.account)));
}

ImportSession::ImportSession(TdmData& data, int accID, const QString& path)
    : data_(data), accID_(accID), path_(path) {
  bytes_ = ReadStatementBytes(path);
  if (isBlank(bytes_)) throw ImportError(QStringLiteral("The file is empty.") + kNothing);
  // ".txt" and ".qfx" always get a format from their content, so only other unknown suffixes reach
  // the error.
  const std::optional<StatementFormat> format = FormatOfStatement(path, bytes_);
  if (!format) {
    throw ImportError(QStringLiteral("%1 is not a statement file: OFX files end in .ofx, .qfx or .xml, QIF files in "
                                     ".qif, CSV files in .csv, .tsv or .txt.")
                          .arg(QDir::toNativeSeparators(path)) +
                      kNothing);
  }
  format_ = *format;
}

// Any format other than OFX is read here as QIF; a CSV file is read through StartingCsvMapping and
// ReadCsv instead.
void ImportSession::ReadStatement() {
  try {
    statement_ = format_ == StatementFormat::OFX ? ReadOFX(bytes_) : ReadQIF(bytes_);
  } catch (const ImportError& e) {
    throw ImportError(e.text() + kNothing);
  }
  // With several registers, the one named as the account is taken when found. Otherwise they all
  // stay, and Run refuses until UseRegister picks one.
  if (!statement_.registers.isEmpty()) {
    Stmt s = data_.db().prepare(QStringLiteral("SELECT name FROM accounts WHERE accID = :accID"));
    accountName_ = s.bind(":accID", accID_).next() ? s.text("name") : QString();
    const qsizetype named = QifRegisterNamed(statement_, accountName_);
    if (named >= 0) TakeQifRegister(statement_, named);
  }
}

QStringList ImportSession::RegisterChoices() const {
  QStringList choices;
  for (const StatementRegister& r : statement_.registers) {
    const QString name = r.account.isEmpty() ? QStringLiteral("the register without an account name")
                                             : QStringLiteral("\"%1\"").arg(r.account.left(64));
    choices << QStringLiteral("%1 (%2 %3, line %4)")
                   .arg(name, QString::number(r.lines.size()),
                        r.lines.size() == 1 ? QStringLiteral("transaction") : QStringLiteral("transactions"),
                        QString::number(r.line));
  }
  return choices;
}

QString ImportSession::RegisterQuestion(int index) const {
  return QStringLiteral("The file holds the registers of %1 accounts, none named \"%2\".\n"
                        "Import the register of %3 into the account \"%2\"?")
      .arg(QString::number(statement_.registers.size()), accountName_, RegisterChoices().value(index));
}

// At most ten choices are listed: with 13 registers, the first ten are followed by "3 more".
QString ImportSession::SeveralRegistersText() const {
  QStringList choices = RegisterChoices();
  const qsizetype listed = 10;
  if (choices.size() > listed) {
    const qsizetype more = choices.size() - listed;
    choices = choices.mid(0, listed);
    choices << QStringLiteral("%1 more").arg(more);
  }
  return QStringLiteral("The file holds the registers of %1 accounts, none named \"%2\": %3.\n"
                        "The program's import asks which one to import; here the account must be named as the "
                        "register.")
             .arg(QString::number(statement_.registers.size()), accountName_, choices.join(QStringLiteral(", "))) +
         kNothing;
}

void ImportSession::UseRegister(int index) {
  // An index out of range changes nothing, so the registers stay and Run still refuses.
  if (index >= 0 && index < statement_.registers.size()) TakeQifRegister(statement_, index);
}

// Keeps the reading made while fitting the kept mapping, and whether the columns differed, for
// ReadCsv and SummaryLines.
CsvMapping ImportSession::StartingCsvMapping() {
  const CsvStartingMapping start = CsvMappingForFile(data_, accID_, bytes_);
  columnsDiffer_ = start.columnsDiffer;
  fitReading_ = start.reading;
  fitMapping_ = start.mapping;
  return start.mapping;
}

const CsvReading& ImportSession::ReadCsv(CsvMapping& mapping, bool columnsFixed) {
  // Read with the kept mapping just now to check its fit: that reading is this one
  // (ReadCSVKept reads again only for columns the file lacks, with roles settled).
  if (fitReading_ && mapping == fitMapping_ &&
      (columnsFixed || !fitReading_->columnsNotFound || mapping.findRoles)) {
    reading_ = std::move(*fitReading_);
  } else {
    reading_ = columnsFixed ? ReadCSV(bytes_, mapping, kLayoutRecords) : ReadCSVKept(bytes_, mapping, kLayoutRecords);
  }
  // The kept reading has been moved from or is outdated by now, so it is dropped either way and
  // serves at most one call.
  fitReading_.reset();
  mapping_ = mapping;
  csvRead_ = true;
  return reading_;
}

void ImportSession::UseCsvReading(const CsvReading& reading, const CsvMapping& mapping) {
  reading_ = reading;
  mapping_ = mapping;
  csvRead_ = true;
}

const Statement& ImportSession::statement() const { return csvRead_ ? reading_.statement : statement_; }

QStringList ImportSession::DifferingAccountNumbers() const {
  return pk::DifferingAccountNumbers(data_, accID_, statement());
}

QString ImportSession::AccountNumberQuestion(const QStringList& numbers) const {
  return pk::AccountNumberQuestion(data_, accID_, numbers);
}

ImportCounts ImportSession::Run(bool dryRun, const ImportProgress& progress, QList<bool>* skipped) {
  balance_.reset();
  // Several registers with none chosen stop the import before anything is written.
  if (!statement_.registers.isEmpty()) throw ImportError(SeveralRegistersText());
  try {
    WriteTransaction transaction(data_.db());  // nothing stays unless committed
    if (csvRead_) {
      counts_ = ImportCsvReading(data_, accID_, reading_, mapping_, skipped, progress);
    } else {
      counts_ = ImportStatementLines(data_, accID_, statement_.lines, progress, skipped);
    }
    const Statement& s = statement();
    // The balance is computed inside the open transaction, so a dry run checks the balance as if
    // its rows were stored.
    if (s.closingDate.isValid()) {
      // An import that stored rows has just brought the account's balance up to date.
      balance_ = BalanceCheck{s.closingDate, s.closingBalance,
                              AccountBalanceAtEndOf(data_, accID_, s.closingDate, counts_.imported == 0)};
    }
    // Nothing stored, nothing changed: the data file stays as it was.
    if (!dryRun && counts_.imported > 0) transaction.commit();
    return counts_;
  } catch (const DbError& e) {
    throw ImportError(e.text() + kNothing);
  }
}

QStringList ImportSession::SummaryLines() const {
  // Splitting on "\n\r" gives the two lines of ImportSummary. Lines are added only for nonzero
  // counts, for differing columns, and for a balance check that disagrees.
  QStringList lines = ImportSummary(format_, counts_).split(QStringLiteral("\n\r"), Qt::SkipEmptyParts);
  const Statement& s = statement();
  if (s.continuationLines > 0) {
    lines << QStringLiteral("Lines added to the description of the transaction before them: %1")
                 .arg(s.continuationLines);
  }
  if (s.leftOutLines > 0) {
    lines << QStringLiteral("Lines left out (repeated headers, page footers, totals): %1").arg(s.leftOutLines);
  }
  if (s.investmentRecords > 0) {
    lines << QStringLiteral("Investment transactions passed over: %1").arg(s.investmentRecords);
  }
  if (s.otherRegisterRecords > 0) {
    lines << QStringLiteral("Transactions of other accounts' registers passed over: %1").arg(s.otherRegisterRecords);
  }
  if (columnsDiffer_) lines << CsvColumnsDifferText();
  if (balance_ && !balance_->agrees()) lines << BalanceDiffersText(*balance_);
  return lines;
}

QString ImportSession::SummaryText() const {
  QStringList lines = SummaryLines();
  QString text = ImportSummary(format_, counts_);
  // Starts at 2 to skip the two lines ImportSummary already gave, keeping its own "\n\r" between
  // them.
  for (qsizetype i = 2; i < lines.size(); ++i) text += u'\n' + lines.at(i);
  return text;
}

QString ImportSession::IncompleteText() const { return IncompleteRecordsText(statement()); }

}  // namespace pk
