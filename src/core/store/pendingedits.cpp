#include "core/store/pendingedits.h"

#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

int SettleUnfinishedEdits(TdmData& data) {
  Db& db = data.db();
  const int marked = int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM transactions WHERE saved IN (1, 2)")));
  if (marked == 0) return 0;
  db.begin();
  try {
    FinishPendingEdits(data, false);
    db.commit();
  } catch (...) {
    if (db.inTransaction()) db.rollback();
    throw;
  }
  return marked;
}

}  // namespace pk
