/*
 * Asks through the prompter for a PDF file name, starting in the documents folder, or in the home
 * folder when that is missing. It then writes the document through a temporary file. It returns
 * false when the user cancels, declines to replace an existing file, or the write fails; a failure
 * is reported with its reason.
 */
#include "views/savepdf.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/tempfiles.h"

namespace pk {

bool SaveDocumentAsPdf(const report::Document& document, Prompter& prompter, const QString& suggestedName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QString file = prompter.saveFileName(QStringLiteral("Save as PDF"),
                                       QDir(folder).filePath(suggestedName + QStringLiteral(".pdf")),
                                       QStringLiteral("PDF files (*.pdf)"));
  // An empty name means the user cancelled the file prompt.
  if (file.isEmpty()) return false;
  // Examples: "report" becomes "report.pdf", "report.PDF" is kept as it is, and "notes.txt"
  // becomes "notes.txt.pdf".
  if (QFileInfo(file).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) file += QStringLiteral(".pdf");
  // The check for an existing file comes after the suffix is added, so it tests the name that will
  // actually be written.
  if (QFileInfo::exists(file) &&
      prompter.ask(MessageKind::Confirmation,
                   QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(file)),
                   Buttons::YesNo, QStringLiteral("Save as PDF")) != Answer::Yes) {
    return false;
  }
  // Written beside the file first: a failure leaves an earlier file as it was.
  QString error;
  const bool written = WriteThroughTemporary(
      file, QStringLiteral("export"), [&](const QString& work, QString* why) { return document.writePdf(work, why); },
      &error);
  if (!written) {
    prompter.message(MessageKind::Error, error, QStringLiteral("Save as PDF"));
    return false;
  }
  return true;
}

}  // namespace pk
