/*
 * Settles rows still marked as pending split lines in one write transaction, opened only when such
 * rows exist, optionally only while the folder lock is held alone.
 */
#include "core/store/pendingedits.h"

#include "core/folderlock.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

int SettleUnfinishedEdits(TdmData& data) {
  Db& db = data.db();
  const int marked = int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM transactions WHERE saved IN (1, 2)")));
  if (marked == 0) return 0;
  WriteTransaction t(db);
  FinishPendingEdits(data, false);
  t.commit();
  return marked;
}

bool SettleUnfinishedEditsWhenAlone(TdmData& data, FolderLock* lock) {
  if (!lock) {
    SettleUnfinishedEdits(data);
    return true;
  }
  if (!lock->holdAlone()) return false;
  // The guard gives the lock back on every way out of the function, including a throw from the
  // settling.
  struct ShareAgain {
    FolderLock* lock;
    ~ShareAgain() { lock->shareAgain(); }
  } share{lock};
  SettleUnfinishedEdits(data);
  return true;
}

}  // namespace pk
