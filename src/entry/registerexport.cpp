#include "entry/registerexport.h"

#include "core/entry/accountregister.h"
#include "core/store/balances.h"
#include "core/store/tdmdata.h"

namespace pk {

bool WriteRegisterCsv(TdmData& data, Prompter&, const QString& file, QString* error) {
  const double initial = GetAccountBalances(data, data.CurrentAccountID).first;
  const CsvWriter csv = RegisterCsv(BuildRegisterRows(data, data.CurrentAccountID, initial, PendingRows::Settled));
  return csv.writeTo(file, error);
}

}  // namespace pk
