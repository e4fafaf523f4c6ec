// Which program folder is in use (--home, PURSEKEEP_HOME, a portable folder
// beside the program, the user's data folder), and where the shipped pictures
// and the manual are read from: the folder's own, else the installation's.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/programfolder.h"
#include "core/store/catalogue.h"

using namespace pk;
using Source = ProgramFolder::Source;

namespace {

void writeFile(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Sets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const QString& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value.toLocal8Bit());
  }
  ~EnvVar() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

}  // namespace

class TestProgramFolder : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("pursekeep")); }

  void theFolderInUse_data() {
    QTest::addColumn<bool>("home");         // --home DIR given
    QTest::addColumn<bool>("environment");  // PURSEKEEP_HOME set
    QTest::addColumn<bool>("portable");     // the executable's folder holds a data.mdb
    QTest::addColumn<int>("source");
    QTest::newRow("--home wins") << true << true << true << int(Source::Given);
    QTest::newRow("then PURSEKEEP_HOME") << false << true << true << int(Source::Environment);
    QTest::newRow("then a portable folder") << false << false << true << int(Source::Portable);
    QTest::newRow("else the user's data folder") << false << false << false << int(Source::UserData);
  }
  void theFolderInUse() {
    QFETCH(bool, home);
    QFETCH(bool, environment);
    QFETCH(bool, portable);
    QFETCH(int, source);
    QTemporaryDir tmp;
    const QString given = tmp.filePath(QStringLiteral("given")), named = tmp.filePath(QStringLiteral("named"));
    const QString exe = tmp.filePath(QStringLiteral("bin")), data = tmp.filePath(QStringLiteral("data"));
    QDir().mkpath(exe);
    if (portable) writeFile(exe + QStringLiteral("/data.mdb"));
    EnvVar env("PURSEKEEP_HOME", environment ? named : QString());
    EnvVar xdg("XDG_DATA_HOME", data);

    const ProgramFolder folder = ProgramFolder::resolve(home ? given : QString(), exe);
    const QString expected[] = {given, named, exe, data + QStringLiteral("/pursekeep")};
    QCOMPARE(int(folder.source()), source);
    QCOMPARE(folder.root(), expected[source] + QLatin1Char('/'));
    QCOMPARE(folder.dataFile(), expected[source] + QStringLiteral("/data.mdb"));
    QVERIFY(!folder.sourceText().isEmpty());
    // Working the folder out makes nothing.
    QVERIFY(!QFileInfo::exists(data));
  }

  // A stored icon, a btn/ picture and the manual: the folder's own file, else the
  // installation's, else the folder's own path (missing).
  void shippedFilesAreFoundInTheFolderThenTheShareFolder_data() {
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("from");  // "own", "share" or "missing"
    QTest::newRow("own copy first") << true << true << QStringLiteral("own");
    QTest::newRow("installed copy") << false << true << QStringLiteral("share");
    QTest::newRow("only the folder's") << true << false << QStringLiteral("own");
    QTest::newRow("nowhere") << false << false << QStringLiteral("missing");
  }
  void shippedFilesAreFoundInTheFolderThenTheShareFolder() {
    QFETCH(bool, own);
    QFETCH(bool, shared);
    QFETCH(QString, from);
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("home/")), share = tmp.filePath(QStringLiteral("share/"));
    for (const QString& rel : {QStringLiteral("images/Account/bank.png"), QStringLiteral("btn/back_over.png"),
                               QStringLiteral("manual/manual.html")}) {
      if (own) writeFile(root + rel);
      if (shared) writeFile(share + rel);
    }
    const ProgramFolder folder(root, share);
    const QString base = from == QLatin1String("share") ? share : root;
    // An icon stored with "\" is read with "/".
    QCOMPARE(folder.imageFile(QStringLiteral("Account\\bank.png")), base + QStringLiteral("images/Account/bank.png"));
    QCOMPARE(folder.btnFile(QStringLiteral("back_over.png")), base + QStringLiteral("btn/back_over.png"));
    QCOMPARE(folder.manualFile(),
             from == QLatin1String("missing") ? QString() : base + QStringLiteral("manual/manual.html"));
    // What the user adds always goes into the folder itself.
    QCOMPARE(folder.imagesDir(), root + QStringLiteral("images/"));
  }

  // A user's data folder holds only the pictures the user added: the picture
  // chooser opens on the installed pictures, and one picked there is used where
  // it lies, while one from a subfolder or from elsewhere is copied into the
  // user's own _custom/.
  void picturesChosenFromTheInstalledSet() {
    QTemporaryDir tmp;
    const QString root = tmp.filePath(QStringLiteral("home/")), share = tmp.filePath(QStringLiteral("share/"));
    writeFile(share + QStringLiteral("images/SplitTransaction.png"));
    writeFile(share + QStringLiteral("images/Account/bank.png"), "bank");
    writeFile(root + QStringLiteral("images/_custom/mine.png"));
    const ProgramFolder folder(root, share);
    QCOMPARE(folder.shippedImagesDir(), share + QStringLiteral("images/"));

    StoredPicture top = StoreChosenPicture(folder.imagesDir(), share + QStringLiteral("images/SplitTransaction.png"),
                                           folder.shippedImagesDir());
    QCOMPARE(top.icon, QStringLiteral("SplitTransaction.png"));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("images/SplitTransaction.png")));
    QCOMPARE(folder.imageFile(top.icon), share + QStringLiteral("images/SplitTransaction.png"));

    StoredPicture sub = StoreChosenPicture(folder.imagesDir(), share + QStringLiteral("images/Account/bank.png"),
                                           folder.shippedImagesDir());
    QCOMPARE(sub.icon, QStringLiteral("_custom/bank.png"));
    QCOMPARE(folder.imageFile(sub.icon), root + QStringLiteral("images/_custom/bank.png"));
    QVERIFY(QFileInfo(share + QStringLiteral("images/_custom")).exists() == false);

    // A laid-out folder's own pictures come first, for the chooser as for icons.
    writeFile(root + QStringLiteral("images/Account/bank.png"));
    QCOMPARE(folder.shippedImagesDir(), root + QStringLiteral("images/"));
  }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_programfolder.moc"
