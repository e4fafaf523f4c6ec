#include "core/tempfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pk {

namespace {

const QString kPrefix = QStringLiteral(".pursekeep-tmp-");

// The mark's name at the head of a temporary's name.
const QRegularExpression& markPattern() {
  static const QRegularExpression re(QStringLiteral("^\\.pursekeep-tmp-[a-z]+-[A-Za-z0-9]{6}"));
  return re;
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// An exclusive lock over the whole file for as long as the descriptor is open;
// false when another descriptor (of any program) holds one.
bool lockWhole(int fd) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool sameFile(int fd, const QString& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void removeFile(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

}  // namespace

TemporaryBeside::TemporaryBeside(const QString& target, const QString& kind)
    : target_(QFileInfo(target).absoluteFilePath()), kind_(kind) {}

TemporaryBeside::~TemporaryBeside() {
  if (fd_ < 0) return;
  if (!committed_) removeWork();
  removeFile(mark_);  // the mark goes last: work without its mark is stale
  ::close(fd_);
}

bool TemporaryBeside::open(QString* error) {
  if (fd_ >= 0) return true;
  const QString folder = QFileInfo(target_).absolutePath();
  RemoveStaleTemporaries(folder);
  // A clean-up in another program may take a mark in the moment between its
  // making and its locking; then another name is made.
  for (int attempt = 0; attempt < 10; ++attempt) {
    QByteArray name = QFile::encodeName(folder + QLatin1Char('/') + kPrefix + kind_ + QStringLiteral("-XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      if (error) *error = QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(target_), systemReason(errno));
      return false;
    }
    const QString mark = QFile::decodeName(name);
    // Held by another program: a clean-up that is removing it. A file system
    // without locks cannot guard the mark; then nothing there is ever cleaned up.
    const bool locked = lockWhole(fd);
    const bool taken = !locked && (errno == EAGAIN || errno == EACCES);
    if (!taken && sameFile(fd, mark)) {
      fd_ = fd;
      mark_ = mark;
      work_ = mark + QStringLiteral(".part");
      return true;
    }
    ::close(fd);
  }
  if (error) *error = QStringLiteral("Could not write %1: the folder is busy").arg(QDir::toNativeSeparators(target_));
  return false;
}

void TemporaryBeside::removeWork() {
  // The work and whatever a library made beside it under the same name.
  const QFileInfo mark(mark_);
  const QString stem = mark.fileName();
  const QStringList names = QDir(mark.absolutePath()).entryList({stem + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (name != stem) removeFile(mark.absolutePath() + QLatin1Char('/') + name);
  }
}

bool TemporaryBeside::commit(QString* error, bool replace) {
  if (fd_ < 0 || committed_) return committed_;
  const QFileInfo old(target_);
  const QByteArray from = QFile::encodeName(work_), to = QFile::encodeName(target_);
  int done = -1;
  if (replace) {
    if (old.exists() && !old.isSymLink()) QFile::setPermissions(work_, old.permissions());
    done = std::rename(from.constData(), to.constData());
  } else {
    // Refused at once when the name is taken, also by a file made a moment ago.
    done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
      done = old.exists() || old.isSymLink() ? (errno = EEXIST, -1) : std::rename(from.constData(), to.constData());
    }
  }
  if (done != 0) {
    const int reason = errno;
    if (error) {
      *error = reason == EEXIST ? QStringLiteral("%1 already exists.").arg(QDir::toNativeSeparators(target_))
                                : QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(target_),
                                                                               systemReason(reason));
    }
    return false;
  }
  committed_ = true;
  removeWork();  // a library's leftovers, if any
  syncFolder(old.absolutePath());
  return true;
}

QString TemporaryBeside::asTarget(QString text) const {
  if (!work_.isEmpty()) {
    text.replace(work_, QDir::toNativeSeparators(target_));
    text.replace(QDir::toNativeSeparators(work_), QDir::toNativeSeparators(target_));
  }
  return text;
}

bool WriteThroughTemporary(const QString& target, const QString& kind,
                           const std::function<bool(const QString& path, QString* error)>& write, QString* error) {
  TemporaryBeside temp(target, kind);
  if (!temp.open(error)) return false;
  QString reason;
  if (!write(temp.path(), &reason)) {
    if (error) *error = temp.asTarget(reason.isEmpty() ? QStringLiteral("Could not write %1").arg(temp.path()) : reason);
    return false;
  }
  if (!temp.commit(&reason)) {
    if (error) *error = reason;
    return false;
  }
  return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
  auto fail = [&](int reason) {
    if (error) *error = QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), systemReason(reason));
    return false;
  };
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int reason = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail(reason);
    }
    data += n;
    left -= n;
  }
  if (::fsync(fd) != 0) {
    const int reason = errno;
    ::close(fd);
    return fail(reason);
  }
  if (::close(fd) != 0) return fail(errno);
  return true;
}

bool IsTemporaryName(const QString& fileName) { return markPattern().match(fileName).hasMatch(); }

int RemoveStaleTemporaries(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return 0;
  // The files of each mark, the mark's name first when it is there.
  QHash<QString, QStringList> groups;
  for (const QString& name :
       dir.entryList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    const QRegularExpressionMatch m = markPattern().match(name);
    if (m.hasMatch()) groups[m.captured(0)].append(name);
  }
  int removed = 0;
  for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
    const QString mark = dir.absoluteFilePath(it.key());
    // Work whose mark is gone is stale: a mark is made before its work and
    // removed after it. A mark held by a running program keeps its work.
    const int fd = ::open(QFile::encodeName(mark).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno != ENOENT) continue;  // not ours to judge (no access)
    if (fd >= 0 && !lockWhole(fd)) {
      ::close(fd);
      continue;
    }
    for (const QString& name : it.value()) {
      if (name != it.key() && QFile::remove(dir.absoluteFilePath(name))) ++removed;
    }
    if (fd >= 0) {
      if (QFile::remove(mark)) ++removed;
      ::close(fd);
    }
  }
  return removed;
}

}  // namespace pk
