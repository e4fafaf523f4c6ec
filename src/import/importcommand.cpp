// pursekeep import FILE --account NAME [--force] [--dry-run] [CSV options]: a
// statement file into an account without a window. The summary goes to stdout; a
// failure changes nothing, puts its message on stderr and ends with a non-zero code.
#include <QDir>
#include <cstdio>

#include "import/importcommand.h"

#include "core/import/importfile.h"
#include "core/store/tdmdata.h"
#include "import/csvcommand.h"

namespace pk {

namespace {

int fail(const QString& text) { return CommandFailure(text); }

int usage() {
  return CommandUsage(QStringLiteral("import FILE --account NAME [--force] [--dry-run] [CSV options, see --help]"));
}

struct Account {
  int accID = 0;
  QString name;
};

// The account whose name matches without regard to letter case (an exact match
// first); 0 when there is none, -1 when the name fits more than one.
Account findAccount(TdmData& data, const QString& wanted, QStringList* names) {
  QList<Account> accounts;
  Stmt s = data.db().prepare(QStringLiteral("SELECT accID, name FROM accounts ORDER BY name, accID"));
  while (s.next()) accounts.append({int(s.integer(0)), s.text(1)});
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

}  // namespace

int RunImportCommand(const QStringList& args, const CommandEnv& env) {
  const QString wanted = env.options.account.trimmed();
  if (args.size() != 1 || wanted.isEmpty()) return usage();
  const QString file = args.first();
  const std::optional<StatementFormat> format = FormatOfFile(file);
  if (!format) {
    return fail(QStringLiteral("%1 is not a statement file: OFX files end in .ofx or .xml, QIF files in .qif, "
                               "CSV files in .csv or .tsv. Nothing has been imported.")
                    .arg(QDir::toNativeSeparators(file)));
  }
  if (*format != StatementFormat::CSV && AnyCsvOption(env.options.csv)) {
    return CommandUsage(QStringLiteral("import FILE --account NAME\n"
                                       "The column and reading options are for CSV files only."));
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
    if (*format == StatementFormat::CSV) return RunCsvImport(data, account.accID, file, env);
    const Statement statement = ReadStatementFile(file, *format);
    const QStringList differing = DifferingAccountNumbers(data, account.accID, statement);
    if (!differing.isEmpty() && !env.options.force) {
      const QString question = AccountNumberQuestion(data, account.accID, differing);
      return fail(question.section(u'\n', 0, 0) +
                  QStringLiteral("\nNothing has been imported; give --force to import it all the same."));
    }
    if (env.options.dryRun) {
      WriteTransaction trial(data.db());  // never committed
      QList<bool> skipped;
      const ImportCounts counts = ImportStatementLines(data, account.accID, statement.lines, {}, &skipped);
      PrintTrial(statement.lines, skipped, counts);
      return 0;
    }
    const ImportCounts counts = ImportStatementLines(data, account.accID, statement.lines);
    const QString incomplete = IncompleteRecordsText(statement);
    if (!incomplete.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(incomplete));
    for (const QString& line : ImportSummary(*format, counts).split(QStringLiteral("\n\r"), Qt::SkipEmptyParts)) {
      std::printf("%s\n", qPrintable(line));
    }
  } catch (const AppError& e) {
    return fail(e.text());
  }
  return 0;
}

}  // namespace pk
