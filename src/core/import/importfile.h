#pragma once
// A statement file from choosing to summary, as both the import dialogs and the
// command line go through it: the format by the file's extension, the reading,
// the account-number check, and the texts shown to the user.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/import/importstatement.h"
#include "core/import/statement.h"

namespace pk {

class TdmData;

enum class StatementFormat { OFX, QIF, CSV };

// ".ofx" and ".xml" are OFX, ".qif" is QIF, ".csv" and ".tsv" are CSV, letter case
// ignored; anything else none.
std::optional<StatementFormat> FormatOfFile(const QString& path);

// A statement file is never this large; larger files are refused unread.
constexpr qint64 kLargestStatementFile = 64 * 1024 * 1024;

// The bytes of a statement file. Throws ImportError with the message for the user
// when the file cannot be read or is far too large.
QByteArray ReadStatementBytes(const QString& path);

// Reads and parses the whole file. Throws ImportError with the message for the
// user (the file cannot be read, is no statement of the format, or holds a value
// that cannot be read); nothing has been stored then. A CSV file is read with
// everything found from the file itself (csvreader.h reads it with a mapping).
Statement ReadStatementFile(const QString& path, StatementFormat format);

// The account numbers of the statement that differ from the account's bank
// number; empty when they agree, when the file names none, or when the account
// has no bank number. Numbers agree when their letters and digits do, or when the
// file gives a masked number ("XXXX1234") whose digits end the bank number.
QStringList DifferingAccountNumbers(TdmData& data, int accID, const Statement& statement);
// The question asked before importing a statement of another account.
QString AccountNumberQuestion(TdmData& data, int accID, const QStringList& numbers);

// Summaries, word for word (a CSV import's as an OFX import's).
QString ImportSummary(StatementFormat format, const ImportCounts& counts);
// The report of QIF records left out, or empty when there are none.
QString IncompleteRecordsText(const Statement& statement);

}  // namespace pk
