#pragma once
// The command table: every subcommand of the command line, one row each. A new
// command is a function in its area (ui/command.h) and a row here. Beside it,
// the table of exit codes that every run of the program keeps.
#include <QString>
#include <vector>

#include "ui/command.h"

namespace pk {

// What a command needs of the program folder before it runs.
enum class FolderUse {
  None,      // init lays a folder out
  Folder,    // the folder must exist (restore puts a data file into it)
  DataFile,  // the folder's data file must be there and usable
};

struct CommandEntry {
  const char* name;     // "backup"
  CommandFunction run;
  const char* usage;    // "backup [ARCHIVE]"
  const char* summary;  // one line for --help
  FolderUse folder;
  // How many arguments the command takes after its name.
  int minArgs;
  int maxArgs;
};

const std::vector<CommandEntry>& CommandTable();
const CommandEntry* FindCommand(const QString& name);

// Which exit code a run ends with.
struct ExitCodeRow {
  int code;
  const char* when;
};
const std::vector<ExitCodeRow>& ExitCodeTable();

// The commands, the views that export knows, the pages and the exit codes for --help.
QString CommandLineHelp();
// The usage lines printed after a wrong use (exit code 2).
QString UsageLines();
// Prints what is wrong and the usage lines on stderr; answers 2.
int WrongUse(const QString& what);

// Runs a command on the folder, holding the folder while it runs; the exit code.
// A wrong number of arguments is refused before the folder is looked at; a
// missing folder or an unusable data file is refused before anything is made in
// it (commands other than init never create the program folder).
int RunCommand(const CommandEntry& command, const QStringList& args, const ProgramFolder& folder,
               const CommandOptions& options = {});

}  // namespace pk
