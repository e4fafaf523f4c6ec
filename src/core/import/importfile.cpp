/*
 * Decides a statement file's format from its extension, or from its first bytes for .txt and .qfx,
 * and reads the bytes under a size limit. It hands them to the OFX, QIF or CSV reader and turns
 * each failure into an ImportError whose text ends with the note that nothing was imported. It
 * then compares the account numbers a statement names with the account's stored bank number,
 * allowing for spacing, letter case and masked numbers, and builds the texts put to the user.
 */
#include "core/import/importfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/import/csvreader.h"
#include "core/import/ofxreader.h"
#include "core/import/qifreader.h"
#include "core/store/records.h"

namespace pk {

// The suffix is lowered first, so "STMT.OFX" and "stmt.ofx" both give OFX; ".txt" gives nothing
// here because FormatOfStatement judges it by its content.
std::optional<StatementFormat> FormatOfFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("ofx") || suffix == QLatin1String("qfx") || suffix == QLatin1String("xml")) {
    return StatementFormat::OFX;
  }
  if (suffix == QLatin1String("qif")) return StatementFormat::QIF;
  if (suffix == QLatin1String("csv") || suffix == QLatin1String("tsv")) return StatementFormat::CSV;
  return std::nullopt;
}

bool IsStatementFile(const QString& path) {
  return FormatOfFile(path) || QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

// Only the first 4096 bytes are looked at. OFX wins when its header or element appears anywhere in
// them, QIF only when the first line starts with a QIF header, and anything else falls back to
// CSV, so this always answers. The loop below drops every leading byte of 0x80 or more, not only a
// byte-order mark.
StatementFormat FormatOfContent(const QByteArray& bytes) {
  QByteArray head = bytes.left(4096);
  // UTF-16 text: its ASCII letters without the zero bytes between them.
  if (head.count('\0') > head.size() / 4) head.replace('\0', QByteArray());
  // A byte-order mark goes.
  while (!head.isEmpty() && (uchar(head.at(0)) >= 0x80)) head.remove(0, 1);
  const QByteArray upper = head.toUpper();
  if (upper.contains("OFXHEADER") || upper.contains("<OFX>") || upper.contains("<OFX ")) return StatementFormat::OFX;
  // trimmed() on the whole head first skips any blank lines before the first line.
  const QByteArray first = head.trimmed().split('\n').value(0).trimmed().toUpper();
  for (const char* start : {"!TYPE:", "!ACCOUNT", "!OPTION:", "!CLEAR:"}) {
    if (first.startsWith(start)) return StatementFormat::QIF;
  }
  return StatementFormat::CSV;
}

std::optional<StatementFormat> FormatOfStatement(const QString& path, const QByteArray& bytes) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Content decides for these two, and FormatOfContent always answers, so a ".qfx" holding neither
  // OFX nor QIF is read as CSV.
  if (suffix == QLatin1String("txt") || suffix == QLatin1String("qfx")) return FormatOfContent(bytes);
  return FormatOfFile(path);
}

QString StatementFileFilter() {
  return QStringLiteral(
      "All statements (*.ofx *.qfx *.xml *.qif *.csv *.tsv *.txt *.OFX *.QFX *.XML *.QIF *.CSV *.TSV *.TXT);;"
      "OFX Files (*.ofx *.qfx *.xml *.OFX *.QFX *.XML);;QIF Files (*.qif *.QIF);;"
      "CSV Files (*.csv *.tsv *.txt *.CSV *.TSV *.TXT)");
}

QByteArray ReadStatementBytes(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const QString nothing = QStringLiteral("\nNothing has been imported.");
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    throw ImportError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(shown, file.errorString()) + nothing);
  }
  // The limit is shown in megabytes: 64 * 1024 * 1024 / (1024 * 1024) gives "64 MB".
  if (file.size() > kLargestStatementFile) {
    throw ImportError(QStringLiteral("The file \"%1\" is larger than %2 MB: it is not a statement file.")
                          .arg(shown)
                          .arg(kLargestStatementFile / (1024 * 1024)) +
                      nothing);
  }
  // The read is capped one byte past the limit, so even a file that changed size after the check
  // is never read without bound.
  QByteArray bytes = file.read(kLargestStatementFile + 1);
  if (file.error() != QFileDevice::NoError) {
    throw ImportError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(shown, file.errorString()) + nothing);
  }
  return bytes;
}

Statement ReadStatementFile(const QString& path, StatementFormat format) {
  const QString nothing = QStringLiteral("\nNothing has been imported.");
  // Read errors are thrown outside the try; their message already ends in the note, so it is not
  // added twice.
  QByteArray bytes = ReadStatementBytes(path);
  try {
    if (format == StatementFormat::CSV) return ReadCSVStatement(bytes, CsvMapping());
    return format == StatementFormat::OFX ? ReadOFX(std::move(bytes)) : ReadQIF(std::move(bytes));
  } catch (const ImportError& e) {
    throw ImportError(e.text() + nothing);
  }
}

namespace {

// Keeps letters and digits of any script, upper-cased, so spacing, dashes and letter case play no
// part in the comparison.
QString lettersAndDigits(const QString& s) {
  QString out;
  for (const QChar c : s) {
    if (c.isLetterOrNumber()) out.append(c.toUpper());
  }
  return out;
}

QString digitsOf(const QString& s) {
  QString out;
  for (const QChar c : s) {
    if (c >= u'0' && c <= u'9') out.append(c);
  }
  return out;
}

// A masked number matches when it holds X, x or * and at least three digits that end the bank
// number's digits: bank "DE89 3704 0044 0532 0130 00" and file "XXXX3000" match, while "XXXX00",
// with two digits, never does.
bool sameAccount(const QString& bankNum, const QString& number) {
  const QString a = lettersAndDigits(bankNum), b = lettersAndDigits(number);
  if (a == b) return true;
  const QString da = digitsOf(bankNum), db = digitsOf(number);
  if (!da.isEmpty() && da == db && a.size() == da.size() && b.size() == db.size()) return true;
  const bool masked = number.contains(u'X') || number.contains(u'x') || number.contains(u'*');
  return masked && db.size() >= 3 && da.endsWith(db);
}

QString accountBankNumber(TdmData& data, int accID) {
  const std::optional<AccountRecord> account = LoadAccount(data, accID);
  return account ? account->bankNum.trimmed() : QString();
}

}  // namespace

QStringList DifferingAccountNumbers(TdmData& data, int accID, const Statement& statement) {
  const QString bankNum = accountBankNumber(data, accID);
  // An account whose bank number has no letters or digits is never questioned.
  if (lettersAndDigits(bankNum).isEmpty()) return {};
  QStringList differ;
  for (const QString& number : statement.accountNumbers) {
    if (!sameAccount(bankNum, number)) differ.append(number);
  }
  return differ;
}

QString AccountNumberQuestion(TdmData& data, int accID, const QStringList& numbers) {
  const std::optional<AccountRecord> account = LoadAccount(data, accID);
  const QString name = account ? account->name : QString();
  const QString bankNum = account ? account->bankNum.trimmed() : QString();
  // One number gives "account number 123"; two give "account numbers 123, 456".
  const QString which = numbers.size() == 1 ? QStringLiteral("account number %1").arg(numbers.first())
                                            : QStringLiteral("account numbers %1").arg(numbers.join(QStringLiteral(", ")));
  return QStringLiteral("The statement is for %1, but the account \"%2\" has the bank number %3.\n"
                        "Import the transactions into \"%2\" all the same?")
      .arg(which, name, bankNum);
}

// The format is not used. The two lines are joined by "\n\r", the separator ImportSession splits
// on to add its own lines after these two.
QString ImportSummary(StatementFormat, const ImportCounts& counts) {
  return QStringLiteral("Transactions imported: %1\n\r").arg(counts.imported) +
         QStringLiteral("Transactions skipped (already imported): %1").arg(counts.skipped);
}

QString IncompleteRecordsText(const Statement& statement) {
  if (statement.incompleteCount == 0) return {};
  QStringList lines;
  for (const int line : statement.incompleteRecords) lines.append(QString::number(line));
  QString text = qifNotCorrectText() +
                 QStringLiteral("\nRecords without one date, amount and payee line each were not imported: "
                                "%1 (starting at %2 %3")
                     .arg(statement.incompleteCount)
                     .arg(statement.incompleteCount == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
                          lines.join(QStringLiteral(", ")));
  if (statement.incompleteCount > statement.incompleteRecords.size()) text += QStringLiteral(", ...");
  return text + QStringLiteral(").");
}

}  // namespace pk
