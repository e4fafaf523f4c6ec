// Start-up: the open-password gate, the application titles and the splash.
#include <QtTest>

#include "app/startup.h"
#include "app/tfrmopenpassword.h"
#include "app/tfrmsplash.h"
#include "core/store/datafile.h"
#include "core/store/rawkey.h"
#include "core/store/rekey.h"
#include "fixture.h"

using namespace pk;

class TestStartup : public QObject {
  Q_OBJECT

  // Runs the gate with a password set, driving the dialog by the given steps.
  GateOutcome runGate(test::Fixture& f, const std::function<void(TfrmOpenPassword*)>& drive) {
    QTimer::singleShot(0, [&]() {
      auto* gate = qobject_cast<TfrmOpenPassword*>(QApplication::activeModalWidget());
      QVERIFY(gate);
      drive(gate);
    });
    return RunOpenPasswordGate(f.folder(), f.clock(), f.prompter());
  }

 private slots:
  void noPasswordNoGate() {
    test::Fixture f;
    const GateOutcome out = RunOpenPasswordGate(f.folder(), f.clock(), f.prompter());
    QCOMPARE(int(out.result), int(GateResult::Open));
    QCOMPARE(out.title, QStringLiteral("Pursekeep "));
    // The task bar shows the title (Qt adds it to the window captions).
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Pursekeep "));
    QVERIFY(f.prompter().records().empty());
  }

  void wrongPasswordsThenTheRightOne() {
    test::Fixture f;
    f.data().SetPassword(QStringLiteral("Open Sesame"));
    const GateOutcome out = runGate(f, [&](TfrmOpenPassword* gate) {
      QVERIFY(gate->edtpassword->text().isEmpty());
      QCOMPARE(gate->windowTitle(), QStringLiteral("VORN-Password Protect"));
      for (const char* wrong : {"open sesame", "Open Sesame ", " Open Sesame", ""}) {
        gate->edtpassword->setText(QString::fromLatin1(wrong));
        gate->BitBtn1->click();
        QVERIFY(gate->isVisible());
        QCOMPARE(gate->edtpassword->text(), QString::fromLatin1(wrong));  // the text stays
      }
      gate->edtpassword->setText(QStringLiteral("Open Sesame"));
      gate->BitBtn1->click();
    });
    QCOMPARE(int(out.result), int(GateResult::Open));
    QCOMPARE(out.title, QStringLiteral("Pursekeep  v0811"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Pursekeep  v0811"));
    QCOMPARE(f.prompter().texts(), QStringList(4, QStringLiteral("Password not Correct")));
    // A file from before the password keyed it is keyed by it at the first correct
    // opening, and its stored password goes.
    Db plain;
    QVERIFY_THROWS_EXCEPTION(DbError, plain.open(f.dataFile(), databaseKey()));
    Db keyed;
    keyed.open(f.dataFile(), QByteArrayLiteral("Open Sesame"));
    QCOMPARE(keyed.scalar(QStringLiteral("SELECT usepassword FROM options")), qint64(1));
    QCOMPARE(keyed.scalar(QStringLiteral("SELECT userPassword IS NULL FROM options")), qint64(1));
  }

  // A file keyed by its password opens with it; the main window then connects with
  // the key the gate found, without a second derivation.
  void aLockedFileOpensWithItsPassword() {
    test::Fixture f;
    f.addAccount(QStringLiteral("Behind the lock"));
    RekeyDataFile(f.data(), nullptr, QStringLiteral("Sesame"));
    f.data().CloseDatabase();
    RememberDataFileKey(f.dataFile(), {});
    const GateOutcome out = runGate(f, [&](TfrmOpenPassword* gate) {
      for (const char* typed : {"sesame", "", "Sesame "}) {
        gate->edtpassword->setText(QString::fromLatin1(typed));
        gate->BitBtn1->click();
        QVERIFY(gate->isVisible());
      }
      gate->edtpassword->setText(QStringLiteral("Sesame"));
      gate->BitBtn1->click();
    });
    QCOMPARE(int(out.result), int(GateResult::Open));
    QCOMPARE(out.title, QStringLiteral("Pursekeep  v0811"));
    QCOMPARE(f.prompter().texts(), QStringList(3, QStringLiteral("Password not Correct")));
    QVERIFY(out.data && out.data->isOpen());
    QCOMPARE(out.data->db().scalar(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
    // Another connection of this run finds the key without deriving it.
    QCOMPARE(RememberedDataFileKey(f.dataFile()), RawDatabaseKey(f.dataFile(), QByteArrayLiteral("Sesame")));
  }

  void cancelEscapeAndCloseEndTheProgram_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
  }
  void cancelEscapeAndCloseEndTheProgram() {
    QFETCH(int, how);
    test::Fixture f;
    f.data().SetPassword(QStringLiteral("x"));
    const GateOutcome out = runGate(f, [&](TfrmOpenPassword* gate) {
      if (how == 0) gate->BitBtn2->click();
      if (how == 1) QTest::keyClick(gate, Qt::Key_Escape);
      if (how == 2) gate->close();
    });
    QCOMPARE(int(out.result), int(GateResult::Cancelled));
  }

  // A data file that cannot be used ends the gate with one error box that names
  // the file and what to do; nothing is made or mended. One that does not open
  // with the standard key may be locked: the password is asked for.
  void anUnusableDataFileIsNamed() {
    QTemporaryDir dir;
    Clock clock(QDate(2010, 1, 1));
    ScriptedPrompter prompter;
    const QString data = dir.filePath(QStringLiteral("data.mdb"));
    QFile empty(data);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const GateOutcome out = RunOpenPasswordGate(ProgramFolder(dir.path()), clock, prompter);
    QCOMPARE(int(out.result), int(GateResult::Failed));
    QCOMPARE(prompter.records().size(), size_t(1));
    QCOMPARE(int(prompter.records().front().kind), int(MessageKind::Error));
    QCOMPARE(prompter.lastText(), DataFileFaultText(DataFileFault::Empty, data));

    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write(QByteArray(4096, 'x'));
    empty.close();
    prompter.clear();
    bool asked = false;
    QTimer::singleShot(0, [&]() {
      auto* gate = qobject_cast<TfrmOpenPassword*>(QApplication::activeModalWidget());
      QVERIFY(gate);
      asked = true;
      gate->edtpassword->setText(QStringLiteral("anything"));
      gate->BitBtn1->click();
      gate->BitBtn2->click();
    });
    const GateOutcome locked = RunOpenPasswordGate(ProgramFolder(dir.path()), clock, prompter);
    QVERIFY(asked);
    QCOMPARE(int(locked.result), int(GateResult::Cancelled));
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Password not Correct")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("data.mdb")});
  }

  void splashSequence() {
    TfrmSplash splash;
    // Five ticks 400 ms apart: the splash may close after two seconds.
    QVERIFY(splash.Timer1->isActive());
    QVERIFY(!splash.Timer1->isSingleShot());
    QCOMPARE(splash.Timer1->interval(), 400);
    splash.Timer1->stop();  // ticks are driven by hand
    QCOMPARE(splash.size(), QSize(628, 178));
    QCOMPARE(splash.lbProgress->text(), QStringLiteral("Initializing..."));
    QCOMPARE(splash.ProgressBar1->maximum(), 8);
    const QStringList expected = {QStringLiteral("Initializing..."), QStringLiteral("Initializing..."),
                                  QStringLiteral("Creating objects..."), QStringLiteral("Loading Skin..."),
                                  QStringLiteral("Loading Skin...")};
    for (int tick = 0; tick < 5; ++tick) {
      QVERIFY(!splash.CloseQuery());
      splash.Timer1Timer();
      QCOMPARE(splash.lbProgress->text(), expected[tick]);
    }
    QVERIFY(splash.CloseQuery());
    QCOMPARE(splash.ProgressBar1->value(), 6);
    QVERIFY(!splash.Timer1->isActive());
  }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
