// pursekeep backup [ARCHIVE] and pursekeep restore ARCHIVE, for scheduled backups:
// the dialog's rules and checks without a window. The questions the dialog asks are
// answered Yes (the user asked for the work on the command line).
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "backup/backupcommands.h"
#include "core/backup/backup.h"
#include "core/passwordinput.h"
#include "core/store/tdmdata.h"

namespace pk {

namespace {

int fail(const QString& text) { return CommandFailure(text); }

// The typed archive name checked as the dialog checks it; empty when refused.
QString checkedName(QString name) {
  const ArchiveNameProblem problem = CheckArchiveName(name);
  if (problem != ArchiveNameProblem::None) {
    fail(ArchiveNameMessage(problem));
    return QString();
  }
  return QFileInfo(name).absoluteFilePath();
}

}  // namespace

int RunBackupCommand(const QStringList& args, const CommandEnv& env) {
  if (args.size() > 1) return CommandUsage(QStringLiteral("backup [ARCHIVE]"));
  const QString dataFile = env.folder.dataFile();
  QString archive;
  if (!args.isEmpty()) {
    archive = checkedName(args.first());
    if (archive.isEmpty()) return 1;
  }
  ConsolePrompter quiet;
  TdmData data(quiet, env.clock);
  try {
    data.OpenDatabase(dataFile);
    // The backup folder is made only beside a data file that opened.
    if (archive.isEmpty()) {
      const QString folder = DefaultBackupFolder(dataFile);
      if (!QDir().mkpath(folder)) return fail(QStringLiteral("Could not create the folder %1.").arg(folder));
      archive = folder + DefaultBackupName(env.clock.today());
    }
    BackupDatabase(data, archive);
  } catch (const AppError& e) {
    return fail(e.text());
  }
  std::printf("Backup Successfull: %s\n", qPrintable(QDir::toNativeSeparators(archive)));
  return 0;
}

int RunRestoreCommand(const QStringList& args, const CommandEnv& env) {
  if (args.size() != 1) return CommandUsage(QStringLiteral("restore ARCHIVE"));
  const QString archive = checkedName(args.first());
  if (archive.isEmpty()) return 1;
  if (!QFileInfo(archive).isFile()) return fail(QStringLiteral("File not Exist"));
  // The data file in place need not open: restoring is how a damaged one is mended.
  // Another program on the folder, or a lock on the file, refuses the restore.
  try {
    // An archive made with an open password is restored with that password only.
    PasswordInput input(env.options.passwordStdin);
    QString why;
    const ArchivePasswordSource password = [&](int attempt) -> std::optional<QString> {
      if (attempt > 0) return std::nullopt;
      std::optional<QString> typed = input.next(QStringLiteral("Password of the backup: "), &why);
      if (!typed) throw ArchiveError(why);
      return typed;
    };
    RestoreDataFile(archive, env.folder.dataFile(), env.folderLock, {}, {}, password);
  } catch (const AppError& e) {
    return fail(e.text());
  }
  std::printf("Restore Successfull\n");
  return 0;
}

}  // namespace pk
