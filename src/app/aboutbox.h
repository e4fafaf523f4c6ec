#pragma once
// What the program says about itself: its version and the folders it works on,
// in --help and in the About box.
#include <QIcon>
#include <QString>

#include "core/programfolder.h"

namespace pk {

class Prompter;

// "Program folder: …/pursekeep/ (the user's data folder)" and, for an
// installed program, where the shipped pictures and the manual are read from.
QString FolderInUseText(const ProgramFolder& folder);

// The program's icon, drawn at 48, 128 and 256 pixels.
QIcon ProgramIcon();

// The About box's text.
QString AboutText(const ProgramFolder& folder);
void ShowAboutBox(Prompter& prompter, const ProgramFolder& folder);

}  // namespace pk
