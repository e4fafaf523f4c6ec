#pragma once
// pursekeep backup [ARCHIVE] and pursekeep restore ARCHIVE.
#include "ui/command.h"

namespace pk {

int RunBackupCommand(const QStringList& args, const CommandEnv& env);
int RunRestoreCommand(const QStringList& args, const CommandEnv& env);

}  // namespace pk
