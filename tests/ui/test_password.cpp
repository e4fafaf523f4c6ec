// The open-password setting: its two looks, the refusals, and what Save stores.
#include <QApplication>
#include <QtTest>

#include "app/helpwindow.h"
#include "app/tfrmmain.h"
#include "backup/tfrmpasswordsetting.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// Whether the engine opens the data file with the passphrase (its own derivation).
bool opensWith(Fixture& f, const char* passphrase) {
  Db db;
  try {
    db.open(f.dataFile(), QByteArray(passphrase));
  } catch (const DbError&) {
    return false;
  }
  return true;
}

struct Dialog {
  explicit Dialog(Fixture& f) : ctx{f.data(), f.clock(), f.prompter(), f.folder(), nullptr}, dialog(ctx) {
    dialog.show();
  }
  void type(const QString& password, const QString& confirm) {
    dialog.edtPassword->setText(password);
    dialog.edtConfirm->setText(confirm);
  }
  AppContext ctx;
  TfrmPasswordSetting dialog;
};

void checkLook(TfrmPasswordSetting& d, bool on) {
  QCOMPARE(d.showsOnLook(), on);
  QCOMPARE(d.edtConfirm->isEnabled(), on);
  QCOMPARE(!d.imageEnable->isHidden(), on);
  QCOMPARE(!d.imagedisable->isHidden(), !on);
  QCOMPARE(d.Label1->text(), on ? QStringLiteral("Password Protection is enabled")
                                : QStringLiteral("Password Protection is disable"));
  QCOMPARE(d.Label2->text(), on ? QStringLiteral("Click here to disable password protection")
                                : QStringLiteral("Click here to enable password protection"));
}

}  // namespace

class TestPassword : public QObject {
  Q_OBJECT
 private slots:
  void looksFollowTheStoredStateAndTheLink() {
    Fixture f;
    int heightWithout = 0;
    {
      Dialog d(f);
      QCOMPARE(d.dialog.windowTitle(), QStringLiteral("VORN - Password Protect"));
      checkLook(d.dialog, false);
      QVERIFY(!d.dialog.lblForgotten->isVisible());
      heightWithout = d.dialog.height();
      QTest::mouseClick(d.dialog.Label2, Qt::LeftButton);
      checkLook(d.dialog, true);
      d.dialog.Label2Click();
      checkLook(d.dialog, false);
      // Switching the look and closing stores nothing.
      d.dialog.Label2Click();
      d.type(QStringLiteral("abc"), QStringLiteral("abc"));
      d.dialog.BitBtn2->click();
      QVERIFY(!f.data().UsesPassword());
    }
    f.data().SetPassword(QStringLiteral("abc"));
    Dialog d(f);
    checkLook(d.dialog, true);
    QVERIFY(d.dialog.edtPassword->text().isEmpty());
    // While a password is set the page says that a forgotten one is lost.
    QVERIFY(d.dialog.lblForgotten->isVisible());
    QVERIFY(d.dialog.lblForgotten->text().contains(QStringLiteral("cannot be recovered")));
    // ... and only then is the dialog tall enough for it: no empty band without it.
    QVERIFY(d.dialog.height() > heightWithout);
  }

  void refusals_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    const QString differ = QStringLiteral("password and Confirm Password must be same");
    const QString empty = QStringLiteral("password can not empty");
    QTest::newRow("nothing typed") << QString() << QString() << empty;
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("   ") << empty;
    QTest::newRow("different blanks") << QStringLiteral("  ") << QStringLiteral(" ") << differ;
    QTest::newRow("letter case") << QStringLiteral("Secret") << QStringLiteral("secret") << differ;
    QTest::newRow("confirm missing") << QStringLiteral("Secret") << QString() << differ;
  }
  void refusals() {
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    Fixture f;
    f.data().SetPassword(QStringLiteral("old"));
    Dialog d(f);
    d.type(password, confirm);
    d.dialog.BitBtn1Click();
    QCOMPARE(f.prompter().texts(), QStringList{message});
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.dialog.edtPassword->text(), password);  // the typed text stays
    QCOMPARE(d.dialog.edtConfirm->text(), confirm);
    QVERIFY(f.data().PasswordMatches(QStringLiteral("old")));
  }

  // Save keys the data file by the password exactly as typed (blanks and letter
  // case count); nothing of it is stored in the file.
  void saveLocksTheFileWithThePasswordAsTyped() {
    Fixture f;
    Dialog d(f);
    d.dialog.Label2Click();
    d.type(QStringLiteral(" Lead"), QStringLiteral(" Lead"));
    d.dialog.BitBtn1Click();
    QVERIFY(f.prompter().texts().isEmpty());
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.data().UsesPassword());
    QVERIFY(opensWith(f, " Lead"));
    for (const char* other : {"Lead", " lead", "K4T7P2M6R5D1F8"}) QVERIFY2(!opensWith(f, other), other);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT userPassword IS NULL FROM options")), qint64(1));
    // Saving a new one re-keys it again.
    Dialog again(f);
    again.type(QStringLiteral("Gold"), QStringLiteral("Gold"));
    again.dialog.BitBtn1Click();
    QVERIFY(opensWith(f, "Gold"));
    QVERIFY(!opensWith(f, " Lead"));
  }

  // Switching off puts the standard key back; switching on again asks for a new
  // password twice.
  void switchingOffUnlocksTheFile() {
    Fixture f;
    Dialog on(f);
    on.dialog.Label2Click();
    on.type(QStringLiteral("kept"), QStringLiteral("kept"));
    on.dialog.BitBtn1Click();
    QVERIFY(!opensWith(f, "K4T7P2M6R5D1F8"));
    Dialog d(f);
    d.dialog.Label2Click();
    d.dialog.BitBtn1Click();
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!f.data().UsesPassword());
    QVERIFY(opensWith(f, "K4T7P2M6R5D1F8"));
    QVERIFY(!opensWith(f, "kept"));
    // Switching on again asks for a new password twice.
    Dialog again(f);
    again.dialog.Label2Click();
    again.dialog.BitBtn1Click();
    QCOMPARE(f.prompter().lastText(), QStringLiteral("password can not empty"));
    QVERIFY(!f.data().UsesPassword());
  }

  void helpOpensItsContext() {
    Fixture f;
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    TfrmPasswordSetting dialog(main.context(), &main);
    dialog.btnHelpClick();
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* h = qobject_cast<HelpWindow*>(w)) help = h;
    }
    QVERIFY(help);
    QCOMPARE(help->lastContext(), 1026);
  }
};

QTEST_MAIN(TestPassword)
#include "test_password.moc"
