#pragma once
// The open password on the command line: opening a locked data file for a command,
// and pursekeep password set|change|remove.
#include "ui/command.h"

namespace pk {

// Before a command that opens the data file: a file keyed by its password asks
// for it (the terminal, or --password-stdin) and opens with it; the key is then
// remembered for the command's own opening. A file from before the password
// keyed it is keyed by it now. Answers -1 when the command may go on, otherwise
// its exit code (a wrong or missing password: 1, said on stderr, nothing changed).
int UnlockDataFileForCommand(const CommandEnv& env);

// pursekeep password set|change|remove: the data file keyed by a new password,
// by a changed one, or by the standard key again. The current password has been
// asked for by UnlockDataFileForCommand; the new one is read after it.
int RunPasswordCommand(const QStringList& args, const CommandEnv& env);

}  // namespace pk
