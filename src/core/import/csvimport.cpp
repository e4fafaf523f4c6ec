/*
 * Converts an account's csvMappings row into a CsvMapping and back, and uses that mapping to
 * choose how a new file is read and to import it. LoadCsvMapping and SaveCsvMapping share one text
 * form for each field: "tab" for the tab separator, "found:" before a learned date order, and a
 * Number and Header column for each role that roleColumn names. CsvLayoutOf makes a fingerprint of
 * a reading. CsvMappingForFile compares that fingerprint with the one stored beside the mapping to
 * pick either the kept mapping or a fresh one. ImportCsvReading imports the rows and, only when
 * some row was stored, saves the mapping and its layout in the same transaction.
 */
#include "core/import/csvimport.h"

#include <QStringList>
#include <array>

#include "core/import/csvreader.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

// The stored name of each role's columns: dateNumber, dateHeader and so on.
const char* roleColumn(CsvRole role) {
  // These names must match the csvMappings column prefixes, so Date gives dateNumber and
  // dateHeader. Ignore has no stored columns and yields null, which both load and save skip.
  switch (role) {
    case CsvRole::Date: return "date";
    case CsvRole::Amount: return "amount";
    case CsvRole::PaidOut: return "paidOut";
    case CsvRole::PaidIn: return "paidIn";
    case CsvRole::Marker: return "marker";
    case CsvRole::Description: return "description";
    case CsvRole::Memo: return "memo";
    case CsvRole::Ignore: break;
  }
  return nullptr;
}

// A null separator, one left to be found, is stored as an empty string. LoadCsvMapping accepts
// only "tab", "," and ";", so it reads that empty string back as null.
QString separatorText(QChar c) {
  if (c == u'\t') return QStringLiteral("tab");
  return c.isNull() ? QStringLiteral("") : QString(c);
}

// An unset order is stored as an empty string, which LoadCsvMapping leaves unset.
QString orderText(const std::optional<DateOrder>& order) {
  if (!order) return QStringLiteral("");
  switch (*order) {
    case DateOrder::DayMonthYear: return QStringLiteral("dmy");
    case DateOrder::MonthDayYear: return QStringLiteral("mdy");
    case DateOrder::YearMonthDay: return QStringLiteral("ymd");
  }
  return QStringLiteral("");
}

}  // namespace

std::optional<CsvMapping> LoadCsvMapping(TdmData& data, int accID, QString* layout) {
  Stmt s = data.db().prepare(QStringLiteral("SELECT * FROM csvMappings WHERE accID = :accID"));
  // No row for the account means no kept mapping. Only the first row found is read.
  if (!s.bind(":accID", accID).next()) return std::nullopt;
  // A NULL layout becomes empty, which CsvMappingForFile treats as a mapping kept without a
  // layout.
  if (layout) *layout = s.isNull("layout") ? QString() : s.text("layout");
  CsvMapping m;
  const QString separator = s.text("separator");
  // Any other stored text leaves the separator null, so it is found from the file.
  if (separator == QLatin1String("tab")) m.separator = u'\t';
  else if (separator == QLatin1String(",") || separator == QLatin1String(";")) m.separator = separator.at(0);
  const QString encoding = s.text("encoding");
  if (encoding == QLatin1String("utf-8")) m.encoding = CsvEncoding::Utf8;
  else if (encoding == QLatin1String("windows-1252")) m.encoding = CsvEncoding::Windows1252;
  else if (!encoding.isEmpty()) m.encodingName = encoding.toLatin1();  // a code page given by name
  // NULL means the lines before the header are found from the file.
  m.skipLines = s.isNull("skipLines") ? -1 : int(s.integer("skipLines"));
  for (const CsvRole role : kCsvRoles) {
    const char* name = roleColumn(role);
    if (!name) continue;
    const QByteArray number = QByteArray(name) + "Number", header = QByteArray(name) + "Header";
    // A NULL number becomes 0, which CsvColumn::isSet counts as not given by number.
    m.column(role) = {s.isNull(number.constData()) ? 0 : int(s.integer(number.constData())),
                      s.isNull(header.constData()) ? QString() : s.text(header.constData())};
  }
  const QString order = s.text("dateOrder");
  // A given order is stored as "dmy", one learned from a file as "found:dmy".
  const bool found = order.startsWith(QLatin1String("found:"));
  std::optional<DateOrder>& into = found ? m.learnedDateOrder : m.dateOrder;
  // For example, "found:mdy" puts MonthDayYear into learnedDateOrder. An unknown code leaves both
  // orders unset.
  const QString code = found ? order.mid(6) : order;
  if (code == QLatin1String("dmy")) into = DateOrder::DayMonthYear;
  else if (code == QLatin1String("mdy")) into = DateOrder::MonthDayYear;
  else if (code == QLatin1String("ymd")) into = DateOrder::YearMonthDay;
  const QString mark = s.text("decimalMark");
  if (mark == QLatin1String(".") || mark == QLatin1String(",")) m.decimalMark = mark.at(0);
  m.flipSign = s.boolean("flipSign");
  // When a date or an amount-like column is missing, the roles are found again. Otherwise, roles
  // the mapping leaves unused stay unused.
  m.findRoles = !m.rolesComplete();
  return m;
}

void SaveCsvMapping(TdmData& data, int accID, const CsvMapping& m, const QString& layout) {
  QStringList names{QStringLiteral("accID"),     QStringLiteral("separator"),   QStringLiteral("encoding"),
                    QStringLiteral("skipLines"), QStringLiteral("dateOrder"),   QStringLiteral("decimalMark"),
                    QStringLiteral("flipSign"),  QStringLiteral("layout")};
  for (const CsvRole role : kCsvRoles) {
    if (const char* name = roleColumn(role)) {
      names << QString::fromLatin1(name) + QStringLiteral("Number") << QString::fromLatin1(name) + QStringLiteral("Header");
    }
  }
  QStringList params;
  for (const QString& n : names) params << u':' + n;
  Db& db = data.db();
  // Deleting before inserting replaces the account's row, so each save leaves the account with the
  // one mapping just written.
  db.prepare(QStringLiteral("DELETE FROM csvMappings WHERE accID = :accID")).bind(":accID", accID).execute();
  // The column list and the placeholders come from the same names, so they line up: "accID,
  // separator, …" with ":accID, :separator, …".
  Stmt s = db.prepare(QStringLiteral("INSERT INTO csvMappings (%1) VALUES (%2)")
                          .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
  s.bind(":accID", accID)
      .bind(":separator", separatorText(m.separator))
      .bind(":encoding", !m.encodingName.trimmed().isEmpty()      ? QString::fromLatin1(m.encodingName.trimmed())
                         : m.encoding == CsvEncoding::Utf8          ? QStringLiteral("utf-8")
                         : m.encoding == CsvEncoding::Windows1252 ? QStringLiteral("windows-1252")
                                                                  : QStringLiteral(""))
      .bind(":skipLines", m.skipLines < 0 ? QVariant() : QVariant(m.skipLines))
      .bind(":dateOrder", m.dateOrder || !m.learnedDateOrder ? orderText(m.dateOrder)
                                                             : QStringLiteral("found:") + orderText(m.learnedDateOrder))
      .bind(":decimalMark", m.decimalMark.isNull() ? QStringLiteral("") : QString(m.decimalMark))
      .bind(":flipSign", m.flipSign ? 1 : 0)
      .bind(":layout", layout.isEmpty() ? QVariant() : QVariant(layout));
  for (const CsvRole role : kCsvRoles) {
    const char* name = roleColumn(role);
    if (!name) continue;
    const CsvColumn& c = m.column(role);
    const QByteArray number = ":" + QByteArray(name) + "Number", header = ":" + QByteArray(name) + "Header";
    // A number of 0 or less and a blank header are stored as NULL, and load reads them back as 0
    // and an empty header.
    s.bind(number.constData(), c.number > 0 ? QVariant(c.number) : QVariant());
    s.bind(header.constData(), c.header.trimmed().isEmpty() ? QVariant() : QVariant(c.header));
  }
  s.execute();
}

namespace {

// What a cell holds: 'n' a number, 'd' a date, '-' text or nothing.
QChar cellKind(const QString& cell) {
  const QString c = cell.trimmed();
  if (c.isEmpty()) return u'-';
  // A cell that parses as an amount under either decimal mark is a number. The date test comes
  // after, so a cell passing both counts as a number.
  if (parseCsvAmount(c, u'.') || parseCsvAmount(c, u',')) return u'n';
  if (looksLikeDate(c)) return u'd';
  return u'-';
}

}  // namespace

QString CsvLayoutOf(const CsvReading& reading) {
  const QChar unit(0x1F);
  if (reading.hasHeader) {
    QStringList cells;
    for (const QString& h : reading.headers) cells.append(h.trimmed());
    // For example, headers " Date" and "Amount " give "header:Date" then 0x1F then "Amount".
    return QStringLiteral("header:") + cells.join(unit);
  }
  // A column holds what most of its cells over the first records hold.
  QList<std::array<int, 3>> tally(reading.columnCount, {0, 0, 0});
  // The tally uses firstRow plus at most kLayoutRecords of firstRecords.
  QList<QStringList> records{reading.firstRow};
  for (qsizetype i = 0; i < qMin<qsizetype>(kLayoutRecords, reading.firstRecords.size()); ++i) {
    records.append(reading.firstRecords.at(i).cells);
  }
  for (const QStringList& cells : records) {
    // Records with another cell count are left out of the tally.
    if (cells.size() != reading.columnCount) continue;
    for (int c = 0; c < reading.columnCount; ++c) {
      const QChar k = cellKind(cells.at(c));
      ++tally[c][k == u'n' ? 0 : k == u'd' ? 1 : 2];
    }
  }
  QString kinds;
  for (const std::array<int, 3>& t : tally) {
    // A kind wins only with a count above both others, so ties give '-'. Tallies n=5, d=5, -=0
    // give '-'. A result might be "cells:3:dn-".
    kinds += t[0] > t[1] && t[0] > t[2] ? u'n' : t[1] > t[0] && t[1] > t[2] ? u'd' : u'-';
  }
  return QStringLiteral("cells:%1:").arg(reading.columnCount) + kinds;
}

CsvStartingMapping CsvMappingForFile(TdmData& data, int accID, const QByteArray& bytes) {
  QString layout;
  const std::optional<CsvMapping> kept = LoadCsvMapping(data, accID, &layout);
  // No kept mapping gives the default: a fresh mapping, columnsDiffer false and no reading.
  if (!kept) return {};
  // A mapping kept without a layout is used as it is, without reading the file here.
  if (layout.isEmpty()) return {*kept, false, std::nullopt};
  CsvReading reading = ReadCSV(bytes, *kept, kLayoutRecords);
  // The file fits, so the reading goes back to the caller for reuse.
  if (CsvLayoutOf(reading) == layout) return {*kept, false, std::move(reading)};
  // The layout differs, so everything is found afresh and the caller is told.
  return {CsvMapping(), true, std::nullopt};
}

QString CsvColumnsDifferText() {
  return QStringLiteral(
      "The columns differ from the last file imported into this account; they were found afresh.");
}

ImportCounts ImportCsvReading(TdmData& data, int accID, const CsvReading& reading, const CsvMapping& given,
                              QList<bool>* skipped, const ImportProgress& progress) {
  // A failed reading throws before the transaction opens.
  if (!reading.failure.isEmpty()) {
    throw ImportError(reading.failure + QStringLiteral("\nNothing has been imported."));
  }
  try {
    WriteTransaction transaction(data.db());
    const ImportCounts counts = ImportStatementLines(data, accID, reading.statement.lines, progress, skipped);
    // An import that stores no row (a file without rows, every row left out or
    // imported before) leaves the data file as it was, the account's mapping too.
    if (counts.imported == 0) return counts;
    // The stored mapping is what CsvMappingToKeep derives from the given mapping and the reading,
    // not the given mapping itself.
    SaveCsvMapping(data, accID, CsvMappingToKeep(given, reading), CsvLayoutOf(reading));
    transaction.commit();
    return counts;
  } catch (const DbError& e) {
    throw ImportError(e.text() + QStringLiteral("\nNothing has been imported."));
  }
}

}  // namespace pk
