// Times the CSV import of a generated 10 000-row bank export (200 payees), side by
// side in one run with the OFX import of the same transactions and with hledger
// printing the same CSV file through a rules file:
//   - each import through the command line into a fresh program folder;
//   - the same file imported again (every row skipped);
//   - in this process: reading alone (CSV and OFX);
//   - the peak memory (/usr/bin/time -v) and time of importing a 100 000-row file.
//
//   bench_csvimport [RUNS]   RUNS: timed runs of each (default 5); the median counts.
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
#include "core/import/csvreader.h"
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

// One generated statement line: its day, its amount in cents (positive for income, negative for
// spending) and the index of its payee, from 0 to 199.
struct Transaction {
  QDate day;
  qint64 cents = 0;  // signed
  int payee = 0;
};

// The fixed seed gives the same transactions on every run, so the CSV and OFX files built from one
// call hold identical lines.
std::vector<Transaction> generate(int n) {
  QRandomGenerator rng(20250305);
  std::vector<Transaction> t;
  t.reserve(size_t(n));
  const QDate first(2024, 1, 1);
  for (int i = 0; i < n; ++i) {
    const int payee = int(rng.bounded(200));
    const qint64 cents = 100 + qint64(rng.bounded(50000));
    t.push_back({first.addDays(qint64(i) * 430 / n), payee < 20 ? cents : -cents, payee});
  }
  return t;
}

// The sign is handled apart, so the division and remainder work on a non-negative value: -5 gives
// "-0.05" and 12345 gives "123.45".
QByteArray money(qint64 cents) {
  const qint64 a = cents < 0 ? -cents : cents;
  return QByteArray(cents < 0 ? "-" : "") + QByteArray::number(a / 100) + '.' +
         QByteArray::number(a % 100).rightJustified(2, '0');
}

// Zero-padded to three digits, so payee 7 is "PAYEE 007 STORE", and there are exactly 200 names.
QByteArray payeeName(int payee) { return "PAYEE " + QByteArray::number(payee).rightJustified(3, '0') + " STORE"; }

// A bank's export: a header, day-first dates, a running balance.
QByteArray csvOf(const std::vector<Transaction>& ts) {
  // The header row is the one the rules file's "skip 1" passes over. The reservation is a rough 56
  // bytes per row.
  QByteArray b = "Date,Description,Amount,Balance\r\n";
  b.reserve(qsizetype(ts.size()) * 56);
  // The opening balance is 1 000 000.00. Each row shows the balance after its own amount.
  qint64 balance = 100000000;
  for (const Transaction& t : ts) {
    balance += t.cents;
    b += t.day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ',' + payeeName(t.payee) + ',' + money(t.cents) +
         ',' + money(balance) + "\r\n";
  }
  return b;
}

// Builds the same transactions as an SGML-style OFX 1.02 bank statement, one STMTTRN block per
// transaction, with the same running balance as the CSV.
QByteArray ofxOf(const std::vector<Transaction>& ts) {
  QByteArray b =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
      "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n"
      "<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>121000248\r\n<ACCTID>1234567890\r\n"
      "<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n";
  // Each transaction gets the next number as its FITID, so ids are unique within a file and
  // identical between two imports of that file.
  qint64 id = 202400000000LL;
  qint64 balance = 100000000;
  for (const Transaction& t : ts) {
    balance += t.cents;
    b += "<STMTTRN>\r\n<TRNTYPE>";
    // An amount is never zero (its magnitude is at least 100 cents), so the sign alone decides
    // credit or debit.
    b += t.cents > 0 ? "CREDIT" : "DEBIT";
    b += "\r\n<DTPOSTED>" + t.day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    b += "\r\n<TRNAMT>" + money(t.cents) + "\r\n<FITID>" + QByteArray::number(id++);
    b += "\r\n<NAME>" + payeeName(t.payee) + "\r\n</STMTTRN>\r\n";
  }
  // The statement's closing balance, as every bank's statement carries it (the CSV's balance column).
  b += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" + money(balance) + "\r\n<DTASOF>" +
       (ts.empty() ? QByteArray("20240101") : ts.back().day.toString(QStringLiteral("yyyyMMdd")).toLatin1()) +
       "\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
  return b;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // False when the file cannot be opened or fewer bytes than given were written.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct ProcessResult {
  int code = -1;
  QString err;
};

ProcessResult runProcess(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProgram(program);
  p.setArguments(args);
  // Standard output is discarded, so a chatty tool cannot block on a full pipe; standard error is
  // kept for the failure message.
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start();
  // No time limit: a slow import is waited for, not cut off.
  p.waitForFinished(-1);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Counts the transactions stored in the folder's data file by opening it directly, outside the
// program under test.
qint64 storedRows(const QString& dir) {
  ConsolePrompter quiet;
  Clock clock;
  TdmData data(quiet, clock);
  data.OpenDatabase(dir + QStringLiteral("/data.mdb"));
  return data.db().scalar(QStringLiteral("SELECT count(*) FROM transactions"));
}

// Peak resident memory in MB and the run's seconds, from /usr/bin/time -v.
std::pair<double, double> peak(const QString& bin, const QStringList& args) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-v"), bin} + args);
  p.waitForFinished(-1);
  const QString err = QString::fromUtf8(p.readAllStandardError());
  const auto field = [&err](const char* pattern) {
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(err);
    return m.hasMatch() ? m.captured(1) : QString();
  };
  // The tool reports kilobytes, so dividing by 1024 gives MB.
  const double mb = field("Maximum resident set size \\(kbytes\\): (\\d+)").toDouble() / 1024;
  const QStringList clock = field("Elapsed \\(wall clock\\) time \\(h:mm:ss or m:ss\\): ([0-9:.]+)").split(u':');
  double seconds = 0;
  // The elapsed time is "m:ss.ss" or "h:mm:ss". Each colon-separated part shifts the total by 60:
  // "1:02.50" gives 1 * 60 + 2.5 = 62.5 s.
  for (const QString& part : clock) seconds = seconds * 60 + part.toDouble();
  return {mb, seconds};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // At least one run, so the medians below always have a value. The default is five.
  const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
  const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/pursekeep");
  const QString hledger = QStandardPaths::findExecutable(QStringLiteral("hledger"));
  if (!QFile::exists(bin)) qFatal("build the pursekeep target first");
  QTemporaryDir tmp;
  const std::vector<Transaction> ts = generate(10000);
  const QString csv = tmp.filePath(QStringLiteral("statement.csv"));
  const QString ofx = tmp.filePath(QStringLiteral("statement.ofx"));
  const QString rules = tmp.filePath(QStringLiteral("statement.rules"));
  const QByteArray csvBytes = csvOf(ts), ofxBytes = ofxOf(ts);
  writeFile(csv, csvBytes);
  writeFile(ofx, ofxBytes);
  // The rules map the four CSV columns and read the day-first dates, so hledger parses the same
  // file the import reads.
  writeFile(rules, "skip 1\nfields date, description, amount, balance\ndate-format %d/%m/%Y\ncurrency $\n"
                   "account1 assets:bank:checking\naccount2 expenses:unknown\n");
  out() << "10000 transactions, 200 payees: CSV " << QString::number(csvBytes.size() / 1e6, 'f', 2) << " MB, OFX "
        << QString::number(ofxBytes.size() / 1e6, 'f', 2) << " MB; " << runs << " runs each (median)\n";

  const QString home = tmp.filePath(QStringLiteral("home"));
  const auto importArgs = [&](const QString& file) {
    return QStringList{QStringLiteral("--home"), home, QStringLiteral("import"), file, QStringLiteral("--account"),
                       QStringLiteral("Cheque")};
  };
  // Start-up is timed on its own, so the reader can see how much of each command-line import is
  // just starting the program.
  std::vector<double> csvFirst, csvAgain, ofxFirst, ofxAgain, ledger, startup;
  for (int i = 0; i < runs; ++i) {
    // Each in turn, so a busy machine weighs on all alike.
    ProcessResult r;
    // A fresh folder makes the first import store every line. The second import into the same
    // folder then finds every line already there.
    bench::freshFolder(home);
    csvFirst.push_back(timedMs([&] { r = runProcess(bin, importArgs(csv)); }));
    if (r.code != 0) qFatal("CSV import failed: %s", qPrintable(r.err));
    csvAgain.push_back(timedMs([&] { r = runProcess(bin, importArgs(csv)); }));
    if (r.code != 0) qFatal("CSV re-import failed: %s", qPrintable(r.err));
    // Only the first run reports the count, which shows whether the repeated import stored
    // anything.
    if (i == 0) out() << "stored after the CSV import and its repeat: " << storedRows(home) << " transactions\n";
    bench::freshFolder(home);
    ofxFirst.push_back(timedMs([&] { r = runProcess(bin, importArgs(ofx)); }));
    if (r.code != 0) qFatal("OFX import failed: %s", qPrintable(r.err));
    ofxAgain.push_back(timedMs([&] { runProcess(bin, importArgs(ofx)); }));
    startup.push_back(timedMs([&] { runProcess(bin, {QStringLiteral("--version")}); }));
    // Without hledger, its list stays empty and ledgerMs stays 0, so the hledger row and the
    // hledger ratios are left out.
    if (!hledger.isEmpty()) {
      ledger.push_back(timedMs([&] {
        r = runProcess(hledger, {QStringLiteral("print"), QStringLiteral("-f"), csv, QStringLiteral("--rules-file"),
                                 rules});
      }));
      if (r.code != 0) qFatal("hledger failed: %s", qPrintable(r.err));
    }
  }
  std::vector<double> readCsv, readOfx;
  for (int i = 0; i < runs; ++i) {
    readCsv.push_back(timedMs([&] {
      // A non-empty failure text means the default mapping could not read the file.
      if (!ReadCSV(csvBytes, CsvMapping()).failure.isEmpty()) qFatal("the CSV file does not read");
    }));
    readOfx.push_back(timedMs([&] { ReadOFX(ofxBytes); }));
  }

  // The fresh OFX import is the baseline for every "x OFX" ratio.
  const double ofxMs = median(ofxFirst), ledgerMs = ledger.empty() ? 0 : median(ledger);
  const auto row = [&](const char* what, double ms, bool compare = true) {
    // A field width of -46 left-aligns the label in 46 columns. The time takes 8 columns with one
    // decimal.
    out() << QStringLiteral("  %1 %2 ms").arg(QString::fromLatin1(what), -46).arg(ms, 8, 'f', 1);
    if (compare) {
      out() << QStringLiteral("   %1 x OFX").arg(ms / ofxMs, 0, 'f', 2);
      if (ledgerMs > 0) out() << QStringLiteral("   %1 x hledger").arg(ms / ledgerMs, 0, 'f', 2);
    }
    out() << "\n";
  };
  row("pursekeep import CSV, fresh folder", median(csvFirst));
  row("pursekeep import OFX, fresh folder", ofxMs);
  if (ledgerMs > 0) row("hledger print CSV through rules", ledgerMs, false);
  row("pursekeep import CSV again, all skipped", median(csvAgain));
  row("pursekeep import OFX again, all skipped", median(ofxAgain));
  row("pursekeep --version (start-up alone)", median(startup), false);
  row("in process: read the CSV file", median(readCsv), false);
  row("in process: read the OFX file", median(readOfx), false);

  // A 100 000-row export: peak memory and time of the whole import.
  const QString big = tmp.filePath(QStringLiteral("big.csv"));
  // Ten times the rows over the same 430 days, so each day holds about ten times as many lines.
  writeFile(big, csvOf(generate(100000)));
  // Peak memory is measured only where /usr/bin/time exists; otherwise this part is skipped.
  if (QFile::exists(QStringLiteral("/usr/bin/time"))) {
    bench::freshFolder(home);
    const auto [mb, seconds] = peak(bin, importArgs(big));
    // The peak of a bare --version run shows how much of the import's peak memory is only the
    // program starting.
    const auto [baseMb, baseSeconds] = peak(bin, {QStringLiteral("--version")});
    Q_UNUSED(baseSeconds);
    out() << QStringLiteral("  100000-row CSV (%1 MB): peak memory %2 MB in %3 s (start-up alone %4 MB); stored %5\n")
                 .arg(QFileInfo(big).size() / 1e6, 0, 'f', 1)
                 .arg(mb, 0, 'f', 1)
                 .arg(seconds, 0, 'f', 2)
                 .arg(baseMb, 0, 'f', 1)
                 .arg(storedRows(home));
  }
  return 0;
}
