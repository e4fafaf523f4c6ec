#pragma once
// The CSV side of `pursekeep import`: the options that say how a file is read,
// the account's kept mapping, and a trial run that prints what would be stored.
#include <QList>
#include <QString>

#include "core/import/csvmapping.h"
#include "core/import/importstatement.h"
#include "ui/command.h"

namespace pk {

class TdmData;

struct CsvReading;

// What the command says when every date of the file reads in more than one
// order and day first was taken: the other orders and the option to give.
QString DateOrderNote(const CsvReading& reading);

// True when any option of the CSV import was given.
bool AnyCsvOption(const CsvCommandOptions& options);

// Puts the options given into the mapping (they win over a kept one). Answers the
// complaint about a value that is not understood; empty when all are.
QString ApplyCsvOptions(const CsvCommandOptions& options, CsvMapping& mapping);

class ImportSession;

// Reads the session's CSV file with the account's kept mapping (when the file
// fits it) and the options given. -1 when it reads; else the exit code, the
// complaint printed.
int ReadCsvForCommand(ImportSession& session, const CommandEnv& env);

// What the reading used, as a trial shows it.
QString CsvMappingText(const CsvReading& reading);

// What a trial prints: each line (date, amount, description, whether it is
// already there), the counts and the summary's further lines.
void PrintTrial(const QList<StatementLine>& lines, const QList<bool>& skipped, const ImportCounts& counts,
                const QStringList& more = {});

}  // namespace pk
