#pragma once
// The program's entry: command line, open-password gate, splash, main window.
#include <QString>
#include <memory>

#include "core/clock.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "core/store/tdmdata.h"

namespace pk {

class FolderLock;

enum class GateResult { Open, Cancelled, Failed };

struct GateOutcome {
  GateResult result;
  QString title;  // the application title for the rest of the run
  // The gate's connection to the data file, open, for the main window: the file
  // is opened and its key derived once per start.
  std::unique_ptr<TdmData> data = {};
};

// Opens the data file through a data module of the gate's own and asks for the
// password when the file is keyed by one (or, in a file from before that, a
// password is stored; the file is then keyed by it, through lock). A data file
// that cannot be opened is named in an error box that says what is wrong and
// what to do, and the gate fails. An open gate hands its connection on.
GateOutcome RunOpenPasswordGate(const ProgramFolder& folder, const Clock& clock, Prompter& prompter,
                                FolderLock* lock = nullptr);

// The application title after the gate: with and without a password asked.
QString ApplicationTitle(bool passwordAsked);

int RunPursekeep(int argc, char** argv);

}  // namespace pk
