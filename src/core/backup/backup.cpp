#include "core/backup/backup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "core/folderlock.h"
#include "core/store/datafile.h"
#include "core/store/pendingedits.h"
#include "core/store/rawkey.h"
#include "core/store/tdmdata.h"
#include "core/tempfiles.h"

namespace pk {

QString DefaultBackupFolder(const QString& databasePath) {
  return QFileInfo(databasePath).absolutePath() + QStringLiteral("/backup/");
}

QString DefaultBackupName(const QDate& today) {
  return QStringLiteral("vorn-%1-%2-%3.zip")
      .arg(today.month(), 2, 10, QLatin1Char('0'))
      .arg(today.day(), 2, 10, QLatin1Char('0'))
      .arg(today.year());
}

QString JoinBackupPath(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

namespace {
// The extension as the file name shows it: from the last "." after the last "/".
QString extensionOf(const QString& name) {
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot < name.lastIndexOf(QLatin1Char('/'))) return QString();
  return name.mid(dot);
}
}  // namespace

ArchiveNameProblem CheckArchiveName(QString& name) {
  if (name.trimmed().isEmpty()) return ArchiveNameProblem::Empty;
  if (extensionOf(name).isEmpty()) name += QStringLiteral(".zip");
  if (extensionOf(name).toLower() != QStringLiteral(".zip")) return ArchiveNameProblem::NotZip;
  return ArchiveNameProblem::None;
}

QString ArchiveNameMessage(ArchiveNameProblem problem) {
  switch (problem) {
    case ArchiveNameProblem::Empty: return QStringLiteral("Please Fill filename.");
    case ArchiveNameProblem::NotZip: return QStringLiteral("File extension must be in zip file");
    case ArchiveNameProblem::None: break;
  }
  return QString();
}

std::optional<QString> ProposeLatestBackup(const QString& backupFolder) {
  const QDir dir(backupFolder);
  if (!dir.exists() || !QFileInfo(backupFolder).isReadable()) return std::nullopt;
  QFileInfoList found = dir.entryInfoList({QStringLiteral("vorn*")}, QDir::Files | QDir::Hidden, QDir::Name);
  if (found.isEmpty()) return backupFolder;
  // The list is in name order; a strictly later time is needed to take the lead.
  const QFileInfo* best = &found.first();
  for (const QFileInfo& f : found) {
    if (f.lastModified() > best->lastModified()) best = &f;
  }
  return best->absoluteFilePath();
}

namespace {

// Holds a read lock on the data file for as long as it lives, after settling any
// write transaction of ours, so the file on disk is one consistent database.
class ReadLock {
 public:
  explicit ReadLock(Db& db) : db_(db) {
    if (db_.inTransaction()) db_.commit();
    db_.begin();
    db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  }
  ~ReadLock() {
    try {
      if (db_.inTransaction()) db_.commit();  // nothing was written: this only lets go
    } catch (...) {
    }
  }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  Db& db_;
};

}  // namespace

void BackupDatabase(TdmData& data, const QString& archive, const ArchiveProgress& progress) {
  const QString file = data.DatabasePath;
  try {
    ReadLock lock(data.db());
    // A damaged file is not archived: it would take the place of a good backup.
    CheckDataFileWhole(data.db(), file);
    WriteArchive(archive, file, QFileInfo(file).fileName(), progress);
  } catch (const DataFileError& e) {
    throw ArchiveError(e.text() + QStringLiteral("\nNo backup has been made, so no earlier backup was replaced."));
  } catch (const DbError& e) {
    throw ArchiveError(e.text());
  }
}

namespace {

// The moment of the swap: the folder held alone and the engine's exclusive lock
// on the file in place, both let go when the swap is over. The restored copy's
// raw key is tried first: a backup of this very data file shares its salt, and
// then the file in place opens without deriving its key.
class SwapGuard {
 public:
  SwapGuard(const QString& databasePath, FolderLock* lock, const QByteArray& rawKey) : lock_(lock) {
    if (lock_ && !lock_->holdAlone()) throw DbError::InUse();
    try {
      // The file in place may be keyed by a password this run opened it with.
      const QByteArray remembered = RememberedDataFileKey(databasePath);
      if ((rawKey.isEmpty() || !lockEngine(databasePath, rawKey)) &&
          (remembered.isEmpty() || !lockEngine(databasePath, remembered))) {
        lockEngine(databasePath, databaseKey());
      }
    } catch (...) {
      if (lock_) lock_->shareAgain();
      throw;
    }
  }
  ~SwapGuard() {
    try {
      if (db_.inTransaction()) db_.rollback();
    } catch (...) {
    }
    db_.close();
    if (lock_) lock_->shareAgain();
  }
  SwapGuard(const SwapGuard&) = delete;
  SwapGuard& operator=(const SwapGuard&) = delete;

 private:
  // False when the file did not open with that key.
  bool lockEngine(const QString& databasePath, const QByteArray& key) {
    if (!QFileInfo::exists(databasePath)) return true;
    try {
      db_.open(databasePath, key);
      db_.exec(QStringLiteral("BEGIN EXCLUSIVE;"));
    } catch (const DbError& e) {
      // A file that does not open as ours (damaged, or not a data file) is one
      // that nobody can be working on; restoring is how it is mended.
      if (e.inUse()) throw;
      db_.close();
      return false;
    }
    return true;
  }
  FolderLock* lock_;
  Db db_;
};

}  // namespace

QString ArchivePasswordQuestion(const QString& archive) {
  return QStringLiteral("The data file in %1 is locked with a password.\nEnter the password it had when the "
                        "backup was made:")
      .arg(QDir::toNativeSeparators(archive));
}

QString ArchiveNeedsPasswordText(const QString& archive) {
  return QStringLiteral("The data file in %1 is locked with the password it had when the backup was made; it is "
                        "restored only with that password. Your data file has not been changed.")
      .arg(QDir::toNativeSeparators(archive));
}

QString ArchiveWrongPasswordText(const QString& archive) {
  return QStringLiteral("Password not Correct: it does not open the data file in %1. Your data file has not "
                        "been changed.")
      .arg(QDir::toNativeSeparators(archive));
}

QByteArray RestoreDataFile(const QString& archive, const QString& databasePath, FolderLock* lock,
                           const ArchiveProgress& progress, const std::function<void()>& beforeReplace,
                           const ArchivePasswordSource& password) {
  // Where the data file really lies (through a link), so the rename stays in its folder.
  QFileInfo target(databasePath);
  if (target.isSymLink()) target = QFileInfo(target.symLinkTarget());
  const QString finalPath = target.absoluteFilePath();
  const QString entryName = QFileInfo(databasePath).fileName();
  if (target.isDir()) throw DataFileError(DataFileFault::Folder, finalPath);

  TemporaryBeside temp(finalPath, QStringLiteral("restore"));
  QString error;
  if (!temp.open(&error)) throw ArchiveError(error);
  {
    QFile out(temp.path());
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      throw ArchiveError(QStringLiteral("Could not write %1: %2").arg(finalPath, out.errorString()));
    }
    try {
      ExtractArchiveEntry(archive, entryName, out, progress);
    } catch (const ArchiveError& e) {
      throw ArchiveError(temp.asTarget(e.text()));
    }
    if (::fsync(out.handle()) != 0) throw ArchiveError(QString::fromLocal8Bit(std::strerror(errno)));
    if (target.exists()) out.setPermissions(target.permissions());
  }

  // The copy must be a data file of ours that opens with the key, every page of it.
  QByteArray rawKey = RawDatabaseKey(temp.path());
  {
    ConsolePrompter quiet;
    Clock clock;
    TdmData probe(quiet, clock);
    try {
      try {
        probe.OpenDatabase(temp.path(), rawKey);
      } catch (const DataFileError& e) {
        // A copy keyed by an open password: the archive's password opens it.
        // Without a way to ask, it is the archive's fault like any file that does not open.
        if (e.fault() != DataFileFault::DoesNotOpen || !password) throw;
        rawKey.clear();
        for (int attempt = 0; rawKey.isEmpty(); ++attempt) {
          const std::optional<QString> typed = password(attempt);
          if (!typed) throw ArchiveError(attempt == 0 ? ArchiveNeedsPasswordText(archive) : ArchiveWrongPasswordText(archive));
          if (probe.OpenDatabaseWithPassword(temp.path(), *typed)) {
            rawKey = RememberedDataFileKey(temp.path());  // derived once, by the opening
            RememberDataFileKey(temp.path(), {});
          }
        }
      }
      CheckDataFileWhole(probe.db(), temp.path());
    } catch (const DataFileError& e) {
      throw ArchiveError(ArchiveDataFileText(archive, e));
    } catch (const DbError& e) {
      throw ArchiveError(temp.asTarget(e.text()));
    }
  }

  // The caller's own connection goes first, so that only others' locks count.
  if (beforeReplace) beforeReplace();
  SwapGuard guard(finalPath, lock, rawKey);
  if (!temp.commit(&error)) throw ArchiveError(error);
  return rawKey;
}

void RestoreDatabase(TdmData& data, const QString& archive, FolderLock* lock, const ArchiveProgress& progress,
                     const ArchivePasswordSource& password) {
  const QString path = data.DatabasePath;
  QByteArray rawKey;
  try {
    rawKey = RestoreDataFile(archive, path, lock, progress, [&data] { data.CloseDatabase(); }, password);
  } catch (...) {
    // Whatever failed, the program keeps working with the data file then in place.
    if (!data.isOpen()) data.OpenDatabase(path);
    throw;
  }
  try {
    data.OpenDatabase(path, rawKey);  // the key the check derived: no second derivation
  } catch (const DbError& e) {
    if (rawKey.isEmpty() || e.inUse()) throw;
    data.OpenDatabase(path);
  }
  // A backup taken while a split was being edited carries its pending lines.
  SettleUnfinishedEditsWhenAlone(data, lock);
}

}  // namespace pk
