#include "import/importentry.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

#include "core/import/csvimport.h"
#include "core/import/importfile.h"
#include "import/tfrmimport.h"
#include "import/tfrmimportcsv.h"
#include "ui/appcontext.h"

namespace pk {

namespace {

// A wait cursor while the file is read and stored; taken away before any message.
class BusyCursor {
 public:
  BusyCursor() { hold(); }
  ~BusyCursor() { release(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  void hold() {
    if (!active_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    active_ = true;
  }
  void release() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
  }

 private:
  bool active_ = false;
};

// Reads the file, asks when the statement names another account, imports it and
// says how it went. True when the transactions were stored.
bool RunStatementImport(AppContext& ctx, const QString& fileName, StatementFormat format) {
  TdmData& data = ctx.data;
  const int accID = data.CurrentAccountID;
  BusyCursor busy;
  try {
    const Statement statement = ReadStatementFile(fileName, format);
    const QStringList differing = DifferingAccountNumbers(data, accID, statement);
    if (!differing.isEmpty()) {
      busy.release();
      if (ctx.prompter.ask(MessageKind::Confirmation, AccountNumberQuestion(data, accID, differing),
                           Buttons::YesNo) != Answer::Yes) {
        return false;
      }
      busy.hold();
    }
    // A bar for the rare statement that takes more than a moment to store.
    QProgressDialog bar(QStringLiteral("Importing transactions..."), QString(), 0, int(statement.lines.size()));
    bar.setWindowTitle(format == StatementFormat::OFX ? QStringLiteral("Import OFX transactions")
                                                      : QStringLiteral("Import QIF transactions"));
    bar.setWindowModality(Qt::ApplicationModal);
    bar.setMinimumDuration(500);
    const ImportCounts counts = ImportStatementLines(data, accID, statement.lines, [&bar](int done, int) {
      bar.setValue(done);
    });
    bar.reset();
    busy.release();
    const QString incomplete = IncompleteRecordsText(statement);
    if (!incomplete.isEmpty()) ctx.prompter.message(MessageKind::Warning, incomplete);
    ctx.prompter.message(MessageKind::Information, ImportSummary(format, counts));
    return true;
  } catch (const ImportError& e) {
    busy.release();
    ctx.prompter.message(MessageKind::Error, e.text());
    return false;
  }
}

bool confirmAndImport(AppContext& ctx, TfrmImportBase& dialog, const QString& fileName, StatementFormat format) {
  dialog.setAccountAndFile(ctx.data.CurrentAccountName, fileName);
  if (ctx.execDialog(dialog) != QDialog::Accepted) return false;
  return RunStatementImport(ctx, fileName, format);
}

}  // namespace

bool ImportOFXFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  TfrmImportOFX dialog(parent);
  return confirmAndImport(ctx, dialog, fileName, StatementFormat::OFX);
}

bool ImportQIFFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  TfrmImportQIF dialog(parent);
  return confirmAndImport(ctx, dialog, fileName, StatementFormat::QIF);
}

bool ImportCSVFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  QByteArray bytes;
  try {
    bytes = ReadStatementBytes(fileName);
    if (isBlank(bytes)) throw ImportError(QStringLiteral("The file is empty.\nNothing has been imported."));
  } catch (const ImportError& e) {
    ctx.prompter.message(MessageKind::Error, e.text());
    return false;
  }
  const std::optional<CsvMapping> kept = LoadCsvMapping(ctx.data, ctx.data.CurrentAccountID);
  TfrmImportCSV dialog(ctx, std::move(bytes), kept.value_or(CsvMapping()), parent);
  dialog.setAccountAndFile(ctx.data.CurrentAccountName, fileName);
  return ctx.execDialog(dialog) == QDialog::Accepted;
}

}  // namespace pk
