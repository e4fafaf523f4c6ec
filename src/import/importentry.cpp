/*
 * Runs a statement import from the register. ImportStatementFile picks OFX, QIF or CSV from the
 * file. The OFX and QIF paths show a confirmation dialog, then read and store the statement
 * through an ImportSession. The CSV path hands a session to its own dialog, which imports when the
 * user presses Import. RunSession holds the questions that can stop an import (which QIF register,
 * a statement naming another account number), then stores the lines under a progress bar and
 * reports how it went. The BusyCursor is let go before each question or message and held again
 * after a question.
 */
#include "import/importentry.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>

#include <QDir>
#include <optional>

#include "core/import/importsession.h"
#include "import/tfrmimport.h"
#include "import/tfrmimportcsv.h"
#include "ui/appcontext.h"
#include "ui/guard.h"

namespace pk {

namespace {

// Asks when the statement names another account (Return answers No: a stranger's
// statement is not imported by a key pressed in passing), imports it and says how
// it went. True when the transactions were stored.
bool RunSession(AppContext& ctx, ImportSession& session, BusyCursor& busy) {
  // A QIF file with the registers of several accounts, none named as this one:
  // which to import is asked register by register (Return answers No).
  const QStringList registers = session.RegisterChoices();
  if (!registers.isEmpty()) {
    busy.release();
    int chosen = -1;
    // At most the first ten registers are asked about, and the asking stops at the first Yes. If
    // every answer is No, nothing is imported and the result is false.
    for (int i = 0; i < registers.size() && i < 10 && chosen < 0; ++i) {
      if (ctx.prompter.ask(MessageKind::Confirmation, session.RegisterQuestion(i), Buttons::YesNoDefaultNo) ==
          Answer::Yes) {
        chosen = i;
      }
    }
    if (chosen < 0) return false;
    // The register is taken before the account numbers are compared below.
    session.UseRegister(chosen);
    busy.hold();
  }
  const QStringList differing = session.DifferingAccountNumbers();
  if (!differing.isEmpty()) {
    busy.release();
    if (ctx.prompter.ask(MessageKind::Confirmation, session.AccountNumberQuestion(differing),
                         Buttons::YesNoDefaultNo) != Answer::Yes) {
      return false;
    }
    busy.hold();
  }
  // A bar for the rare statement that takes more than a moment to store.
  QProgressDialog bar(QStringLiteral("Importing transactions..."), QStringLiteral("Cancel"), 0,
                      int(session.statement().lines.size()));
  bar.setWindowTitle(session.format() == StatementFormat::OFX   ? QStringLiteral("Import OFX transactions")
                     : session.format() == StatementFormat::QIF ? QStringLiteral("Import QIF transactions")
                                                                : QStringLiteral("Import CSV transactions"));
  bar.setWindowModality(Qt::ApplicationModal);
  // The bar counts from 0 up to the number of lines and appears only once a run lasts past half a
  // second, so a short import never flashes it.
  bar.setMinimumDuration(500);
  session.Run(false, [&bar](int done, int) {
    bar.setValue(done);
    // Pressing Cancel ends Run by throwing from inside the callback; this function does not catch
    // that exception.
    if (bar.wasCanceled()) throw ImportCancelled();
  });
  // The bar is hidden before the messages so it does not stay on screen behind them.
  bar.reset();
  busy.release();
  const QString incomplete = session.IncompleteText();
  // The warning about records that were left out comes before the summary, which is shown whenever
  // the run finished.
  if (!incomplete.isEmpty()) ctx.prompter.message(MessageKind::Warning, incomplete);
  ctx.prompter.message(MessageKind::Information, session.SummaryText());
  return true;
}

// The dialog only asks. The file is read after OK, so Cancel touches nothing. An ImportError from
// reading or storing is shown, and the result is false.
bool confirmAndImport(AppContext& ctx, TfrmImportBase& dialog, const QString& fileName) {
  dialog.setAccountAndFile(ctx.data.CurrentAccountName, fileName);
  if (ctx.execDialog(dialog) != QDialog::Accepted) return false;
  BusyCursor busy;
  try {
    ImportSession session(ctx.data, ctx.data.CurrentAccountID, fileName);
    session.ReadStatement();
    return RunSession(ctx, session, busy);
  } catch (const ImportError& e) {
    busy.release();
    ctx.prompter.message(MessageKind::Error, e.text());
    return false;
  }
}

}  // namespace

bool ImportOFXFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  TfrmImportOFX dialog(parent);
  return confirmAndImport(ctx, dialog, fileName);
}

bool ImportQIFFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  TfrmImportQIF dialog(parent);
  return confirmAndImport(ctx, dialog, fileName);
}

bool ImportCSVFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  // The session lives in an optional because its constructor may throw, and the dialog needs a
  // reference to a session that outlives the try block.
  std::optional<ImportSession> session;
  try {
    session.emplace(ctx.data, ctx.data.CurrentAccountID, fileName);
  } catch (const ImportError& e) {
    ctx.prompter.message(MessageKind::Error, e.text());
    return false;
  }
  TfrmImportCSV dialog(ctx, *session, parent);
  dialog.setAccountAndFile(ctx.data.CurrentAccountName, fileName);
  // True only when the dialog was accepted, which its Import button does after storing.
  return ctx.execDialog(dialog) == QDialog::Accepted;
}

bool ImportStatementFile(AppContext& ctx, QWidget* parent, const QString& fileName) {
  std::optional<StatementFormat> format;
  try {
    // The bytes are read here so that content can decide the format of ".txt" and ".qfx" files. A
    // file that cannot be read raises ImportError, which is shown.
    format = FormatOfStatement(fileName, ReadStatementBytes(fileName));
  } catch (const ImportError& e) {
    ctx.prompter.message(MessageKind::Error, e.text());
    return false;
  }
  if (!format) {
    ctx.prompter.message(MessageKind::Error,
                         QStringLiteral("%1 is not a statement file: OFX files end in .ofx, .qfx or .xml, QIF files "
                                        "in .qif, CSV files in .csv, .tsv or .txt.\nNothing has been imported.")
                             .arg(QDir::toNativeSeparators(fileName)));
    return false;
  }
  switch (*format) {
    case StatementFormat::OFX: return ImportOFXFile(ctx, parent, fileName);
    case StatementFormat::QIF: return ImportQIFFile(ctx, parent, fileName);
    case StatementFormat::CSV: return ImportCSVFile(ctx, parent, fileName);
  }
  // Reached only for a format value outside the three enumerators.
  return false;
}

}  // namespace pk
