/*
 * Holds the command table and the exit-code table, and runs one command. RunCommand checks the
 * argument count, then the folder against the row's FolderUse through checkFolder, then joins the
 * folder lock, then unlocks a password-locked data file, and only then calls the row's function.
 * Each check can end the run with its own exit code before the command touches anything.
 * UsageLines and CommandLineHelp are built from the same tables, together with the export views
 * and the page table, so a new row shows in the usage line and in --help without other edits.
 */
#include "app/commandline.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "app/pagetable.h"
#include "app/programlayout.h"
#include "backup/backupcommands.h"
#include "backup/passwordcommand.h"
#include "core/folderlock.h"
#include "core/store/datafile.h"
#include "import/importcommand.h"
#include "views/exportcommand.h"

namespace pk {

namespace {

// init takes exactly the folder to lay out; LayOutProgramFolder's reason for a failure becomes the
// command's message.
int RunInitCommand(const QStringList& args, const CommandEnv&) {
  if (args.size() != 1) return CommandUsage(QStringLiteral("init DIR"));
  QString error;
  if (!LayOutProgramFolder(args.first(), &error)) return CommandFailure(error);
  return 0;
}

// Throws DataFileError when the folder cannot serve the command.
void checkFolder(FolderUse use, const ProgramFolder& folder) {
  // FolderUse::None checks nothing, so init can run where no folder exists yet. Folder needs the
  // root to be a directory and the data file's name not to be a directory, but the data file may
  // be missing.
  const QString dataFile = folder.dataFile();
  if (use == FolderUse::DataFile) {
    CheckDataFileBeforeOpening(dataFile);
  } else if (use == FolderUse::Folder) {
    if (!QFileInfo(folder.root()).isDir()) throw DataFileError(DataFileFault::MissingFolder, dataFile);
    if (QFileInfo(dataFile).isDir()) throw DataFileError(DataFileFault::Folder, dataFile);
  }
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  // Rows appear in --help and the usage line in this order. Continuation lines of a summary start
  // with spaces so that they line up under the summary column, which CommandLineHelp pads to 34
  // characters after a two-space indent.
  static const std::vector<CommandEntry> table = {
      {"init", RunInitCommand, "init DIR", "lay out a program folder (data file, pictures, manual)", FolderUse::None, 1,
       1},
      {"backup", RunBackupCommand, "backup [ARCHIVE]", "back the data file up into a password zip archive",
       FolderUse::DataFile, 0, 1},
      {"restore", RunRestoreCommand, "restore ARCHIVE", "restore the data file from a backup archive",
       FolderUse::Folder, 1, 1},
      {"export", RunExportCommand, "export VIEW FILE.pdf|FILE.csv",
       "write a view as PDF (or CSV); a FILE that is there already is\n"
       "                                    replaced, and kept as it was when the export fails",
       FolderUse::DataFile, 2, 2},
      {"import", RunImportCommand, "import FILE --account NAME",
       "import an OFX (.ofx, .xml), QIF (.qif) or CSV (.csv, .tsv) statement\n"
       "                                    into the account; --force: even when it names another\n"
       "                                    account number; --dry-run: show what would be stored;\n"
       "                                    a CSV file is read with the account's kept mapping and\n"
       "                                    the CSV options below, which are then kept",
       FolderUse::DataFile, 1, 1},
      {"password", RunPasswordCommand, "password set|change|remove",
       "lock the data file with a new open password, change it, or remove it;\n"
       "                                    the current password is asked first (change, remove),\n"
       "                                    then the new one (set, change)",
       FolderUse::DataFile, 1, 1},
  };
  return table;
}

// Linear search with an exact, case-sensitive match; null for an unknown name. The pointer points
// into the static table, so it stays valid for the rest of the run.
const CommandEntry* FindCommand(const QString& name) {
  const auto& table = CommandTable();
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const CommandEntry& c) { return name == QLatin1String(c.name); });
  return it == table.end() ? nullptr : &*it;
}

const std::vector<ExitCodeRow>& ExitCodeTable() {
  static const std::vector<ExitCodeRow> table = {
      {0, "done; also --help and --version"},
      {1, "refused or failed, with the reason on stderr and nothing changed: the data file cannot be used or is in "
          "use, a wrong or missing password, a file cannot be read or written, an unknown account"},
      {2, "a wrong use, with the usage on stderr: an unknown command, option or view, a missing or malformed value, "
          "too many or too few arguments"},
  };
  return table;
}

// The command list follows table order, for example "init, backup, restore, export, import,
// password".
QString UsageLines() {
  QStringList names;
  for (const CommandEntry& c : CommandTable()) names << QString::fromLatin1(c.name);
  return QStringLiteral(
             "usage: pursekeep [--home DIR] [--page N] [--account NAME] [--screenshot FILE.png]\n"
             "       pursekeep [--home DIR] COMMAND ... (%1; see pursekeep --help)")
      .arg(names.join(QStringLiteral(", ")));
}

int WrongUse(const QString& what) {
  std::fprintf(stderr, "%s\n%s\n", qPrintable(what), qPrintable(UsageLines()));
  return 2;
}

QString CommandLineHelp() {
  QString text = QStringLiteral("Commands:\n");
  for (const CommandEntry& c : CommandTable()) {
    // A negative width of -34 left-aligns the usage and pads it to 34 characters; a usage of 34
    // characters or more would run straight into its summary with no gap.
    text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(c.usage), -34).arg(QString::fromLatin1(c.summary));
  }
  QStringList views;
  for (const ExportView& v : ExportViews()) {
    views << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(v.name), ExportFormats(v));
  }
  text += QStringLiteral("\nViews for export: %1\n").arg(views.join(QStringLiteral(", ")));
  QStringList pages;
  for (const PageEntry& p : PageTable()) {
    // Each page is listed as its number and caption, for example "0 start".
    pages << QStringLiteral("%1 %2").arg(pageNumber(p.id)).arg(QString::fromLatin1(p.caption));
  }
  text += QStringLiteral("\nPages for --page: %1\n").arg(pages.join(QStringLiteral(", ")));
  text += QStringLiteral("\nExit codes:\n");
  for (const ExitCodeRow& row : ExitCodeTable()) {
    text += QStringLiteral("  %1  %2\n").arg(row.code).arg(QString::fromLatin1(row.when));
  }
  return text;
}

int RunCommand(const CommandEntry& command, const QStringList& args, const ProgramFolder& folder,
               const CommandOptions& options) {
  // The count is checked before the folder, so a wrong use is reported even when the folder is
  // missing or unusable.
  if (args.size() < command.minArgs || args.size() > command.maxArgs) {
    return CommandUsage(QString::fromLatin1(command.usage));
  }
  try {
    checkFolder(command.folder, folder);
  } catch (const DataFileError& e) {
    return CommandFailure(e.text());
  }
  // The clock comes from the environment, so a date set there (PURSEKEEP_TODAY) holds for the
  // command.
  CommandEnv env{folder, Clock::fromEnvironment()};
  env.options = options;
  // The lock object exists for every command but is joined only when the command uses the folder,
  // so init never touches a folder it has yet to make.
  FolderLock lock(folder.root());
  if (command.folder != FolderUse::None) {
    // A folder that cannot take the lock file (read-only) is left to the
    // command, which says what is wrong with it.
    QString error;
    if (lock.join(&error)) {
      env.folderLock = &lock;
    } else if (lock.isOpen()) {
      return CommandFailure(error);
    }
  }
  // A data file locked with its open password opens with it, asked for here.
  if (command.folder == FolderUse::DataFile) {
    // A negative answer lets the command go on; zero or more is the exit code the run ends with.
    const int refused = UnlockDataFileForCommand(env);
    if (refused >= 0) return refused;
  }
  return command.run(args, env);
}

}  // namespace pk
