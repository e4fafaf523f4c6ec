// pursekeep import FILE --account NAME [--force] [--dry-run] [CSV options]: a
// statement file into an account without a window. The summary goes to stdout; a
// failure changes nothing, puts its message on stderr and ends with a non-zero code,
// and so does a file of which records were left out as not correct.
#include <QDir>
#include <cstdio>

#include "import/importcommand.h"

#include "core/entry/statementaccount.h"
#include "core/import/importsession.h"
#include "core/store/tdmdata.h"
#include "import/csvcommand.h"

namespace pk {

namespace {

int fail(const QString& text) { return CommandFailure(text); }

int usage() {
  return CommandUsage(QStringLiteral("import FILE --account NAME [--force] [--dry-run] [CSV options, see --help]"));
}

using Account = NamedAccount;

// The account whose name matches without regard to letter case (an exact match
// first); 0 when there is none, -1 when the name fits more than one.
Account findAccount(TdmData& data, const QString& wanted, QStringList* names) {
  const std::vector<NamedAccount> accounts = AllAccounts(data);
  for (const Account& a : accounts) {
    names->append(a.name);
    if (a.name == wanted) return a;
  }
  Account found;
  for (const Account& a : accounts) {
    if (a.name.compare(wanted, Qt::CaseInsensitive) != 0 &&
        a.name.toCaseFolded() != wanted.toCaseFolded()) {
      continue;
    }
    if (found.accID != 0) return {-1, wanted};
    found = a;
  }
  return found;
}

void printLines(const QStringList& lines) {
  for (const QString& line : lines) std::printf("%s\n", qPrintable(line));
}

}  // namespace

int RunImportCommand(const QStringList& args, const CommandEnv& env) {
  const QString wanted = env.options.account.trimmed();
  if (args.size() != 1 || wanted.isEmpty()) return usage();
  const QString file = args.first();
  if (!IsStatementFile(file)) {
    return fail(QStringLiteral("%1 is not a statement file: OFX files end in .ofx, .qfx or .xml, QIF files in .qif, "
                               "CSV files in .csv, .tsv or .txt. Nothing has been imported.")
                    .arg(QDir::toNativeSeparators(file)));
  }
  ConsolePrompter quiet;
  TdmData data(quiet, env.clock);
  try {
    data.OpenDatabase(env.folder.dataFile());
    QStringList names;
    const Account account = findAccount(data, wanted, &names);
    if (account.accID == -1) {
      return fail(QStringLiteral("More than one account is named \"%1\". Nothing has been imported.").arg(wanted));
    }
    if (account.accID == 0) {
      const QString list = names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", "));
      return fail(QStringLiteral("There is no account named \"%1\". The accounts are: %2. Nothing has been imported.")
                      .arg(wanted, list));
    }
    ImportSession session(data, account.accID, file);
    if (session.format() != StatementFormat::CSV && AnyCsvOption(env.options.csv)) {
      return CommandUsage(QStringLiteral("import FILE --account NAME\n"
                                         "The column and reading options are for CSV files only."));
    }
    if (session.format() == StatementFormat::CSV) {
      const int refused = ReadCsvForCommand(session, env);
      if (refused >= 0) return refused;
    } else {
      session.ReadStatement();
      if (!session.RegisterChoices().isEmpty()) return fail(session.SeveralRegistersText());
    }
    const QStringList differing = session.DifferingAccountNumbers();
    if (!differing.isEmpty() && !env.options.force) {
      const QString question = session.AccountNumberQuestion(differing);
      return fail(question.section(u'\n', 0, 0) +
                  QStringLiteral("\nNothing has been imported; give --force to import it all the same."));
    }
    if (env.options.dryRun) {
      QList<bool> skipped;
      session.Run(true, {}, &skipped);
      if (session.format() == StatementFormat::CSV) std::printf("%s\n", qPrintable(CsvMappingText(session.csvReading())));
      PrintTrial(session.statement().lines, skipped, session.counts(), session.SummaryLines().mid(2));
      return 0;
    }
    session.Run(false);
    const QString incomplete = session.IncompleteText();
    if (!incomplete.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(incomplete));
    printLines(session.SummaryLines());
    // A file that was not correct (records left out) is no success, whatever
    // was imported of it.
    if (!incomplete.isEmpty()) return 1;
  } catch (const AppError& e) {
    return fail(e.text());
  }
  return 0;
}

}  // namespace pk
