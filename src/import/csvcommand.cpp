/*
 * Handles the command-line side of CSV import. ApplyCsvOptions lays the user's options over the
 * session's starting mapping. ReadCsvForCommand then reads the file with that mapping and turns
 * any failure into the command's failure text. CsvMappingText, DateOrderNote and PrintTrial build
 * the messages and the dry-run listing printed to the user.
 */
#include <QStringDecoder>

#include "import/csvcommand.h"

#include <cstdio>

#include "core/format/csv.h"
#include "core/import/csvimport.h"
#include "core/import/csvreader.h"
#include "core/import/importsession.h"
#include "core/money.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// A positive number picks a column by number, anything else by header text: " 3 " gives {3, ""},
// while "0", "-1" or "Date" give column 0 with that trimmed text.
CsvColumn columnOf(const QString& text) {
  bool number = false;
  const int n = text.trimmed().toInt(&number);
  if (number && n > 0) return {n, QString()};
  return {0, text.trimmed()};
}

// Tab is named in words; any other separator is shown in quotes.
QString separatorName(QChar c) {
  if (c == u'\t') return QStringLiteral("tab");
  return QStringLiteral("\"%1\"").arg(c);
}

}  // namespace

// Mapped columns are zero-based and shown from 1, so a date in column 0 with header "Date" reads
// 'date 1 "Date"'. Ignored and unmapped roles are left out.
QString CsvMappingText(const CsvReading& r) {
  QStringList roles;
  for (const CsvRole role : kCsvRoles) {
    const int c = r.column(role);
    if (role == CsvRole::Ignore || c < 0) continue;
    QString text = QStringLiteral("%1 %2").arg(csvRoleName(role).toLower()).arg(c + 1);
    if (r.hasHeader) text += QStringLiteral(" \"%1\"").arg(r.headers.value(c));
    roles.append(text);
  }
  return QStringLiteral("Columns: %1; separator %2; lines skipped: %3; decimal mark \"%4\"; dates %5%6; %7.")
      .arg(roles.join(QStringLiteral(", ")), separatorName(r.separator))
      .arg(r.skipLines)
      .arg(r.decimalMark)
      .arg(dateOrderName(r.dateOrder), r.flipSign ? QStringLiteral("; signs flipped") : QString(),
           r.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"));
}

namespace {

const QString kGiveColumns = QStringLiteral(
    "Give the columns with --date COL, --amount COL (or --paid-out COL --paid-in COL), --marker COL, "
    "--description COL and --memo COL, COL being a column's number (from 1) or its header text; where need be "
    "also --delimiter ,|;|tab, --skip N, --date-order dmy|mdy|ymd, --decimal .|, and --encoding "
    "utf-8|windows-1252.");

}  // namespace

QString DateOrderNote(const CsvReading& reading) {
  // When month-first is the only other order that fits, the note names it alone.
  if (reading.otherDateOrders == QList<DateOrder>{DateOrder::MonthDayYear}) {
    return QStringLiteral("Dates are read day first (day-month-year): every date of the file reads either way. "
                          "Give --date-order mdy if they are month first.");
  }
  QStringList names, codes;
  for (const DateOrder o : reading.otherDateOrders) {
    names.append(dateOrderName(o));
    // Any order other than month-first is given the code ymd; for example {MonthDayYear,
    // YearMonthDay} gives "mdy or ymd".
    codes.append(o == DateOrder::MonthDayYear ? QStringLiteral("mdy") : QStringLiteral("ymd"));
  }
  return QStringLiteral("Dates are read day first (day-month-year), though every date of the file also reads as %1. "
                        "Give --date-order %2 if that is their order.")
      .arg(names.join(QStringLiteral(" or ")), codes.join(QStringLiteral(" or ")));
}

// True when any text option is non-empty or --flip-sign was given.
bool AnyCsvOption(const CsvCommandOptions& o) {
  for (const QString* v : {&o.date, &o.amount, &o.paidOut, &o.paidIn, &o.marker, &o.description, &o.memo,
                           &o.dateOrder, &o.decimal, &o.delimiter, &o.skip, &o.encoding}) {
    if (!v->isEmpty()) return true;
  }
  return o.flipSign;
}

// Returns an empty string on success, or a message for the first bad option; settings applied
// before that option stay in m.
QString ApplyCsvOptions(const CsvCommandOptions& o, CsvMapping& m) {
  const auto set = [&m](CsvRole role, const QString& value) {
    // Blank values leave the mapping's column as it was.
    if (!value.trimmed().isEmpty()) m.column(role) = columnOf(value);
  };
  // --amount alone clears both paid-out and paid-in, so the two column styles are not mixed.
  if (!o.amount.isEmpty() && o.paidOut.isEmpty() && o.paidIn.isEmpty()) {
    m.column(CsvRole::PaidOut) = m.column(CsvRole::PaidIn) = CsvColumn();
  }
  // Paid-out or paid-in without --amount clears the amount and marker columns for the same reason.
  if ((!o.paidOut.isEmpty() || !o.paidIn.isEmpty()) && o.amount.isEmpty()) {
    m.column(CsvRole::Amount) = m.column(CsvRole::Marker) = CsvColumn();
  }
  set(CsvRole::Date, o.date);
  set(CsvRole::Amount, o.amount);
  set(CsvRole::PaidOut, o.paidOut);
  set(CsvRole::PaidIn, o.paidIn);
  set(CsvRole::Marker, o.marker);
  set(CsvRole::Description, o.description);
  set(CsvRole::Memo, o.memo);
  const QString order = o.dateOrder.trimmed().toLower();
  if (order == QLatin1String("dmy")) m.dateOrder = DateOrder::DayMonthYear;
  else if (order == QLatin1String("mdy")) m.dateOrder = DateOrder::MonthDayYear;
  else if (order == QLatin1String("ymd")) m.dateOrder = DateOrder::YearMonthDay;
  else if (!order.isEmpty()) return QStringLiteral("--date-order takes dmy, mdy or ymd, not \"%1\".").arg(o.dateOrder);
  const QString mark = o.decimal.trimmed();
  if (mark == QLatin1String(".") || mark == QLatin1String(",")) m.decimalMark = mark.at(0);
  else if (!mark.isEmpty()) return QStringLiteral("--decimal takes . or , not \"%1\".").arg(o.decimal);
  // The delimiter is not trimmed, so a real tab character stays a tab; "\\t" accepts backslash-t
  // typed as two characters.
  const QString sep = o.delimiter.toLower();
  if (sep == QLatin1String(",") || sep == QLatin1String(";")) m.separator = sep.at(0);
  else if (sep == QLatin1String("tab") || sep == QLatin1String("\t") || sep == QLatin1String("\\t")) m.separator = u'\t';
  else if (!sep.isEmpty()) return QStringLiteral("--delimiter takes , ; or tab, not \"%1\".").arg(o.delimiter);
  if (!o.skip.isEmpty()) {
    bool ok = false;
    const int n = o.skip.trimmed().toInt(&ok);
    // Negative counts and non-numbers are refused; 0 is allowed.
    if (!ok || n < 0) return QStringLiteral("--skip takes a number of lines, not \"%1\".").arg(o.skip);
    m.skipLines = n;
  }
  const QString enc = o.encoding.trimmed().toLower();
  if (enc == QLatin1String("utf-8") || enc == QLatin1String("utf8")) m.encoding = CsvEncoding::Utf8;
  else if (enc == QLatin1String("windows-1252") || enc == QLatin1String("cp1252") || enc == QLatin1String("1252"))
    m.encoding = CsvEncoding::Windows1252;
  else if (!enc.isEmpty() && QStringDecoder(qPrintable(enc)).isValid()) m.encodingName = enc.toLatin1();
  else if (!enc.isEmpty())
    return QStringLiteral("--encoding takes an encoding this system knows (utf-8, windows-1250, shift_jis...), not \"%1\".")
        .arg(o.encoding);
  // The option can only turn flipping on, never off.
  if (o.flipSign) m.flipSign = true;
  return {};
}

void PrintTrial(const QList<StatementLine>& lines, const QList<bool>& skipped, const ImportCounts& counts,
                const QStringList& more) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const StatementLine& l = lines.at(i);
    // Amounts that are not Income are printed negated, so an outgoing line shows with a minus
    // sign.
    const qint64 amount = l.direction == ItemType::Income ? l.amount : -l.amount;
    std::printf("%s %12s  %s%s\n", qPrintable(l.date.toString(Qt::ISODate)),
                qPrintable(CsvAmount(fromTenThousandths(amount))), qPrintable(l.description),
                i < skipped.size() && skipped.at(i) ? "  (already imported)" : "");
  }
  std::printf("Transactions to import: %d\nTransactions to skip (already imported): %d\n", counts.imported,
              counts.skipped);
  for (const QString& line : more) std::printf("%s\n", qPrintable(line));
  std::printf("Nothing has been imported (dry run).\n");
}

// Returns -1 when the file was read; otherwise it returns the code from CommandUsage or
// CommandFailure.
int ReadCsvForCommand(ImportSession& session, const CommandEnv& env) {
  CsvMapping mapping = session.StartingCsvMapping();
  const QString wrong = ApplyCsvOptions(env.options.csv, mapping);
  if (!wrong.isEmpty()) return CommandUsage(QStringLiteral("import FILE.csv --account NAME [options]\n") + wrong);
  const CsvCommandOptions& given = env.options.csv;
  // The joined text is empty only when all seven column options are empty.
  const bool columnsGiven = !(given.date + given.amount + given.paidOut + given.paidIn + given.marker +
                              given.description + given.memo)
                                 .isEmpty();
  const CsvReading& reading = session.ReadCsv(mapping, columnsGiven);
  if (!reading.failure.isEmpty()) {
    QString text = reading.failure + QStringLiteral("\nNothing has been imported.");
    // The column hint is added only when roles could not be decided and the file has at least two
    // columns.
    if (!reading.rolesDecided && reading.columnCount >= 2) text += u'\n' + kGiveColumns;
    if (session.columnsDiffer()) text = CsvColumnsDifferText() + u'\n' + text;
    return CommandFailure(text);
  }
  // An unsettled date order is only a note on stderr; the import still goes on.
  if (reading.dateOrderOpen) {
    std::fprintf(stderr, "%s\n", qPrintable(DateOrderNote(reading)));
  }
  return -1;
}

}  // namespace pk
