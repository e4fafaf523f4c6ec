// pursekeep export VIEW FILE.pdf|FILE.csv: the printed views written to a file.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>

#include "app/commands.h"
#include "core/figures/accountprint.h"
#include "core/figures/annualbudget.h"
#include "core/figures/forecast.h"
#include "core/format/csv.h"
#include "core/store/tdmdata.h"
#include "views/accountprintreport.h"
#include "views/annualbudgetreport.h"
#include "views/forecastreport.h"
#include "views/packreport.h"

namespace pk {

namespace {

// Messages the views would show go to stderr; they do not stop the export.
class StderrPrompter : public ScriptedPrompter {
 public:
  StderrPrompter() { echo = true; }
};

enum class Format { Pdf, Csv };

// What one export is given: the open data file, the folder and the options.
struct ExportJob {
  TdmData& data;
  Prompter& prompter;
  const CommandEnv& env;
  QString account;  // --account NAME
  QDate from, to;   // --from, --to
};

using PdfMaker = std::function<report::Document(ExportJob&)>;
using CsvMaker = std::function<CsvWriter(ExportJob&)>;

// Thrown for a refusal that the user can mend (an unknown account).
struct Refusal {
  QString text;
};

struct ExportView {
  QString name;
  QString usage;  // the arguments after the view's name
  PdfMaker pdf;   // empty when the view has no PDF form
  CsvMaker csv;   // empty when the view has no CSV form
};

int accountKey(ExportJob& job, QString* name) {
  if (job.account.isEmpty()) throw Refusal{QStringLiteral("export account needs --account NAME")};
  const int key = FindAccountByName(job.data, job.account, name);
  if (key == 0) {
    const QStringList names = AccountNames(job.data);
    throw Refusal{QStringLiteral("There is no account named \"%1\". Accounts: %2")
                      .arg(job.account, names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", ")))};
  }
  return key;
}

// The figures of a CSV export say what the view would say.
AnnualBudget annualFigures(ExportJob& job) {
  AnnualBudget b = PrepareAnnualItems(job.data, AnnualBudgetSource::ViewPage);
  if (b.missingFrequency) job.prompter.message(MessageKind::Plain, FillAllBudgetMessage());
  return b;
}

Forecast forecastFigures(ExportJob& job) {
  Forecast f = BuildForecastRows(job.data);
  if (f.missingFrequency) job.prompter.message(MessageKind::Plain, FillAllBudgetMessage());
  return f;
}

AccountPrint accountFigures(ExportJob& job) {
  QString name;
  const int key = accountKey(job, &name);
  return BuildAccountPrint(job.data, key, name, dayNumber(job.from), dayNumber(job.to));
}

const std::vector<ExportView>& views() {
  static const std::vector<ExportView> table = {
      {QStringLiteral("annual-budget"), QStringLiteral("FILE.pdf|FILE.csv"),
       [](ExportJob& j) { return PrepareAnnualBudgetDocument(j.data, j.prompter, AnnualBudgetSource::ViewPage); },
       [](ExportJob& j) { return AnnualBudgetCsv(annualFigures(j)); }},
      {QStringLiteral("forecast"), QStringLiteral("FILE.pdf|FILE.csv"),
       [](ExportJob& j) { return PrepareForecastDocument(j.data, j.prompter, j.env.folder); },
       [](ExportJob& j) { return ForecastCsv(forecastFigures(j)); }},
      {QStringLiteral("forecast-weeks"), QStringLiteral("FILE.csv"), nullptr,
       [](ExportJob& j) { return ForecastWeeksCsv(forecastFigures(j)); }},
      {QStringLiteral("account"), QStringLiteral("--account NAME --from YYYY-MM-DD --to YYYY-MM-DD FILE.pdf|FILE.csv"),
       [](ExportJob& j) { return report::Document::prepare(BuildAccountPrintReport(accountFigures(j))); },
       [](ExportJob& j) { return AccountPrintCsv(accountFigures(j)); }},
      {QStringLiteral("pack"), QStringLiteral("FILE.pdf"),
       [](ExportJob& j) { return PrepareBudgetPack(j.data, j.prompter, j.env.folder); }, nullptr},
  };
  return table;
}

int usage() {
  std::fprintf(stderr, "usage:\n");
  for (const ExportView& v : views()) {
    std::fprintf(stderr, "  pursekeep export %s %s\n", qPrintable(v.name), qPrintable(v.usage));
  }
  return 2;
}

// Writes the pages beside the file first, so that a failure leaves any earlier file as it was.
bool writePdf(const report::Document& document, const QString& file, QString* error) {
  const QString part = file + QStringLiteral(".part");
  if (!document.writePdf(part, error)) {
    QFile::remove(part);
    return false;
  }
  QFile::remove(file);
  if (!QFile::rename(part, file)) {
    QFile::remove(part);
    *error = QStringLiteral("Could not write %1").arg(file);
    return false;
  }
  return true;
}

}  // namespace

int RunExportCommand(const QStringList& args, const CommandEnv& env) {
  // The view's name, then options and the file in any order.
  if (args.isEmpty()) return usage();
  const QString what = args.first();
  const ExportView* view = nullptr;
  for (const ExportView& v : views()) {
    if (v.name == what) view = &v;
  }
  if (!view) {
    QStringList known;
    for (const ExportView& v : views()) known << v.name;
    std::fprintf(stderr, "unknown report %s (known: %s)\n", qPrintable(what), qPrintable(known.join(QStringLiteral(", "))));
    return 2;
  }

  QString file, account;
  QDate from = env.clock.today(), to = env.clock.today();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    const bool hasValue = i + 1 < args.size();
    if ((a == QLatin1String("--from") || a == QLatin1String("--to")) && hasValue) {
      const QDate d = QDate::fromString(args.at(++i), Qt::ISODate);
      if (!d.isValid()) {
        std::fprintf(stderr, "%s takes a date as YYYY-MM-DD, not %s\n", qPrintable(a), qPrintable(args.at(i)));
        return 2;
      }
      (a == QLatin1String("--from") ? from : to) = d;
    } else if (a == QLatin1String("--account") && hasValue && view->name == QLatin1String("account")) {
      account = args.at(++i);
    } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
      file = a;
    } else {
      return usage();
    }
  }
  if (file.isEmpty()) return usage();
  const QString suffix = QFileInfo(file).suffix().toLower();
  const Format format = suffix == QLatin1String("csv") ? Format::Csv : Format::Pdf;
  if ((suffix != QLatin1String("pdf") && suffix != QLatin1String("csv")) || (format == Format::Pdf && !view->pdf) ||
      (format == Format::Csv && !view->csv)) {
    std::fprintf(stderr, "export %s writes %s\n", qPrintable(view->name), qPrintable(view->usage));
    return 2;
  }
  if (QFileInfo(file).isDir()) {
    std::fprintf(stderr, "%s is a folder, not a file name\n", qPrintable(file));
    return 1;
  }

  StderrPrompter prompter;
  TdmData data(prompter, env.clock);
  try {
    data.OpenDatabase(env.folder.dataFile());
    ExportJob job{data, prompter, env, account, from, to};
    QString error;
    const bool written = format == Format::Csv ? view->csv(job).writeTo(file, &error)
                                               : writePdf(view->pdf(job), file, &error);
    if (!written) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  } catch (const Refusal& r) {
    std::fprintf(stderr, "%s\n", qPrintable(r.text));
    return 1;
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    return 1;
  }
  return 0;
}

}  // namespace pk
