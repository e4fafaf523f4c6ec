/*
 * Opens the split editor dialog over a SplitEdit that is first started as a new split or loaded
 * from an existing one. Either entry point returns false at once when that start fails, and
 * otherwise returns whether the split changed.
 */
#include "entry/splitentry.h"

#include "core/store/splitedit.h"
#include "entry/tfrmenterinfotransaction.h"
#include "ui/appcontext.h"

namespace pk {

namespace {

// Shows the editor until Save or Cancel; the split's lines are settled whatever
// ends the run.
bool runEditor(AppContext& ctx, QWidget* parent, SplitEdit& split) {
  {
    TfrmEnterInfoTransaction dialog(ctx, split, parent);
    ctx.execDialog(dialog);
  }
  // This runs after the dialog's block has ended, so the dialog is already destroyed. A split that
  // still cannot close is cancelled before Changed is read.
  if (!split.CanClose()) split.btnCancelClick();
  return split.Changed();
}

}  // namespace

bool EnterNewSplit(AppContext& ctx, QWidget* parent, int itemID, DayNumber balanceDate, double total,
                   ItemType type, const LineTexts& texts) {
  SplitEdit split(ctx.data, total, type);
  if (!split.StartNewSplit(itemID, balanceDate, texts)) return false;
  return runEditor(ctx, parent, split);
}

bool EditSplit(AppContext& ctx, QWidget* parent, int trnID, int parentID, double total, ItemType type) {
  SplitEdit split(ctx.data, total, type);
  if (!split.OpenSplit(trnID, parentID)) return false;
  return runEditor(ctx, parent, split);
}

}  // namespace pk
