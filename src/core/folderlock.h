#pragma once
// The hold every running program keeps on its program folder, through the lock
// file pursekeep.lock there. Programs share it; a restore takes it alone for the
// moment it swaps the data file, so the file is never replaced under another
// running program, and a program starting meanwhile waits for the swap.
//
// Joining the folder also removes what a stopped restore, backup or export left
// behind in the folder and in backup/: our temporaries whose program has gone
// (core/tempfiles.h), and, when no other program runs there, the restore copies
// of earlier versions (data.mdb.restore-XXXXXX). Nothing else is touched.
#include <QString>

namespace pk {

class FolderLock {
 public:
  explicit FolderLock(const QString& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Joins the programs running on the folder, waiting a few seconds at most for
  // a swap in progress. False when the lock file cannot be made (a folder without
  // write access) or a swap outlasts the wait; error says why.
  bool join(QString* error = nullptr);
  bool joined() const { return fd_ >= 0 && !alone_; }
  // Whether the lock file could be opened (a refused join then means "in use").
  bool isOpen() const { return fd_ >= 0; }

  // Holds the folder alone: true when no other program has joined it. The hold
  // lasts until shareAgain(); a program that has not joined joins first.
  bool holdAlone();
  void shareAgain();

  // The lock file's path.
  QString path() const { return path_; }

 private:
  bool open(QString* error);
  QString folder_;
  QString path_;
  int fd_ = -1;
  bool alone_ = false;
};

// Removes the temporary files of stopped restores, backups and exports from the
// folder and its backup/ subfolder (what FolderLock::join removes); `alone`: no
// other program runs on the folder. Answers how many went.
int RemoveStaleTemporaryFiles(const QString& folder, bool alone);

}  // namespace pk
