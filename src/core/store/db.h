#pragma once
// A thin RAII layer over the encrypted SQL engine. Engine errors are thrown as
// DbError carrying the engine's own text; handlers show that text to the user. A
// file locked by another program past the busy timeout gives the in-use text
// instead of the engine's, and pages that do not read (a damaged file) give a
// DataFileError (datafile.h) that names the file and what to do.
#include <QString>
#include <QVariant>
#include <memory>

#include "core/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pk {

// How long a statement waits for another program's lock before it fails.
constexpr int kBusyTimeoutMs = 3000;

// "The data file is in use by another Pursekeep."
QString DataFileInUseText();

class DbError : public AppError {
 public:
  // code: the engine's primary result code, 0 for failures of our own.
  explicit DbError(const QString& text, int code = 0) : AppError(text), code_(code) {}
  int code() const { return code_; }
  // Another connection held the file locked for longer than the busy timeout.
  bool inUse() const;
  // The engine refused the change (a unique name taken, a rule of the schema).
  bool refused() const;
  // The in-use failure.
  static DbError InUse();

 private:
  int code_;
};

class Db;

// One prepared statement. Parameters are bound by name (":accID"); columns are
// read by name, without regard to letter case.
class Stmt {
 public:
  Stmt(Stmt&& other) noexcept;
  Stmt& operator=(Stmt&& other) noexcept;
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  ~Stmt();

  Stmt& bind(const char* name, const QVariant& value);  // a null QVariant binds NULL
  Stmt& bind(const char* name, qint64 value);
  Stmt& bind(const char* name, int value) { return bind(name, qint64(value)); }
  Stmt& bind(const char* name, double value);
  Stmt& bind(const char* name, const QString& value);
  Stmt& bindNull(const char* name);

  bool next();          // steps to the next row; false at the end
  int execute();        // runs to the end; the number of rows changed
  void reset();

  int columnCount() const;
  QString columnName(int i) const;
  int column(const char* name) const;  // -1 when absent
  bool isNull(const char* name) const;
  bool isNull(int i) const;
  qint64 integer(const char* name) const;
  qint64 integer(int i) const;
  double real(const char* name) const;
  double real(int i) const;
  QString text(const char* name) const;
  QString text(int i) const;
  bool boolean(const char* name) const { return integer(name) != 0; }
  QVariant value(const char* name) const;
  QVariant value(int i) const;

 private:
  friend class Db;
  Stmt(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  int need(const char* name) const;
  int param(const char* name) const;
  void check(int rc) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

class Db {
 public:
  Db() = default;
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  // Opens an existing file with the key; never creates one.
  void open(const QString& path, const QByteArray& key);
  // Creates a new, empty file with the key (used only when laying out a program folder).
  void create(const QString& path, const QByteArray& key);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  void exec(const QString& sql);  // one or more statements, no results
  Stmt prepare(const QString& sql);
  qint64 scalar(const QString& sql);  // first column of the first row, 0 when none
  qint64 lastInsertId() const;

  void begin();           // a deferred transaction (reads until the first write)
  void beginImmediate();  // takes the write lock at once, waiting the busy timeout
  void commit();
  void rollback();
  bool inTransaction() const;

  sqlite3* handle() const { return db_; }

 private:
  void openWith(const QString& path, const QByteArray& key, int flags);
  sqlite3* db_ = nullptr;
};

// One engine transaction around work that writes:
//
//   WriteTransaction t(db);
//   ... statements ...
//   t.commit();  // throws DbError when the engine refuses the COMMIT
//
// A guard that was never committed rolls its transaction back when it goes, so an
// exception leaves the file as it was. A guard made while a transaction is open
// (an outer guard's) joins it: its commit() and its end do nothing, and the outer
// guard decides.
class WriteTransaction {
 public:
  explicit WriteTransaction(Db& db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  void commit();
  // Whether this guard began the transaction (false when it joined an outer one).
  bool owns() const { return owns_; }

 private:
  Db& db_;
  bool owns_ = false;
  bool committed_ = false;
};

}  // namespace pk
