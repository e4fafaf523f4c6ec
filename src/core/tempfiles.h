#pragma once
// Temporary files written beside the file they become.
//
// Every temporary the program writes starts with a name no user would choose:
// ".pursekeep-tmp-<kind>-XXXXXX". That file itself is the mark: empty, and held
// locked by the program for as long as its work lasts. The work is written to the
// mark's name + ".part" (and a library may add its own ending to that name). The
// clean-up removes names of this form only, and only when no running program
// holds their mark: a user's "taxes.zip.201003" is never touched, and neither is
// another program's work in the making.
#include <QString>
#include <functional>

namespace pk {

class TemporaryBeside {
 public:
  // Work toward `target`, the kind naming it ("export", "backup", "restore", "new").
  TemporaryBeside(const QString& target, const QString& kind);
  // Removes the work (and the mark) unless it was committed.
  ~TemporaryBeside();
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;

  // Removes what stopped programs left beside the target, then makes the mark.
  // False when the folder does not take it (missing, read-only, full), with
  // "Could not write TARGET: the system's reason" in error.
  bool open(QString* error);
  // The file to write the work into (not made yet); empty before open().
  const QString& path() const { return work_; }
  const QString& target() const { return target_; }
  // Puts the finished, closed work in the target's place in one step, replacing
  // an older file and keeping its permissions (with replace false, a file that
  // is there already is refused). False with the reason otherwise.
  bool commit(QString* error, bool replace = true);
  // A message about the work file told as one about the target.
  QString asTarget(QString text) const;

 private:
  void removeWork();
  QString target_;
  QString kind_;
  QString mark_;
  QString work_;
  int fd_ = -1;
  bool committed_ = false;
};

// Writes `target` through a temporary beside it: write(path, error) writes the
// work file; when it succeeds the work replaces the target, when it fails nothing
// is left and the target is as it was. Messages name the target.
bool WriteThroughTemporary(const QString& target, const QString& kind,
                           const std::function<bool(const QString& path, QString* error)>& write, QString* error);

// Writes the bytes into the file at path (made or emptied), all of them or a
// failure: a write the system cuts short (a full disk) is told with its reason,
// "Could not write PATH: reason". The bytes are on the disk when it answers true.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// Whether a file name is one of our temporaries (a mark or work named after one).
bool IsTemporaryName(const QString& fileName);

// Removes from `folder` (not its subfolders) the temporaries whose program has
// gone. Answers how many files went.
int RemoveStaleTemporaries(const QString& folder);

}  // namespace pk
