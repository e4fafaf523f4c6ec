// Temporaries written beside their target: a failed write leaves nothing and the
// target as it was; the clean-up removes only our own names, and only once the
// program that made them has gone.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "core/tempfiles.h"

using namespace pk;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
  f.write(bytes);
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

class TestTempFiles : public QObject {
  Q_OBJECT
 private slots:
  // A write that fails leaves the earlier file and nothing beside it; its message
  // names the user's file, not the temporary. A write that succeeds replaces the
  // file and keeps its permissions.
  void writeFailsCleanOrReplaces() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    writeFile(target, "earlier");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));

    QString error;
    QString seen;
    const bool failed = WriteThroughTemporary(
        target, QStringLiteral("export"),
        [&](const QString& path, QString* why) {
          seen = path;
          writeFile(path, "half");
          *why = QStringLiteral("Could not write %1: No space left on device").arg(path);
          return false;
        },
        &error);
    QVERIFY(!failed);
    QVERIFY(QFileInfo(seen).fileName().startsWith(QStringLiteral(".pursekeep-tmp-export-")));
    QCOMPARE(QFileInfo(seen).absolutePath(), QFileInfo(target).absolutePath());
    QCOMPARE(error, QStringLiteral("Could not write %1: No space left on device").arg(target));
    QCOMPARE(readAll(target), QByteArray("earlier"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("report.pdf")});

    QVERIFY(WriteThroughTemporary(
        target, QStringLiteral("export"),
        [&](const QString& path, QString*) {
          writeFile(path, "new");
          return true;
        },
        &error));
    QCOMPARE(readAll(target), QByteArray("new"));
    QVERIFY(!(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther)));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("report.pdf")});
  }

  // A folder that is not there is told with the user's file and the system's reason.
  void missingFolderNamesTheTarget() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("no/such/out.csv"));
    QString error;
    bool called = false;
    QVERIFY(!WriteThroughTemporary(
        target, QStringLiteral("export"), [&](const QString&, QString*) { return called = true; }, &error));
    QVERIFY(!called);
    QCOMPARE(error, QStringLiteral("Could not write %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(ENOENT))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
  }

  // Refusing to replace: a file that is there already stays, and so does nothing else.
  void commitWithoutReplaceKeepsAFileThere() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data.mdb"));
    TemporaryBeside temp(target, QStringLiteral("new"));
    QVERIFY(temp.open(nullptr));
    writeFile(temp.path(), "fresh");
    writeFile(target, "mine");  // made meanwhile
    QString error;
    QVERIFY(!temp.commit(&error, false));
    QCOMPARE(error, QStringLiteral("%1 already exists.").arg(target));
    QCOMPARE(readAll(target), QByteArray("mine"));
  }

  // Only names of our own form go, and only when no program holds their mark:
  // a user's look-alike files stay, and so does work in the making.
  void cleanUpRemovesOnlyStaleTemporariesOfOurs() {
    QTemporaryDir dir;
    const QStringList users = {QStringLiteral("vorn-03-10-2010.zip.backup"), QStringLiteral("taxes.zip.201003"),
                               QStringLiteral("mine.zip.Q9w8E7"),           QStringLiteral("pack.pdf.part"),
                               QStringLiteral(".pursekeep-tmp-notes.txt"),  QStringLiteral("data.mdb.new")};
    // A stopped program's mark with its work and a library's file beside it, and
    // work whose mark is gone already.
    const QStringList stale = {QStringLiteral(".pursekeep-tmp-export-Ab12Cd"),
                               QStringLiteral(".pursekeep-tmp-export-Ab12Cd.part"),
                               QStringLiteral(".pursekeep-tmp-backup-Zz99Yy.part.q1W2e3")};
    for (const QString& name : users + stale) writeFile(dir.filePath(name), "x");

    TemporaryBeside live(dir.filePath(QStringLiteral("out.zip")), QStringLiteral("backup"));
    QVERIFY(live.open(nullptr));  // cleans up first
    writeFile(live.path(), "in the making");
    writeFile(live.path() + QStringLiteral(".r4T5y6"), "the archiver's");

    for (const QString& name : stale) QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    QCOMPARE(RemoveStaleTemporaries(dir.path()), 0);  // the live one's mark is held
    for (const QString& name : users) QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
    QVERIFY(QFile::exists(live.path()));
    QVERIFY(IsTemporaryName(QFileInfo(live.path()).fileName()));
    QVERIFY(!IsTemporaryName(QStringLiteral(".pursekeep-tmp-notes.txt")));
  }

  // The owner's end removes its work; a second clean-up finds nothing more.
  void unfinishedWorkGoesWithItsOwner() {
    QTemporaryDir dir;
    {
      TemporaryBeside temp(dir.filePath(QStringLiteral("a.zip")), QStringLiteral("backup"));
      QVERIFY(temp.open(nullptr));
      writeFile(temp.path(), "x");
      writeFile(temp.path() + QStringLiteral(".Qw3rTy"), "x");
    }
    QVERIFY(filesIn(dir.path()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestTempFiles)
#include "test_tempfiles.moc"
