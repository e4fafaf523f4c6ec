// The built program on a new user's empty home: the first start makes the
// user's data folder with a fresh data file (and no copies of the shipped
// pictures), --help names the folder in use, a statement named on the command
// line opens its import, and a portable folder beside the program, with its own
// data.mdb, is used before the user's.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "fixture.h"

using namespace pk;

namespace {

struct Run {
  int code = -1;
  QString out, err;
};

// The program run offscreen with HOME set to `home` and no other folder named.
Run run(const QString& program, const QString& home, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.remove(QStringLiteral("XDG_DATA_HOME"));
  env.remove(QStringLiteral("PURSEKEEP_HOME"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("PURSEKEEP_TODAY"), QStringLiteral("2010-03-10"));
  p.setProcessEnvironment(env);
  p.start(program, args);
  const bool ended = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
  return {ended ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

QStringList entries(const QString& dir) {
  QStringList all;
  QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) all << it.next().mid(dir.size() + 1);
  all.sort();
  return all;
}

}  // namespace

class TestUserFolder : public QObject {
  Q_OBJECT
  QString bin_;

 private slots:
  void initTestCase() {
    bin_ = qEnvironmentVariable("PURSEKEEP_BIN");
    if (bin_.isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
  }

  void firstStartMakesTheUserFolder() {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral(".local/share/pursekeep"));
    const Run help = run(bin_, home.path(), {QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    QVERIFY2(help.out.contains(QStringLiteral("Program folder: %1/ (the user's data folder)").arg(folder)),
             qPrintable(help.out));
    QVERIFY(!QFileInfo::exists(folder));  // --help makes nothing

    const QString shot = home.filePath(QStringLiteral("start.png"));
    const Run start = run(bin_, home.path(), {QStringLiteral("--screenshot"), shot});
    QVERIFY2(start.code == 0, qPrintable(start.err));
    QVERIFY(QImage(shot).size() == QSize(944, 615));
    // The data file and the lock file, nothing of what the installation ships.
    QCOMPARE(entries(folder), (QStringList{QStringLiteral("data.mdb"), QStringLiteral("pursekeep.lock")}));
    // Only its owner may look into it.
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
             QFile::Permissions());

    // A second start uses the same data: a change made there is seen.
    const QByteArray before = [&] {
      QFile f(folder + QStringLiteral("/data.mdb"));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QCOMPARE(run(bin_, home.path(), {QStringLiteral("--screenshot"), shot}).code, 0);
    QFile again(folder + QStringLiteral("/data.mdb"));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), before);
  }

  // A statement on the command line, as a file manager opens it: the program opens
  // its import (with --screenshot the first dialog is the picture, then cancelled).
  void aStatementOpensItsImport() {
    QTemporaryDir home;
    const QString statement = QFINDTESTDATA("../core/data/import/bank.qif");
    const QString shot = home.filePath(QStringLiteral("import.png"));
    // A new user has no account yet: the program says so.
    Run first = run(bin_, home.path(), {QStringLiteral("--screenshot"), shot, statement});
    QCOMPARE(first.code, 0);
    QVERIFY2(first.err.contains(QStringLiteral("There is no account to import the statement")), qPrintable(first.err));

    test::Fixture f;
    f.addAccount(QStringLiteral("Cheque"));
    Run opened = run(bin_, home.path(), {QStringLiteral("--home"), f.dir(), QStringLiteral("--screenshot"), shot, statement});
    QCOMPARE(opened.code, 0);
    QVERIFY2(opened.err.contains(QStringLiteral("dialog: Import QIF transactions")), qPrintable(opened.err));
    QCOMPARE(QImage(shot).size(), QSize(520, 220));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")), 0);
  }

  // A folder beside the program that holds a data.mdb is used as it always was,
  // however the user's data folder stands.
  void aPortableFolderIsUsedFirst() {
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral(".local/share/pursekeep")));
    // A program of its own beside a data file: the built one, linked (or copied) in.
    QTemporaryDir portable(QDir::currentPath() + QStringLiteral("/portable-XXXXXX"));
    const QString program = portable.filePath(QStringLiteral("pursekeep"));
    if (::link(QFile::encodeName(bin_).constData(), QFile::encodeName(program).constData()) != 0) {
      QVERIFY(QFile::copy(bin_, program));
    }
    QVERIFY(run(program, home.path(), {QStringLiteral("init"), portable.path()}).code == 0);
    const Run help = run(program, home.path(), {QStringLiteral("--help")});
    QVERIFY2(help.out.contains(QStringLiteral("Program folder: %1/ (the program's own folder, which holds data.mdb)")
                                   .arg(portable.path())),
             qPrintable(help.out));
    const QString shot = home.filePath(QStringLiteral("start.png"));
    QCOMPARE(run(program, home.path(), {QStringLiteral("--screenshot"), shot}).code, 0);
    QVERIFY(entries(home.filePath(QStringLiteral(".local/share/pursekeep"))).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestUserFolder)
#include "test_userfolder.moc"
