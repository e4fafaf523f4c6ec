/*
 * Builds what the program says about itself: an icon from three bundled sizes, a text naming the
 * program folder and, when set, the share folder, and the About text that puts the version before
 * that folder text and the data file's path. ShowAboutBox hands the About text to the prompter as
 * an information message.
 */
#include "app/aboutbox.h"

#include <QDir>

#include "app/version.h"
#include "core/prompter.h"

namespace pk {

QIcon ProgramIcon() {
  QIcon icon;
  // Each picture is added with its own size, so Qt can choose the closest one for each place the
  // icon is drawn.
  for (int size : {48, 128, 256}) icon.addFile(QStringLiteral(":/desktop/pursekeep-%1.png").arg(size), QSize(size, size));
  return icon;
}

QString FolderInUseText(const ProgramFolder& folder) {
  QString text = QStringLiteral("Program folder: %1 (%2)\n")
                     .arg(QDir::toNativeSeparators(folder.root()), folder.sourceText());
  // The share line appears only when shareRoot() is non-empty.
  if (!folder.shareRoot().isEmpty()) {
    text += QStringLiteral("Shipped pictures and manual: %1\n").arg(QDir::toNativeSeparators(folder.shareRoot()));
  }
  return text;
}

QString AboutText(const ProgramFolder& folder) {
  return QStringLiteral("Pursekeep %1\nHousehold budgeting for the desktop.\n\n").arg(QString::fromLatin1(kProgramVersion)) +
         FolderInUseText(folder) +
         QStringLiteral("Data file: %1").arg(QDir::toNativeSeparators(folder.dataFile()));
}

void ShowAboutBox(Prompter& prompter, const ProgramFolder& folder) {
  prompter.message(MessageKind::Information, AboutText(folder), QStringLiteral("About Pursekeep"));
}

}  // namespace pk
