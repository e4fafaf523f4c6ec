/*
 * Works out the program folder and where its files are found. resolve picks the root from --home,
 * then PURSEKEEP_HOME, then an executable folder holding data.mdb, then the user data folder.
 * asFolder turns each root into an absolute, cleaned path ending in "/", so file() only has to
 * append a relative path. Shipped pictures and the manual are looked for first under root_ and
 * then under shareRoot_. shipped and shippedImagesDir fall back to root_'s own path, while
 * manualFile gives an empty string.
 */
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pk {

namespace {

QString asFolder(const QString& path) {
  if (path.isEmpty()) return {};
  // Backslashes become "/" before cleaning, so a root written with "\" matches the same root
  // written with "/". A relative path is taken from the current directory.
  QString root = QDir::cleanPath(QDir(normalSeparators(path)).absolutePath());
  // The trailing "/" lets file() and shipped() join without a separator, e.g. "/home/u/pk/" +
  // "data.mdb" gives "/home/u/pk/data.mdb".
  if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
  return root;
}

}  // namespace

QString normalSeparators(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString InstalledShareFolder() {
  // applicationDirPath needs a running application object; without one the result is empty, which
  // means no share folder.
  if (!QCoreApplication::instance()) return {};
  const QString share = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pursekeep");
  return QFileInfo(share).isDir() ? asFolder(share) : QString();
}

QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

ProgramFolder::ProgramFolder(const QString& root, Source source)
    : ProgramFolder(root, InstalledShareFolder(), source) {}

ProgramFolder::ProgramFolder(const QString& root, const QString& shareRoot, Source source)
    : root_(asFolder(root)), shareRoot_(asFolder(shareRoot)), source_(source) {
  // An empty root, such as an empty data location, becomes the current directory, so root_ is
  // never empty and always ends in "/".
  if (root_.isEmpty()) root_ = asFolder(QDir::currentPath());
}

ProgramFolder ProgramFolder::resolve(const QString& homeArgument, const QString& executableDir) {
  if (!homeArgument.isEmpty()) return ProgramFolder(homeArgument, Source::Given);
  const QString env = qEnvironmentVariable("PURSEKEEP_HOME");
  if (!env.isEmpty()) return ProgramFolder(env, Source::Environment);
  // Only a file named data.mdb marks a portable folder; a directory of that name does not count.
  if (QFileInfo(QDir(executableDir).filePath(QStringLiteral("data.mdb"))).isFile()) {
    return ProgramFolder(executableDir, Source::Portable);
  }
  return ProgramFolder(UserDataFolder(), Source::UserData);
}

QString ProgramFolder::sourceText() const {
  switch (source_) {
    case Source::Given: return QStringLiteral("given with --home");
    case Source::Environment: return QStringLiteral("named by PURSEKEEP_HOME");
    case Source::Portable: return QStringLiteral("the program's own folder, which holds data.mdb");
    case Source::UserData: return QStringLiteral("the user's data folder");
  }
  return {};
}

QString ProgramFolder::file(const QString& relative) const { return root_ + normalSeparators(relative); }

QString ProgramFolder::shipped(const QString& relative) const {
  const QString own = file(relative);
  // The folder's own copy wins whenever it exists. With no share folder the own path is returned
  // even when nothing is there.
  if (shareRoot_.isEmpty() || QFileInfo(own).isFile()) return own;
  const QString installed = shareRoot_ + relative;
  return QFileInfo(installed).isFile() ? installed : own;
}

QString ProgramFolder::shippedImagesDir() const {
  // A folder whose images/ holds only the user's _custom/ has none of the shipped ones.
  QStringList own = QDir(imagesDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // Only _custom/ is set aside: any other entry, even a stray file, makes the folder's own images/
  // the one to open.
  own.removeAll(QStringLiteral("_custom"));
  if (shareRoot_.isEmpty() || !own.isEmpty()) return imagesDir();
  const QString installed = shareRoot_ + QStringLiteral("images/");
  return QFileInfo(installed).isDir() ? installed : imagesDir();
}

QString ProgramFolder::manualFile() const {
  const QString page = QStringLiteral("manual/manual.html");
  // The root is tried before the share folder; an empty shareRoot_ is skipped.
  for (const QString& root : {root_, shareRoot_}) {
    if (!root.isEmpty() && QFileInfo(root + page).isFile()) return root + page;
  }
  return {};
}

}  // namespace pk
