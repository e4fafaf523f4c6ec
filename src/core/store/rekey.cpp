#include "core/store/rekey.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "core/folderlock.h"
#include "core/store/rawkey.h"
#include "core/store/tdmdata.h"
#include "core/store/upgrade.h"
#include "core/tempfiles.h"

namespace pk {

namespace {

std::function<void(const char*)>& stepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

void step(const char* name) {
  if (stepHook()) stepHook()(name);
}

// The folder held alone for the whole re-key, let go at the end.
class HeldAlone {
 public:
  explicit HeldAlone(FolderLock* lock) : lock_(lock) {
    if (lock_ && !lock_->holdAlone()) throw DbError::InUse();
  }
  ~HeldAlone() {
    if (lock_) lock_->shareAgain();
  }
  HeldAlone(const HeldAlone&) = delete;
  HeldAlone& operator=(const HeldAlone&) = delete;

 private:
  FolderLock* lock_;
};

void syncFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) {
    throw DbError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
  }
  if (::fsync(file.handle()) != 0) throw DbError(QStringLiteral("Could not write %1.").arg(path));
}

// Exports the open file into work, keyed with key (which carries the new salt),
// with the options row saying whether a password is in use.
void exportInto(Db& db, const QString& work, const QByteArray& key, bool locked) {
  // The connection opens files without making them: the copy starts as an empty file.
  {
    QFile empty(work);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      throw DbError(QStringLiteral("Could not write %1: %2").arg(work, empty.errorString()));
    }
  }
  db.prepare(QStringLiteral("ATTACH DATABASE :file AS rekeyed KEY :key"))
      .bind(":file", work)
      .bind(":key", QString::fromLatin1(key))
      .execute();
  try {
    step("attached");
    // The exclusive lock on both: no other connection reads or writes the old file
    // meanwhile, and none that holds it lets the re-key go ahead.
    db.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
      db.exec(QStringLiteral("SELECT sqlcipher_export('rekeyed')"));
      db.exec(QStringLiteral("PRAGMA rekeyed.user_version = %1").arg(SchemaVersion(db)));
      db.prepare(QStringLiteral("UPDATE rekeyed.options SET usepassword = :on, userPassword = NULL"))
          .bind(":on", locked ? 1 : 0)
          .execute();
      db.commit();
    } catch (...) {
      try {
        db.rollback();
      } catch (...) {
      }
      throw;
    }
    db.exec(QStringLiteral("DETACH DATABASE rekeyed"));
  } catch (...) {
    try {
      db.exec(QStringLiteral("DETACH DATABASE rekeyed"));
    } catch (...) {
    }
    throw;
  }
}

}  // namespace

void SetRekeyStepHook(std::function<void(const char*)> hook) { stepHook() = std::move(hook); }

void RekeyDataFile(TdmData& data, FolderLock* lock, const QString& password) {
  const QString path = data.DatabasePath;
  if (!data.isOpen() || path.isEmpty()) throw DbError(QStringLiteral("The data file is not open."));
  // Where the data file really lies (through a link), so the rename stays in its folder.
  QFileInfo target(path);
  if (target.isSymLink()) target = QFileInfo(target.symLinkTarget());
  const QString finalPath = target.absoluteFilePath();

  HeldAlone held(lock);
  const QByteArray salt = NewSalt();
  if (salt.isEmpty()) throw DbError(QStringLiteral("The system gave no random numbers for the new key."));
  const QByteArray passphrase = password.isEmpty() ? databaseKey() : PasswordPassphrase(password);
  const QByteArray keyWithSalt = DeriveRawKey(passphrase, salt, true);
  const QByteArray key = DeriveRawKey(passphrase, salt);
  if (key.isEmpty()) throw DbError(QStringLiteral("The new key could not be made."));

  TemporaryBeside temp(finalPath, QStringLiteral("rekey"));
  QString error;
  if (!temp.open(&error)) throw DbError(error);
  try {
    exportInto(data.db(), temp.path(), keyWithSalt, !password.isEmpty());
  } catch (const DbError& e) {
    if (e.inUse()) throw;
    throw DbError(temp.asTarget(e.text()), e.code());
  }
  step("exported");
  syncFile(temp.path());
  step("synced");

  data.CloseDatabase();
  step("closed");
  if (!temp.commit(&error)) {
    data.OpenDatabase(path);
    throw DbError(error);
  }
  step("swapped");
  RememberDataFileKey(path, key);
  data.OpenDatabase(path, key);
  step("reopened");
}

}  // namespace pk
