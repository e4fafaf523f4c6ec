#include "core/store/rawkey.h"

#include <QFile>
#include <openssl/evp.h>

#include "core/store/tdmdata.h"

namespace pk {

namespace {
// The engine's key derivation: PBKDF2 with HMAC-SHA1 over the file's 16-byte salt.
constexpr int kSaltSize = 16;
constexpr int kKdfRounds = 64000;
constexpr int kKeySize = 32;
}  // namespace

QByteArray RawDatabaseKey(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray salt = file.read(kSaltSize);
  if (salt.size() != kSaltSize) return {};
  const QByteArray password = databaseKey();
  QByteArray key(kKeySize, '\0');
  if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()), kSaltSize, kKdfRounds,
                             kKeySize, reinterpret_cast<unsigned char*>(key.data())) != 1) {
    return {};
  }
  return QByteArrayLiteral("x'") + key.toHex() + QByteArrayLiteral("'");
}

}  // namespace pk
