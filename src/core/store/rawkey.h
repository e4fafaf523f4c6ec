#pragma once
// A data file's key in the engine's raw form. Opening a file with a passphrase
// makes the engine derive the key from it and the salt in the file's first 16
// bytes (PBKDF2-HMAC-SHA1, 64000 rounds); the raw form is that derived key
// itself, so a file opened twice in a row (checked, then used) needs the
// derivation only once. The file stays as it is: it still opens with the
// passphrase everywhere, the engine's own shell included.
#include <QByteArray>
#include <QString>

namespace pk {

// The salt's size at the head of a data file.
constexpr int kDataFileSaltSize = 16;

// The derived key of the data file at path as "x'…'" for Db::open, from the salt
// at the head of the file and the passphrase (the standard key when none is
// given); empty when the file cannot be read.
QByteArray RawDatabaseKey(const QString& path);
QByteArray RawDatabaseKey(const QString& path, const QByteArray& passphrase);

// The passphrase an open password stands for: its UTF-8 bytes, as typed.
QByteArray PasswordPassphrase(const QString& password);

// The derived key for a salt, "x'<key>'"; with withSalt "x'<key><salt>'", which
// makes a new file take that salt.
QByteArray DeriveRawKey(const QByteArray& passphrase, const QByteArray& salt, bool withSalt = false);

// A new random salt.
QByteArray NewSalt();

// The key a file was last opened or re-keyed with in this run, so that the
// program's next connection to it (the main window after the start-up gate, a
// command after its password was read) does not derive it again. A key that no
// longer opens the file is no harm: the opening falls back to deriving.
void RememberDataFileKey(const QString& path, const QByteArray& rawKey);
QByteArray RememberedDataFileKey(const QString& path);

}  // namespace pk
