#pragma once
// The command table: every subcommand of the command line, one row each. A new
// command is a function in its area (ui/command.h) and a row here.
#include <QString>
#include <vector>

#include "ui/command.h"

namespace pk {

struct CommandEntry {
  const char* name;     // "backup"
  CommandFunction run;
  const char* usage;    // "backup [ARCHIVE]"
  const char* summary;  // one line for --help
  // Whether the command works on the program folder's data file: it then holds
  // the folder for its run (init lays a folder out instead).
  bool usesFolder;
};

const std::vector<CommandEntry>& CommandTable();
const CommandEntry* FindCommand(const QString& name);

// The commands, the views that export knows and the pages for --help.
QString CommandLineHelp();

// Runs a command on the folder, holding the folder while it runs; the exit code.
int RunCommand(const CommandEntry& command, const QStringList& args, const ProgramFolder& folder,
               const CommandOptions& options = {});

}  // namespace pk
