#include "app/programlayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "core/programfolder.h"
#include "core/store/datafile.h"

namespace pk {

namespace {
// Copies every file of a resource folder that the target folder lacks.
bool copyMissing(const QString& resourceDir, const QString& targetDir, QString* error) {
  QDirIterator it(resourceDir, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString relative = source.mid(resourceDir.size() + 1);
    const QString target = targetDir + QLatin1Char('/') + relative;
    if (QFileInfo::exists(target)) continue;
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(source, target)) {
      if (error) *error = QStringLiteral("Could not write %1.").arg(target);
      return false;
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::ReadOther);
  }
  return true;
}
}  // namespace

bool LayOutProgramFolder(const QString& folder, QString* error) {
  const ProgramFolder pf(folder);
  // A data file there stays as it is; anything else by its name is refused
  // before anything is laid out.
  const QFileInfo data(pf.dataFile());
  if (data.exists() && !data.isFile()) {
    if (error) *error = DataFileFaultText(data.isDir() ? DataFileFault::Folder : DataFileFault::NotOurs, pf.dataFile());
    return false;
  }
  if (!QDir().mkpath(pf.root())) {
    if (error) *error = QStringLiteral("Could not create %1.").arg(pf.root());
    return false;
  }
  if (!copyMissing(QStringLiteral(":/images"), pf.file(QStringLiteral("images")), error)) return false;
  if (!copyMissing(QStringLiteral(":/btn"), pf.file(QStringLiteral("btn")), error)) return false;
  if (!copyMissing(QStringLiteral(":/manual"), pf.file(QStringLiteral("manual")), error)) return false;
  QDir().mkpath(pf.file(QStringLiteral("images/_custom")));
  if (!data.exists()) return CreateDataFile(pf.dataFile(), error);
  return true;
}

bool PrepareUserDataFolder(const ProgramFolder& folder, QString* error) {
  if (folder.source() != ProgramFolder::Source::UserData || QFileInfo::exists(folder.dataFile())) return true;
  const bool made = !QFileInfo::exists(folder.root());
  if (!QDir().mkpath(folder.root())) {
    if (error) *error = QStringLiteral("Could not create %1.").arg(QDir::toNativeSeparators(folder.root()));
    return false;
  }
  // The household's money is the user's alone: other users of the computer may
  // not look into the folder (the data file's key is the program's, not the user's).
  if (made) QFile::setPermissions(folder.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A second program started at the same moment may have made it meanwhile.
  return CreateDataFile(folder.dataFile(), error) || QFileInfo::exists(folder.dataFile());
}

}  // namespace pk
