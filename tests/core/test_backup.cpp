// Backup archives: the proposed names, the checks on typed names, the archive's
// format as Info-ZIP reads it, and restores that never leave a broken data file.
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <zip.h>

#include "core/backup/backup.h"
#include "core/store/datafile.h"
#include "core/store/rawkey.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// Returns empty when the file can't be opened, so a missing file compares unequal to any real
// content.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY here returns only from this helper. A failed open marks the test failed, but the calling
// test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Sets only the modification time, which is what ProposeLatestBackup compares.
void setModified(const QString& path, const QDateTime& when) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Empty when the program is not on the search path; the tests skip on that.
QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Runs a program in a folder; returns its exit code, with its output in *out.
int run(const QString& program, const QStringList& args, const QString& folder = {}, QByteArray* out = nullptr) {
  // Waits at most 60 seconds. A timeout and a crash both give -1, so only a normal exit yields the
  // program's own code.
  QProcess p;
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  p.start(program, args);
  if (!p.waitForFinished(60000)) return -1;
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

qint64 accounts(TdmData& data) { return data.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")); }

// The files of a folder other than the data file and its archives: a restore
// leaves no temporary file behind.
QStringList leftovers(const QString& folder) {
  // After the data file itself is removed, only names containing data.mdb (a journal or copy
  // beside it) or the temporary marker remain. Archives such as a.zip never match.
  QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  names.removeAll(QStringLiteral("data.mdb"));
  return names.filter(QRegularExpression(QStringLiteral("data\\.mdb|\\.pursekeep-tmp")));
}

}  // namespace

class TestBackup : public QObject {
  Q_OBJECT
 private slots:
  void proposedNames() {
    // The date in the name is in month, day, year order.
    QCOMPARE(DefaultBackupName(QDate(2010, 3, 7)), QStringLiteral("vorn-03-07-2010.zip"));
    QCOMPARE(DefaultBackupName(QDate(2011, 12, 25)), QStringLiteral("vorn-12-25-2011.zip"));
    // The folder is the data file's folder plus backup/, with a trailing slash.
    QCOMPARE(DefaultBackupFolder(QStringLiteral("/home/ann/pk/data.mdb")), QStringLiteral("/home/ann/pk/backup/"));
    // A chosen folder and the name meet with exactly one separator.
    QCOMPARE(JoinBackupPath(QStringLiteral("/"), QStringLiteral("vorn-03-07-2010.zip")),
             QStringLiteral("/vorn-03-07-2010.zip"));
    QCOMPARE(JoinBackupPath(QStringLiteral("/mnt/usb"), QStringLiteral("a.zip")), QStringLiteral("/mnt/usb/a.zip"));
  }

  void crc32KnownValuesAndPieces() {
    // An empty run leaves the starting value unchanged.
    QCOMPARE(Crc32(0, "", 0), 0u);
    QCOMPARE(Crc32(0, "a", 1), 0xE8B7BE43u);
    // 0xCBF43926 is the usual CRC-32 check value for "123456789".
    QCOMPARE(Crc32(0, "123456789", 9), 0xCBF43926u);
    // Continued over uneven pieces it gives the CRC of the whole.
    QByteArray bytes(1000, Qt::Uninitialized);
    // Each byte is i*7 + i/13, for example 92 at i = 13, so the data is not one repeated value.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 13);
    const quint32 whole = Crc32(0, bytes.constData(), bytes.size());
    quint32 pieces = 0;
    // Piece sizes follow n = n*3 % 17 + 1, giving 1, 4, 13, 6, 2, 7 and so on, all between 1 and
    // 17. qMin trims the last piece to what is left of the 1000 bytes.
    for (int at = 0, n = 1; at < bytes.size(); at += n, n = n * 3 % 17 + 1) {
      pieces = Crc32(pieces, bytes.constData() + at, qMin<qint64>(n, bytes.size() - at));
    }
    QCOMPARE(pieces, whole);
  }

  void typedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("after");
    // The problems are held as ints so the data table can store them.
    const int none = int(ArchiveNameProblem::None), empty = int(ArchiveNameProblem::Empty),
              notZip = int(ArchiveNameProblem::NotZip);
    // CheckArchiveName takes the name by reference. It appends .zip when the last path part has no
    // extension and otherwise leaves the name alone. The "after" column is what it must leave
    // behind.
    QTest::newRow("empty") << QString() << empty << QString();
    // Blanks count as empty and are not trimmed.
    QTest::newRow("blanks") << QStringLiteral("   ") << empty << QStringLiteral("   ");
    QTest::newRow("no extension") << QStringLiteral("/b/mine") << none << QStringLiteral("/b/mine.zip");
    // The dot in b.old belongs to a folder, so the file itself still has no extension.
    QTest::newRow("dot in folder only") << QStringLiteral("/b.old/mine") << none << QStringLiteral("/b.old/mine.zip");
    QTest::newRow("upper case") << QStringLiteral("/b/MINE.ZIP") << none << QStringLiteral("/b/MINE.ZIP");
    QTest::newRow("other extension") << QStringLiteral("/b/mine.rar") << notZip << QStringLiteral("/b/mine.rar");
    // Only the last extension counts, so .zip followed by .bak is not a zip.
    QTest::newRow("zip not last") << QStringLiteral("/b/mine.zip.bak") << notZip << QStringLiteral("/b/mine.zip.bak");
  }
  void typedNames() {
    QFETCH(QString, typed);
    QFETCH(int, problem);
    QFETCH(QString, after);
    QCOMPARE(int(CheckArchiveName(typed)), problem);
    QCOMPARE(typed, after);
  }

  void latestBackupByModificationTime() {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/backup/");
    // A missing folder gives nullopt. An existing folder with no match proposes the folder itself.
    QCOMPARE(ProposeLatestBackup(folder), std::nullopt);  // no folder to search
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(ProposeLatestBackup(folder), std::optional<QString>(folder));  // nothing found

    // In name order the times are 5 January, 1 February, 10 January: the dates in the
    // names play no part.
    const struct { const char* name; QDate modified; } files[] = {
        {"vorn-01-01-2010.zip", QDate(2010, 1, 5)},
        {"vorn-01-02-2010.zip", QDate(2010, 2, 1)},
        {"vorn-12-31-2010.zip", QDate(2010, 1, 10)},
        {"other.zip", QDate(2011, 1, 1)},  // not matched by vorn*
    };
    for (const auto& f : files) {
      writeFile(folder + QLatin1String(f.name), "x");
      setModified(folder + QLatin1String(f.name), QDateTime(f.modified, QTime(12, 0)));
    }
    // The subfolder is made now, later than every stamped file, so it would win if folders
    // counted.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("vorn-sub")));
    // other.zip has the latest time but lacks the vorn prefix. Of the rest, 1 February is the
    // latest.
    QCOMPARE(ProposeLatestBackup(folder), std::optional<QString>(folder + QStringLiteral("vorn-01-02-2010.zip")));

    // Equal times: the first in name order wins.
    setModified(folder + QStringLiteral("vorn-01-01-2010.zip"), QDateTime(QDate(2010, 2, 1), QTime(12, 0)));
    QCOMPARE(ProposeLatestBackup(folder), std::optional<QString>(folder + QStringLiteral("vorn-01-01-2010.zip")));
  }

  void archiveFormat() {
    Fixture f;
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    BackupDatabase(f.data(), archive);

    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    QVERIFY(z);
    // Exactly one entry, named data.mdb, with traditional PKWARE encryption and deflate, and its
    // uncompressed size equal to the data file's.
    QCOMPARE(zip_get_num_entries(z, 0), zip_int64_t(1));
    zip_stat_t st;
    QCOMPARE(zip_stat_index(z, 0, 0, &st), 0);
    QCOMPARE(QByteArray(st.name), QByteArray("data.mdb"));
    QCOMPARE(int(st.encryption_method), ZIP_EM_TRAD_PKWARE);
    QCOMPARE(int(st.comp_method), ZIP_CM_DEFLATE);
    QCOMPARE(qint64(st.size), QFileInfo(f.dataFile()).size());
    zip_discard(z);

    // The raw headers: encrypted, no UTF-8 name flag, no Zip64 records or fields.
    const QByteArray bytes = readAll(archive);
    // PK\x03\x04 starts a zip local file header. Its general purpose flags are the little-endian
    // bytes 6 and 7; bit 0 marks encryption and 0x0800 the UTF-8 name flag.
    QVERIFY(bytes.startsWith("PK\x03\x04"));
    const quint16 flags = quint8(bytes[6]) | quint8(bytes[7]) << 8;
    QVERIFY(flags & 0x0001);
    QVERIFY(!(flags & 0x0800));
    // PK\x06\x06 and PK\x06\x07 are the Zip64 end record and locator signatures.
    QVERIFY(!bytes.contains(QByteArray("PK\x06\x06", 4)));
    QVERIFY(!bytes.contains(QByteArray("PK\x06\x07", 4)));
    // The local header's fixed part is 30 bytes, with the name length at 26 and the extra field
    // length at 28. The name follows at 30.
    const int nameLength = quint8(bytes[26]) | quint8(bytes[27]) << 8;
    const int extraLength = quint8(bytes[28]) | quint8(bytes[29]) << 8;
    QCOMPARE(bytes.mid(30, nameLength), QByteArray("data.mdb"));
    // Walks the extra field's records, each a 2-byte id and a 2-byte length followed by its data,
    // stopping when fewer than 4 bytes are left. Id 0x0001 is the Zip64 extended information
    // record.
    for (int at = 30 + nameLength; at + 4 <= 30 + nameLength + extraLength;) {
      const int id = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
      QVERIFY(id != 0x0001);
      at += 4 + (quint8(bytes[at + 2]) | quint8(bytes[at + 3]) << 8);
    }
  }

  void infoZipReadsOurArchive() {
    if (tool("unzip").isEmpty()) QSKIP("unzip is not installed");
    Fixture f;
    f.addAccount(QStringLiteral("Current"), 10);
    const QString archive = f.dir() + QStringLiteral("/ours.zip");
    BackupDatabase(f.data(), archive);
    // -tqq tests the archive quietly with the backup's password. Exit code 0 means the entry
    // checked out.
    QCOMPARE(run(tool("unzip"), {QStringLiteral("-tqq"), QStringLiteral("-P"), QStringLiteral("qelvat"), archive}), 0);
    QByteArray extracted;
    // -p writes the entry's bytes to standard output, and they must equal the data file byte for
    // byte.
    QCOMPARE(run(tool("unzip"), {QStringLiteral("-p"), QStringLiteral("-P"), QStringLiteral("qelvat"), archive,
                                 QStringLiteral("data.mdb")}, {}, &extracted), 0);
    QCOMPARE(extracted, readAll(f.dataFile()));
    // Another password does not open it.
    QVERIFY(run(tool("unzip"), {QStringLiteral("-tqq"), QStringLiteral("-P"), QStringLiteral("qelvaT"), archive}) != 0);
  }

  void restoresAnInfoZipArchive() {
    if (tool("zip").isEmpty()) QSKIP("zip is not installed");
    Fixture f;
    f.addAccount(QStringLiteral("Kept in the archive"));
    const QString archive = f.dir() + QStringLiteral("/backup/theirs.zip");
    QVERIFY(QDir().mkpath(f.dir() + QStringLiteral("/backup")));
    // Runs inside the fixture's folder, so the entry is stored as plain data.mdb with no path.
    QCOMPARE(run(tool("zip"), {QStringLiteral("-q9"), QStringLiteral("-P"), QStringLiteral("qelvat"), archive,
                               QStringLiteral("data.mdb")}, f.dir()), 0);
    const QByteArray archived = readAll(f.dataFile());
    // After archiving, the accounts are deleted and a password is set, so a restore that worked
    // shows both undone.
    f.db().exec(QStringLiteral("DELETE FROM accounts"));
    f.data().SetPassword(QStringLiteral("later"));

    RestoreDatabase(f.data(), archive, nullptr);
    QVERIFY(f.data().isOpen());
    // The data file must become exactly the archived bytes.
    QCOMPARE(readAll(f.dataFile()), archived);
    QCOMPARE(accounts(f.data()), qint64(1));
    QVERIFY(!f.data().UsesPassword());  // the options are the archive's too
    QVERIFY(leftovers(f.dir()).isEmpty());
  }

  void roundTripKeepsEveryTable() {
    Fixture f;
    const int acc = f.addAccount(QStringLiteral("Current"), 100);
    const int item = f.addItem(QStringLiteral("Salary"), 2);
    f.addTransaction(acc, item, 1234.5678, 40300);
    f.data().MarkStartDateSelected();
    const QString archive = f.dir() + QStringLiteral("/backup.zip");
    BackupDatabase(f.data(), archive);
    // Emptying two tables and clearing the option before restoring shows that tables and options
    // all come back.
    f.db().exec(QStringLiteral("DELETE FROM transactions; DELETE FROM items; UPDATE options SET selectdate = 0"));

    RestoreDatabase(f.data(), archive, nullptr);
    // Amounts are stored as integers scaled by 10000: 1234.5678 becomes 12345678.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT amount FROM transactions")), qint64(12345678));
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items")), qint64(1));
    QVERIFY(f.data().IsStartDateSelected());
  }

  // Each damaged or foreign archive fails with the archiver's message and leaves the
  // data file byte for byte as it was, with the program still connected to it.
  void failedRestoreLeavesDataFileAlone_data() {
    // Each damage name selects how the bad archive is built below.
    QTest::addColumn<QString>("damage");
    QTest::newRow("wrong password") << QStringLiteral("password");
    QTest::newRow("no data.mdb entry") << QStringLiteral("entry");
    QTest::newRow("truncated") << QStringLiteral("truncated");
    QTest::newRow("damaged data") << QStringLiteral("flipped");
    QTest::newRow("not a data file") << QStringLiteral("foreign");
    QTest::newRow("a data file damaged inside") << QStringLiteral("pages");
    QTest::newRow("not a zip") << QStringLiteral("garbage");
  }
  void failedRestoreLeavesDataFileAlone() {
    QFETCH(QString, damage);
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    const QString archive = f.dir() + QStringLiteral("/bad.zip");
    const QString work = f.dir() + QStringLiteral("/work");
    QVERIFY(QDir().mkpath(work));
    // These three are built with Info-ZIP from a folder of their own. The first uses another
    // password, the second names its entry other.mdb, and the third stores 8192 bytes of 'x' as
    // data.mdb.
    if (damage == QStringLiteral("password") || damage == QStringLiteral("entry") ||
        damage == QStringLiteral("foreign")) {
      if (tool("zip").isEmpty()) QSKIP("zip is not installed");
      QString entry = QStringLiteral("data.mdb");
      QString password = QStringLiteral("qelvat");
      if (damage == QStringLiteral("password")) {
        QVERIFY(QFile::copy(f.dataFile(), work + QStringLiteral("/data.mdb")));
        password = QStringLiteral("another");
      } else if (damage == QStringLiteral("entry")) {
        QVERIFY(QFile::copy(f.dataFile(), work + QStringLiteral("/other.mdb")));
        entry = QStringLiteral("other.mdb");
      } else {
        writeFile(work + QStringLiteral("/data.mdb"), QByteArray(8192, 'x'));
      }
      QCOMPARE(run(tool("zip"), {QStringLiteral("-q9"), QStringLiteral("-P"), password, archive, entry}, work), 0);
    } else if (damage == QStringLiteral("garbage")) {
      // It starts with the zip signature letters, yet it is no archive.
      writeFile(archive, QByteArray("PK this is no archive"));
    } else if (damage == QStringLiteral("pages")) {
      // A copy whose first pages read (it opens) and whose later ones do not.
      f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB); INSERT INTO filler VALUES (randomblob(60000));"));
      // The 60000 random bytes make the file large enough that a byte 20000 from the end lies past
      // its first pages, so flipping it spoils only a later page.
      QByteArray bytes = readAll(f.dataFile());
      bytes[bytes.size() - 20000] = char(bytes[bytes.size() - 20000] ^ 0x5A);
      writeFile(work + QStringLiteral("/data.mdb"), bytes);
      // WriteArchive packs the damaged copy directly, because BackupDatabase refuses a damaged
      // data file.
      WriteArchive(archive, work + QStringLiteral("/data.mdb"), QStringLiteral("data.mdb"));
    } else {
      // The 200000 random bytes make the archive large, so half its length falls inside the
      // compressed data. "truncated" keeps the first half, and "flipped" changes the middle byte.
      f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB); INSERT INTO filler VALUES (randomblob(200000));"));
      BackupDatabase(f.data(), archive);
      QByteArray bytes = readAll(archive);
      if (damage == QStringLiteral("truncated")) {
        bytes.truncate(bytes.size() / 2);
      } else {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
      }
      writeFile(archive, bytes);
    }
    // An account added after the archive was made. Any restore that went through would change the
    // data file's bytes and this count of 2.
    f.db().exec(QStringLiteral("INSERT INTO accounts (name) VALUES ('After the backup')"));
    const QByteArray before = readAll(f.dataFile());

    QString message;
    // Only ArchiveError is caught, so any other exception fails the test.
    try {
      RestoreDatabase(f.data(), archive, nullptr);
    } catch (const ArchiveError& e) {
      message = e.text();
    }
    QVERIFY2(!message.isEmpty(), "the restore must fail");
    if (damage == QStringLiteral("password")) QCOMPARE(message, QStringLiteral("Wrong password provided"));
    // An archive that holds no usable data file is said to be at fault, not the data file in place.
    if (damage == QStringLiteral("foreign") || damage == QStringLiteral("pages")) {
      QVERIFY2(message.startsWith(QStringLiteral("The archive %1 holds no usable data file: its data.mdb ").arg(archive)),
               qPrintable(message));
      // The message must name neither the data file in place nor the temporary copy.
      QVERIFY2(!message.contains(f.dataFile()) && !message.contains(QStringLiteral(".pursekeep-tmp")), qPrintable(message));
    }
    QCOMPARE(readAll(f.dataFile()), before);
    QVERIFY(f.data().isOpen());
    QCOMPARE(accounts(f.data()), qint64(2));
    QVERIFY2(leftovers(f.dir()).isEmpty(), qPrintable(leftovers(f.dir()).join(QLatin1Char(' '))));
  }

  // A disk that fills up half way through: the file size limit stands in for it.
  void noRoomToWriteLeavesDataFileAlone() {
    Fixture f;
    // The 400000 random bytes make the data file larger than the 100000-byte limit set below, so
    // writing it out fails part way.
    f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB); INSERT INTO filler VALUES (randomblob(400000));"));
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    BackupDatabase(f.data(), archive);
    f.addAccount(QStringLiteral("After the backup"));
    const QByteArray before = readAll(f.dataFile());

    // Without ignoring SIGXFSZ, the process would be killed when a write passes the limit. With
    // the signal ignored, the write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100000;
    // Only the soft limit is lowered, and it is put back before any check, so the test's later
    // reads and writes are not cut short.
    setrlimit(RLIMIT_FSIZE, &small);
    QString message;
    try {
      RestoreDatabase(f.data(), archive, nullptr);
    } catch (const ArchiveError& e) {
      message = e.text();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    // The system's own reason reaches the user.
    QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
    QCOMPARE(readAll(f.dataFile()), before);
    QVERIFY(f.data().isOpen());
    // The restore failed, so the one account added after the backup is still there.
    QCOMPARE(accounts(f.data()), qint64(1));
    QVERIFY(leftovers(f.dir()).isEmpty());
  }

  // The data file is copied as one consistent database: a write transaction of our
  // own is settled first, and no other connection can write while the file is read.
  void backupReadsAConsistentFile() {
    Fixture f;
    // An open write transaction holding 40 rows of 100000 bytes plus a new account. The file is
    // large enough that progress notes arrive while it is being copied.
    f.db().begin();
    f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB);"));
    for (int i = 0; i < 40; ++i) f.db().exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(100000));"));
    f.addAccount(QStringLiteral("Written in the transaction"));

    bool probed = false;
    QString otherWriter;
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    // On the first progress note, a second connection with no busy wait tries to write. It must
    // fail at once with the in-use text while the copy runs.
    BackupDatabase(f.data(), archive, [&](int) {
      if (probed) return;
      probed = true;
      Db other;
      other.open(f.dataFile(), databaseKey());
      sqlite3_busy_timeout(other.handle(), 0);
      try {
        other.exec(QStringLiteral("INSERT INTO accounts (name) VALUES ('meanwhile')"));
      } catch (const DbError& e) {
        otherWriter = e.text();
      }
    });
    QVERIFY(probed);
    QCOMPARE(otherWriter, DataFileInUseText());
    // The restored copy below holds the account and all 40 rows, so the transaction was committed
    // before the file was read.
    QVERIFY(!f.db().inTransaction());

    const QString copy = f.dir() + QStringLiteral("/copy/data.mdb");
    QVERIFY(QDir().mkpath(f.dir() + QStringLiteral("/copy")));
    RestoreDataFile(archive, copy, nullptr);
    // A separate TdmData opens the copy, so the fixture's connection plays no part.
    TdmData restored(f.prompter(), f.clock());
    restored.OpenDatabase(copy);
    QCOMPARE(accounts(restored), qint64(1));
    QCOMPARE(restored.db().scalar(QStringLiteral("SELECT count(*) FROM filler")), qint64(40));
  }

  void progressMovesAndEndsAtHundred() {
    Fixture f;
    f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB);"));
    for (int i = 0; i < 20; ++i) f.db().exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(100000));"));
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    // The backup runs first, so the restore pass reads the archive it has just written.
    for (bool restore : {false, true}) {
      QList<int> seen;
      const ArchiveProgress note = [&seen](int p) { seen << p; };
      if (restore) RestoreDatabase(f.data(), archive, nullptr, note); else BackupDatabase(f.data(), archive, note);
      QVERIFY2(seen.size() > 5, restore ? "restore" : "backup");
      QCOMPARE(seen.last(), 100);
      // The percentages never go back.
      QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    }
  }

  // The restore derives the restored file's key once, for its check, and hands it
  // on for reconnecting. The file stays the engine's: what is written through that
  // key opens with the password, in the program and in the engine's own shell.
  void reconnectingUsesTheKeyTheCheckDerived() {
    Fixture f;
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    BackupDatabase(f.data(), archive);
    // The last argument closes the program's connection before the file is replaced. The returned
    // key is the one derived for the check.
    const QByteArray key =
        RestoreDataFile(archive, f.dataFile(), nullptr, {}, [&f] { f.data().CloseDatabase(); });
    // x' plus 64 hex digits plus ' is 67 characters, the form of a raw 32-byte key literal.
    QVERIFY2(key.startsWith("x'") && key.endsWith('\'') && key.size() == 67, key.constData());

    f.data().OpenDatabase(f.dataFile(), key);
    f.db().exec(QStringLiteral("INSERT INTO accounts (name) VALUES ('Written through the derived key')"));
    f.data().CloseDatabase();
    // Reopening with the password alone finds the row written through the derived key, so both
    // lead to the same key.
    f.data().OpenDatabase(f.dataFile());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts WHERE name LIKE 'Written%'")), qint64(1));
    f.data().CloseDatabase();
    // If the engine's shell is installed, the file is opened there with the passphrase and the new
    // row is read back.
    if (!tool("sqlcipher").isEmpty()) {
      QProcess shell;
      shell.start(tool("sqlcipher"), {f.dataFile()});
      QVERIFY(shell.waitForStarted());
      shell.write("PRAGMA key='K4T7P2M6R5D1F8';\nSELECT name FROM accounts;\n.quit\n");
      shell.closeWriteChannel();
      QVERIFY(shell.waitForFinished());
      QCOMPARE(shell.readAllStandardOutput().trimmed(), QByteArray("Written through the derived key"));
    }

    // The key belongs to the file's salt: another data file's does not open it.
    const QString other = f.dir() + QStringLiteral("/other.mdb");
    QVERIFY(CreateDataFile(other));
    Db db;
    // A key derived from another data file's salt is refused.
    QVERIFY_THROWS_EXCEPTION(DbError, db.open(f.dataFile(), RawDatabaseKey(other)));
    QVERIFY(RawDatabaseKey(f.dir() + QStringLiteral("/missing.mdb")).isEmpty());
  }

  // A data file with pages that do not read is not archived: the good backup of
  // the same name stays, and nothing is left beside it.
  void aDamagedDataFileIsNotBackedUp() {
    Fixture f;
    f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB); INSERT INTO filler VALUES (randomblob(60000));"));
    const QString archive = f.dir() + QStringLiteral("/backup/vorn-03-10-2010.zip");
    QVERIFY(QDir().mkpath(f.dir() + QStringLiteral("/backup")));
    BackupDatabase(f.data(), archive);
    const QByteArray good = readAll(archive);
    // The database is closed before its bytes are changed, then reopened on the damaged file.
    f.data().CloseDatabase();
    QByteArray bytes = readAll(f.dataFile());
    // As in the restore test, the 60000 random bytes put a byte 20000 from the end in a later
    // page, so the file still opens.
    bytes[bytes.size() - 20000] = char(bytes[bytes.size() - 20000] ^ 0x5A);
    writeFile(f.dataFile(), bytes);
    f.data().OpenDatabase(f.dataFile());

    try {
      BackupDatabase(f.data(), archive);
      QFAIL("a damaged data file was backed up");
    } catch (const ArchiveError& e) {
      QVERIFY2(e.text().startsWith(QStringLiteral("The data file %1 is damaged").arg(f.dataFile())), qPrintable(e.text()));
      QVERIFY(e.text().endsWith(QStringLiteral("No backup has been made, so no earlier backup was replaced.")));
    }
    // The earlier archive is unchanged, and the folder holds nothing else.
    QCOMPARE(readAll(archive), good);
    QCOMPARE(QDir(f.dir() + QStringLiteral("/backup")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("vorn-03-10-2010.zip")});
  }

  void restoreCreatesAMissingDataFile() {
    // Restoring is how a lost data file comes back: the file in place need not exist.
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    const QString archive = f.dir() + QStringLiteral("/a.zip");
    BackupDatabase(f.data(), archive);
    QTemporaryDir other;
    // A path in a fresh folder where no data file exists.
    const QString lost = other.path() + QStringLiteral("/data.mdb");
    RestoreDataFile(archive, lost, nullptr);
    QCOMPARE(readAll(lost), readAll(f.dataFile()));
  }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
