#pragma once
// One statement file into one account, as the import dialogs and the command
// line both run it: the file read and its format told, the statement read (a CSV
// file with the account's kept mapping when the file fits it), the check of the
// account number the statement names, a dry run or the import, and the summary.
// The front ends only ask, show and print.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/import/csvimport.h"
#include "core/import/csvreader.h"
#include "core/import/importfile.h"

namespace pk {

class TdmData;

// The statement's own closing balance against the account's balance at the end
// of that day, after the import.
struct BalanceCheck {
  QDate date;
  qint64 statement = 0;  // signed, ten-thousandths
  qint64 account = 0;
  bool agrees() const { return statement == account; }
};

// The account's balance at the end of the day: its opening balance and every
// transaction dated on or before it. Costs the rows after the day, not the history
// (and, with recalculate, one pass over the account to bring its stored balance
// up to date first; without, the stored balance must be current).
qint64 AccountBalanceAtEndOf(TdmData& data, int accID, const QDate& day, bool recalculate = true);

// The summary line for a balance that does not agree.
QString BalanceDiffersText(const BalanceCheck& check);

// Thrown by an import's progress callback to stop it (the user pressed Cancel):
// the import is undone, nothing is stored.
class ImportCancelled : public ImportError {
 public:
  ImportCancelled() : ImportError(QStringLiteral("The import was cancelled.\nNothing has been imported.")) {}
};

class ImportSession {
 public:
  // Reads the file and tells its format (by its name; ".txt" and ".qfx" files by
  // what they hold). Throws ImportError with the message for the user when the
  // file cannot be read, is empty or is no statement file.
  ImportSession(TdmData& data, int accID, const QString& path);

  StatementFormat format() const { return format_; }
  const QString& path() const { return path_; }
  const QByteArray& bytes() const { return bytes_; }
  int accID() const { return accID_; }

  // OFX and QIF: reads the statement. Throws ImportError naming what is wrong.
  void ReadStatement();

  // CSV: the mapping to read the file with, the account's kept one when the file
  // fits it; afterwards columnsDiffer() tells when it did not.
  CsvMapping StartingCsvMapping();
  // CSV: reads the file with the mapping (columnsFixed: the columns as given,
  // never found afresh) and keeps the reading to import.
  const CsvReading& ReadCsv(CsvMapping& mapping, bool columnsFixed);
  // CSV: the reading to import and the mapping it was read with (the dialog's).
  void UseCsvReading(const CsvReading& reading, const CsvMapping& mapping);
  const CsvReading& csvReading() const { return reading_; }
  bool columnsDiffer() const { return columnsDiffer_; }

  const Statement& statement() const;

  // QIF: the registers of the accounts the file holds when it holds several and
  // none is named as the account imported into, one text each ("Savings" (3
  // transactions, line 12)); empty otherwise. One is to be chosen before Run.
  QStringList RegisterChoices() const;
  // The question whether to import that register (an index of RegisterChoices).
  QString RegisterQuestion(int index) const;
  // The refusal of such a file where nobody can be asked.
  QString SeveralRegistersText() const;
  void UseRegister(int index);

  // The account numbers the statement names that differ from the account's
  // bank number, and the question asked before importing it all the same.
  QStringList DifferingAccountNumbers() const;
  QString AccountNumberQuestion(const QStringList& numbers) const;

  // Imports the statement in one engine transaction (a CSV file's mapping is
  // kept with it), or with dryRun does all of it and undoes it, to tell what an
  // import would do. Throws ImportError; then nothing is stored. The progress
  // callback is called every few hundred lines and may throw ImportCancelled.
  ImportCounts Run(bool dryRun, const ImportProgress& progress = {}, QList<bool>* skipped = nullptr);

  const ImportCounts& counts() const { return counts_; }
  const std::optional<BalanceCheck>& balanceCheck() const { return balance_; }

  // The summary, one line each: imported, skipped, lines that went on the
  // description before them, lines left out, a kept mapping not used, a closing
  // balance that differs.
  QStringList SummaryLines() const;
  // The summary as the dialog shows it.
  QString SummaryText() const;
  // QIF records left out, or empty.
  QString IncompleteText() const;

 private:
  TdmData& data_;
  int accID_;
  QString path_;
  QByteArray bytes_;
  StatementFormat format_ = StatementFormat::OFX;
  Statement statement_;
  CsvReading reading_;
  CsvMapping mapping_;
  bool csvRead_ = false;
  bool columnsDiffer_ = false;
  // The reading the fit of the kept mapping was checked with, and that mapping.
  std::optional<CsvReading> fitReading_;
  CsvMapping fitMapping_;
  ImportCounts counts_;
  std::optional<BalanceCheck> balance_;
  QString accountName_;  // read when the file holds several registers
};

}  // namespace pk
