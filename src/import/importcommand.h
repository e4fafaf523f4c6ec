#pragma once
// pursekeep import FILE --account NAME [--force]: a statement file into an account
// without a window.
#include "ui/command.h"

namespace pk {

int RunImportCommand(const QStringList& args, const CommandEnv& env);

}  // namespace pk
