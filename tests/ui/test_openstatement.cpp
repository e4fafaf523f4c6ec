// A statement opened from outside the program (a file manager's "Open with",
// `pursekeep FILE`): the account it goes into, what the user is asked, the
// register it ends on and what is stored; and the About box.
#include <QtTest>

#include "app/helpwindow.h"
#include "app/openstatement.h"
#include "app/tfrmchooseaccount.h"
#include "app/tfrmmain.h"
#include "app/version.h"
#include "import/tfrmimport.h"
#include "fixture.h"

using namespace pk;

namespace {

QString fixturePath(const QString& name) { return QFINDTESTDATA(QStringLiteral("../core/data/import/") + name); }

// A main window on a fixture with accounts "name=bank number", whose dialogs are
// answered by script: the chooser picks `pick` (Cancel when empty), the import
// confirmation is confirmed.
struct Env {
  explicit Env(const QStringList& accounts) {
    for (const QString& a : accounts) {
      const int id = f.addAccount(a.section(u'=', 0, 0));
      f.db().prepare(QStringLiteral("UPDATE accounts SET bankNum = :b WHERE accID = :a"))
          .bind(":b", a.section(u'=', 1))
          .bind(":a", id)
          .execute();
    }
    f.data().CloseDatabase();
    main = std::make_unique<TfrmMain>(f.clock(), f.prompter(), f.folder());
    main->context().runDialog = [this](QDialog& d) {
      if (auto* chooser = qobject_cast<TfrmChooseAccount*>(&d)) {
        for (int r = 0; r < chooser->lvAccounts->count(); ++r) offered << chooser->lvAccounts->item(r)->text();
        const auto found = chooser->lvAccounts->findItems(pick, Qt::MatchExactly);
        if (pick.isEmpty() || found.isEmpty()) return int(QDialog::Rejected);
        chooser->lvAccounts->setCurrentItem(found.first());
        chooser->btnOK->click();
        return chooser->result();
      }
      auto& confirm = dynamic_cast<TfrmImportBase&>(d);
      confirmedFor = confirm.lbAccountName->text();
      confirm.btnOK->click();
      return confirm.result();
    };
  }
  // The transactions stored in each account, "name:count", in name order.
  QStringList stored() {
    QStringList out;
    Stmt s = main->dmData().db().prepare(QStringLiteral(
        "SELECT a.name, count(t.trnID) FROM accounts a LEFT JOIN transactions t ON t.accID = a.accID "
        "GROUP BY a.accID ORDER BY a.name"));
    while (s.next()) out << QStringLiteral("%1:%2").arg(s.text(0)).arg(s.integer(1));
    return out;
  }

  test::Fixture f;
  std::unique_ptr<TfrmMain> main;
  QString pick;
  QStringList offered;
  QString confirmedFor;
};

}  // namespace

class TestOpenStatement : public QObject {
  Q_OBJECT
 private slots:
  void statementGoesIntoItsAccount_data() {
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pick");     // what the user picks if asked; empty: Cancel
    QTest::addColumn<bool>("asked");       // whether the list of accounts was shown
    QTest::addColumn<QString>("into");     // the account imported into; empty: none
    const QString ofx = QStringLiteral("sgml_1252.ofx");  // names 12-3456-7890123-00
    const QString qif = QStringLiteral("bank.qif");       // names no account
    QTest::newRow("the only account") << QStringList{QStringLiteral("Cheque=")} << qif << QString() << false
                                      << QStringLiteral("Cheque");
    QTest::newRow("the account of its number")
        << QStringList{QStringLiteral("Cheque=12 3456 7890123 00"), QStringLiteral("Savings=4455")} << ofx << QString()
        << false << QStringLiteral("Cheque");
    QTest::newRow("no number: the user's choice")
        << QStringList{QStringLiteral("Cheque="), QStringLiteral("Savings=")} << qif << QStringLiteral("Savings")
        << true << QStringLiteral("Savings");
    QTest::newRow("a number no account has: the user's choice")
        << QStringList{QStringLiteral("Cheque=1"), QStringLiteral("Savings=2")} << ofx << QStringLiteral("Savings")
        << true << QStringLiteral("Savings");
    QTest::newRow("the user cancels") << QStringList{QStringLiteral("Cheque="), QStringLiteral("Savings=")} << qif
                                      << QString() << true << QString();
  }
  void statementGoesIntoItsAccount() {
    QFETCH(QStringList, accounts);
    QFETCH(QString, file);
    QFETCH(QString, pick);
    QFETCH(bool, asked);
    QFETCH(QString, into);
    Env env(accounts);
    env.pick = pick;
    // The question about a statement of another account number is answered Yes.
    env.f.prompter().queueAnswer(Answer::Yes);
    env.main->show();
    OpenStatement(env.main->context(), env.main.get(), fixturePath(file));

    QCOMPARE(!env.offered.isEmpty(), asked);
    if (asked) QCOMPARE(env.offered, (QStringList{QStringLiteral("Cheque"), QStringLiteral("Savings")}));
    QCOMPARE(env.confirmedFor, into);
    for (const QString& line : env.stored()) {
      const bool imported = line.section(u':', 0, 0) == into;
      QVERIFY2(imported == (line.section(u':', 1).toInt() > 0), qPrintable(line));
    }
    if (into.isEmpty()) {
      QCOMPARE(env.main->CurrentPage, 0);
    } else {
      // The register of that account, showing what was imported.
      QCOMPARE(env.main->CurrentPage, pageNumber(PageId::Register));
      QCOMPARE(env.main->dmData().CurrentAccountName, into);
    }
  }

  void withoutAnAccountTheUserIsSentToSetUpOne() {
    Env env({});
    env.main->show();
    OpenStatement(env.main->context(), env.main.get(), fixturePath(QStringLiteral("bank.qif")));
    QVERIFY(env.f.prompter().lastText().startsWith(QStringLiteral("There is no account to import the statement")));
    QCOMPARE(env.main->CurrentPage, pageNumber(PageId::SetupAccounts));
    QVERIFY(env.confirmedFor.isEmpty());
  }

  // --account NAME with the file: that account, without asking.
  void theAccountGivenIsUsed() {
    Env env({QStringLiteral("Cheque="), QStringLiteral("Savings=")});
    OpenStatement(env.main->context(), env.main.get(), fixturePath(QStringLiteral("bank.qif")),
                  NamedAccount{2, QStringLiteral("Savings")});
    QVERIFY(env.offered.isEmpty());
    QCOMPARE(env.confirmedFor, QStringLiteral("Savings"));
    QCOMPARE(env.stored().first(), QStringLiteral("Cheque:0"));
  }

  void onlyStatementFilesAreOpened_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("statement");
    QTest::newRow("ofx") << QStringLiteral("/x/Statement.OFX") << true;
    QTest::newRow("xml") << QStringLiteral("bank.xml") << true;
    QTest::newRow("qif") << QStringLiteral("a.qif") << true;
    QTest::newRow("csv") << QStringLiteral("a.csv") << true;
    QTest::newRow("tsv") << QStringLiteral("a.tsv") << true;
    QTest::newRow("a command") << QStringLiteral("backup") << false;
    QTest::newRow("qfx") << QStringLiteral("a.QFX") << true;
    QTest::newRow("txt (read by its content)") << QStringLiteral("notes.txt") << true;
    QTest::newRow("another file") << QStringLiteral("notes.pdf") << false;
    QTest::newRow("a dot in the folder") << QStringLiteral("bank.ofx/notes") << false;
  }
  void onlyStatementFilesAreOpened() {
    QFETCH(QString, argument);
    QTEST(IsStatementFileName(argument), "statement");
  }

  // The About box, from the Info button and from the manual, names the version
  // and the folders in use.
  void theAboutBoxNamesTheFolders() {
    Env env({});
    env.main->navigator().showAbout();
    const QString text = env.f.prompter().lastText();
    QVERIFY2(text.startsWith(QStringLiteral("Pursekeep %1\n").arg(QString::fromLatin1(kProgramVersion))), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Program folder: %1").arg(QDir::toNativeSeparators(env.f.folder().root()))));
    QVERIFY(text.contains(QStringLiteral("Data file: %1").arg(QDir::toNativeSeparators(env.f.folder().dataFile()))));
    QCOMPARE(env.f.prompter().records().back().caption, QStringLiteral("About Pursekeep"));

    env.f.prompter().clear();
    env.main->ShowHelp(1004);
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* h = qobject_cast<HelpWindow*>(w)) help = h;
    }
    QVERIFY(help);
    help->aboutButton()->click();
    QCOMPARE(env.f.prompter().lastText(), text);
  }
};

QTEST_MAIN(TestOpenStatement)
#include "test_openstatement.moc"
