// The data store: opening and closing, refusing files it cannot use, the option
// accessors, and the delivered data file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <unistd.h>

#include "core/dates.h"
#include "core/store/datafile.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

// Each slot makes its own Fixture or QTemporaryDir, so no slot reads a data file that another slot
// has changed.
class TestStore : public QObject {
  Q_OBJECT
 private slots:
  void opensDeliveredFileWithSixTables() {
    Fixture f;
    QCOMPARE(f.data().DatabasePath, f.dataFile());
    // Each of the six names is looked up on its own in sqlite_master, so the loop fails on the
    // first table that is absent and names no others.
    for (const char* t : {"accounts", "categories", "items", "transactions", "defaults", "options"}) {
      QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='%1'")
                                 .arg(QLatin1String(t))),
               qint64(1));
    }
    // The options table holds a single row; the norow case below shows that an options table
    // emptied of it makes the file count as Damaged.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM options")), qint64(1));
    // The catalogues are checked only against lower bounds, so adding defaults keeps these checks
    // passing, while dropping below any floor fails.
    QVERIFY(f.db().scalar(QStringLiteral("SELECT count(*) FROM defaults WHERE type=1")) >= 6);
    QVERIFY(f.db().scalar(QStringLiteral("SELECT count(*) FROM defaults WHERE type=2")) >= 12);
    QVERIFY(f.db().scalar(QStringLiteral("SELECT count(*) FROM defaults WHERE type=3")) >= 30);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM defaults WHERE defaultID IN (100,101)")), qint64(2));
    // The import presets are not offered in the catalogues.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM defaults WHERE defaultID IN (100,101) AND type IN (1,2,3)")), qint64(0));
    // Closing must leave isOpen false; later slots reopen a file with OpenDatabase after
    // CloseDatabase in the same way.
    f.data().CloseDatabase();
    QVERIFY(!f.data().isOpen());
  }

  // Every data file that cannot be used is refused with the fault named, the
  // file named in the message, the file left byte for byte as it was and nothing
  // made beside it.
  void namesWhatIsWrongWithADataFile_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<int>("fault");
    // The fault travels as an int because the data column is declared int; it is cast again only
    // where the test compares it.
    const auto row = [](const char* name, const char* make, DataFileFault fault) {
      QTest::newRow(name) << QString::fromLatin1(make) << int(fault);
    };
    row("no program folder", "nofolder", DataFileFault::MissingFolder);
    row("no data file", "none", DataFileFault::Missing);
    row("a folder in its place", "folder", DataFileFault::Folder);
    row("empty", "empty", DataFileFault::Empty);
    row("another program's database", "plain", DataFileFault::NotOurs);
    row("ours but without our tables", "foreign", DataFileFault::NotOurs);
    row("a text file", "text", DataFileFault::DoesNotOpen);
    row("another key", "otherkey", DataFileFault::DoesNotOpen);
    row("damaged head", "head", DataFileFault::DoesNotOpen);
    row("cut short", "short", DataFileFault::Damaged);
    row("no options row", "norow", DataFileFault::Damaged);
  }
  void namesWhatIsWrongWithADataFile() {
    QFETCH(QString, make);
    QFETCH(int, fault);
    QTemporaryDir dir;
    // Only nofolder points at a subfolder that is never made, so the file's parent is missing;
    // every other row puts data.mdb straight in the temporary folder.
    const QString folder = make == QLatin1String("nofolder") ? dir.filePath(QStringLiteral("typo")) : dir.path();
    const QString path = folder + QStringLiteral("/data.mdb");
    auto write = [&](const QByteArray& bytes) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    // At most one of these branches runs for a row; none and nofolder run none of them, so no file
    // exists at the path.
    if (make == QLatin1String("folder")) QVERIFY(QDir().mkdir(path));
    if (make == QLatin1String("empty")) write(QByteArray());
    if (make == QLatin1String("text")) write(QByteArray("household notes\n").repeated(300));
    // A database file that says in plain text what it is: another program's.
    if (make == QLatin1String("plain")) write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    // foreign uses the store's own key but holds only a notes table, so it decrypts without the
    // six tables; otherkey uses a different key, so the row expects DoesNotOpen.
    if (make == QLatin1String("foreign") || make == QLatin1String("otherkey")) {
      Db db;
      db.create(path, make == QLatin1String("foreign") ? databaseKey() : QByteArrayLiteral("another key"));
      db.exec(QStringLiteral("CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x');"));
    }
    if (make == QLatin1String("head") || make == QLatin1String("short") || make == QLatin1String("norow")) {
      // These three rows start from a real data file made by CreateDataFile, which each one then
      // spoils in its own way.
      QVERIFY(CreateDataFile(path));
      if (make == QLatin1String("norow")) {
        Db db;
        // norow empties options through a proper connection before any bytes are touched, so the
        // file stays whole and only the missing row is wrong.
        db.open(path, databaseKey());
        db.exec(QStringLiteral("DELETE FROM options"));
      }
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadWrite));
      QByteArray bytes = f.readAll();
      // XOR with 0x5A flips bits in byte 200, inside the first page, so the file is damaged from
      // its very start.
      if (make == QLatin1String("head")) bytes[200] = char(bytes[200] ^ 0x5A);
      // Keeping half the bytes plus 100 cuts the file midway: a 20480-byte file, for example,
      // keeps 10340 bytes.
      if (make == QLatin1String("short")) bytes.truncate(bytes.size() / 2 + 100);
      // The file is emptied and rewound before writing, so no old tail is left after the shortened
      // bytes.
      QVERIFY(f.resize(0) && f.seek(0));
      f.write(bytes);
    }
    // The folder listing and the file's bytes are taken before opening, so the checks at the end
    // can show that the refused open wrote nothing and left nothing beside the file.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QFile file(path);
    // A missing file or a folder reads as empty bytes; the final comparison is then skipped,
    // because open fails again.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();

    // A fixed clock and a scripted prompter keep the open free of real time and of questions to a
    // user.
    Clock clock(QDate(2010, 1, 1));
    ScriptedPrompter prompter;
    TdmData data(prompter, clock);
    try {
      data.OpenDatabase(path);
      QFAIL("the file was opened");
    } catch (const DataFileError& e) {
      QCOMPARE(int(e.fault()), fault);
      // For nofolder the message must name the folder rather than the file path, because the
      // folder is what is missing.
      QVERIFY2(e.text().contains(make == QLatin1String("nofolder") ? folder : path), qPrintable(e.text()));
      QVERIFY(!e.inUse());
    }
    QVERIFY(!data.isOpen());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    if (file.open(QIODevice::ReadOnly)) QCOMPARE(file.readAll(), bytes);
  }

  // What to do is said with the fault: a backup to restore (the newest named),
  // or the permissions to check.
  void theMessageSaysWhatToDo() {
    Fixture f;
    // A single empty archive is enough, since the message only has to name it as the newest
    // backup.
    QVERIFY(QDir().mkpath(f.dir() + QStringLiteral("/backup")));
    QFile backup(f.dir() + QStringLiteral("/backup/vorn-03-09-2010.zip"));
    QVERIFY(backup.open(QIODevice::WriteOnly));
    backup.close();
    // DataFileFaultText is called directly with a reason, which appears in brackets after the
    // fault, as in "damaged (malformed)."
    const QString damaged = DataFileFaultText(DataFileFault::Damaged, f.dataFile(), QStringLiteral("malformed"));
    QVERIFY(damaged.startsWith(QStringLiteral("The data file %1 is damaged (malformed).").arg(f.dataFile())));
    QVERIFY2(damaged.contains(QStringLiteral("pursekeep --home %1 restore ARCHIVE (the newest backup is %2)")
                                  .arg(f.dir(), backup.fileName())),
             qPrintable(damaged));
    QVERIFY(damaged.endsWith(QStringLiteral("The file has been left as it is.")));
    // A NoAccess text must point at the permissions of both the file and its folder, naming the
    // folder.
    const QString access = DataFileFaultText(DataFileFault::NoAccess, f.dataFile(), QStringLiteral("Permission denied"));
    QVERIFY2(access.contains(QStringLiteral("permissions of the file and of its folder %1").arg(f.dir())),
             qPrintable(access));
  }

  // Damage past the pages read at opening is named when it is met, and the whole
  // file check finds it at once.
  void damageMetLaterIsNamed() {
    QString path;
    {
      Fixture f;
      // A 60000-byte random blob adds pages far past the head, so damage can be placed where
      // opening does not read.
      f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB); INSERT INTO filler VALUES (randomblob(60000));"));
      path = f.dataFile();
      f.data().CloseDatabase();
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QByteArray bytes = file.readAll();
      // A byte 20000 from the end falls among the blob's pages, away from the first pages that
      // opening reads.
      const qsizetype at = bytes.size() - 20000;
      bytes[at] = char(bytes[at] ^ 0x5A);
      QVERIFY(file.seek(0));
      file.write(bytes);
      file.close();

      f.data().OpenDatabase(path);  // the pages read at opening are whole
      // Attempt 0 meets the damage by reading every blob through hex(); attempt 1 asks
      // CheckDataFileWhole to read the whole file. Both must raise Damaged with the path named.
      for (int attempt = 0; attempt < 2; ++attempt) {
        try {
          if (attempt == 0) f.db().scalar(QStringLiteral("SELECT count(*) FROM filler WHERE hex(b) <> ''"));
          else CheckDataFileWhole(f.db(), path);
          QFAIL("the damage went unnoticed");
        } catch (const DataFileError& e) {
          QCOMPARE(int(e.fault()), int(DataFileFault::Damaged));
          QVERIFY2(e.text().startsWith(QStringLiteral("The data file %1 is damaged").arg(path)), qPrintable(e.text()));
        }
      }
    }
  }

  void readOnlyFolderIsNamed() {
    if (::geteuid() == 0) QSKIP("permissions do not bind the superuser");
    Fixture f;
    f.data().CloseDatabase();
    // Read and execute without write on the folder forbid making files in it, and opening is
    // expected to fail as NoAccess.
    QVERIFY(QFile::setPermissions(f.dir(), QFile::ReadOwner | QFile::ExeOwner));
    try {
      f.data().OpenDatabase(f.dataFile());
      QFAIL("opened in a read-only folder");
    } catch (const DataFileError& e) {
      QCOMPARE(int(e.fault()), int(DataFileFault::NoAccess));
    }
    // Write is given back so the folder's files can be removed afterwards.
    QFile::setPermissions(f.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void createNeverWritesOverAFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    QString error;
    // CreateDataFile must return false and leave the four bytes already there untouched.
    QVERIFY(!CreateDataFile(path, &error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
  }

  void passwordOptions() {
    Fixture f;
    QVERIFY(!f.data().UsesPassword());
    QVERIFY(!f.data().PasswordMatches(QString()));
    // Setting a password also turns protection on, since UsesPassword becomes true without a
    // separate call.
    f.data().SetPassword(QStringLiteral(" Secret"));
    QVERIFY(f.data().UsesPassword());
    QVERIFY(f.data().PasswordMatches(QStringLiteral(" Secret")));
    QVERIFY(!f.data().PasswordMatches(QStringLiteral("Secret")));     // the leading blank counts
    QVERIFY(!f.data().PasswordMatches(QStringLiteral(" secret")));    // so does letter case
    QVERIFY(!f.data().PasswordMatches(QStringLiteral(" Secret ")));   // and an added blank
    // The stored form is not the typed text.
    Stmt s = f.db().prepare(QStringLiteral("SELECT userPassword FROM options"));
    QVERIFY(s.next());
    QVERIFY(!s.text(0).contains(QStringLiteral("Secret")));
    // Turning protection off keeps the stored password.
    f.data().SetUsePassword(false);
    QVERIFY(!f.data().UsesPassword());
    QVERIFY(f.data().PasswordMatches(QStringLiteral(" Secret")));
  }

  void startDateOptions() {
    Fixture f;
    // A new file has neither the start-date mark nor a start budget; StartBudget stays an empty
    // optional until it is set.
    QVERIFY(!f.data().IsStartDateSelected());
    QVERIFY(!f.data().StartBudget().has_value());
    f.data().MarkStartDateSelected();
    // dayNumber counts days from 30 December 1899: 16 July 2009 is 40010, and 235 days later, 8
    // March 2010, is 40245.
    f.data().SetStartBudget(dayNumber(QDate(2010, 3, 8)));
    QVERIFY(f.data().IsStartDateSelected());
    QCOMPARE(*f.data().StartBudget(), 40245.0);  // 8 March 2010
  }

  void namesAreUniqueWithoutRegardToCase() {
    Fixture f;
    f.addCategory(QStringLiteral("Salary"), 2);
    // Inserting "salary" beside "Salary" must throw DbError, and a lookup of "SALARY" still finds
    // only the first row.
    QVERIFY_THROWS_EXCEPTION(DbError, f.addCategory(QStringLiteral("salary"), 2));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM categories WHERE name = 'SALARY'")), qint64(1));
  }

  void datesRoundTrip() {
    QCOMPARE(dayNumber(QDate(1899, 12, 30)), 0.0);
    QCOMPARE(dayNumber(QDate(2009, 7, 16)), 40010.0);
    // kPickerStart carries a time of day as the fraction after the day number; both its date and
    // its time are checked, to the millisecond.
    const QDateTime picker = dateTimeOf(kPickerStart);
    QCOMPARE(picker.date(), QDate(2009, 7, 16));
    QCOMPARE(picker.time(), QTime(20, 16, 0, 308));
    // usDate puts the month before the day, so 3 February 2011 prints as 02/03/2011.
    QCOMPARE(usDate(dayNumber(QDate(2011, 2, 3))), QStringLiteral("02/03/2011"));
    // withDate keeps the time fraction and moves it to the new day: 5 January 2010 is day 40183,
    // and 20:16:00.308 is 72960.308/86400, about 0.844448.
    QVERIFY(qAbs(withDate(kPickerStart, QDate(2010, 1, 5)) - 40183.84444800926) < 1e-9);
  }

  void sqlcipherShellReadsTheFile() {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    // The test is skipped where the command-line shell is not installed.
    if (shell.isEmpty()) QSKIP("the sqlcipher shell is not installed");
    Fixture f;
    // The store's connection is closed first, so the shell reads the finished file on its own.
    f.data().CloseDatabase();
    QProcess p;
    // The file is passed as the shell's argument, and the key, a query and .quit are fed through
    // stdin; all six table names in the output show the file reads outside the program.
    p.start(shell, {f.dataFile()});
    QVERIFY(p.waitForStarted());
    p.write("PRAGMA key='K4T7P2M6R5D1F8';\nSELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name;\n.quit\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"accounts", "categories", "defaults", "items", "options", "transactions"}) {
      QVERIFY2(out.contains(QLatin1String(t)), qPrintable(out));
    }
  }
};

// A main without a GUI runs the slots, so no display is needed.
QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
