/*
 * Wraps the SQLCipher build of the SQLite C API. Db owns one connection, Stmt owns one prepared
 * statement and keeps the connection's raw handle for its error reports, and WriteTransaction
 * brackets writes on a Db. Every failing engine call first goes through failure(), which captures
 * the code, the message and the file, and then through raise(). raise() turns busy or locked codes
 * into the in-use message, and corrupt or not-a-database codes on a named file into a
 * DataFileError. A connection is kept open only after its key is set and its schema has been read.
 */
#include "core/store/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

#include "core/store/datafile.h"

namespace pk {

QString DataFileInUseText() { return QStringLiteral("The data file is in use by another Pursekeep."); }

// BUSY comes from another connection holding the file past the timeout; LOCKED comes from a
// conflict within the same connection or a shared cache.
bool DbError::inUse() const { return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED; }
bool DbError::refused() const { return code_ == SQLITE_CONSTRAINT; }
DbError DbError::InUse() { return DbError(DataFileInUseText(), SQLITE_BUSY); }

namespace {
// A failure of the engine as it was reported, before it is thrown.
struct EngineFailure {
  int code = 0;   // the primary result code
  QString text;   // the engine's own words
  QString path;   // the file of the connection, when it has one
};

// The failure of the last call on the connection.
EngineFailure failure(sqlite3* db, int rc, const QString& path = {}) {
  // Without a connection there is no message to read, so code 0 and a fixed text stand in.
  if (!db) return {0, QStringLiteral("database is not open"), path};
  const char* file = sqlite3_db_filename(db, "main");
  // The mask keeps the primary part of an extended code: SQLITE_IOERR_READ (266) becomes
  // SQLITE_IOERR (10), so every comparison elsewhere uses primary codes. The connection's file
  // name is used only when the caller gave no path.
  return {rc & 0xFF, QString::fromUtf8(sqlite3_errmsg(db)), path.isEmpty() && file ? QString::fromUtf8(file) : path};
}
// Reads the extended code from the connection itself, for calls whose return value is not at hand,
// such as a failed sqlite3_key.
EngineFailure failure(sqlite3* db) { return failure(db, db ? sqlite3_extended_errcode(db) : 0); }

// Throws the failure: the in-use text when another program's lock outlasted the
// busy timeout; a data file error naming the file when its pages do not read;
// else the engine's own text.
[[noreturn]] void raise(const EngineFailure& f) {
  if (f.code == SQLITE_BUSY || f.code == SQLITE_LOCKED) throw DbError(DataFileInUseText(), f.code);
  // A corrupt or not-a-database code on a connection with no file name falls through to a plain
  // DbError, since there is no file to name.
  if ((f.code == SQLITE_CORRUPT || f.code == SQLITE_NOTADB) && !f.path.isEmpty()) {
    throw DataFileError(f.code == SQLITE_CORRUPT ? DataFileFault::Damaged : DataFileFault::DoesNotOpen, f.path,
                        f.text, f.code);
  }
  throw DbError(f.text, f.code);
}
}  // namespace

// ---------------------------------------------------------------- Stmt

Stmt::Stmt(Stmt&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

Stmt& Stmt::operator=(Stmt&& other) noexcept {
  if (this != &other) {
    // The statement this one held is finalized before it takes over the other's.
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = other.db_;
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

Stmt::~Stmt() {
  if (stmt_) sqlite3_finalize(stmt_);
}

void Stmt::check(int rc) const {
  if (rc != SQLITE_OK) raise(failure(db_, rc));
}

int Stmt::param(const char* name) const {
  // Names include their prefix, as in ":accID". The engine answers 0 for a name the SQL does not
  // use, and that becomes an error here instead of a bind to index 0.
  const int i = sqlite3_bind_parameter_index(stmt_, name);
  if (i == 0) throw DbError(QStringLiteral("no parameter %1").arg(QString::fromLatin1(name)));
  return i;
}

Stmt& Stmt::bind(const char* name, const QVariant& value) {
  // Both an invalid QVariant and a valid one that holds null bind SQL NULL.
  if (value.isNull() || !value.isValid()) return bindNull(name);
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
      // Every integer-like type, bool included, is bound as a 64-bit integer, so true binds 1.
      return bind(name, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return bind(name, value.toDouble());
    default:
      // Any other type is stored as its QString form.
      return bind(name, value.toString());
  }
}

Stmt& Stmt::bind(const char* name, qint64 value) {
  check(sqlite3_bind_int64(stmt_, param(name), value));
  return *this;
}

Stmt& Stmt::bind(const char* name, double value) {
  check(sqlite3_bind_double(stmt_, param(name), value));
  return *this;
}

Stmt& Stmt::bind(const char* name, const QString& value) {
  // A null QString binds NULL, while an empty but non-null one binds empty text.
  if (value.isNull()) return bindNull(name);
  const QByteArray utf8 = value.toUtf8();
  // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 goes away when this method
  // returns. The byte length lets text with embedded NUL characters pass whole.
  check(sqlite3_bind_text(stmt_, param(name), utf8.constData(), int(utf8.size()),
                          SQLITE_TRANSIENT));
  return *this;
}

Stmt& Stmt::bindNull(const char* name) {
  check(sqlite3_bind_null(stmt_, param(name)));
  return *this;
}

bool Stmt::next() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The failure is captured before sqlite3_reset, which leaves the statement ready to run again.
  // raise never returns, so nothing follows it.
  const EngineFailure error = failure(db_, rc);
  sqlite3_reset(stmt_);
  raise(error);
}

int Stmt::execute() {
  while (next()) {
  }
  // sqlite3_changes reports the rows of the most recent INSERT, UPDATE or DELETE on the
  // connection.
  return sqlite3_changes(db_);
}

void Stmt::reset() {
  sqlite3_reset(stmt_);
  // Clearing the bindings sets every parameter back to NULL, so a value from the previous run does
  // not carry into the next.
  sqlite3_clear_bindings(stmt_);
}

int Stmt::columnCount() const { return sqlite3_column_count(stmt_); }

QString Stmt::columnName(int i) const {
  return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

int Stmt::column(const char* name) const {
  const int n = sqlite3_column_count(stmt_);
  for (int i = 0; i < n; ++i) {
    // Names are compared without regard to letter case and the first match wins, so of two result
    // columns with the same name the leftmost is used.
    if (sqlite3_stricmp(sqlite3_column_name(stmt_, i), name) == 0) return i;
  }
  return -1;
}

int Stmt::need(const char* name) const {
  const int i = column(name);
  if (i < 0) throw DbError(QStringLiteral("no column %1").arg(QString::fromLatin1(name)));
  return i;
}

bool Stmt::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
bool Stmt::isNull(const char* name) const { return isNull(need(name)); }
qint64 Stmt::integer(int i) const { return sqlite3_column_int64(stmt_, i); }
qint64 Stmt::integer(const char* name) const { return integer(need(name)); }
double Stmt::real(int i) const { return sqlite3_column_double(stmt_, i); }
double Stmt::real(const char* name) const { return real(need(name)); }

QString Stmt::text(int i) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  // The engine returns a null pointer for a NULL column, which becomes a null QString. The byte
  // count is read after the text so that it measures the UTF-8 just returned.
  if (!p) return QString();
  return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i));
}
QString Stmt::text(const char* name) const { return text(need(name)); }

QVariant Stmt::value(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return QVariant();
    // Text and blob columns both come back as text.
    default: return QVariant(text(i));
  }
}
QVariant Stmt::value(const char* name) const { return value(need(name)); }

// ---------------------------------------------------------------- Db

Db::~Db() { close(); }

void Db::openWith(const QString& path, const QByteArray& key, int flags) {
  // Any earlier connection is closed first, so reopening a Db does not leave the old handle open.
  close();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const EngineFailure error = failure(db, rc, path);
    // The engine may hand back a handle even when opening fails, so the message is captured before
    // that handle is released.
    sqlite3_close(db);
    raise(error);
  }
  db_ = db;
  try {
    // Another program's lock is waited for a few seconds, then reported as in use.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The key has to be set before any statement reads the file. A wrong key is not reported here;
    // the next read reports it.
    if (sqlite3_key(db_, key.constData(), int(key.size())) != SQLITE_OK) raise(failure(db_));
    // Reading the schema proves the key: a wrong key or a damaged file fails here.
    exec(QStringLiteral("SELECT count(*) FROM sqlite_master;"));
  } catch (...) {
    // A connection that fails after opening is closed, so isOpen() is true only for one that has
    // read its schema.
    close();
    throw;
  }
}

void Db::open(const QString& path, const QByteArray& key) {
  QFileInfo info(path);
  // The existence test gives a message naming the path for a missing file or a folder; the flags
  // passed on also leave out SQLITE_OPEN_CREATE.
  if (!info.exists() || !info.isFile()) {
    throw DbError(QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
  }
  openWith(path, key, SQLITE_OPEN_READWRITE);
}

void Db::create(const QString& path, const QByteArray& key) {
  openWith(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Db::close() {
  if (db_) {
    // sqlite3_close_v2 delays the real close until any statements not yet finalized are gone.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Db::exec(const QString& sql) {
  if (!db_) raise(failure(nullptr, 0));
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    EngineFailure error = failure(db_, rc);
    // sqlite3_exec's own message is preferred over the connection's, and the buffer it allocated
    // is freed with sqlite3_free either way.
    if (err) error.text = QString::fromUtf8(err);
    sqlite3_free(err);
    raise(error);
  }
}

Stmt Db::prepare(const QString& sql) {
  if (!db_) raise(failure(nullptr, 0));
  sqlite3_stmt* stmt = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  // Only the first statement in sql is prepared; any text after it is ignored.
  const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) raise(failure(db_, rc));
  return Stmt(db_, stmt);
}

qint64 Db::scalar(const QString& sql) {
  Stmt s = prepare(sql);
  // A NULL in the first column also reads as 0.
  return s.next() ? s.integer(0) : 0;
}

qint64 Db::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

void Db::begin() { exec(QStringLiteral("BEGIN;")); }
void Db::beginImmediate() { exec(QStringLiteral("BEGIN IMMEDIATE;")); }
void Db::commit() { exec(QStringLiteral("COMMIT;")); }
void Db::rollback() { exec(QStringLiteral("ROLLBACK;")); }
// The engine leaves autocommit mode exactly while a transaction is open.
bool Db::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

// ---------------------------------------------------------------- WriteTransaction

WriteTransaction::WriteTransaction(Db& db) : db_(db) {
  // An open transaction is joined rather than nested, because BEGIN inside a transaction is an
  // engine error.
  if (!db_.inTransaction()) {
    db_.beginImmediate();
    owns_ = true;
  }
}

WriteTransaction::~WriteTransaction() {
  // inTransaction is checked because the engine may already have ended the transaction itself
  // after some errors, and a ROLLBACK with none open would fail.
  if (owns_ && !committed_ && db_.inTransaction()) {
    try {
      db_.rollback();
    } catch (...) {
      // Closing the connection undoes what is left.
    }
  }
}

void WriteTransaction::commit() {
  // A guard that joined an outer transaction, or one already committed, does nothing here.
  if (!owns_ || committed_) return;
  // A COMMIT that fails leaves the transaction open; the end of the guard undoes it.
  db_.commit();
  committed_ = true;
}

}  // namespace pk
