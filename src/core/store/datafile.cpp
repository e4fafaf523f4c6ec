/*
 * Turns the state of a data file into plain messages, and checks the file before and after the
 * engine opens it. CheckDataFileBeforeOpening looks at the file with system calls only.
 * DataFileFailure sorts a failure the engine reported, and CheckDataFileWhole asks the open engine
 * to read the pages. Each of them yields a DataFileError whose text DataFileFaultText builds from
 * the fault, the path and any detail. ArchiveDataFileText rewords the content faults when the file
 * came out of a backup archive, and CreateDataFile builds schema, totals and presets in one
 * transaction on a TemporaryBeside path.
 */
#include "core/store/datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/backup.h"
#include "core/store/tdmdata.h"
#include "core/store/totals.h"
#include "core/tempfiles.h"

namespace pk {

namespace {

// Reads a file from the Qt resource system (":/" names) as UTF-8. A missing resource throws
// DbError, so CreateDataFile's handler reports it like any engine failure.
QString readResource(const QString& name) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Missing resource %1").arg(name));
  return QString::fromUtf8(f.readAll());
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// How to get the data back: the restore command, and the newest backup when the
// folder holds one.
QString restoreHint(const QString& path) {
  // The folder is named rather than the file because --home takes the program folder; a file at
  // /x/y/data.mdb gives --home /x/y.
  QString hint = QStringLiteral("To put a backup in its place: pursekeep --home %1 restore ARCHIVE").arg(native(folderOf(path)));
  const std::optional<QString> latest = ProposeLatestBackup(DefaultBackupFolder(path));
  // The newest backup is named only when one is proposed and it is a regular file.
  if (latest && QFileInfo(*latest).isFile()) hint += QStringLiteral(" (the newest backup is %1)").arg(native(*latest));
  return hint + QStringLiteral(".\nThe file has been left as it is.");
}

// How to get a data file where there is none.
QString newFileHint(const QString& path) {
  return QStringLiteral("restore a backup into the folder (pursekeep --home %1 restore ARCHIVE), or lay out a new "
                        "data file there (pursekeep init %1).")
      .arg(native(folderOf(path)));
}

}  // namespace

QString DataFileFaultText(DataFileFault fault, const QString& path, const QString& detail) {
  const QString file = native(path);
  const QString folder = native(folderOf(path));
  // The detail is set off in brackets only when there is one, so a fault with no system reason
  // gets no empty brackets.
  const QString why = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
  switch (fault) {
    case DataFileFault::MissingFolder:
      return QStringLiteral("The program folder %1 does not exist.\nCheck the folder given with --home or "
                            "PURSEKEEP_HOME; pursekeep init %1 lays out a new one.")
          .arg(folder);
    case DataFileFault::Missing:
      return QStringLiteral("There is no data file %1.\nCheck the program folder, or ").arg(file) + newFileHint(path);
    case DataFileFault::Folder:
      return QStringLiteral("%1 is a folder, not a data file.\nMove it out of the way, then ").arg(file) +
             newFileHint(path);
    case DataFileFault::NoAccess:
      return QStringLiteral("The data file %1 cannot be opened for reading and writing%2.\nCheck the permissions of "
                            "the file and of its folder %3: the program writes in both.")
          .arg(file, why, folder);
    case DataFileFault::Empty:
      return QStringLiteral("The data file %1 is empty.\n").arg(file) + restoreHint(path);
    case DataFileFault::NotOurs:
      return QStringLiteral("%1 is not a Pursekeep data file.\n").arg(file) + restoreHint(path);
    case DataFileFault::Damaged:
      return QStringLiteral("The data file %1 is damaged%2.\n").arg(file, why) + restoreHint(path);
    case DataFileFault::DoesNotOpen:
      return QStringLiteral("The data file %1 does not open: it is locked with an open password, it is damaged, or "
                            "it is not a Pursekeep data file.\n")
                 .arg(file) +
             restoreHint(path);
  }
  return file;
}

DataFileError::DataFileError(DataFileFault fault, const QString& path, const QString& detail, int code)
    : DbError(DataFileFaultText(fault, path, detail), code), fault_(fault), path_(path), detail_(detail) {}

void CheckDataFileBeforeOpening(const QString& path) {
  const QFileInfo info(path);
  // The checks go from the outermost cause inward: a missing folder is reported before a missing
  // file, and a folder at path before the plain existence test.
  const QFileInfo folder(info.absolutePath());
  if (!folder.isDir()) throw DataFileError(DataFileFault::MissingFolder, path);
  if (info.isDir()) throw DataFileError(DataFileFault::Folder, path);
  if (!info.exists()) throw DataFileError(DataFileFault::Missing, path);
  // Something that exists but is neither a folder nor a regular file, such as a device or a pipe,
  // is taken as not a data file.
  if (!info.isFile()) throw DataFileError(DataFileFault::NotOurs, path);

  // Opening read-only first tells a file that cannot be read at all from one that reads but cannot
  // be written, which the access test further down catches.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DataFileError(DataFileFault::NoAccess, path, systemReason(errno));
  struct stat st;
  char head[16] = {};
  const bool statted = ::fstat(fd, &st) == 0;
  // Only a file with bytes is read. A failed fstat or a zero size leaves got at 0, and a file
  // shorter than 16 bytes reads fewer, so in both cases the header test is skipped and the engine
  // judges the file.
  const ssize_t got = statted && st.st_size > 0 ? ::read(fd, head, sizeof head) : 0;
  const int readError = got < 0 ? errno : 0;
  ::close(fd);
  // Empty is judged before any read error, since nothing was read for an empty file.
  if (statted && st.st_size == 0) throw DataFileError(DataFileFault::Empty, path);
  if (readError != 0) throw DataFileError(DataFileFault::Damaged, path, systemReason(readError));
  // A data file is encrypted from its first byte; a database that says what it
  // is in plain text is another program's.
  if (got == qint64(sizeof head) && std::memcmp(head, "SQLite format 3", 16) == 0) {
    throw DataFileError(DataFileFault::NotOurs, path);
  }
  // Every change writes the file, and a journal beside it.
  if (::access(QFile::encodeName(path).constData(), R_OK | W_OK) != 0) {
    throw DataFileError(DataFileFault::NoAccess, path, systemReason(errno));
  }
  // The folder needs write and search permission because the journal is made there; a writable
  // file in a read-only folder fails here.
  if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0) {
    throw DataFileError(DataFileFault::NoAccess, path,
                        QStringLiteral("its folder: %1").arg(systemReason(errno)));
  }
}

// Sorts an engine failure by its primary code. NOTADB means the key did not open the file, the
// access codes mean permissions or a read-only place, and any other code is taken as damage. The
// engine's text is kept as the detail.
DataFileError DataFileFailure(const QString& path, const DbError& engine) {
  switch (engine.code()) {
    case SQLITE_NOTADB:
      return DataFileError(DataFileFault::DoesNotOpen, path, engine.text(), engine.code());
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return DataFileError(DataFileFault::NoAccess, path, engine.text(), engine.code());
    default:
      return DataFileError(DataFileFault::Damaged, path, engine.text(), engine.code());
  }
}

void CheckDataFileWhole(Db& db, const QString& path) {
  QString verdict;
  try {
    // With 1 as its limit, quick_check reports at most one problem; a file whose pages all read
    // gives a single row reading ok.
    Stmt s = db.prepare(QStringLiteral("PRAGMA quick_check(1)"));
    if (s.next()) verdict = s.text(0);
  } catch (const DataFileError&) {
    // This handler must stay above the DbError one. raise() already turns unreadable pages into a
    // DataFileError that names the file, and that error passes on unchanged.
    throw;
  } catch (const DbError& e) {
    // The in-use failure keeps its own text instead of becoming a damage message.
    if (e.inUse()) throw;
    throw DataFileFailure(path, e);
  }
  // A check that returns no row leaves verdict empty, which also counts as damage.
  if (verdict != QStringLiteral("ok")) {
    throw DataFileError(DataFileFault::Damaged, path, QStringLiteral("some of its pages do not read"), SQLITE_CORRUPT);
  }
}

QString ArchiveDataFileText(const QString& archive, const DataFileError& error) {
  QString what;
  // Only faults of the file's content are reworded as the archive's; the others concern places on
  // disk.
  switch (error.fault()) {
    case DataFileFault::Empty:
      what = QStringLiteral("is empty");
      break;
    case DataFileFault::NotOurs:
      what = QStringLiteral("is not a Pursekeep data file");
      break;
    case DataFileFault::Damaged:
      what = error.detail().isEmpty() ? QStringLiteral("is damaged")
                                      : QStringLiteral("is damaged (%1)").arg(error.detail());
      break;
    case DataFileFault::DoesNotOpen:
      what = QStringLiteral("does not open: it is locked with a password, it is damaged, or it is not a Pursekeep data file");
      break;
    default:
      // The copy beside the data file could not be checked: the folder is at fault.
      return error.text();
  }
  return QStringLiteral("The archive %1 holds no usable data file: its data.mdb %2.\nYour data file has not been "
                        "changed; choose another backup.")
      .arg(native(archive), what);
}

bool CreateDataFile(const QString& path, QString* error) {
  // QFileInfo::exists follows links, so a dangling symbolic link reports false; isSymLink keeps
  // the new file from being written through such a link.
  if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
    if (error) *error = QStringLiteral("%1 already exists.").arg(path);
    return false;
  }
  TemporaryBeside temp(path, QStringLiteral("new"));
  if (!temp.open(error)) return false;
  try {
    Db db;
    db.create(temp.path(), databaseKey());
    // Schema, totals and presets share one transaction, so a failure in any of them reaches the
    // catch before anything is committed.
    db.begin();
    db.exec(readResource(QStringLiteral(":/data/schema.sql")));
    CreateTransactionTotals(db);
    db.exec(readResource(QStringLiteral(":/data/presets.sql")));
    db.commit();
    // The connection is closed before temp.commit, so no engine handle still holds the file.
    db.close();
  } catch (const DbError& e) {
    if (error) *error = temp.asTarget(e.text());
    return false;
  }
  return temp.commit(error, false);
}

}  // namespace pk
