// The data file keyed by the open password: set, change and remove re-key it; a
// copy opens with the password alone; a re-key is all or nothing, also for a
// program killed in the middle of it; another program on the folder refuses it.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "core/backup/backup.h"
#include "core/folderlock.h"
#include "core/store/datafile.h"
#include "core/store/rawkey.h"
#include "core/store/rekey.h"
#include "core/store/tdmdata.h"
#include "fixture.h"
#include "otherprogram.h"

using namespace pk;
using pk::test::Fixture;

namespace {

const QByteArray kStandard = QByteArrayLiteral("K4T7P2M6R5D1F8");

QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// What the engine's own shell prints for a count of the accounts after keying
// the file with the passphrase (its own derivation, nothing of ours); an error
// text when the key does not open it.
QByteArray shellCount(const QString& file, const QByteArray& passphrase) {
  QProcess shell;
  shell.setProcessChannelMode(QProcess::MergedChannels);
  shell.start(tool("sqlcipher"), {file});
  if (!shell.waitForStarted()) return "no shell";
  QByteArray quoted = passphrase;
  quoted.replace('\'', "''");
  shell.write("PRAGMA key='" + quoted + "';\nSELECT count(*) FROM accounts;\n.quit\n");
  shell.closeWriteChannel();
  shell.waitForFinished();
  return shell.readAll().trimmed();
}

// Everything a file holds, in one line: a re-key keeps it all.
QString contents(Db& db) {
  Stmt s = db.prepare(QStringLiteral(
      "SELECT (SELECT count(*) FROM accounts) || '/' || (SELECT count(*) FROM items) || '/' || "
      "(SELECT count(*) FROM transactions) || '/' || (SELECT total(amount) FROM transactions) || '/' || "
      "(SELECT group_concat(name) FROM accounts)"));
  s.next();
  return s.text(0) + QStringLiteral(" v") + QString::number(db.scalar(QStringLiteral("PRAGMA user_version")));
}

// The file opened through the engine with a passphrase (its own derivation);
// empty when it does not open.
QString contentsWith(const QString& file, const QByteArray& passphrase) {
  Db db;
  try {
    db.open(file, passphrase);
    return contents(db);
  } catch (const DbError&) {
    return {};
  }
}

// A household of a few accounts and some thousands of transactions.
void fill(Fixture& f, int transactions) {
  const int a = f.addAccount(QStringLiteral("Current"), 100);
  f.addAccount(QStringLiteral("Savings \u00e9"), 5);
  const int item = f.addItem(QStringLiteral("Food"), 1);
  WriteTransaction t(f.db());
  for (int i = 0; i < transactions; ++i) f.addTransaction(a, item, -(i % 97) - 0.25, 40000 + i % 365);
  t.commit();
}

QStringList ourTemporaries(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".pursekeep-tmp*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

class TestRekey : public QObject {
  Q_OBJECT
 private slots:
  void setChangeAndRemoveKeyTheFile() {
    if (tool("sqlcipher").isEmpty()) QSKIP("the engine's shell is not installed");
    Fixture f;
    fill(f, 50);
    const QString before = contents(f.db());
    const QString first = QStringLiteral("Gr\u00fcn 'quoted' pass");
    const QString second = QStringLiteral("  second ");

    RekeyDataFile(f.data(), nullptr, first);
    QVERIFY(f.data().isOpen());
    QCOMPARE(contents(f.db()), before);
    QVERIFY(f.data().UsesPassword());
    QVERIFY(!f.data().HasStoredPassword());  // the key is the check now
    QCOMPARE(shellCount(f.dataFile(), first.toUtf8()), QByteArray("2"));
    QVERIFY(shellCount(f.dataFile(), kStandard).contains("not a database"));
    QCOMPARE(contentsWith(f.dataFile(), first.toUtf8()), before);
    QVERIFY(contentsWith(f.dataFile(), kStandard).isEmpty());

    // Another data module of this program, with no key remembered, needs it.
    RememberDataFileKey(f.dataFile(), {});
    {
      TdmData other(f.prompter(), f.clock());
      try {
        other.OpenDatabase(f.dataFile());
        QFAIL("the standard key opened a locked file");
      } catch (const DataFileError& e) {
        QCOMPARE(int(e.fault()), int(DataFileFault::DoesNotOpen));
      }
      QVERIFY(!other.OpenDatabaseWithPassword(f.dataFile(), first.toLower()));
      QVERIFY(!other.OpenDatabaseWithPassword(f.dataFile(), QString()));
      QVERIFY(!other.isOpen());
      QVERIFY(other.OpenDatabaseWithPassword(f.dataFile(), first));
      QCOMPARE(contents(other.db()), before);
    }

    RekeyDataFile(f.data(), nullptr, second);
    QCOMPARE(shellCount(f.dataFile(), second.toUtf8()), QByteArray("2"));
    QVERIFY(contentsWith(f.dataFile(), first.toUtf8()).isEmpty());
    QCOMPARE(contentsWith(f.dataFile(), second.toUtf8()), before);

    RekeyDataFile(f.data(), nullptr, QString());
    QVERIFY(!f.data().UsesPassword());
    QCOMPARE(shellCount(f.dataFile(), kStandard), QByteArray("2"));
    QVERIFY(contentsWith(f.dataFile(), second.toUtf8()).isEmpty());
    RememberDataFileKey(f.dataFile(), {});
    TdmData plain(f.prompter(), f.clock());
    plain.OpenDatabase(f.dataFile());
    QCOMPARE(contents(plain.db()), before);
    QVERIFY(ourTemporaries(f.dir()).isEmpty());
  }

  // An old file's stored password goes with the first re-key; so does a switched-off one.
  void theStoredPasswordGoes() {
    Fixture f;
    f.data().SetPassword(QStringLiteral("old way"));
    QVERIFY(f.data().HasStoredPassword());
    RekeyDataFile(f.data(), nullptr, QStringLiteral("old way"));
    QVERIFY(f.data().UsesPassword());
    QVERIFY(!f.data().HasStoredPassword());
    QVERIFY(f.db().scalar(QStringLiteral("SELECT userPassword IS NULL FROM options")) == 1);
  }

  void refusedWhileAnotherProgramHasTheFolder() {
    if (!test::haveOtherProgram()) QSKIP("no second program");
    Fixture f;
    fill(f, 10);
    FolderLock lock(f.dir());
    QVERIFY(lock.join());
    const QByteArray bytes = [&] {
      QFile file(f.dataFile());
      file.open(QIODevice::ReadOnly);
      return file.readAll();
    }();
    test::OtherProgram other(QStringLiteral("folder"), f.dir());
    QVERIFY(other.ready());
    try {
      RekeyDataFile(f.data(), &lock, QStringLiteral("pw"));
      QFAIL("re-keyed under another program");
    } catch (const DbError& e) {
      QVERIFY(e.inUse());
    }
    QFile file(f.dataFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(f.data().isOpen());
    QVERIFY(!f.data().UsesPassword());
    QVERIFY(ourTemporaries(f.dir()).isEmpty());
    other.letGo();
    RekeyDataFile(f.data(), &lock, QStringLiteral("pw"));  // alone again: it goes ahead
    QVERIFY(f.data().UsesPassword());
  }

  // A backup of a locked file holds the locked file: its inner data file opens
  // with the password and not with the standard key.
  void aBackupHoldsTheLockedFile() {
    if (tool("sqlcipher").isEmpty() || tool("unzip").isEmpty()) QSKIP("the engine's shell or unzip is missing");
    Fixture f;
    fill(f, 5);
    RekeyDataFile(f.data(), nullptr, QStringLiteral("zip me"));
    const QString archive = f.dir() + QStringLiteral("/b.zip");
    BackupDatabase(f.data(), archive);
    QProcess unzip;
    unzip.start(tool("unzip"), {QStringLiteral("-p"), QStringLiteral("-P"), QStringLiteral("qelvat"), archive,
                                QStringLiteral("data.mdb")});
    QVERIFY(unzip.waitForFinished());
    QCOMPARE(unzip.exitCode(), 0);
    const QString inner = f.dir() + QStringLiteral("/inner.mdb");
    QFile out(inner);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(unzip.readAllStandardOutput());
    out.close();
    QCOMPARE(shellCount(inner, "zip me"), QByteArray("2"));
    QVERIFY(shellCount(inner, kStandard).contains("not a database"));
  }

  // Restoring an archive whose data file is locked asks for that archive's
  // password and checks it on the copy before anything is replaced.
  void restoringALockedArchive_data() {
    QTest::addColumn<QStringList>("typed");  // the answers, in order; fewer: the user gave up
    QTest::addColumn<bool>("restored");
    QTest::addRow("right") << QStringList{QStringLiteral("then")} << true;
    QTest::addRow("wrong, then right") << QStringList{QStringLiteral("Then"), QStringLiteral("then")} << true;
    QTest::addRow("wrong") << QStringList{QStringLiteral("now")} << false;
    QTest::addRow("none") << QStringList{} << false;
  }
  void restoringALockedArchive() {
    QFETCH(QStringList, typed);
    QFETCH(bool, restored);
    Fixture f;
    f.addAccount(QStringLiteral("In the archive"));
    RekeyDataFile(f.data(), nullptr, QStringLiteral("then"));
    const QString archive = f.dir() + QStringLiteral("/locked.zip");
    BackupDatabase(f.data(), archive);
    // Since then: another password, and another account.
    RekeyDataFile(f.data(), nullptr, QStringLiteral("now"));
    f.addAccount(QStringLiteral("Added later"));
    QFile file(f.dataFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    int asked = 0;
    const ArchivePasswordSource source = [&](int attempt) -> std::optional<QString> {
      if (attempt != asked++) return QStringLiteral("attempts out of order");
      if (attempt >= typed.size()) return std::nullopt;
      return typed[attempt];
    };
    try {
      RestoreDatabase(f.data(), archive, nullptr, {}, source);
      QVERIFY(restored);
      QCOMPARE(contentsWith(f.dataFile(), "then").section(QLatin1Char('/'), 0, 0), QStringLiteral("1"));
      QVERIFY(contentsWith(f.dataFile(), "now").isEmpty());
      QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
    } catch (const ArchiveError& e) {
      QVERIFY2(!restored, qPrintable(e.text()));
      QCOMPARE(e.text(), typed.isEmpty() ? ArchiveNeedsPasswordText(archive) : ArchiveWrongPasswordText(archive));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), bytes);
      QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(2));
    }
    QCOMPARE(asked, restored ? int(typed.size()) : int(typed.size()) + 1);
    QVERIFY(ourTemporaries(f.dir()).isEmpty());
  }

  // A program killed at a step of the re-key leaves a file that opens with the
  // old key (before the swap) or the new one (from the swap on), with every row;
  // the next program on the folder clears what it left.
  void killedAtEachStep_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("swapped");
    const char* steps[] = {"attached", "exported", "synced", "closed", "swapped", "reopened"};
    for (int i = 0; i < 6; ++i) {
      const bool swapped = i >= 4;
      QTest::addRow("set, %s", steps[i]) << QString::fromLatin1(steps[i]) << QString() << QStringLiteral("new one")
                                         << swapped;
      QTest::addRow("change, %s", steps[i]) << QString::fromLatin1(steps[i]) << QStringLiteral("old one")
                                            << QStringLiteral("new one") << swapped;
      QTest::addRow("remove, %s", steps[i]) << QString::fromLatin1(steps[i]) << QStringLiteral("old one")
                                            << QString() << swapped;
    }
  }
  void killedAtEachStep() {
    if (!test::haveOtherProgram()) QSKIP("no second program");
    QFETCH(QString, step);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(bool, swapped);
    Fixture f;
    fill(f, 300);
    if (!oldPassword.isEmpty()) RekeyDataFile(f.data(), nullptr, oldPassword);
    const QString before = contents(f.db());
    f.data().CloseDatabase();

    QProcess child;
    child.start(qEnvironmentVariable("PURSEKEEP_LOCKHOLDER"),
                {QStringLiteral("rekey"), f.dataFile(), step, oldPassword.isEmpty() ? QStringLiteral("-") : oldPassword,
                 newPassword.isEmpty() ? QStringLiteral("-") : newPassword});
    QVERIFY(child.waitForReadyRead(20000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
    child.kill();
    QVERIFY(child.waitForFinished());

    const QString expected = swapped ? newPassword : oldPassword;
    const QString other = swapped ? oldPassword : newPassword;
    auto passphrase = [](const QString& p) { return p.isEmpty() ? kStandard : p.toUtf8(); };
    QCOMPARE(contentsWith(f.dataFile(), passphrase(expected)), before);
    QVERIFY(contentsWith(f.dataFile(), passphrase(other)).isEmpty());
    FolderLock next(f.dir());
    QVERIFY(next.join());
    QVERIFY(ourTemporaries(f.dir()).isEmpty());
  }

  // Killed after a number of milliseconds instead: wherever it stopped, one of
  // the two keys opens the file, with every row.
  void killedAtAnyMoment() {
    if (!test::haveOtherProgram()) QSKIP("no second program");
    Fixture f;
    fill(f, 20000);
    const QString before = contents(f.db());
    f.data().CloseDatabase();
    const QStringList args{QStringLiteral("rekey"), f.dataFile(), QStringLiteral("end"), QStringLiteral("-"),
                           QStringLiteral("moment")};
    auto backToTheStandardKey = [&] {
      TdmData data(f.prompter(), f.clock());
      QVERIFY(data.OpenDatabaseWithPassword(f.dataFile(), QStringLiteral("moment")));
      RekeyDataFile(data, nullptr, QString());
    };
    // How long a whole run takes, start to end, to spread the kills over it.
    QElapsedTimer whole;
    whole.start();
    {
      QProcess child;
      child.start(qEnvironmentVariable("PURSEKEEP_LOCKHOLDER"), args);
      QVERIFY(child.waitForFinished(60000));
      QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("done"));
    }
    const qint64 span = whole.elapsed();
    backToTheStandardKey();
    int withOld = 0, withNew = 0;
    for (int i = 0; i <= 12; ++i) {
      const qint64 delay = span * i / 5;  // to more than twice a whole run: the machine may be busy
      QProcess child;
      child.start(qEnvironmentVariable("PURSEKEEP_LOCKHOLDER"), args);
      QVERIFY(child.waitForStarted());
      QTest::qSleep(int(delay));
      child.kill();
      QVERIFY(child.waitForFinished());
      const QString old = contentsWith(f.dataFile(), kStandard);
      const QString now = contentsWith(f.dataFile(), "moment");
      QVERIFY2(old.isEmpty() != now.isEmpty(), qPrintable(QStringLiteral("after %1 ms").arg(delay)));
      QCOMPARE(old.isEmpty() ? now : old, before);
      (old.isEmpty() ? withNew : withOld)++;
      if (!now.isEmpty()) backToTheStandardKey();
      FolderLock next(f.dir());
      QVERIFY(next.join());
      QVERIFY(ourTemporaries(f.dir()).isEmpty());
    }
    qInfo("a whole run %lld ms; killed before the swap %d times, after it %d times", span, withOld, withNew);
  }
};

QTEST_MAIN(TestRekey)
#include "test_rekey.moc"
