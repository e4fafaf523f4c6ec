#pragma once
// Backing the data file up into an archive and restoring it from one: the names the
// backup dialog proposes, the checks on a typed archive name, and the two operations.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/backup/archive.h"

namespace pk {

class FolderLock;
class TdmData;

// The folder backup/ beside the data file, with a trailing "/".
QString DefaultBackupFolder(const QString& databasePath);
// "vorn-MM-DD-YYYY.zip" for the given day.
QString DefaultBackupName(const QDate& today);
// folder + name with exactly one "/" between them.
QString JoinBackupPath(const QString& folder, const QString& name);

enum class ArchiveNameProblem { None, Empty, NotZip };
// Checks a typed archive name; a name without an extension gets ".zip" added.
ArchiveNameProblem CheckArchiveName(QString& name);
// The message for a problem ("" for None).
QString ArchiveNameMessage(ArchiveNameProblem problem);

// The archive a restore proposes: of the files "vorn*" in the folder (no subfolders),
// the one modified last, the first in name order among equal times; the folder itself
// when there is none; nothing when the folder cannot be searched.
std::optional<QString> ProposeLatestBackup(const QString& backupFolder);

// Copies the open data file into a new archive. The copy is taken under a read lock
// with no write transaction of ours open, so it is a consistent database.
void BackupDatabase(TdmData& data, const QString& archive, const ArchiveProgress& progress = {});

// Asked for the password of an archive whose data file is keyed by one: attempt
// counts from 0 (1 and on after a wrong one); nothing means the user gave none.
using ArchivePasswordSource = std::function<std::optional<QString>(int attempt)>;

// The question for the password of a locked archive.
QString ArchivePasswordQuestion(const QString& archive);
// The refusals of a locked archive's data file, nothing changed.
QString ArchiveNeedsPasswordText(const QString& archive);
QString ArchiveWrongPasswordText(const QString& archive);

// Replaces the data file at databasePath with the archive's copy: the entry is
// extracted to a temporary file in the same folder, its CRC checked, and it must open
// as a data file of ours with the key; only then is it renamed over the data file.
// For the moment of the rename the program folder is held alone (through lock,
// when given) and the engine's exclusive lock is taken on the old file: while
// another program runs on the folder, or any connection holds a lock on the file,
// the restore is refused with DbError::InUse(). On any failure the data file is
// untouched. beforeReplace runs just before the rename (the caller closes its
// connection there). Returns the restored file's key in raw form (rawkey.h),
// derived once for the check, so that reconnecting need not derive it again;
// empty when only the password opens the file. The copy of an archive made with
// an open password is keyed by it: password is asked for it and checked on the
// copy before anything is replaced; none, or a wrong one, refuses the restore.
QByteArray RestoreDataFile(const QString& archive, const QString& databasePath, FolderLock* lock,
                           const ArchiveProgress& progress = {},
                           const std::function<void()>& beforeReplace = {},
                           const ArchivePasswordSource& password = {});

// RestoreDataFile for the data module's file; the data module is connected to the
// data file again afterwards whatever happens.
void RestoreDatabase(TdmData& data, const QString& archive, FolderLock* lock,
                     const ArchiveProgress& progress = {}, const ArchivePasswordSource& password = {});

}  // namespace pk
