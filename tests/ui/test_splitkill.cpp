// A program killed in the middle of a split edit leaves pending lines behind;
// the next start of the program, or an export, settles them before any figure is
// shown, but never while another program on the folder may still be editing.
// The edit runs in a child process: this test program started again with
// --hold-split, which opens a split, changes it and waits to be killed.
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/types.h>
#include <thread>

#include "core/folderlock.h"
#include "core/store/splitedit.h"
#include "core/store/tdmdata.h"
#include "fixture.h"
#include "scriptedprompter.h"
#include "uitest.h"

using namespace pk;

namespace {

const DayNumber kStored = dayNumber(QDate(2010, 2, 1)) + kPickerTimeOfDay;

// The child, a program on the folder like any other: deletes the first line of the
// split and enters a new one, then waits.
int holdSplit(const QString& dataFile, int trnID, int itemID) {
  FolderLock lock(QFileInfo(dataFile).absolutePath());
  if (!lock.join()) return 3;
  Clock clock(QDate(2010, 3, 10));
  ScriptedPrompter prompter;
  TdmData data(prompter, clock);
  data.OpenDatabase(dataFile);
  SplitEdit split(data, 100, ItemType::Outgoing);
  if (!split.OpenSplit(trnID, trnID)) return 1;
  prompter.queueAnswer(Answer::Yes);
  split.btnDeleteClick();
  split.btnAddClick();
  split.line().itemID = itemID;
  split.line().amount = 15;
  split.btnEnterClick();
  if (split.editing() || split.lines().size() != 2) return 2;
  std::fputs("editing\n", stdout);
  std::fflush(stdout);
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

QStringList table(test::Fixture& f) {
  QStringList out;
  Stmt s = f.db().prepare(QStringLiteral(
      "SELECT trnID, itemID, amount, trnDate, COALESCE(parentID, 0), COALESCE(sortNum, 0), saved "
      "FROM transactions ORDER BY trnID"));
  while (s.next()) {
    QStringList row;
    for (int c = 0; c < 7; ++c) row << s.text(c);
    out << row.join(QLatin1Char(' '));
  }
  return out;
}

// The real program, shown at the view hub and ended.
int runProgram(test::Fixture& f) {
  return test::runProgram(f.dir(),
                          {QStringLiteral("--page"), QStringLiteral("8"), QStringLiteral("--screenshot"),
                           f.dir() + QStringLiteral("/shot.png")},
                          QStringLiteral("2010-03-10"))
      .code;
}

// The program's export of a view as CSV; empty when it failed.
QByteArray exportCsv(test::Fixture& f, const QString& view) {
  const QString out = f.dir() + QStringLiteral("/export.csv");
  QFile::remove(out);
  if (test::runProgram(f.dir(), {QStringLiteral("export"), view, out}, QStringLiteral("2010-03-10")).code != 0) return {};
  QFile file(out);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int marked(test::Fixture& f, int mark) {
  return int(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM transactions WHERE saved = %1").arg(mark)));
}

}  // namespace

class TestSplitKill : public QObject {
  Q_OBJECT
 private slots:
  void theNextStartSettlesWhatAKilledEditLeft() {
    const QString bin = qEnvironmentVariable("PURSEKEEP_BIN");
    if (bin.isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    test::Fixture f;
    const int acc = f.addAccount(QStringLiteral("Cheque"), 500, dayNumber(QDate(2010, 1, 1)));
    const int groceries = f.addItem(QStringLiteral("Groceries"), 3);
    const int household = f.addItem(QStringLiteral("Household"), 3);
    const int first = f.addTransaction(acc, groceries, 70, kStored);
    const int second = f.addTransaction(acc, household, 30, kStored);
    f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1, sortNum = trnID - %1 + 1").arg(first));
    f.addTransaction(acc, household, 12.5, kStored + 3);
    const QStringList before = table(f);
    QVERIFY(second > first);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--hold-split"), f.dataFile(), QString::number(first), QString::number(groceries)});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("editing") && child.waitForReadyRead(20000)) said += child.readAllStandardOutput();
    QVERIFY2(said.contains("editing"),
             qPrintable(QStringLiteral("the edit ended with %1: %2")
                            .arg(child.exitCode())
                            .arg(QString::fromLocal8Bit(child.readAllStandardError()))));
    // Both stored lines are being replaced; the copy of the second and the new line are pending.
    QCOMPARE(marked(f, 2), 2);
    QCOMPARE(marked(f, 1), 2);

    // The program started meanwhile leaves the edit alone.
    QCOMPARE(runProgram(f), 0);
    QCOMPARE(marked(f, 2), 2);
    QCOMPARE(marked(f, 1), 2);

    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(int(child.exitStatus()), int(QProcess::CrashExit));
    QCOMPARE(marked(f, 1), 2);  // left behind

    QCOMPARE(runProgram(f), 0);
    QCOMPARE(table(f), before);  // no mark left; the stored lines keep their keys and values
  }

  // An export is a program on the folder too: it settles before it counts.
  void anExportCountsNoPendingLine() {
    if (qEnvironmentVariable("PURSEKEEP_BIN").isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    test::Fixture f;
    f.data().SetStartBudget(dayNumber(QDate(2010, 1, 4)));
    const int acc = f.addAccount(QStringLiteral("Cheque"), 500, dayNumber(QDate(2010, 1, 1)));
    const int groceries = f.addItem(QStringLiteral("Groceries"), 3);
    const int first = f.addTransaction(acc, groceries, 70, kStored);
    f.addTransaction(acc, f.addItem(QStringLiteral("Household"), 3), 30, kStored);
    f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1, sortNum = trnID - %1 + 1").arg(first));
    const QByteArray clean = exportCsv(f, QStringLiteral("ytd-table"));
    QVERIFY(clean.contains("70.00"));
    {
      SplitEdit left(f.data(), 100, ItemType::Outgoing);  // never saved nor cancelled
      QVERIFY(left.OpenSplit(first, first));
    }
    QCOMPARE(marked(f, 1), 2);
    QCOMPARE(exportCsv(f, QStringLiteral("ytd-table")), clean);
    QCOMPARE(marked(f, 1), 0);
  }
};

int main(int argc, char** argv) {
  if (argc == 5 && qstrcmp(argv[1], "--hold-split") == 0) {
    return holdSplit(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt());
  }
  QApplication app(argc, argv);
  TestSplitKill test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_splitkill.moc"
