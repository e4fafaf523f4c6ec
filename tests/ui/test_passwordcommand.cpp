// A folder locked and unlocked from the command line: the password command, and
// every command that opens the data file on a locked folder, with the password
// on standard input, a wrong one, and none.
#include <QProcess>
#include <QtTest>
#include <tuple>

#include "core/backup/backup.h"
#include "core/passwordinput.h"
#include "core/store/rekey.h"
#include "core/store/tdmdata.h"
#include "fixture.h"
#include "otherprogram.h"
#include "uitest.h"

using namespace pk;
using pk::test::Fixture;

namespace {

const QByteArray kStandard = QByteArrayLiteral("K4T7P2M6R5D1F8");

// The program run on the folder with the input on its standard input (a pipe,
// never a terminal).
test::ProgramRun run(const QString& home, const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PURSEKEEP_TODAY"), QStringLiteral("2010-03-10"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("PURSEKEEP_BIN"), QStringList{QStringLiteral("--home"), home} + args);
  p.write(input);
  p.closeWriteChannel();
  const bool ended = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
  return {ended ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// How many accounts the engine reads with the passphrase; -1 when it does not open.
qint64 accountsWith(const QString& file, const QByteArray& passphrase) {
  Db db;
  try {
    db.open(file, passphrase);
    return db.scalar(QStringLiteral("SELECT count(*) FROM accounts"));
  } catch (const DbError&) {
    return -1;
  }
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder with one account, locked with the password when one is given.
void makeFolder(Fixture& f, const QString& password) {
  f.addAccount(QStringLiteral("Current"));
  if (!password.isEmpty()) RekeyDataFile(f.data(), nullptr, password);
  f.data().CloseDatabase();
}

}  // namespace

class TestPasswordCommand : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (qEnvironmentVariable("PURSEKEEP_BIN").isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
  }

  void lockChangeAndUnlock() {
    Fixture f;
    makeFolder(f, {});
    const QString stdinOpt = QStringLiteral("--password-stdin");
    test::ProgramRun r = run(f.dir(), {QStringLiteral("password"), QStringLiteral("set"), stdinOpt}, "first one\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("cannot be recovered")));
    QCOMPARE(accountsWith(f.dataFile(), "first one"), qint64(1));
    QCOMPARE(accountsWith(f.dataFile(), kStandard), qint64(-1));

    // set again is refused: the file has a password.
    r = run(f.dir(), {QStringLiteral("password"), QStringLiteral("set"), stdinOpt}, "first one\nother\n");
    QCOMPARE(r.code, 1);
    // change with a wrong current password changes nothing.
    const QByteArray locked = bytesOf(f.dataFile());
    r = run(f.dir(), {QStringLiteral("password"), QStringLiteral("change"), stdinOpt}, "First one\nsecond\n");
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Password not Correct")), qPrintable(r.err));
    QCOMPARE(bytesOf(f.dataFile()), locked);

    r = run(f.dir(), {QStringLiteral("password"), QStringLiteral("change"), stdinOpt}, "first one\r\nsecond\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(accountsWith(f.dataFile(), "second"), qint64(1));
    QCOMPARE(accountsWith(f.dataFile(), "first one"), qint64(-1));

    r = run(f.dir(), {QStringLiteral("password"), QStringLiteral("remove"), stdinOpt}, "second\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(accountsWith(f.dataFile(), kStandard), qint64(1));
    QCOMPARE(accountsWith(f.dataFile(), "second"), qint64(-1));
    r = run(f.dir(), {QStringLiteral("password"), QStringLiteral("remove"), stdinOpt}, "second\n");
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("has no password")));
  }

  // Every command that opens the data file takes the password from standard input
  // on a locked folder; a wrong one or none ends with 1 and changes nothing.
  void commandsOnALockedFolder_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("made");  // what the command writes, in the folder
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("withStdin");
    QTest::addColumn<QString>("error");  // empty when it succeeds
    const QStringList exportArgs{QStringLiteral("export"), QStringLiteral("pies"), QStringLiteral("{dir}/p.csv")};
    const QStringList backupArgs{QStringLiteral("backup"), QStringLiteral("{dir}/b.zip")};
    const QStringList shotArgs{QStringLiteral("--screenshot"), QStringLiteral("{dir}/s.png")};
    const QString wrong = QStringLiteral("Password not Correct. Nothing has been changed.");
    for (const auto& [name, args, made] : {std::tuple{"export", exportArgs, QStringLiteral("p.csv")},
                                           std::tuple{"backup", backupArgs, QStringLiteral("b.zip")},
                                           std::tuple{"screenshot", shotArgs, QStringLiteral("s.png")}}) {
      QTest::addRow("%s, right", name) << args << made << QByteArray("lock\n") << true << QString();
      QTest::addRow("%s, wrong", name) << args << made << QByteArray("Lock\n") << true << wrong;
      QTest::addRow("%s, empty input", name) << args << made << QByteArray() << true
                                             << QStringLiteral("No password on standard input.");
      // Without a terminal a screenshot cannot ask: the file does not open.
      QTest::addRow("%s, no --password-stdin", name)
          << args << made << QByteArray("lock\n") << false
          << (made == QLatin1String("s.png") ? QStringLiteral("does not open") : NoPasswordText());
    }
  }
  void commandsOnALockedFolder() {
    QFETCH(QStringList, args);
    QFETCH(QString, made);
    QFETCH(QByteArray, input);
    QFETCH(bool, withStdin);
    QFETCH(QString, error);
    Fixture f;
    makeFolder(f, QStringLiteral("lock"));
    for (QString& a : args) a.replace(QStringLiteral("{dir}"), f.dir());
    if (withStdin) args << QStringLiteral("--password-stdin");
    const QByteArray before = bytesOf(f.dataFile());
    const test::ProgramRun r = run(f.dir(), args, input);
    if (error.isEmpty()) {
      QVERIFY2(r.code == 0, qPrintable(r.err));
      QVERIFY(QFileInfo::exists(f.dir() + QLatin1Char('/') + made));
    } else {
      QCOMPARE(r.code, 1);
      QVERIFY2(r.err.contains(error), qPrintable(r.err));
      QVERIFY(!QFileInfo::exists(f.dir() + QLatin1Char('/') + made));
    }
    QCOMPARE(bytesOf(f.dataFile()), before);
  }

  // A file from before the password keyed it (a password stored in it, the
  // standard key) asks for the password and is keyed by it at the first right one.
  void anOldFileIsLockedAtTheFirstRightPassword() {
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    f.data().SetPassword(QStringLiteral("stored"));
    f.data().CloseDatabase();
    const QStringList args{QStringLiteral("backup"), f.dir() + QStringLiteral("/b.zip"),
                           QStringLiteral("--password-stdin")};
    test::ProgramRun r = run(f.dir(), args, "Stored\n");
    QCOMPARE(r.code, 1);
    QCOMPARE(accountsWith(f.dataFile(), kStandard), qint64(1));
    r = run(f.dir(), args, "stored\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(accountsWith(f.dataFile(), kStandard), qint64(-1));
    QCOMPARE(accountsWith(f.dataFile(), "stored"), qint64(1));
  }

  // A locked archive restores with its own password only; the file in place is
  // untouched by a wrong one or none. An archive of an open file restores as before.
  void restoringFromTheCommandLine() {
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    const QString plain = f.dir() + QStringLiteral("/plain.zip");
    BackupDatabase(f.data(), plain);
    RekeyDataFile(f.data(), nullptr, QStringLiteral("archived"));
    const QString locked = f.dir() + QStringLiteral("/locked.zip");
    BackupDatabase(f.data(), locked);
    RekeyDataFile(f.data(), nullptr, QString());
    f.addAccount(QStringLiteral("Since"));
    f.data().CloseDatabase();
    const QByteArray before = bytesOf(f.dataFile());
    const QStringList args{QStringLiteral("restore"), locked, QStringLiteral("--password-stdin")};
    for (const QByteArray& input : {QByteArray("Archived\n"), QByteArray()}) {
      const test::ProgramRun r = run(f.dir(), args, input);
      QCOMPARE(r.code, 1);
      QCOMPARE(bytesOf(f.dataFile()), before);
    }
    test::ProgramRun r = run(f.dir(), args, "archived\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(accountsWith(f.dataFile(), "archived"), qint64(1));
    r = run(f.dir(), {QStringLiteral("restore"), plain});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(accountsWith(f.dataFile(), kStandard), qint64(1));
  }

  void refusedWhileAnotherProgramHasTheFolder() {
    if (!test::haveOtherProgram()) QSKIP("no second program");
    Fixture f;
    makeFolder(f, {});
    test::OtherProgram other(QStringLiteral("folder"), f.dir());
    QVERIFY(other.ready());
    const test::ProgramRun r =
        run(f.dir(), {QStringLiteral("password"), QStringLiteral("set"), QStringLiteral("--password-stdin")}, "x\n");
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("in use by another Pursekeep")), qPrintable(r.err));
    QCOMPARE(accountsWith(f.dataFile(), kStandard), qint64(1));
  }

  void helpNamesThem() {
    const test::ProgramRun r = run(QDir::tempPath(), {QStringLiteral("--help")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.contains(QStringLiteral("--password-stdin")));
    QVERIFY(r.out.contains(QStringLiteral("password set|change|remove")));
  }
};

QTEST_MAIN(TestPasswordCommand)
#include "test_passwordcommand.moc"
