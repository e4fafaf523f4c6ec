// Times the statement import on a generated 10 000-transaction SGML OFX file (200
// payees), side by side in one run with ofxdump only parsing the same file:
//   - the whole import through the command line into a fresh program folder
//     (start-up, parse, duplicate check, learning, insert, commit);
//   - the same file imported again (every transaction skipped);
//   - in this process: reading alone and storing alone;
//   - the peak memory (/usr/bin/time -v) of an import of a 20 MB garbage file.
//
//   bench_import [RUNS]   RUNS: timed runs of each (default 5); the median counts.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/clock.h"
#include "core/import/importfile.h"
#include "core/import/ofxreader.h"
#include "core/prompter.h"
#include "core/store/datafile.h"
#include "core/store/tdmdata.h"
#include "benchfolder.h"
#include "benchkit.h"

using namespace pk;
using pk::bench::median;
using pk::bench::out;
using pk::bench::timedMs;

namespace {

// An SGML statement as a bank writes it: header, sign-on, one account, n
// transactions over 200 payees.
QByteArray generateStatement(int n) {
  // The fixed seed gives the same statement on every run. Dates are spread over 430 days: with n =
  // 10000, transaction 5000 falls 215 days after the first. Payees 0 to 19, about a tenth, are
  // credits.
  QRandomGenerator rng(20100310);
  QByteArray b;
  b.reserve(n * 150 + 2048);
  b += "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
       "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n"
       "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<DTSERVER>20100310120000\r\n<LANGUAGE>ENG\r\n"
       "</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n"
       "<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>121000248\r\n"
       "<ACCTID>1234567890\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20090101\r\n"
       "<DTEND>20100310\r\n";
  const QDate first(2009, 1, 1);
  for (int i = 0; i < n; ++i) {
    const int payee = int(rng.bounded(200));
    const bool credit = payee < 20;
    const qint64 cents = 100 + qint64(rng.bounded(50000));
    const QDate day = first.addDays(i * 430 / n);
    b += "<STMTTRN>\r\n<TRNTYPE>";
    b += credit ? "CREDIT" : "DEBIT";
    b += "\r\n<DTPOSTED>" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "120000";
    b += "\r\n<TRNAMT>" + QByteArray(credit ? "" : "-") + QByteArray::number(cents / 100) + '.' +
         QByteArray::number(cents % 100).rightJustified(2, '0');
    // Each FITID is unique within the statement, which is what makes every transaction of the
    // second import a duplicate.
    b += "\r\n<FITID>" + QByteArray::number(202000000000LL + i);
    b += "\r\n<NAME>PAYEE " + QByteArray::number(payee).rightJustified(3, '0') + " STORE";
    b += "\r\n<MEMO>POS REF " + QByteArray::number(rng.bounded(1000000));
    b += "\r\n</STMTTRN>\r\n";
  }
  b += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1000.00\r\n<DTASOF>20100310\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
       "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
  return b;
}

// Returns true only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// out stays empty because runProcess sends standard output to the null device; code is -1 unless
// the process reports one.
struct ProcessResult {
  int code = -1;
  QString out, err;
};

// Standard output is discarded, so a program that prints a lot is not slowed by this process
// reading it. Standard error is read only after the process exits, to report a failure.
ProcessResult runProcess(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProgram(program);
  p.setArguments(args);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start();
  p.waitForFinished(-1);
  return {p.exitCode(), QString(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Anything that is not a positive number, such as "abc" (toInt gives 0), still gives one run.
  const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
  const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/pursekeep");
  // Empty when ofxdump is not on the PATH; then its runs are skipped and the rows print no ratio.
  const QString ofxdump = QStandardPaths::findExecutable(QStringLiteral("ofxdump"));
  if (!QFile::exists(bin)) qFatal("build the pursekeep target first");
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("statement.ofx"));
  const QByteArray statement = generateStatement(10000);
  writeFile(file, statement);
  out() << "statement: 10000 transactions, 200 payees, " << QString::number(statement.size() / 1e6, 'f', 2)
        << " MB, " << runs << " runs each (median)\n";

  const QString home = tmp.filePath(QStringLiteral("home"));
  const QStringList importArgs{QStringLiteral("--home"), home,      QStringLiteral("import"),
                               file,                     QStringLiteral("--account"), QStringLiteral("Cheque")};
  std::vector<double> first, again, dump, startup;
  for (int i = 0; i < runs; ++i) {
    // Ours and theirs in turn, so a busy machine weighs on both alike.
    bench::freshFolder(home, QStringLiteral("1234567890"));
    ProcessResult r;
    // A failed first import stops the benchmark and prints the program's error output.
    first.push_back(timedMs([&] { r = runProcess(bin, importArgs); }));
    if (r.code != 0) qFatal("import failed: %s", qPrintable(r.err));
    // Runs on the folder the first import just filled, so every transaction is already there.
    again.push_back(timedMs([&] { r = runProcess(bin, importArgs); }));
    if (r.code != 0) qFatal("re-import failed: %s", qPrintable(r.err));
    startup.push_back(timedMs([&] { runProcess(bin, {QStringLiteral("--version")}); }));
    if (!ofxdump.isEmpty()) dump.push_back(timedMs([&] { runProcess(ofxdump, {file}); }));
  }
  {
    ConsolePrompter quiet;
    Clock clock;
    TdmData data(quiet, clock);
    data.OpenDatabase(home + QStringLiteral("/data.mdb"));
    // Each run began with a fresh folder, so this counts only the last run's two imports.
    const qint64 stored = data.db().scalar(QStringLiteral("SELECT count(*) FROM transactions"));
    out() << "stored after the runs: " << stored << " transactions\n";
  }

  // Reading alone and storing alone, in this process.
  std::vector<double> readOnly, storeOnly, openOnly;
  for (int i = 0; i < runs; ++i) {
    Statement s;
    // Parses the bytes already in memory, so no file reading is timed.
    readOnly.push_back(timedMs([&] { s = ReadOFX(statement); }));
    // A fresh folder for each run means storing always meets an empty data file.
    bench::freshFolder(home, QStringLiteral("1234567890"));
    ConsolePrompter quiet;
    Clock clock;
    TdmData data(quiet, clock);
    openOnly.push_back(timedMs([&] { data.OpenDatabase(home + QStringLiteral("/data.mdb")); }));
    storeOnly.push_back(timedMs([&] { ImportStatementLines(data, 1, s.lines); }));
  }

  // With no ofxdump, dumpMs is 0: its own row prints 0.0 and no row prints a ratio.
  const double dumpMs = dump.empty() ? 0 : median(dump);
  const auto row = [&](const char* what, double ms) {
    out() << QStringLiteral("  %1 %2 ms").arg(QString::fromLatin1(what), -48).arg(ms, 8, 'f', 1);
    if (dumpMs > 0) out() << QStringLiteral("   %1 x ofxdump").arg(ms / dumpMs, 0, 'f', 2);
    out() << "\n";
  };
  row("ofxdump, parse only", dumpMs);
  row("pursekeep import, fresh folder (whole run)", median(first));
  row("pursekeep import again, all skipped", median(again));
  row("pursekeep --version (start-up alone)", median(startup));
  row("in process: open the data file (key derivation)", median(openOnly));
  row("in process: read the file", median(readOnly));
  row("in process: store 10000 lines (one commit)", median(storeOnly));

  // Peak memory of an import of 20 MB of garbage.
  const QString garbage = tmp.filePath(QStringLiteral("garbage.ofx"));
  // These are 20 MiB (1024 * 1024), not the decimal megabytes used elsewhere; the fixed seed gives
  // the same garbage every run.
  QByteArray junk(20 * 1024 * 1024, Qt::Uninitialized);
  QRandomGenerator rng(7);
  for (char& c : junk) c = char(rng.bounded(256));
  writeFile(garbage, junk);
  const QString timeTool = QStringLiteral("/usr/bin/time");
  // Returns the peak resident memory in MB (kilobytes / 1024, or -1.0 when the report is missing)
  // and the exit code. Standard output is discarded.
  const auto peak = [&](const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(timeTool, QStringList{QStringLiteral("-v"), bin} + args);
    p.waitForFinished(-1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)")).match(err);
    return std::make_pair(m.hasMatch() ? m.captured(1).toDouble() / 1024 : -1.0, p.exitCode());
  };
  // Without /usr/bin/time the memory line is skipped entirely.
  if (QFile::exists(timeTool)) {
    const auto [mb, code] = peak({QStringLiteral("--home"), home, QStringLiteral("import"), garbage,
                                  QStringLiteral("--account"), QStringLiteral("Cheque")});
    // The --version run gives the memory of start-up alone, for comparison with the two imports.
    const auto [base, baseCode] = peak({QStringLiteral("--version")});
    Q_UNUSED(baseCode);
    const auto [good, goodCode] = peak(importArgs);
    Q_UNUSED(goodCode);
    out() << QStringLiteral("  peak memory, 20 MB garbage file: %1 MB (exit %2); start-up alone %3 MB; "
                            "the 10000-transaction import %4 MB\n")
                 .arg(mb, 0, 'f', 1)
                 .arg(code)
                 .arg(base, 0, 'f', 1)
                 .arg(good, 0, 'f', 1);
  }
  return 0;
}
