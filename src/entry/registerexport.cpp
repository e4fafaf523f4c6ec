/*
 * Writes the register CSV of the data module's current account through WriteRegisterCsvFile.
 */
#include "entry/registerexport.h"

#include "core/entry/accountregister.h"
#include "core/store/tdmdata.h"

namespace pk {

bool WriteRegisterCsv(TdmData& data, Prompter&, const QString& file, QString* error) {
  return WriteRegisterCsvFile(data, data.CurrentAccountID, file, error);
}

}  // namespace pk
