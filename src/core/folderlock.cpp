#include "core/folderlock.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "core/programfolder.h"
#include "core/tempfiles.h"

namespace pk {

namespace {

constexpr int kJoinWaitMs = 3000;
constexpr int kRetryMs = 20;

// Open-file-description locks over the whole file: shared by the running
// programs, exclusive for a swap. A change of kind is atomic, and a refused
// change keeps the lock held before.
bool setLock(int fd, short type) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

int RemoveStaleTemporaryFiles(const QString& folder, bool alone) {
  const ProgramFolder pf(folder);
  int removed = RemoveStaleTemporaries(pf.root()) + RemoveStaleTemporaries(pf.backupDir());
  if (!alone) return removed;
  // Earlier versions extracted a restore into "data.mdb.restore-XXXXXX" beside the
  // data file, with no mark: one can be in the making only while another program
  // runs here.
  QDir dir(pf.root());
  for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("data.mdb.restore-??????")}, QDir::Files | QDir::Hidden)) {
    if (QFile::remove(f.absoluteFilePath())) ++removed;
  }
  return removed;
}

FolderLock::FolderLock(const QString& folder)
    : folder_(folder), path_(ProgramFolder(folder).file(QStringLiteral("pursekeep.lock"))) {}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // lets go of the lock
}

bool FolderLock::open(QString* error) {
  if (fd_ >= 0) return true;
  fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0 && error) {
    *error = QStringLiteral("Could not open %1: %2").arg(QDir::toNativeSeparators(path_),
                                                         QString::fromLocal8Bit(std::strerror(errno)));
  }
  return fd_ >= 0;
}

bool FolderLock::join(QString* error) {
  if (!open(error)) return false;
  if (setLock(fd_, F_WRLCK)) {
    // No other program runs here: what a stopped one left is stale.
    RemoveStaleTemporaryFiles(folder_, true);
    alone_ = false;
    return setLock(fd_, F_RDLCK);
  }
  // Another program holds the folder; a swap in progress ends within moments.
  for (int waited = 0; waited < kJoinWaitMs; waited += kRetryMs) {
    if (setLock(fd_, F_RDLCK)) {
      RemoveStaleTemporaryFiles(folder_, false);
      return true;
    }
    QThread::msleep(kRetryMs);
  }
  if (error) *error = QStringLiteral("The data file is in use by another Pursekeep.");
  return false;
}

bool FolderLock::holdAlone() {
  if (!open(nullptr)) return false;
  alone_ = setLock(fd_, F_WRLCK);
  return alone_;
}

void FolderLock::shareAgain() {
  if (fd_ >= 0 && alone_) setLock(fd_, F_RDLCK);
  alone_ = false;
}

}  // namespace pk
