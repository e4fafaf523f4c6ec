#include "entry/splitentry.h"

namespace pk {

// Until the split editor is built a split is never saved, so the register goes
// back to the simple editor.
bool EnterNewSplit(AppContext&, QWidget*, int, DayNumber, double, ItemType) { return false; }
bool EditSplit(AppContext&, QWidget*, int, int, double, ItemType) { return false; }

}  // namespace pk
