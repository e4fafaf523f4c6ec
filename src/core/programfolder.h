#pragma once
// The program folder holds data.mdb, backup/ and the pictures the user adds
// (images/_custom/). It is, in this order: the folder given with --home, the one
// PURSEKEEP_HOME names, the executable's folder when it holds a data.mdb (a
// portable folder), or else the user's data folder (~/.local/share/pursekeep/).
//
// The shipped pictures (images/, btn/) and the manual are read from the program
// folder when it has them (a portable folder laid out by init), otherwise from
// the installation's share folder, ../share/pursekeep/ from the executable.
#include <QString>

namespace pk {

// Stored paths use "/"; a value written with "\" is read as "/".
QString normalSeparators(QString path);

class ProgramFolder {
 public:
  // How the folder was chosen.
  enum class Source { Given, Environment, Portable, UserData };

  ProgramFolder() = default;
  // A folder with the installation's share folder of the running program.
  explicit ProgramFolder(const QString& root, Source source = Source::Given);
  // A folder with the shipped files read from shareRoot (none when empty).
  ProgramFolder(const QString& root, const QString& shareRoot, Source source = Source::Given);

  static ProgramFolder resolve(const QString& homeArgument, const QString& executableDir);

  const QString& root() const { return root_; }
  // The installation's share folder ("…/share/pursekeep/"), empty when there is none.
  const QString& shareRoot() const { return shareRoot_; }
  Source source() const { return source_; }
  // Why this folder is in use, for --help and the About box.
  QString sourceText() const;

  QString dataFile() const { return file(QStringLiteral("data.mdb")); }
  // The folder's own images/: stored icons are relative to it, and a picture the
  // user picks from elsewhere is copied into its _custom/ subfolder.
  QString imagesDir() const { return file(QStringLiteral("images/")); }
  QString btnDir() const { return file(QStringLiteral("btn/")); }
  QString backupDir() const { return file(QStringLiteral("backup/")); }
  QString file(const QString& relative) const;

  // The full path of a stored icon value ("\" read as "/"): the folder's own
  // picture, else the shipped one of that name; the folder's own path when
  // neither exists.
  QString imageFile(const QString& icon) const { return shipped(QStringLiteral("images/") + normalSeparators(icon)); }
  // A navigation picture of btn/, found the same way.
  QString btnFile(const QString& name) const { return shipped(QStringLiteral("btn/") + name); }
  // The images/ folder a picture chooser opens on: the folder's own when it has
  // one, else the shipped one.
  QString shippedImagesDir() const;
  // The manual's page, from the folder or the share folder; empty when neither has it.
  QString manualFile() const;

 private:
  QString shipped(const QString& relative) const;

  QString root_;
  QString shareRoot_;
  Source source_ = Source::Given;
};

// The installation's share folder of the running program (../share/pursekeep/
// from the executable) when it exists; empty otherwise.
QString InstalledShareFolder();

// The user's own data folder (QStandardPaths' application data location).
QString UserDataFolder();

}  // namespace pk
