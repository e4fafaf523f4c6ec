#pragma once
// The data module: the one connection to the data file, the option accessors and
// the account that the entry pages work on.
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "core/clock.h"
#include "core/dates.h"
#include "core/prompter.h"
#include "core/store/db.h"

namespace pk {

// The key of every data file.
QByteArray databaseKey();

class TdmData {
 public:
  TdmData(Prompter& prompter, const Clock& clock);
  ~TdmData();
  TdmData(const TdmData&) = delete;
  TdmData& operator=(const TdmData&) = delete;

  // Opens an existing data file. A file that cannot be used (missing, a folder,
  // no access, empty, damaged, not a data file of ours) throws DataFileError
  // (datafile.h), which names the file and what to do; another program's lock
  // throws the in-use DbError. A raw key (rawkey.h) opens it without deriving the
  // key again; none means the key this run last opened it with, or else the
  // standard key. A file locked with an open password does not open with the
  // standard key: that is the fault DoesNotOpen, and the caller asks for the
  // password (OpenDatabaseWithPassword).
  void OpenDatabase(const QString& path, const QByteArray& rawKey = {});
  // Opens the file with the key derived from the password; false (and closed)
  // when the password does not open it. Other faults throw as OpenDatabase.
  bool OpenDatabaseWithPassword(const QString& path, const QString& password);
  void CloseDatabase();
  bool isOpen() const { return db_.isOpen(); }

  Db& db() { return db_; }
  // A statement prepared once for the open connection and reused, for work done
  // many times in a row (saving records in bulk). It comes reset, with no values
  // bound; a caller that stops reading before the end resets it. Never in use twice
  // at once.
  Stmt& cached(const QString& sql);
  Prompter& prompter() { return prompter_; }
  const Clock& clock() const { return clock_; }

  // Options (the one row of table options).
  bool UsesPassword();
  bool PasswordMatches(const QString& typed);
  // A password stored as a hash in the options row: a file from before the file
  // was keyed by its password, re-keyed at its first correct opening.
  bool HasStoredPassword();
  void SetUsePassword(bool value);
  void SetPassword(const QString& password);
  bool IsStartDateSelected();
  void MarkStartDateSelected();
  std::optional<DayNumber> StartBudget();  // empty until chosen
  void SetStartBudget(DayNumber start);

  // The account the enter-info hub chose for the register and its editors.
  int CurrentAccountID = 0;
  QString CurrentAccountName;
  // The data file the module has open.
  QString DatabasePath;

 private:
  void finishOpening(const QString& path);
  Prompter& prompter_;
  const Clock& clock_;
  Db db_;
  QHash<QString, std::shared_ptr<Stmt>> statements_;
};

// The stored form of an open password: a salted, slow hash. Matching is exact:
// letter case and blanks count.
QString hashPassword(const QString& password);
bool passwordHashMatches(const QString& stored, const QString& typed);

}  // namespace pk
