/*
 * Derives the engine's hex key literal from a passphrase and a data file's 16-byte salt with
 * OpenSSL, and makes fresh random salts. It also keeps a table of keys by file for this run, held
 * in function-local statics behind one mutex. The remember and lookup calls both go through
 * keyName, so each name of one existing file finds the same entry.
 */
#include "core/store/rawkey.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/store/tdmdata.h"

namespace pk {

namespace {
// The engine's key derivation: PBKDF2 with HMAC-SHA1 over the file's 16-byte salt.
constexpr int kKdfRounds = 64000;
constexpr int kKeySize = 32;

QString keyName(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  // A file that does not exist yet has no canonical path, so its absolute path is used and a key
  // can be remembered before the file is made.
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QMutex& ringMutex() {
  static QMutex mutex;
  return mutex;
}
QHash<QString, QByteArray>& ring() {
  static QHash<QString, QByteArray> keys;
  return keys;
}
}  // namespace

QByteArray DeriveRawKey(const QByteArray& passphrase, const QByteArray& salt, bool withSalt) {
  if (salt.size() != kDataFileSaltSize) return {};
  QByteArray key(kKeySize, '\0');
  if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), int(passphrase.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()), kDataFileSaltSize,
                             kKdfRounds, kKeySize, reinterpret_cast<unsigned char*>(key.data())) != 1) {
    return {};
  }
  // The 32 key bytes give 64 hex digits; withSalt appends the salt's 32, so the literal holds 96
  // digits between x' and '.
  return QByteArrayLiteral("x'") + key.toHex() + (withSalt ? salt.toHex() : QByteArray()) + QByteArrayLiteral("'");
}

QByteArray RawDatabaseKey(const QString& path, const QByteArray& passphrase) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return DeriveRawKey(passphrase, file.read(kDataFileSaltSize));
}

QByteArray RawDatabaseKey(const QString& path) { return RawDatabaseKey(path, databaseKey()); }

QByteArray PasswordPassphrase(const QString& password) { return password.toUtf8(); }

QByteArray NewSalt() {
  QByteArray salt(kDataFileSaltSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kDataFileSaltSize) != 1) return {};
  return salt;
}

void RememberDataFileKey(const QString& path, const QByteArray& rawKey) {
  QMutexLocker locker(&ringMutex());
  if (rawKey.isEmpty()) {
    ring().remove(keyName(path));
  } else {
    ring().insert(keyName(path), rawKey);
  }
}

QByteArray RememberedDataFileKey(const QString& path) {
  QMutexLocker locker(&ringMutex());
  return ring().value(keyName(path));
}

}  // namespace pk
