#pragma once
// What every page and dialog is handed: the data module, today's date, the
// prompter, the program folder, the navigator that shows pages, where printed
// reports go and how modal dialogs run.
#include <QDialog>
#include <functional>

#include "core/clock.h"
#include "core/programfolder.h"
#include "core/prompter.h"
#include "core/store/tdmdata.h"
#include "ui/navigator.h"

namespace pk {

class FolderLock;
namespace report { class PrintTarget; }

// Runs a modal dialog and answers its result; tests put a script in its place.
using DialogRunner = std::function<int(QDialog&)>;

struct AppContext {
  TdmData& data;
  const Clock& clock;
  Prompter& prompter;
  ProgramFolder folder;
  // Shows pages and the manual; none while a page or dialog lives outside the
  // main window (tests of a single page).
  Navigator* navigator = nullptr;
  // Where printed reports go; none means the print dialog (tests set their own).
  report::PrintTarget* printTarget = nullptr;
  // The program's hold on its folder, which a restore needs; none in tests that
  // do not restore.
  FolderLock* folderLock = nullptr;
  // How the setup pages' record dialogs run; none means modally (exec).
  DialogRunner runDialog = {};

  // The runner is copied first: it may be replaced or cleared while its dialog
  // runs (a nested dialog, a test putting the old one back).
  int execDialog(QDialog& dialog) const {
    const DialogRunner run = runDialog;
    return run ? run(dialog) : dialog.exec();
  }
};

}  // namespace pk
