#pragma once
// The data file as a file: creating a new one, and saying plainly what is wrong
// with one that cannot be used. A data file is never repaired or replaced here:
// the messages name the file and what the user can do.
#include <QString>

#include "core/store/db.h"

namespace pk {

// Writes a new data file at path; refuses (returns false, with the reason) when a
// file is already there, so a user's data is never written over.
bool CreateDataFile(const QString& path, QString* error = nullptr);

// Why a data file cannot be used.
enum class DataFileFault {
  MissingFolder,  // its folder is not there
  Missing,        // no file by that name
  Folder,         // a folder stands where the file should be
  NoAccess,       // the file or its folder cannot be read or written
  Empty,          // a file of no bytes
  NotOurs,        // a file of another kind (another database, a document)
  Damaged,        // ours, but some of it cannot be read
  DoesNotOpen,    // does not open with the data file key: damaged, or not ours
};

// A data file that cannot be used: the text names the file, says what is wrong
// and what to do.
class DataFileError : public DbError {
 public:
  DataFileError(DataFileFault fault, const QString& path, const QString& detail = {}, int code = 0);
  DataFileFault fault() const { return fault_; }
  const QString& path() const { return path_; }
  // The system's or the engine's own words, when there are any.
  const QString& detail() const { return detail_; }

 private:
  DataFileFault fault_;
  QString path_;
  QString detail_;
};

// The message for a fault of the data file at path.
QString DataFileFaultText(DataFileFault fault, const QString& path, const QString& detail = {});

// Throws DataFileError when the file at path cannot be a usable data file
// before the engine opens it: no folder, no file, a folder, no access, no bytes,
// another kind of database.
void CheckDataFileBeforeOpening(const QString& path);

// The DataFileError for a failure of the engine on the data file at path (the
// in-use failure is passed on unchanged by the callers, not given here).
DataFileError DataFileFailure(const QString& path, const DbError& engine);

// Reads every page of the open data file; throws DataFileError (Damaged) when a
// part of it cannot be read.
void CheckDataFileWhole(Db& db, const QString& path);

// What a restore says when the archive's copy is the fault of a DataFileError:
// the archive is at fault, and the data file in place is untouched.
QString ArchiveDataFileText(const QString& archive, const DataFileError& error);

}  // namespace pk
