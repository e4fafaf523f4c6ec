#pragma once
// The split editor as the register opens it: a new split against the total typed
// in the simple editor, or an existing split. Each returns true when the split was
// saved.
#include "core/dates.h"
#include "core/itemtype.h"
#include "core/store/splitedit.h"

class QWidget;

namespace pk {

struct AppContext;

bool EnterNewSplit(AppContext& ctx, QWidget* parent, int itemID, DayNumber balanceDate, double total,
                   ItemType type, const LineTexts& texts = {});
bool EditSplit(AppContext& ctx, QWidget* parent, int trnID, int parentID, double total, ItemType type);

}  // namespace pk
