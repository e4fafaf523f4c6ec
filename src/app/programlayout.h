#pragma once
// Lays out a program folder: data file, pictures and manual. What is already
// there stays untouched, a user's data file above all.
#include <QString>

namespace pk {

class ProgramFolder;

bool LayOutProgramFolder(const QString& folder, QString* error);

// The user's data folder is made, with a fresh data file, the first time the
// program starts on it; the shipped pictures and manual stay in the share
// folder. Other folders are left as they are. False, with the reason, when the
// folder or its data file cannot be made.
bool PrepareUserDataFolder(const ProgramFolder& folder, QString* error);

}  // namespace pk
