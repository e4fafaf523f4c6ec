#include "app/commandline.h"

#include <algorithm>

#include "app/pagetable.h"
#include "app/programlayout.h"
#include "backup/backupcommands.h"
#include "core/folderlock.h"
#include "import/importcommand.h"
#include "views/exportcommand.h"

namespace pk {

namespace {

int RunInitCommand(const QStringList& args, const CommandEnv&) {
  if (args.size() != 1) return CommandUsage(QStringLiteral("init DIR"));
  QString error;
  if (!LayOutProgramFolder(args.first(), &error)) return CommandFailure(error);
  return 0;
}

}  // namespace

const std::vector<CommandEntry>& CommandTable() {
  static const std::vector<CommandEntry> table = {
      {"init", RunInitCommand, "init DIR", "lay out a program folder (data file, pictures, manual)", false},
      {"backup", RunBackupCommand, "backup [ARCHIVE]", "back the data file up into a password zip archive", true},
      {"restore", RunRestoreCommand, "restore ARCHIVE", "restore the data file from a backup archive", true},
      {"export", RunExportCommand, "export VIEW FILE.pdf|FILE.csv", "write a view as PDF (or CSV)", true},
      {"import", RunImportCommand, "import FILE --account NAME",
       "import an OFX (.ofx, .xml), QIF (.qif) or CSV (.csv, .tsv) statement\n"
       "                                    into the account; --force: even when it names another\n"
       "                                    account number; --dry-run: show what would be stored;\n"
       "                                    a CSV file is read with the account's kept mapping and\n"
       "                                    the CSV options below, which are then kept",
       true},
  };
  return table;
}

const CommandEntry* FindCommand(const QString& name) {
  const auto& table = CommandTable();
  const auto it = std::find_if(table.begin(), table.end(),
                               [&](const CommandEntry& c) { return name == QLatin1String(c.name); });
  return it == table.end() ? nullptr : &*it;
}

QString CommandLineHelp() {
  QString text = QStringLiteral("Commands:\n");
  for (const CommandEntry& c : CommandTable()) {
    text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(c.usage), -34).arg(QString::fromLatin1(c.summary));
  }
  QStringList views;
  for (const ExportView& v : ExportViews()) {
    views << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(v.name), ExportFormats(v));
  }
  text += QStringLiteral("\nViews for export: %1\n").arg(views.join(QStringLiteral(", ")));
  QStringList pages;
  for (const PageEntry& p : PageTable()) {
    pages << QStringLiteral("%1 %2").arg(pageNumber(p.id)).arg(QString::fromLatin1(p.caption));
  }
  text += QStringLiteral("\nPages for --page: %1\n").arg(pages.join(QStringLiteral(", ")));
  return text;
}

int RunCommand(const CommandEntry& command, const QStringList& args, const ProgramFolder& folder,
               const CommandOptions& options) {
  CommandEnv env{folder, Clock::fromEnvironment()};
  env.options = options;
  FolderLock lock(folder.root());
  if (command.usesFolder) {
    // A folder that cannot take the lock file (missing, read-only) is left to
    // the command, which says what is wrong with it.
    QString error;
    if (lock.join(&error)) {
      env.folderLock = &lock;
    } else if (lock.isOpen()) {
      return CommandFailure(error);
    }
  }
  return command.run(args, env);
}

}  // namespace pk
