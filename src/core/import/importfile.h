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

// ".ofx", ".qfx" and ".xml" are OFX, ".qif" is QIF, ".csv" and ".tsv" are CSV,
// letter case ignored; anything else none (".txt" too: its content tells).
std::optional<StatementFormat> FormatOfFile(const QString& path);
// Whether the file's name is one of a statement: the endings above and ".txt".
bool IsStatementFile(const QString& path);
// What a statement's bytes hold: OFX (an OFX header or an <OFX> element near the
// start), QIF (a first line such as "!Type:Bank"), else CSV.
StatementFormat FormatOfContent(const QByteArray& bytes);
// The format of a statement file: by its name, and by its content for ".txt" and
// ".qfx" (a bank's ".qfx" is OFX; one that holds QIF or CSV is read as such).
std::optional<StatementFormat> FormatOfStatement(const QString& path, const QByteArray& bytes);
// The file chooser's filters, "All statements" first.
QString StatementFileFilter();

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

// Summaries, word for word (every format counts the lines skipped as imported
// before).
QString ImportSummary(StatementFormat format, const ImportCounts& counts);
// The report of QIF records left out, or empty when there are none.
QString IncompleteRecordsText(const Statement& statement);

}  // namespace pk
