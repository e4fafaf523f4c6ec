// The backup and restore dialog: what it proposes, the refusals and questions, the
// progress bars, and the main window working on the restored data afterwards.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include "backup/backupcommands.h"
#include "app/helpwindow.h"
#include "start/tfrastart.h"
#include "app/tfrmmain.h"
#include "backup/tfrmbackup.h"
#include "core/backup/backup.h"
#include "core/folderlock.h"
#include "fixture.h"
#include "otherprogram.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// Returns an empty array when the file cannot be opened, so a missing archive compares unequal to
// one that was written.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dialog over the fixture's data module, shown (which runs its show handler).
struct Dialog {
  // The members are built in their declared order, so `ctx` exists before the dialog that takes
  // it. Swapping the two declarations would hand the dialog an unbuilt context.
  explicit Dialog(Fixture& f)
      : ctx{f.data(), f.clock(), f.prompter(), f.folder(), nullptr}, dialog(ctx) {
    dialog.show();
  }
  AppContext ctx;
  TfrmBackup dialog;
};

// The number of account rows, used to tell whether a restore replaced the data.
qint64 accounts(Fixture& f) { return f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")); }

}  // namespace

class TestBackupDialog : public QObject {
  Q_OBJECT
 private slots:
  // The proposed archive name is built from the fixture's day as month-day-year. Showing the
  // dialog also creates the backup folder if it is not there.
  void showingProposesTodaysArchiveAndMakesTheFolder() {
    Fixture f(QDate(2010, 3, 7));
    const QString folder = f.dir() + QStringLiteral("/backup/");
    QVERIFY(!QDir(folder).exists());
    Dialog d(f);
    QVERIFY(QDir(folder).exists());
    QCOMPARE(d.dialog.edtbackup->text(), folder + QStringLiteral("vorn-03-07-2010.zip"));
    QCOMPARE(d.dialog.edtRestore->text(), folder);  // nothing to restore yet
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("VORN - Backup/Restore"));
  }

  void backupNameRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");  // relative to the program folder; "" = none
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("Please Fill filename.") << QString();
    QTest::newRow("no extension") << QStringLiteral("mine") << QStringLiteral("Backup Successfull")
                                  << QStringLiteral("mine.zip");
    QTest::newRow("upper case") << QStringLiteral("MINE.ZIP") << QStringLiteral("Backup Successfull")
                                << QStringLiteral("MINE.ZIP");
    QTest::newRow("rar") << QStringLiteral("mine.rar") << QStringLiteral("File extension must be in zip file")
                         << QString();
  }
  void backupNameRules() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, written);
    Fixture f;
    Dialog d(f);
    const QString field = typed.trimmed().isEmpty() ? typed : f.dir() + QLatin1Char('/') + typed;
    d.dialog.edtbackup->setText(field);
    d.dialog.BitBtn2Click();
    QCOMPARE(f.prompter().texts(), QStringList{message});
    if (!written.isEmpty()) {
      QVERIFY(QFile::exists(f.dir() + QLatin1Char('/') + written));
      QCOMPARE(d.dialog.edtbackup->text(), f.dir() + QLatin1Char('/') + written);
      // After a successful backup the progress bar is back at 0.
      QCOMPARE(d.dialog.ProgressBar1->value(), 0);
    }
    // Exactly one archive may exist after a backup that was written, and none after a refusal. The
    // .rar and .ZIP patterns prove that a refused .rar was never written and that an upper-case
    // name was kept as typed.
    QCOMPARE(QDir(f.dir()).entryList({QStringLiteral("*.zip"), QStringLiteral("*.ZIP"), QStringLiteral("*.rar")},
                                     QDir::Files).size(),
             written.isEmpty() ? 0 : 1);
  }

  // The first backup writes today's archive. The account added afterwards makes any later archive
  // differ from `first`, so the byte comparisons show whether the file was overwritten.
  void secondBackupOfTheDayAsksBeforeOverwriting() {
    Fixture f;
    Dialog d(f);
    const QString archive = d.dialog.edtbackup->text();
    d.dialog.BitBtn2Click();
    QCOMPARE(d.dialog.edtRestore->text(), archive);  // the new archive is proposed for a restore
    const QByteArray first = readAll(archive);
    f.addAccount(QStringLiteral("Later"));
    const QString question = QStringLiteral("A back up file of the same name exists, do you want to overwrite?");

    f.prompter().clear();
    // Answering No leaves the archive's bytes as they were and shows no success message.
    f.prompter().queueAnswer(Answer::No);
    d.dialog.BitBtn2Click();
    QCOMPARE(f.prompter().texts(), QStringList{question});
    QCOMPARE(readAll(archive), first);

    f.prompter().clear();
    // Answering Yes rewrites the archive, so its content now includes the added account.
    f.prompter().queueAnswer(Answer::Yes);
    d.dialog.BitBtn2Click();
    QCOMPARE(f.prompter().texts(), (QStringList{question, QStringLiteral("Backup Successfull")}));
    QVERIFY(readAll(archive) != first);
  }

  void browsingForAFolderKeepsTodaysName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    // Choosing the root folder gives "/vorn-..." with no doubled slash.
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/vorn-03-10-2010.zip");
    QTest::newRow("folder") << QStringLiteral("/mnt/usb") << QStringLiteral("/mnt/usb/vorn-03-10-2010.zip");
    // An empty chosen path stands for a cancelled chooser, and the field keeps what it had.
    QTest::newRow("cancelled") << QString() << QString();
  }
  void browsingForAFolderKeepsTodaysName() {
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    Fixture f;
    Dialog d(f);
    const QString before = d.dialog.edtbackup->text();
    f.prompter().queueFile(chosen);
    d.dialog.BitBtn1Click();
    QCOMPARE(d.dialog.edtbackup->text(), expected.isEmpty() ? before : expected);
  }

  void restoreRefusals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("Please Fill filename.");
    QTest::newRow("rar") << QStringLiteral("/tmp/x.rar") << QStringLiteral("File extension must be in zip file");
    QTest::newRow("missing") << QStringLiteral("/nowhere/vorn-01-01-2010") << QStringLiteral("File not Exist");
  }
  void restoreRefusals() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    Dialog d(f);
    d.dialog.edtRestore->setText(typed);
    d.dialog.BitBtn4Click();
    QCOMPARE(f.prompter().texts(), QStringList{message});
    QVERIFY(!d.dialog.restored());
    if (message == QStringLiteral("File not Exist")) QCOMPARE(d.dialog.edtRestore->text(), typed + QStringLiteral(".zip"));
  }

  void restoreAsksThenReplacesTheData() {
    Fixture f;
    // The archive is made while one account exists. The accounts are then deleted, so the count
    // shows whether a restore happened: 0 means nothing changed, 1 means the data was replaced.
    f.addAccount(QStringLiteral("In the archive"));
    Dialog d(f);
    d.dialog.BitBtn2Click();
    f.db().exec(QStringLiteral("DELETE FROM accounts"));
    const QString question = QStringLiteral(
        "You are about to restore a backup of your data which will overwrite your current data \u2013 do you want "
        "to continue Y/N?");

    f.prompter().clear();
    f.prompter().queueAnswer(Answer::No);
    d.dialog.BitBtn4Click();
    QCOMPARE(f.prompter().texts(), QStringList{question});
    QCOMPARE(accounts(f), qint64(0));

    f.prompter().clear();
    f.prompter().queueAnswer(Answer::Yes);
    d.dialog.BitBtn4Click();
    QCOMPARE(f.prompter().texts(), (QStringList{question, QStringLiteral("Restore Successfull")}));
    QVERIFY(d.dialog.restored());
    QVERIFY(f.data().isOpen());
    QCOMPARE(accounts(f), qint64(1));
    QCOMPARE(d.dialog.ProgressBar2->value(), 0);
  }

  // While another program runs on the folder, the dialog's restore changes nothing.
  void restoreRefusedWhileAnotherProgramRuns() {
    if (!test::haveOtherProgram()) QSKIP("PURSEKEEP_LOCKHOLDER is not set");
    Fixture f;
    Dialog d(f);
    d.dialog.BitBtn2Click();
    f.addAccount(QStringLiteral("Since the backup"));
    // This program joins its own folder lock and hands it to the context. The restore can then see
    // that another program has joined the same folder.
    FolderLock mine(f.dir());
    QVERIFY(mine.join());
    d.ctx.folderLock = &mine;
    // The helper program in "folder" mode joins the folder and waits until it is destroyed.
    test::OtherProgram other(QStringLiteral("folder"), f.dir());
    QVERIFY(other.ready());
    f.prompter().clear();
    f.prompter().queueAnswer(Answer::Yes);
    d.dialog.BitBtn4Click();
    QCOMPARE(f.prompter().lastText(), QStringLiteral("The data file is in use by another Pursekeep."));
    QCOMPARE(f.prompter().records().back().kind, MessageKind::Error);
    QVERIFY(!d.dialog.restored());
    QVERIFY(f.data().isOpen());
    // The account added after the backup is still present, so the data file was not replaced.
    QCOMPARE(accounts(f), qint64(1));
  }

  void failedRestoreShowsTheArchiversMessage() {
    Fixture f;
    f.addAccount(QStringLiteral("Current"));
    Dialog d(f);
    // The file has a .zip name but is not a zip archive. The restore therefore gets past the name
    // checks and fails in the archiver.
    const QString archive = f.dir() + QStringLiteral("/backup/vorn-broken.zip");
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not an archive at all");
    file.close();
    const QByteArray before = readAll(f.dataFile());
    d.dialog.edtRestore->setText(archive);
    d.dialog.BitBtn4Click();
    QCOMPARE(f.prompter().lastText(), QStringLiteral("Not a zip archive"));
    QVERIFY(!d.dialog.restored());
    // The failed restore leaves the data file's bytes untouched.
    QCOMPARE(readAll(f.dataFile()), before);
    QCOMPARE(accounts(f), qint64(1));
  }

  void progressBarMovesAndTheWindowRepaints() {
    Fixture f;
    // Thirty blobs of 100000 random bytes make the file large and hard to compress. The backup
    // then runs long enough to report several progress values.
    f.db().exec(QStringLiteral("CREATE TABLE filler (b BLOB);"));
    for (int i = 0; i < 30; ++i) f.db().exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(100000));"));
    Dialog d(f);
    QList<int> values;
    connect(d.dialog.ProgressBar1, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
    // Pending events run while the work goes on: a queued call lands before the end.
    bool ranDuring = false;
    // A zero-delay timer fires only when events are processed. If it sees the dialog busy, the
    // backup handled events while it was working.
    QTimer::singleShot(0, this, [&] { ranDuring = d.dialog.busy(); });
    d.dialog.BitBtn2Click();
    QVERIFY(ranDuring);
    // The backup must report at least three values strictly between 0 and 100. On failure the
    // number of values seen is printed.
    QVERIFY2(std::count_if(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }) >= 3,
             qPrintable(QString::number(values.size())));
    QCOMPARE(d.dialog.ProgressBar1->value(), 0);
  }

  void helpOpensItsContext() {
    Fixture f;
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    TfrmBackup dialog(main.context(), &main);
    dialog.btnHelpClick();
    HelpWindow* help = nullptr;
    // The help window is found among the top-level widgets, taking the last HelpWindow there.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* h = qobject_cast<HelpWindow*>(w)) help = h;
    }
    QVERIFY(help);
    QCOMPARE(help->lastContext(), 1025);
  }

  // From the start page's button: after a restore the main window is connected to the
  // restored file and the page reads it again.
  void restoreFromTheStartPageRebuildsThePage() {
    Fixture f;
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    main.ShowPage(0);
    auto* start = qobject_cast<TfraStart*>(main.currentPage());
    QVERIFY(start);
    // On the fixture's empty data the start page shows the backup button and a second reminder.
    QVERIFY(!start->btnBackup->isHidden());
    QVERIFY(!start->lbReminder2->text().isEmpty());

    // An archive of a complete setup.
    Fixture complete;
    complete.addAccount(QStringLiteral("Current"));
    // One income item and one outgoing item, each given a budget, make the archived setup
    // complete.
    for (int type : {2, 3}) {
      const int item = complete.addItem(type == 2 ? QStringLiteral("Salary") : QStringLiteral("Food"), type);
      complete.db().prepare(QStringLiteral("UPDATE items SET budgetFrequency = 2, budgetStartDate = 40000, "
                                           "budgetAmount = 10 WHERE itemID = :i")).bind(":i", item).execute();
    }
    const QString archive = f.dir() + QStringLiteral("/complete.zip");
    BackupDatabase(complete.data(), archive);

    // A QPointer becomes null if the page is deleted, so comparing it with the page shown
    // afterwards proves the page was kept.
    const QPointer<TfraStart> before = start;
    f.prompter().queueAnswer(Answer::Yes);
    bool driven = false;
    // Clicking the start page's button runs the backup dialog modally. This timer fires inside
    // that run, fills in the archive, restores it with the queued Yes, then clicks BitBtn5. If no
    // modal backup dialog is up at that moment, `driven` stays false and the test fails.
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<TfrmBackup*>(QApplication::activeModalWidget());
      if (!dialog) return;
      driven = true;
      dialog->edtRestore->setText(archive);
      dialog->BitBtn4Click();
      dialog->BitBtn5->click();
    });
    start->btnBackup->click();
    QVERIFY(driven);
    QVERIFY(main.dmData().isOpen());
    QCOMPARE(main.dmData().db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
    auto* shown = qobject_cast<TfraStart*>(main.currentPage());
    QCOMPARE(shown, before.data());  // the same page, kept
    // After restoring the complete setup, the rebuilt page has no second reminder.
    QVERIFY(shown->lbReminder2->text().isEmpty());
  }

  void commandLine() {
    Fixture f(QDate(2010, 3, 7));
    f.addAccount(QStringLiteral("Current"));
    const CommandEnv env{f.folder(), f.clock()};
    // With no arguments the command writes the archive named for the fixture's day into the backup
    // folder.
    QCOMPARE(RunBackupCommand({}, env), 0);
    const QString archive = f.dir() + QStringLiteral("/backup/vorn-03-07-2010.zip");
    QVERIFY(QFile::exists(archive));
    // A .rar target gives exit code 1 and two arguments give 2. These follow the program's
    // exit-code table.
    QCOMPARE(RunBackupCommand({f.dir() + QStringLiteral("/x.rar")}, env), 1);
    QCOMPARE(RunBackupCommand({QStringLiteral("a"), QStringLiteral("b")}, env), 2);

    f.db().exec(QStringLiteral("DELETE FROM accounts"));
    // A missing archive gives 1 and no archive gives 2. Neither touches the data, as the count of
    // 0 afterwards shows.
    QCOMPARE(RunRestoreCommand({f.dir() + QStringLiteral("/missing.zip")}, env), 1);
    QCOMPARE(RunRestoreCommand({}, env), 2);
    QCOMPARE(accounts(f), qint64(0));
    QCOMPARE(RunRestoreCommand({archive}, env), 0);
    // The fixture's connection still has the replaced file open; a new one sees the restore.
    TdmData fresh(f.prompter(), f.clock());
    fresh.OpenDatabase(f.dataFile());
    QCOMPARE(fresh.db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
  }

  // The program's restore command, while another program holds a write on the
  // data file or runs on the folder: refused, and the other's commit stays.
  void commandLineRestoreNeverReplacesAFileInUse_data() {
    // Each row is the mode of the helper program: "write" holds a write transaction on the data
    // file, and "folder" joins the program folder.
    QTest::addColumn<QString>("held");
    QTest::newRow("a write transaction") << QStringLiteral("write");
    QTest::newRow("the folder") << QStringLiteral("folder");
  }
  void commandLineRestoreNeverReplacesAFileInUse() {
    QFETCH(QString, held);
    const QString bin = qEnvironmentVariable("PURSEKEEP_BIN");
    // The test needs both the program's binary and the helper program, so it is skipped without
    // either.
    if (bin.isEmpty() || !test::haveOtherProgram()) QSKIP("PURSEKEEP_BIN or PURSEKEEP_LOCKHOLDER is not set");
    Fixture f;
    const QString archive = f.dir() + QStringLiteral("/empty.zip");
    BackupDatabase(f.data(), archive);
    // The fixture closes its own connection, so the only holder of the data file or the folder is
    // the other program.
    f.data().CloseDatabase();
    test::OtherProgram other(held, held == QLatin1String("write") ? f.dataFile() : f.dir());
    QVERIFY(other.ready());
    QProcess restore;
    restore.start(bin, {QStringLiteral("--home"), f.dir(), QStringLiteral("restore"), archive});
    QVERIFY(restore.waitForFinished(30000));
    QCOMPARE(restore.exitCode(), 1);
    const QStringList said = QString::fromUtf8(restore.readAllStandardError()).split(QLatin1Char('\n'));
    QVERIFY2(said.contains(QStringLiteral("The data file is in use by another Pursekeep.")), qPrintable(said.join(u'|')));
    // The user sees the program's own message, not the engine's text about a locked file.
    QVERIFY(!said.join(QString()).contains(QStringLiteral("locked")));
    // The other program commits only after the refused restore. In "write" mode its inserted
    // account must survive, which gives a count of 1. "folder" mode inserts nothing, which gives
    // 0.
    other.commit();
    f.data().OpenDatabase(f.dataFile());
    const qint64 kept = f.db().scalar(QStringLiteral("SELECT count(*) FROM accounts WHERE name = 'Held by another'"));
    QCOMPARE(kept, qint64(held == QLatin1String("write") ? 1 : 0));
  }
};

// QTEST_MAIN creates a full application object, which the dialogs and the main window need.
QTEST_MAIN(TestBackupDialog)
#include "test_backupdialog.moc"
