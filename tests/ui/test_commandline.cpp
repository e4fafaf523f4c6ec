// The command line as a user meets it: exit codes as the table says (and the
// README with it), nothing made on a mistyped folder, data files that cannot be
// used named with what to do, and exports that fail naming the user's file.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/commandline.h"
#include "app/version.h"
#include "core/backup/backup.h"
#include "fixture.h"
#include "uitest.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// The day handed to every run of the program, so archive names and dates do not depend on the real
// clock.
const QString kToday = QStringLiteral("2010-03-10");

// Everything under a folder, for "nothing was made here".
QStringList everything(const QString& folder) {
  // Paths are cut to what follows the folder's own path, so each starts with "/" and is sorted.
  // The lists of two folders can then be compared directly. Hidden and system entries count too.
  QStringList all;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) all << it.next().mid(folder.size());
  all.sort();
  return all;
}

// What the program said on stderr, without the toolkit's own notes.
QString said(const test::ProgramRun& run) {
  // Lines the toolkit writes about standard paths are dropped, so startsWith checks see the
  // program's first message.
  QStringList lines = run.err.split(QLatin1Char('\n'));
  lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QStandardPaths:")); });
  return lines.join(QLatin1Char('\n'));
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program run with the largest file it may write limited to `bytes`, a disk
// that fills up.
test::ProgramRun runWithRoomFor(qint64 bytes, const QStringList& args) {
  // Runs the program with PURSEKEEP_TODAY and the offscreen platform set in its environment, as
  // the plain runs do.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PURSEKEEP_TODAY"), kToday);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  // The modifier runs in the child before it starts the program, so only the program gets the
  // file-size limit. SIGXFSZ is ignored so that writing past the limit fails with EFBIG instead of
  // killing the process. The hard limit read by getrlimit is kept as it was.
  p.setChildProcessModifier([bytes] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(qEnvironmentVariable("PURSEKEEP_BIN"), args);
  // A run that crashed or did not end within two minutes is reported as code -1.
  const bool ended = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
  return {ended ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Skipping in initTestCase skips every test of this class.
    if (qEnvironmentVariable("PURSEKEEP_BIN").isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
  }

  void exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");  // on stderr (stdout for code 0)
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 2
                                    << QStringLiteral("Unknown option 'bogus'.");
    QTest::newRow("missing value") << QStringList{QStringLiteral("--page")} << 2
                                   << QStringLiteral("Missing value after '--page'.");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2
                                     << QStringLiteral("unknown command frobnicate");
    QTest::newRow("too many arguments") << QStringList{QStringLiteral("backup"), QStringLiteral("a.zip"),
                                                       QStringLiteral("b.zip")}
                                        << 2 << QStringLiteral("usage: pursekeep backup [ARCHIVE]");
    QTest::newRow("unknown view") << QStringList{QStringLiteral("export"), QStringLiteral("nothing"),
                                                 QStringLiteral("x.pdf")}
                                  << 2 << QStringLiteral("unknown view nothing");
    QTest::newRow("malformed date") << QStringList{QStringLiteral("--from"), QStringLiteral("10/03/2010"),
                                                   QStringLiteral("backup")}
                                    << 2 << QStringLiteral("--from takes a date as YYYY-MM-DD");
    // The range named in the message is 0 to 14.
    QTest::newRow("page out of range") << QStringList{QStringLiteral("--page"), QStringLiteral("99")} << 2
                                       << QStringLiteral("--page takes a number from 0 to 14");
    QTest::newRow("unknown account") << QStringList{QStringLiteral("export"), QStringLiteral("register"),
                                                    QStringLiteral("--account"), QStringLiteral("Nobody"),
                                                    QStringLiteral("r.csv")}
                                     << 1 << QStringLiteral("Current");
    QTest::newRow("missing archive") << QStringList{QStringLiteral("restore"), QStringLiteral("missing.zip")} << 1
                                     << QStringLiteral("File not Exist");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Exit codes:");
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QString::fromLatin1(kProgramVersion);
  }
  void exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, expected);
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    // A snapshot taken before the run, so that failing runs can be shown to have left the set of
    // archives unchanged.
    const QStringList before = everything(f.dir());
    const test::ProgramRun run = test::runProgram(f.dir(), args, kToday);
    QCOMPARE(run.code, code);
    const QString text = code == 0 ? run.out : run.err;
    QVERIFY2(text.contains(expected), qPrintable(text));
    // Every usage error (code 2) also prints a usage line.
    if (code == 2) QVERIFY2(run.err.contains(QStringLiteral("usage: pursekeep ")), qPrintable(run.err));
    if (code != 0) QCOMPARE(everything(f.dir()).filter(QStringLiteral(".zip")), before.filter(QStringLiteral(".zip")));
  }

  // The README's table of exit codes is the program's, and --help ends with it.
  void theReadmeHoldsTheTable() {
    QFile readme(QFINDTESTDATA("../../README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QStringList rows;
    // Matches rows of the form "| digit | text |" and keeps the code and the text. Codes of more
    // than one digit would not match.
    const QRegularExpression row(QStringLiteral("^\\| (\\d) \\| (.+) \\|$"));
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
      const QRegularExpressionMatch m = row.match(line);
      if (m.hasMatch()) rows << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    QStringList table;
    for (const ExitCodeRow& r : ExitCodeTable()) table << QString::number(r.code) + QLatin1Char(' ') + QString::fromLatin1(r.when);
    QCOMPARE(rows, table);
    QTemporaryDir dir;
    const QString help = test::runProgram(dir.path(), {QStringLiteral("--help")}, kToday).out;
    for (const ExitCodeRow& r : ExitCodeTable()) {
      // In the help each row appears as two spaces, the code, two spaces and the text.
      QVERIFY2(help.contains(QStringLiteral("  %1  %2").arg(r.code).arg(QString::fromLatin1(r.when))), qPrintable(help));
    }
  }

  // Commands on a folder that is not there change nothing and make nothing, the
  // folder least of all; the program says which folder it is.
  void aMistypedFolderGetsNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("backup") << QStringList{QStringLiteral("backup")};
    QTest::newRow("backup to a file") << QStringList{QStringLiteral("backup"), QStringLiteral("{out}/a.zip")};
    QTest::newRow("restore") << QStringList{QStringLiteral("restore"), QStringLiteral("{archive}")};
    QTest::newRow("export") << QStringList{QStringLiteral("export"), QStringLiteral("pies"), QStringLiteral("{out}/p.pdf")};
    QTest::newRow("import") << QStringList{QStringLiteral("import"), QStringLiteral("{archive}"),
                                           QStringLiteral("--account"), QStringLiteral("Current")};
    QTest::newRow("screenshot") << QStringList{QStringLiteral("--screenshot"), QStringLiteral("{out}/s.png")};
  }
  void aMistypedFolderGetsNothing() {
    QFETCH(QStringList, args);
    Fixture f;
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    // The fixture's own folder exists, so the archive used by restore and import is real. Only the
    // program folder passed to the program is mistyped.
    BackupDatabase(f.data(), archive);
    QTemporaryDir out;
    // Replaces the placeholders in the arguments: {archive} with the archive's path and {out} with
    // a fresh empty folder.
    for (QString& a : args) a.replace(QStringLiteral("{archive}"), archive).replace(QStringLiteral("{out}"), out.path());
    const QString mistyped = f.dir() + QStringLiteral("/mistyped");
    const test::ProgramRun run = test::runProgram(mistyped, args, kToday);
    QCOMPARE(run.code, 1);
    QVERIFY2(said(run).startsWith(QStringLiteral("The program folder %1 does not exist.").arg(mistyped)), qPrintable(run.err));
    // The program must not create the mistyped folder.
    QVERIFY(!QFileInfo::exists(mistyped));
    // Nothing may be written to the output folder either.
    QVERIFY(everything(out.path()).isEmpty());
  }

  // A data file that cannot be used is named with what is wrong, in every
  // command and at start, and nothing is made beside it.
  void anUnusableDataFileIsNamed_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder, backup") << QStringLiteral("folder") << QStringList{QStringLiteral("backup")}
                                      << QStringLiteral("DATA is a folder, not a data file.");
    QTest::newRow("a folder, restore") << QStringLiteral("folder")
                                       << QStringList{QStringLiteral("restore"), QStringLiteral("{archive}")}
                                       << QStringLiteral("DATA is a folder, not a data file.");
    QTest::newRow("a folder, init") << QStringLiteral("folder") << QStringList{QStringLiteral("init"), QStringLiteral("{home}")}
                                    << QStringLiteral("DATA is a folder, not a data file.");
    QTest::newRow("empty, export") << QStringLiteral("empty")
                                   << QStringList{QStringLiteral("export"), QStringLiteral("pies"), QStringLiteral("{out}/p.csv")}
                                   << QStringLiteral("The data file DATA is empty.");
    QTest::newRow("missing, start") << QStringLiteral("none") << QStringList{QStringLiteral("--screenshot"), QStringLiteral("{out}/s.png")}
                                    << QStringLiteral("There is no data file DATA.");
    QTest::newRow("damaged, start") << QStringLiteral("head")
                                    << QStringList{QStringLiteral("--screenshot"), QStringLiteral("{out}/s.png")}
                                    << QStringLiteral("The data file DATA does not open");
  }
  void anUnusableDataFileIsNamed() {
    QFETCH(QString, make);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir home, out;
    const QString data = home.filePath(QStringLiteral("data.mdb"));
    QString archive;
    {
      Fixture f;
      archive = out.filePath(QStringLiteral("a.zip"));
      // The archive is made from a fresh fixture, so it exists before the data file is made
      // unusable.
      BackupDatabase(f.data(), archive);
      if (make == QLatin1String("head")) {
        QByteArray bytes = readAll(f.dataFile());
        // The "head" case copies the fixture's data file with one byte changed by XOR. The copy
        // then exists and is not empty, but it does not open.
        bytes[300] = char(bytes[300] ^ 0x5A);
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
      }
    }
    // "folder" puts a directory where the data file belongs, "empty" makes a zero-byte file, and
    // "none" leaves nothing there.
    if (make == QLatin1String("folder")) QVERIFY(QDir().mkdir(data));
    if (make == QLatin1String("empty")) {
      QFile file(data);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    for (QString& a : args) {
      a.replace(QStringLiteral("{archive}"), archive).replace(QStringLiteral("{out}"), out.path());
      a.replace(QStringLiteral("{home}"), home.path());
    }
    const QStringList before = everything(home.path());
    const QByteArray bytes = readAll(data);
    const test::ProgramRun run = test::runProgram(home.path(), args, kToday);
    QCOMPARE(run.code, 1);
    QVERIFY2(said(run).startsWith(message.replace(QStringLiteral("DATA"), data)), qPrintable(run.err));
    // Only the lock file every run holds may be made, and only beside a data file.
    QStringList after = everything(home.path());
    // Only the damaged file gets past the checks far enough for the run to make the lock file, so
    // only then may it appear.
    if (make == QLatin1String("head")) after.removeAll(QStringLiteral("/pursekeep.lock"));
    QCOMPARE(after, before);
    QCOMPARE(readAll(data), bytes);
    // The output folder still holds only the archive: no screenshot, export or backup was written.
    QCOMPARE(everything(out.path()), QStringList{QStringLiteral("/a.zip")});
  }

  // A data file in a folder the program cannot write (the engine's journal goes
  // there) is named with the permissions to check, and nothing is made. The
  // superuser is bound by no permission: then the program runs as nobody.
  void aReadOnlyFolderIsNamed() {
    QStringList command{qEnvironmentVariable("PURSEKEEP_BIN")};
    const passwd* nobody = ::getpwnam("nobody");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // As the superuser the run is wrapped in setpriv to run as nobody, with nobody's group and no
    // supplementary groups. The permission check then applies.
    if (::geteuid() == 0) {
      if (!nobody || setpriv.isEmpty()) QSKIP("the superuser needs setpriv and the user nobody for this test");
      command = QStringList{setpriv, QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                            QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups")} +
                command;
    }
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data.mdb"));
    {
      Fixture f;
      f.data().CloseDatabase();
      // The fixture's connection is closed first, so the copied file is the one the connection
      // last wrote.
      QVERIFY(QFile::copy(f.dataFile(), data));
    }
    if (::geteuid() == 0) {
      // Nobody is made the owner, so the owner bits set next are the ones that bind the run.
      QVERIFY(::chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
      QVERIFY(::chown(QFile::encodeName(data).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
    }
    // The folder becomes read and search only, so nothing can be created in it, while the copied
    // file keeps its own permissions.
    QVERIFY(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QStringList before = everything(home.path());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), QDir::tempPath());
    p.setProcessEnvironment(env);
    p.start(command.takeFirst(), command + QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("backup")});
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Owner write access is restored before any check can return early. The temporary folder can
    // then still be removed when the test ends.
    QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("The data file %1 cannot be opened for reading and writing").arg(data)) &&
                 err.contains(QStringLiteral("Check the permissions of the file and of its folder %1").arg(home.path())),
             qPrintable(err));
    // The failed run made nothing in the folder.
    QCOMPARE(everything(home.path()), before);
  }

  // An export that cannot be written names the user's file and the system's
  // reason, leaves an earlier file as it was and nothing beside it; an export
  // over a file that is there replaces it.
  void failedExportsNameTheFile() {
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    f.addItem(QStringLiteral("Salary"), 2);
    f.addItem(QStringLiteral("Rent"), 3);
    QTemporaryDir out;
    // The subfolders do not exist, so the write fails with ENOENT. The message must name the
    // user's path and the system text for that error.
    const QString missing = out.filePath(QStringLiteral("no/such/table.csv"));
    test::ProgramRun run = test::runProgram(
        f.dir(), {QStringLiteral("export"), QStringLiteral("ytd-table"), missing}, kToday);
    QCOMPARE(run.code, 1);
    QCOMPARE(said(run).trimmed(),
             QStringLiteral("Could not write %1: %2").arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT))));
    // The missing subfolders were not created.
    QVERIFY(everything(out.path()).isEmpty());

    // A disk that fills up half way, for a CSV file and for a PDF file.
    for (const auto& [view, name] : {std::pair{QStringLiteral("ytd-table"), QStringLiteral("table.csv")},
                                     std::pair{QStringLiteral("pies"), QStringLiteral("pies.pdf")}}) {
      const QString file = out.filePath(name);
      // A file with known content, to show that a failed export leaves it as it was.
      QFile earlier(file);
      QVERIFY(earlier.open(QIODevice::WriteOnly));
      earlier.write("earlier");
      earlier.close();
      // With room for only 100 bytes, the export fails with EFBIG while it is writing.
      run = runWithRoomFor(100, {QStringLiteral("--home"), f.dir(), QStringLiteral("export"), view, file});
      QCOMPARE(run.code, 1);
      QVERIFY2(run.err.contains(file) && run.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
               qPrintable(run.err));
      // The error must name the user's file, not a temporary name ending in ".part" or
      // ".pursekeep-tmp".
      QVERIFY2(!run.err.contains(QStringLiteral(".part")) && !run.err.contains(QStringLiteral(".pursekeep-tmp")),
               qPrintable(run.err));
      QCOMPARE(readAll(file), QByteArray("earlier"));
      // No temporary file was left beside the user's file.
      QCOMPARE(everything(out.path()), QStringList{QLatin1Char('/') + name});

      // Without the limit the export replaces the earlier file. Its size above 100 bytes shows
      // this is the real export, not the seven bytes of "earlier".
      run = test::runProgram(f.dir(), {QStringLiteral("export"), view, file}, kToday);
      QCOMPARE(run.code, 0);
      QVERIFY(readAll(file).size() > 100);
      QCOMPARE(everything(out.path()), QStringList{QLatin1Char('/') + name});
      // The file is removed so the next view starts from a fresh "earlier" file.
      QFile::remove(file);
    }
  }
};

// QTEST_MAIN creates a full application object for this test.
QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
