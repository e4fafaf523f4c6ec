// Hostile and large statement files through `pursekeep import` on a fresh
// program folder each, one process per file: the answer (exit code and the first
// line the program wrote), the wall-clock time and the peak memory
// (/usr/bin/time -v). The files are written anew in a temporary folder:
//   - CSV: one line of 25 million cells; 1 000 rows of 25 000 columns; 50 MB of
//     commas on one line; one description cell of 50 MB of words, and of digit
//     groups; 12 million rows "1,2"; 100 000 and 1 000 000 valid rows;
//   - OFX: one tag name of 50 MB, one value of 50 MB, elements nested 5 million
//     deep; 10 000, 100 000 and 500 000 valid transactions (seven lines each);
//   - QIF: one "D" line and one "T" line of 50 MB; 100 000 and 1 000 000 valid
//     records.
// Each answer should come in at most 5 s and 300 MB for a hostile file; a valid
// file in time that grows with its size and at most 4 x its size + 100 MB.
//
//   bench_hostile [--only TEXT]   TEXT: run only the files whose name holds it
//   bench_hostile --read FILE     reads FILE (CSV or OFX by its name) in this
//                                 process alone: time and peak memory
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "benchfolder.h"
#include "benchkit.h"
#include "core/clock.h"
#include "core/import/csvreader.h"
#include "core/import/ofxreader.h"
#include "core/prompter.h"
#include "core/store/datafile.h"
#include "core/store/tdmdata.h"

using namespace pk;
using pk::bench::out;

namespace {

// Sizes here are decimal megabytes, so 50 * kMB is 50 000 000 bytes, and the MB column and the
// memory goal for valid files divide by the same unit.
constexpr qint64 kMB = 1000 * 1000;

// Appends whole copies of piece until the size is reached, so the result can pass size by up to
// one piece less a byte; for example, repeated("1,", 5) gives "1,1,1," (6 bytes). Reserving size +
// piece.size() covers that overshoot, so the buffer is not grown again while it fills.
QByteArray repeated(const QByteArray& piece, qint64 size) {
  QByteArray b;
  b.reserve(size + piece.size());
  while (b.size() < size) b += piece;
  return b;
}

// Builds a header and n rows. The date moves on one day every 400 rows, the payee cycles through
// "Shop 0" to "Shop 996", and every ninth row (i % 9 == 0) is positive. Row i = 1 gives cents =
// 100 + 7919 = 8019, so the row is "2020-01-01,Shop 1,-80.19".
QByteArray csvRows(int n) {
  QByteArray b = "Date,Description,Amount\n";
  b.reserve(qsizetype(n) * 34 + 64);
  const QDate first(2020, 1, 1);
  for (int i = 0; i < n; ++i) {
    // The product is taken in 64 bits because 1 000 000 * 7919 is past the int range; the amount
    // stays between 1.00 and 500.99.
    const qint64 cents = 100 + (qint64(i) * 7919) % 50000;
    b += first.addDays(i / 400).toString(Qt::ISODate).toLatin1();
    b += ",Shop ";
    b += QByteArray::number(i % 997);
    b += i % 9 == 0 ? "," : ",-";
    // Padding keeps 5 cents as ".05" rather than ".5".
    b += QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
    b += '\n';
  }
  return b;
}

// Writes an SGML header that opens the statement up to BANKTRANLIST, then n debits of seven lines
// each, then the closing tags. Each FITID is 900000000 + i, so no two transactions in one file
// share one.
QByteArray ofxTransactions(int n) {
  QByteArray b =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\nCOMPRESSION:NONE\n"
      "OLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STMTRS><CURDEF>USD\n"
      "<BANKTRANLIST><DTSTART>20200101<DTEND>20301231\n";
  // About 140 bytes are reserved per transaction, so building the file seldom has to grow the
  // buffer.
  b.reserve(qsizetype(n) * 140 + 1024);
  const QDate first(2020, 1, 1);
  for (int i = 0; i < n; ++i) {
    const qint64 cents = 100 + (qint64(i) * 7919) % 50000;
    b += "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>" + first.addDays(i / 400).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    b += "\n<TRNAMT>-" + QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
    b += "\n<FITID>" + QByteArray::number(900000000LL + i);
    b += "\n<NAME>Shop " + QByteArray::number(i % 997) + "\n</STMTTRN>\n";
  }
  b += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  return b;
}

// Each record is a D date in MM/dd/yyyy, a T amount, a P payee and a closing "^". Record 0 is
// "D01/01/2020", "T-1.00", "PShop 0", "^".
QByteArray qifRecords(int n) {
  QByteArray b = "!Type:Bank\n";
  b.reserve(qsizetype(n) * 40 + 64);
  const QDate first(2020, 1, 1);
  for (int i = 0; i < n; ++i) {
    const qint64 cents = 100 + (qint64(i) * 7919) % 50000;
    b += 'D' + first.addDays(i / 400).toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
    b += "\nT-" + QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
    b += "\nPShop " + QByteArray::number(i % 997) + "\n^\n";
  }
  return b;
}

// The name is both the printed label and the text that --only matches against. The file is the
// name written inside the temporary folder. The hostile flag picks which goal is checked.
struct Case {
  const char* name;
  const char* file;
  // The bytes are only built when the case runs, so cases filtered out by --only never allocate
  // their 50 MB.
  std::function<QByteArray()> make;
  bool hostile;
};

QList<Case> cases() {
  return {
      {"csv 25M cells on one line", "cells.csv", [] { return repeated("1,", 50 * kMB); }, true},
      {"csv 1000 rows x 25000 columns", "wide.csv",
       [] {
         // "1," repeated to 100 000 bytes and cut to 49 999 bytes leaves 25 000 cells with no
         // trailing comma. With the newline a row is 50 000 bytes, so asking for 1000 * row.size()
         // bytes gives exactly 1000 rows.
         const QByteArray row = repeated("1,", 50000).left(49999) + '\n';
         return repeated(row, 1000 * row.size());
       },
       true},
      {"csv 50 MB of commas", "commas.csv", [] { return QByteArray(50 * kMB, ','); }, true},
      {"csv 50 MB description of words", "words.csv",
       [] { return "Date,Amount,Description\n2025-01-02,-12.50," + repeated("shop ", 50 * kMB) + '\n'; }, true},
      {"csv 50 MB description of digit groups", "digits.csv",
       [] { return "Date,Amount,Description\n2025-01-02,-12.50," + repeated("12 345 ", 50 * kMB) + '\n'; }, true},
      {"csv 50 MB date cell", "bigdate.csv",
       [] { return "Date,Amount\n" + repeated("2025-01-02 ", 50 * kMB) + ",1.00\n"; }, true},
      {"csv 12M rows 1,2", "ones.csv", [] { return repeated("1,2\n", 48 * kMB); }, true},
      {"csv 100 000 valid rows", "rows100k.csv", [] { return csvRows(100000); }, false},
      {"csv 1 000 000 valid rows", "rows1m.csv", [] { return csvRows(1000000); }, false},
      {"ofx 50 MB tag name", "bigtag.ofx", [] { return "<OFX><" + repeated("A", 50 * kMB) + ">1\n</OFX>\n"; }, true},
      {"ofx 50 MB value", "bigvalue.ofx",
       [] {
         return "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250102"
                "<TRNAMT>-1.00<FITID>1<NAME>" +
                repeated("shop ", 50 * kMB) + "\n</STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
       },
       true},
      {"ofx 5M nested elements", "deep.ofx", [] { return "<OFX>" + repeated("<A>", 15 * kMB); }, true},
      {"ofx 10 000 transactions", "ofx10k.ofx", [] { return ofxTransactions(10000); }, false},
      {"ofx 100 000 transactions", "ofx100k.ofx", [] { return ofxTransactions(100000); }, false},
      {"ofx 500 000 transactions (3.5 million lines)", "ofx500k.ofx", [] { return ofxTransactions(500000); }, false},
      {"qif 50 MB D line", "bigd.qif", [] { return "!Type:Bank\nD" + repeated("1", 50 * kMB) + "\nT1\n^\n"; }, true},
      {"qif 50 MB T line", "bigt.qif",
       [] { return "!Type:Bank\nD01/02/2025\nT" + repeated("1", 50 * kMB) + "\n^\n"; }, true},
      {"qif 100 000 records", "qif100k.qif", [] { return qifRecords(100000); }, false},
      {"qif 1 000 000 records", "qif1m.qif", [] { return qifRecords(1000000); }, false},
  };
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // Reads the file here with no child process; the option needs a path after it.
  if (args.size() > 2 && args[1] == QLatin1String("--read")) {
    QFile f(args[2]);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(args[2]));
    // The whole file is loaded before the first memory reading, so "before" already includes its
    // bytes and the rise shows only what reading adds.
    const QByteArray bytes = f.readAll();
    const double before = pk::bench::statusMegabytes("VmHWM");
    int lines = 0;
    QString failure;
    const double ms = pk::bench::timedMs([&] {
      // Only a name ending in ".ofx" takes the OFX reader; every other name, ".qif" included, goes
      // through the CSV reader with a default mapping.
      if (args[2].endsWith(QLatin1String(".ofx"))) {
        lines = int(ReadOFX(bytes).lines.size());
      } else {
        const CsvReading r = ReadCSV(bytes, CsvMapping());
        lines = int(r.statement.lines.size());
        failure = r.failure.section(u'\n', 0, 0);
      }
    });
    out() << QStringLiteral("read %1 lines in %2 ms; peak %3 MB (%4 MB before reading) %5\n")
                 .arg(lines)
                 .arg(ms, 0, 'f', 1)
                 .arg(pk::bench::statusMegabytes("VmHWM"), 0, 'f', 1)
                 .arg(before, 0, 'f', 1)
                 .arg(failure);
    return 0;
  }
  // Without "--only TEXT" the text is empty and every case runs.
  const QString only = args.size() > 2 && args[1] == QLatin1String("--only") ? args[2] : QString();
  // The program under test is expected beside this benchmark's own binary.
  const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/pursekeep");
  if (!QFile::exists(bin)) qFatal("build the pursekeep target first");
  if (!QFile::exists(QStringLiteral("/usr/bin/time"))) qFatal("/usr/bin/time is needed for the peak memory");
  QTemporaryDir tmp;
  const QString home = tmp.filePath(QStringLiteral("home"));
  out() << QStringLiteral("%1 %2 %3 %4  %5\n")
               .arg(QStringLiteral("file"), -40)
               .arg(QStringLiteral("MB"), 6)
               .arg(QStringLiteral("s"), 7)
               .arg(QStringLiteral("peak MB"), 8)
               .arg(QStringLiteral("exit: answer"));
  for (const Case& c : cases()) {
    if (!only.isEmpty() && !QString::fromLatin1(c.name).contains(only)) continue;
    const QString file = tmp.filePath(QString::fromLatin1(c.file));
    {
      const QByteArray bytes = c.make();
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", c.file);
    }
    // Each case gets a fresh program folder, so transactions left by an earlier case cannot turn
    // this import into a duplicate check.
    bench::freshFolder(home);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's value is kept when it is set; otherwise the variable points at the temporary
    // folder.
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR"))) env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());
    p.setProcessEnvironment(env);
    // The wall time covers starting /usr/bin/time and the program as well as the import itself.
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-v"), bin, QStringLiteral("--home"), home,
                                              QStringLiteral("import"), file, QStringLiteral("--account"),
                                              QStringLiteral("Cheque")});
    // With -1 there is no timeout, so an import that never ends stalls the whole benchmark.
    p.waitForFinished(-1);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    // time -v writes its report to standard error after the program's own error output, so said
    // holds the program's standard output first, then its standard error.
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QString said = QString::fromUtf8(p.readAllStandardOutput()) + err;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)")).match(err);
    // The report gives kilobytes, and dividing by 1024 gives the printed MB; when no report is
    // found the peak is -1.
    const double peak = m.hasMatch() ? m.captured(1).toDouble() / 1024 : -1;
    QString answer = said.section(u'\n', 0, 0).left(90);
    // After a successful import, the line that follows "Transactions imported" is joined to it
    // with a space, so the table shows both.
    if (answer.startsWith(QLatin1String("Transactions imported"))) answer = said.section(u'\n', 0, 1).replace(u'\n', u' ').left(90);
    const double size = double(QFileInfo(file).size()) / kMB;
    // A hostile file is over the goal past 5 s or 300 MB. A valid file is judged on memory alone:
    // a 30 MB file may peak at 4 * 30 + 100 = 220 MB.
    const bool over = c.hostile ? (seconds > 5 || peak > 300) : peak > 4 * size + 100;
    out() << QStringLiteral("%1 %2 %3 %4  %5: %6%7\n")
                 .arg(QString::fromLatin1(c.name), -40)
                 .arg(size, 6, 'f', 1)
                 .arg(seconds, 7, 'f', 2)
                 .arg(peak, 8, 'f', 0)
                 .arg(p.exitCode())
                 .arg(answer, over ? QStringLiteral("  [over the goal]") : QString());
    // Flushing prints each row as its case ends, not when the whole run finishes.
    out().flush();
    // Removing the file keeps at most one generated file on disk at a time.
    QFile::remove(file);
  }
  return 0;
}
