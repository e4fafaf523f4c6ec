#pragma once
// A CSV export into an account: the mapping each account keeps in the data file
// (table csvMappings), so the next export of its bank imports without
// questions, and the import that keeps it.
#include <QList>
#include <optional>

#include "core/import/csvmapping.h"
#include "core/import/importstatement.h"

namespace pk {

class TdmData;

// The account's mapping; empty when it has none. Its roles are settled (what it
// leaves unused is not looked for again) unless it lacks a date or an amount.
std::optional<CsvMapping> LoadCsvMapping(TdmData& data, int accID);
// Stores the mapping for the account in place of the one it had.
void SaveCsvMapping(TdmData& data, int accID, const CsvMapping& mapping);

struct CsvReading;

// Imports what the reading read into the account and keeps the mapping (as
// CsvMappingToKeep gives it) for the account, in one engine transaction: all or
// nothing. A trial does all of it and then undoes it, to tell what an import
// would do. Throws ImportError as ImportStatementLines does, and for a reading
// with a failure.
ImportCounts ImportCsvReading(TdmData& data, int accID, const CsvReading& reading, const CsvMapping& given,
                              bool trial = false, QList<bool>* skipped = nullptr,
                              const ImportProgress& progress = {});

}  // namespace pk
