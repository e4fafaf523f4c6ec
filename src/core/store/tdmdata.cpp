/*
 * Owns the single connection to the encrypted data file, a cache of prepared statements, and
 * accessors over the one options row. Opening tries the given, remembered or standard key in turn,
 * then checks that the file is ours and upgrades it before DatabasePath is set. Passwords are
 * hashed and checked with libsodium, initialised once on first use.
 */
#include "core/store/tdmdata.h"

#include <sodium.h>
#include <sqlcipher/sqlite3.h>

#include "core/store/datafile.h"
#include "core/store/rawkey.h"
#include "core/store/totals.h"
#include "core/store/upgrade.h"

namespace pk {

QByteArray databaseKey() { return QByteArrayLiteral("K4T7P2M6R5D1F8"); }

TdmData::TdmData(Prompter& prompter, const Clock& clock) : prompter_(prompter), clock_(clock) {}

TdmData::~TdmData() { CloseDatabase(); }

namespace {
// The engine reports SQLITE_NOTADB when a key does not decrypt the file, which tells a stale
// remembered key apart from other failures.
bool wrongKey(const DbError& e) { return e.code() == SQLITE_NOTADB; }
}  // namespace

void TdmData::OpenDatabase(const QString& path, const QByteArray& rawKey) {
  CloseDatabase();
  CheckDataFileBeforeOpening(path);
  try {
    if (!rawKey.isEmpty()) {
      db_.open(path, rawKey);
    } else {
      // The key this run opened the file with last, then the standard key, derived
      // from the file's own salt (the engine's derivation, done once here).
      const QByteArray remembered = RememberedDataFileKey(path);
      bool opened = false;
      if (!remembered.isEmpty()) {
        try {
          db_.open(path, remembered);
          opened = true;
        } catch (const DbError& e) {
          // Only a wrong-key error falls through to the standard key; any other error goes to the
          // handlers below.
          if (!wrongKey(e)) throw;
        }
      }
      if (!opened) {
        const QByteArray standard = RawDatabaseKey(path);
        // When no key can be derived from the file, the fixed key from databaseKey is used.
        db_.open(path, standard.isEmpty() ? databaseKey() : standard);
        RememberDataFileKey(path, standard);
      }
    }
    finishOpening(path);
  } catch (const DataFileError&) {
    db_.close();
    throw;
  } catch (const DbError& e) {
    db_.close();
    // Another program's lock is said as it is; anything else is the file's fault.
    if (e.inUse()) throw;
    throw DataFileFailure(path, e);
  }
  // A given raw key is remembered only after the file has opened and passed finishOpening.
  if (!rawKey.isEmpty()) RememberDataFileKey(path, rawKey);
  // A cache that holds a large household whole: the data file is encrypted page by
  // page, and every page read again from disk is decrypted again.
  db_.exec(QStringLiteral("PRAGMA cache_size = -65536"));
  DatabasePath = path;
}

bool TdmData::OpenDatabaseWithPassword(const QString& path, const QString& password) {
  CloseDatabase();
  CheckDataFileBeforeOpening(path);
  const QByteArray key = RawDatabaseKey(path, PasswordPassphrase(password));
  // An empty derived key means the file could not be read, which is reported as NoAccess.
  if (key.isEmpty()) throw DataFileError(DataFileFault::NoAccess, path);
  try {
    OpenDatabase(path, key);
  } catch (const DataFileError& e) {
    // DoesNotOpen here means the password's key did not open the file; OpenDatabase has already
    // closed the connection.
    if (e.fault() == DataFileFault::DoesNotOpen) return false;
    throw;
  }
  return true;
}

void TdmData::finishOpening(const QString& path) {
  // A data file of ours has its options table, with its one row.
  const bool ours =
      db_.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'options'")) > 0;
  if (!ours) throw DataFileError(DataFileFault::NotOurs, path);
  if (db_.scalar(QStringLiteral("SELECT count(*) FROM options")) < 1) {
    throw DataFileError(DataFileFault::Damaged, path, QStringLiteral("it has no options row"));
  }
  // The upgrade runs before the totals check, so the check sees the current schema.
  UpgradeDataFile(db_);
  CheckTransactionTotals(db_);
}

void TdmData::CloseDatabase() {
  // Cached statements must be finalized before the connection closes, so they are cleared first.
  statements_.clear();  // finalized before the connection goes
  db_.close();
}

Stmt& TdmData::cached(const QString& sql) {
  // Statements are keyed by their exact SQL text, and each one is reset every time it is handed
  // out.
  auto it = statements_.find(sql);
  if (it == statements_.end()) it = statements_.insert(sql, std::make_shared<Stmt>(db_.prepare(sql)));
  Stmt& s = **it;
  s.reset();
  return s;
}

bool TdmData::UsesPassword() {
  return db_.scalar(QStringLiteral("SELECT usepassword FROM options LIMIT 1")) != 0;
}

bool TdmData::PasswordMatches(const QString& typed) {
  Stmt s = db_.prepare(QStringLiteral("SELECT userPassword FROM options LIMIT 1"));
  if (!s.next()) return false;
  // A missing row or a NULL password counts as no match.
  if (s.isNull(0)) return false;
  return passwordHashMatches(s.text(0), typed);
}

bool TdmData::HasStoredPassword() {
  Stmt s = db_.prepare(QStringLiteral("SELECT userPassword FROM options LIMIT 1"));
  return s.next() && !s.isNull(0) && !s.text(0).isEmpty();
}

void TdmData::SetUsePassword(bool value) {
  db_.prepare(QStringLiteral("UPDATE options SET usepassword = :v")).bind(":v", value ? 1 : 0).execute();
}

void TdmData::SetPassword(const QString& password) {
  db_.prepare(QStringLiteral("UPDATE options SET usepassword = 1, userPassword = :p"))
      .bind(":p", hashPassword(password))
      .execute();
}

bool TdmData::IsStartDateSelected() {
  return db_.scalar(QStringLiteral("SELECT selectdate FROM options LIMIT 1")) != 0;
}

void TdmData::MarkStartDateSelected() { db_.exec(QStringLiteral("UPDATE options SET selectdate = 1")); }

std::optional<DayNumber> TdmData::StartBudget() {
  Stmt s = db_.prepare(QStringLiteral("SELECT startBudget FROM options LIMIT 1"));
  if (!s.next() || s.isNull(0)) return std::nullopt;
  return s.real(0);
}

void TdmData::SetStartBudget(DayNumber start) {
  db_.prepare(QStringLiteral("UPDATE options SET startBudget = :d")).bind(":d", start).execute();
}

namespace {
const QString kHashPrefix = QStringLiteral("$argon2");
bool sodiumReady() {
  // sodium_init runs once through the static local; a negative result marks the library unusable
  // for every later call.
  static const bool ready = sodium_init() >= 0;
  return ready;
}
}  // namespace

QString hashPassword(const QString& password) {
  if (!sodiumReady()) throw DbError(QStringLiteral("The password library could not start."));
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  // crypto_pwhash_str writes a self-describing string that holds the salt and the interactive
  // limits, so verifying needs nothing else.
  if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw DbError(QStringLiteral("Out of memory while storing the password."));
  }
  return QString::fromLatin1(out);
}

bool passwordHashMatches(const QString& stored, const QString& typed) {
  // A stored value without the argon2 prefix is taken as plain text.
  if (!stored.startsWith(kHashPrefix)) {
    // A password stored as typed by an older data file: compared exactly.
    return stored == typed;
  }
  if (!sodiumReady()) return false;
  const QByteArray hash = stored.toLatin1();
  const QByteArray utf8 = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

}  // namespace pk
