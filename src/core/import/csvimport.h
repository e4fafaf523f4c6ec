#pragma once
// A CSV export into an account: the mapping each account keeps in the data file
// (table csvMappings), so the next export of its bank imports without
// questions, and the import that keeps it.
#include <QList>
#include <optional>

#include "core/import/csvmapping.h"
#include "core/import/csvreader.h"
#include "core/import/importstatement.h"

namespace pk {

class TdmData;

// The account's mapping; empty when it has none. Its roles are settled (what it
// leaves unused is not looked for again) unless it lacks a date or an amount.
// layout, when given, is told the layout of the file it was kept for (empty for
// a mapping kept before layouts were).
std::optional<CsvMapping> LoadCsvMapping(TdmData& data, int accID, QString* layout = nullptr);
// Stores the mapping, kept for a file of the layout, for the account in place of
// the one it had.
void SaveCsvMapping(TdmData& data, int accID, const CsvMapping& mapping, const QString& layout = {});


// How many of a file's first records tell its layout.
constexpr int kLayoutRecords = 20;

// What tells one bank's export from another's: the header's cells, or for a file
// without a header its column count and what its columns hold (dates, numbers,
// text). A reading should keep some of its first records (ReadCSV's keepRecords).
QString CsvLayoutOf(const CsvReading& reading);

// The mapping a file is read with: the account's kept mapping when the file fits
// it (the same layout, or a mapping kept without a layout), else a new one with
// everything found from the file; columnsDiffer tells the second.
struct CsvStartingMapping {
  CsvMapping mapping;
  bool columnsDiffer = false;
  // The whole file as the kept mapping read it to see that it fits (keeping
  // kLayoutRecords records), so that reading it again with that mapping is spared.
  std::optional<CsvReading> reading;
};
CsvStartingMapping CsvMappingForFile(TdmData& data, int accID, const QByteArray& bytes);

// The line that says a kept mapping was not used.
QString CsvColumnsDifferText();

// Imports what the reading read into the account and keeps the mapping (as
// CsvMappingToKeep gives it) for the account, in one engine transaction: all or
// nothing (inside a caller's WriteTransaction, as a dry run's, the caller's
// commit decides). Throws ImportError as ImportStatementLines does, and for a
// reading with a failure.
ImportCounts ImportCsvReading(TdmData& data, int accID, const CsvReading& reading, const CsvMapping& given,
                              QList<bool>* skipped = nullptr, const ImportProgress& progress = {});

}  // namespace pk
