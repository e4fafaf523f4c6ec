// The accounts page and the account dialog: drops that create accounts, OK and
// Cancel, editing, the recycle bin and the picture choice.
#include <QtTest>

#include "core/store/records.h"
#include "setup/tfrasetupaccounts.h"
#include "setup/tfrmaccountdetailsdlg.h"
#include "test_setuphelpers.h"
#include "uitest.h"

using namespace pk;
using pk::test::PageEnv;
using pk::test::ScriptedDialogs;

namespace {

// The test compares this hint to the page's text exactly, including both spaces before "the".
const QString kTrashHint =
    QStringLiteral("Delete items on this page by high-lighting or dragging the item onto  the recycle bin");

TfrmAccountDetailsDlg& accountDialog(QDialog& d) { return test::dialogAs<TfrmAccountDetailsDlg>(d); }

void pressOk(QDialog& d) { accountDialog(d).btnOK->click(); }
void pressCancel(QDialog& d) { accountDialog(d).btnCancel->click(); }

// env.count returns the first value of the query, used here to fetch the key of a type-1 catalogue
// entry by its name.
int presetKey(PageEnv& env, const QString& name) {
  return int(env.count(QStringLiteral("SELECT defaultID FROM defaults WHERE type = 1 AND name = '%1'").arg(name)));
}

// "lvLeft" marks the drag as coming from the catalogue list; the recycle bin refuses such entries
// and my list accepts them.
DraggedEntry fromCatalogue(PageEnv& env, const QString& name) {
  return DraggedEntry{QStringLiteral("lvLeft"), presetKey(env, name), name};
}

}  // namespace

class TestSetupAccounts : public QObject {
  Q_OBJECT

  std::unique_ptr<PageEnv> env;
  std::unique_ptr<TfraSetupAccounts> page;

  QStringList rightCaptions() const {
    QStringList out;
    // The captions are read in row order, so comparisons with this list also check the list's
    // order.
    for (int r = 0; r < page->rightList->rowCount(); ++r) out << page->rightList->caption(r);
    return out;
  }
  int firstAccount(const QString& name) {
    return int(env->count(QStringLiteral("SELECT accID FROM accounts WHERE name = '%1'").arg(name)));
  }

 private slots:
  void init() {
    env = std::make_unique<PageEnv>();
    // Each test gets a new database environment and a page built on its context; tests that add
    // accounts first call InitPage again so the page reads them.
    page = std::make_unique<TfraSetupAccounts>(env->ctx);
    page->resize(944, 615);
    page->InitPage();
  }
  void cleanup() {
    // The page is destroyed before the environment whose context it was built on.
    page.reset();
    env.reset();
  }

  void showsTheCatalogueAndTheAccounts() {
    QCOMPARE(page->lbTitle->text(), QStringLiteral("Accounts Setup"));
    QCOMPARE(page->lbLeftTitle->text(), QStringLiteral("Accounts Items Selection"));
    QCOMPARE(page->lbRightTitle->text(), QStringLiteral("My Accounts"));
    // The catalogue shows every type-1 row of defaults, and a new database has no accounts of its
    // own.
    QCOMPARE(page->leftList->rowCount(), int(env->count(QStringLiteral("SELECT count(*) FROM defaults WHERE type = 1"))));
    QCOMPARE(page->rightList->rowCount(), 0);
    QVERIFY(page->btnTrash->isVisibleTo(page.get()));
    QVERIFY(page->btnSmallSetup->isHighlighted());
  }

  void threeDropsGiveThreeNumberedAccounts() {
    ScriptedDialogs dialogs(env->ctx, pressOk);
    QVERIFY(page->imgdrop->isVisibleTo(page.get()));
    // Each drop opens the account dialog, and pressOk accepts it with the proposed name. A
    // repeated name gets " #2", then " #3".
    for (int i = 0; i < 3; ++i) test::dropOn(page->lvRight, fromCatalogue(*env, QStringLiteral("Savings")));
    QCOMPARE(dialogs.shown, 3);
    QVERIFY(!page->imgdrop->isVisibleTo(page.get()));
    QCOMPARE(rightCaptions(), (QStringList{QStringLiteral("Savings"), QStringLiteral("Savings #2"),
                                           QStringLiteral("Savings #3")}));
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(3));
    // The new account takes the catalogue's picture, and its balance date is
    // today with the picker's time of day.
    const std::optional<AccountRecord> third = LoadAccount(env->f.data(), page->rightList->key(2));
    QVERIFY(third);
    QCOMPARE(third->name, QStringLiteral("Savings #3"));
    QCOMPARE(third->icon, QStringLiteral("Account/savings.png"));
    QVERIFY(third->balanceDate);
    // The whole part is the day (10 March 2010), and the fraction is the fixed clock's time of
    // day.
    QVERIFY(qAbs(*third->balanceDate - 40247.84444800926) < 1e-6);  // 10 March 2010, 20:16:00.308
  }

  void theDropHintShowsOnlyWhileMyListIsEmpty() {
    QVERIFY(page->imgdrop->isVisibleTo(page.get()));
    // A later visit with an account of mine: the hint would cover it.
    const int acc = env->f.addAccount(QStringLiteral("Cash"));
    // A fresh page is needed because the hint is set when the page is built and first loaded, and
    // the account now exists before that.
    page = std::make_unique<TfraSetupAccounts>(env->ctx);
    page->resize(944, 615);
    page->InitPage();
    QVERIFY(!page->imgdrop->isVisibleTo(page.get()));
    // Deleting the last one brings it back.
    env->f.prompter().queueAnswer(Answer::Yes);
    // The queued Yes answers the delete question; removing the only account empties my list and
    // shows the hint again.
    test::dropOn(page->btnTrash, DraggedEntry{QStringLiteral("lvRight"), acc, QStringLiteral("Cash")});
    QCOMPARE(page->rightList->rowCount(), 0);
    QVERIFY(page->imgdrop->isVisibleTo(page.get()));
  }

  void cancelLeavesNoAccount() {
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      // The typed name is thrown away: Cancel saves no account and adds no row.
      accountDialog(d).dedAccName->setText(QStringLiteral("Typed then cancelled"));
      pressCancel(d);
    });
    test::dropOn(page->lvRight, fromCatalogue(*env, QStringLiteral("Cash")));
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(0));
    QCOMPARE(page->rightList->rowCount(), 0);
  }

  void theDialogSavesWhatWasTyped() {
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      auto& dlg = accountDialog(d);
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Account Details"));
      QCOMPARE(dlg.dedAccName->text(), QStringLiteral("Cash"));
      QVERIFY(dlg.edBalanceDate->isEnabled());
      // The proposed name is the catalogue entry's, and the date starts at today from the fixed
      // clock.
      QCOMPARE(dlg.edBalanceDate->date(), QDate(2010, 3, 10));
      dlg.dedAccName->setText(QStringLiteral("Wallet"));
      dlg.dedBankNum->setText(QStringLiteral("12-345"));
      // "1,234.5" with a group separator is read as 1234.5.
      dlg.dedBalance->setText(QStringLiteral("1,234.5"));
      dlg.edBalanceDate->setDate(QDate(2010, 1, 4));
      pressOk(d);
    });
    test::dropOn(page->lvRight, fromCatalogue(*env, QStringLiteral("Cash")));
    const std::optional<AccountRecord> a = LoadAccount(env->f.data(), firstAccount(QStringLiteral("Wallet")));
    QVERIFY(a);
    QCOMPARE(a->bankNum, QStringLiteral("12-345"));
    QCOMPARE(a->initialBalance, 1234.5);
    // 40182 is 65 days before the 40247 of 10 March, which is 4 January; the fraction keeps the
    // clock's time of day rather than the picked date's.
    QVERIFY(qAbs(*a->balanceDate - 40182.84444800926) < 1e-6);  // 4 January 2010, 20:16:00.308
    QCOMPARE(rightCaptions(), QStringList{QStringLiteral("Wallet")});
  }

  void okWaitsForANameAndANumber_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<bool>("saved");
    // OK stays disabled until the name has something other than spaces; a balance that is not a
    // number is refused, and an empty balance counts as 0.
    QTest::newRow("empty name") << QString() << QStringLiteral("0") << false;
    QTest::newRow("blank name") << QStringLiteral("   ") << QStringLiteral("0") << false;
    QTest::newRow("balance not a number") << QStringLiteral("Cash") << QStringLiteral("12x") << false;
    QTest::newRow("empty balance is 0") << QStringLiteral("Cash") << QString() << true;
  }
  void okWaitsForANameAndANumber() {
    QFETCH(QString, name);
    QFETCH(QString, balance);
    QFETCH(bool, saved);
    bool stayedOpen = false;
    ScriptedDialogs dialogs(env->ctx, [&](QDialog& d) {
      auto& dlg = accountDialog(d);
      dlg.dedAccName->setText(name);
      dlg.dedBalance->setText(balance);
      // The button state is checked first, then acOkExecute is called directly, because clicking a
      // disabled OK would do nothing and the refusal would go untested.
      QCOMPARE(dlg.btnOK->isEnabled(), !name.trimmed().isEmpty());
      dlg.acOkExecute();
      // A refused OK leaves the dialog visible, so stayedOpen records whether the entry was turned
      // down.
      stayedOpen = d.isVisible();
    });
    test::dropOn(page->lvRight, fromCatalogue(*env, QStringLiteral("Cash")));
    QCOMPARE(stayedOpen, !saved);
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(saved ? 1 : 0));
    // Only the "balance not a number" row gets here, and its message must quote the bad text.
    if (!balance.isEmpty() && !saved && !name.trimmed().isEmpty()) {
      QVERIFY(env->f.prompter().lastText().contains(QLatin1String("12x")));
    }
  }

  void anotherAccountsNameIsRefused_data() {
    // false edits the existing Cheque account by right-clicking it; true drops a new account from
    // the catalogue.
    QTest::addColumn<bool>("newAccount");  // a dropped one, else an account edited
    QTest::newRow("editing") << false;
    QTest::newRow("new account") << true;
  }
  void anotherAccountsNameIsRefused() {
    QFETCH(bool, newAccount);
    env->f.addAccount(QStringLiteral("Savings"));
    const int cheque = env->f.addAccount(QStringLiteral("Cheque"));
    page->InitPage();
    bool stayedOpen = false;
    ScriptedDialogs dialogs(env->ctx, [&](QDialog& d) {
      // "SAVINGS" differs from the stored "Savings" only in case, so the name check ignores case,
      // both for a new account and for a rename.
      accountDialog(d).dedAccName->setText(QStringLiteral("SAVINGS"));
      pressOk(d);
      stayedOpen = d.isVisible();  // to type another name; the script then cancels
    });
    if (newAccount) {
      test::dropOn(page->lvRight, fromCatalogue(*env, QStringLiteral("Cash")));
    } else {
      page->lvRight->selectRow(page->rightList->rowOfKey(cheque));
      // A right click on the selected row opens the dialog for that account.
      emit page->lvRight->rightClicked();
    }
    QVERIFY(stayedOpen);
    QCOMPARE(env->f.prompter().texts(),
             QStringList{QStringLiteral("Account already exists, please type another one.")});
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(2));
    QCOMPARE(LoadAccount(env->f.data(), cheque)->name, QStringLiteral("Cheque"));
    // Nothing was added or renamed. The list shows Cheque before Savings even though Savings was
    // added first.
    QCOMPARE(rightCaptions(), (QStringList{QStringLiteral("Cheque"), QStringLiteral("Savings")}));
  }

  void editingAnAccountWithTransactionsKeepsItsDate() {
    // The account is added with the values 10 and day 40000, and a transaction then uses it.
    const int acc = env->f.addAccount(QStringLiteral("Cheque"), 10, 40000.0);
    env->f.addTransaction(acc, env->f.addItem(QStringLiteral("Wages"), 2), 5, 40100);
    page->InitPage();
    page->lvRight->selectRow(0);
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      auto& dlg = accountDialog(d);
      // Once an account has transactions, its balance date can no longer be edited, but its
      // balance still can.
      QVERIFY(!dlg.edBalanceDate->isEnabled());
      QVERIFY(dlg.dedBalance->isEnabled());
      QCOMPARE(dlg.edBalanceDate->date(), QDate(2009, 7, 6));  // day 40000
      dlg.dedAccName->setText(QStringLiteral("Everyday"));
      dlg.dedBalance->setText(QStringLiteral("250"));
      pressOk(d);
    });
    emit page->lvRight->rightClicked();
    QCOMPARE(dialogs.shown, 1);
    const std::optional<AccountRecord> a = LoadAccount(env->f.data(), acc);
    QCOMPARE(a->name, QStringLiteral("Everyday"));
    QCOMPARE(a->initialBalance, 250.0);
    // Only the date part is compared; it is unchanged even though the name and balance were saved.
    QCOMPARE(dateOf(*a->balanceDate), QDate(2009, 7, 6));
    QCOMPARE(rightCaptions(), QStringList{QStringLiteral("Everyday")});
  }

  void editingChangesThePictureInTheList() {
    const int acc = env->f.addAccount(QStringLiteral("Cheque"));
    page->InitPage();
    // Picture 0 is what the list shows for an account with no picture of its own.
    QCOMPARE(page->rightList->picture(0), 0);
    const QString outside = env->f.dir() + QStringLiteral("/mine/red.png");
    test::writePicture(outside, QSize(20, 20), Qt::red);
    // The queued file is what the picture chooser returns when lbChangeIconClick asks for one.
    env->f.prompter().queueFile(outside);
    page->lvRight->selectRow(0);
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      accountDialog(d).lbChangeIconClick();
      pressOk(d);
    });
    emit page->lvRight->entryActivated();  // double-click
    QCOMPARE(env->f.prompter().lastCaption, QStringLiteral("Select picture"));
    QVERIFY(env->f.prompter().lastFolder.endsWith(QLatin1String("images/Account")));
    QVERIFY(env->f.prompter().lastFilter.startsWith(QLatin1String("All Files (*);;All Graphics Files")));
    QCOMPARE(env->f.prompter().lastSelectedFilter, QStringLiteral("All Graphics Files (*.bmp *.jpg *.gif *.png)"));
    // A file from outside the images folder is copied into "_custom" under its own name, and the
    // account stores that relative path.
    QCOMPARE(LoadAccount(env->f.data(), acc)->icon, QStringLiteral("_custom/red.png"));
    QVERIFY(QFile::exists(env->images() + QStringLiteral("_custom/red.png")));
    const int picture = page->rightList->picture(0);
    QVERIFY(picture > 0);
    QCOMPARE(QColor(page->rightList->images().at(picture).toImage().pixel(24, 24)), QColor(Qt::red));

    // A second change replaces that picture in place.
    const QString blue = env->f.dir() + QStringLiteral("/mine/blue.png");
    test::writePicture(blue, QSize(20, 20), Qt::blue);
    env->f.prompter().queueFile(blue);
    emit page->lvRight->rightClicked();
    // The second choice keeps the same index into the list's images and only swaps the image
    // there, as the blue pixel shows.
    QCOMPARE(page->rightList->picture(0), picture);
    QCOMPARE(QColor(page->rightList->images().at(picture).toImage().pixel(24, 24)), QColor(Qt::blue));
  }

  void aChosenFileThatIsNotAPictureIsRefused() {
    env->f.addAccount(QStringLiteral("Cheque"));
    page->InitPage();
    const QString notPicture = env->f.dir() + QStringLiteral("/notes.png");
    // The file has a picture's extension but holds plain text, so loading it as a picture fails.
    test::writeText(notPicture, "plain text");
    env->f.prompter().queueFile(notPicture);
    page->lvRight->selectRow(0);
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      accountDialog(d).lbChangeIconClick();
      pressOk(d);
    });
    emit page->lvRight->rightClicked();
    // The refusal message names the file. The account keeps no icon, and nothing is copied into
    // "_custom".
    QVERIFY(env->f.prompter().texts().join(QLatin1Char('\n')).contains(QLatin1String("notes.png")));
    QVERIFY(LoadAccount(env->f.data(), page->rightList->key(0))->icon.isEmpty());
    QVERIFY(!QFile::exists(env->images() + QStringLiteral("_custom/notes.png")));
  }

  void theRecycleBinDeletesOnlyUnusedAccounts_data() {
    QTest::addColumn<bool>("used");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // The account is deleted only when it is unused and the answer is Yes. A used account is not
    // deleted even on Yes.
    QTest::newRow("unused, yes") << false << int(Answer::Yes) << true;
    QTest::newRow("unused, no") << false << int(Answer::No) << false;
    QTest::newRow("used, yes") << true << int(Answer::Yes) << false;
  }
  void theRecycleBinDeletesOnlyUnusedAccounts() {
    QFETCH(bool, used);
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    const int acc = env->f.addAccount(QStringLiteral("Cash"));
    if (used) env->f.addTransaction(acc, env->f.addItem(QStringLiteral("Wages"), 2), 5, 40100);
    page->InitPage();
    env->f.prompter().queueAnswer(Answer(answer));
    test::dropOn(page->btnTrash, DraggedEntry{QStringLiteral("lvRight"), acc, QStringLiteral("Cash")});
    QStringList expected{QStringLiteral("Are you sure you want to delete this Account (Cash)?")};
    // The usage message comes only after a Yes on a used account and counts its transactions, here
    // one.
    if (used && answer == int(Answer::Yes)) {
      expected << QStringLiteral("The Account cannot deleted because it is being used in 1 transaction(s)");
    }
    QCOMPARE(env->f.prompter().texts(), expected);
    // The first message, the delete question, is a warning.
    QCOMPARE(env->f.prompter().records().front().kind, MessageKind::Warning);
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(deleted ? 0 : 1));
    QCOMPARE(page->rightList->rowCount(), deleted ? 0 : 1);
  }

  void theDeleteKeyAsksTheSameQuestion() {
    env->f.addAccount(QStringLiteral("Cash"));
    page->InitPage();
    page->lvRight->selectRow(0);
    env->f.prompter().queueAnswer(Answer::Yes);
    // Pressing Delete on a selected row of my list asks the same question as a drop on the recycle
    // bin, and the queued Yes deletes it.
    QTest::keyClick(page->lvRight, Qt::Key_Delete);
    QCOMPARE(env->f.prompter().texts(),
             QStringList{QStringLiteral("Are you sure you want to delete this Account (Cash)?")});
    QCOMPARE(page->rightList->rowCount(), 0);
  }

  void theRecycleBinTakesOnlyMyAccounts() {
    // The recycle bin accepts only entries from my list, my list accepts catalogue entries, and
    // the catalogue refuses entries from my list.
    QVERIFY(!test::acceptsDrag(page->btnTrash, fromCatalogue(*env, QStringLiteral("Cash"))));
    QVERIFY(test::acceptsDrag(page->btnTrash, DraggedEntry{QStringLiteral("lvRight"), 1, QStringLiteral("Cash")}));
    QVERIFY(test::acceptsDrag(page->lvRight, fromCatalogue(*env, QStringLiteral("Cash"))));
    QVERIFY(!test::acceptsDrag(page->lvLeft, DraggedEntry{QStringLiteral("lvRight"), 1, QStringLiteral("Cash")}));
  }

  void clickingTheRecycleBinOnlyShowsItsHint() {
    env->f.addAccount(QStringLiteral("Cash"));
    page->InitPage();
    page->lvRight->selectRow(0);
    // A click on the bin deletes nothing, not even the selected row; it only shows the hint as
    // information.
    page->btnTrash->click();
    QCOMPARE(env->f.prompter().texts(), QStringList{kTrashHint});
    QCOMPARE(env->f.prompter().records().front().kind, MessageKind::Information);
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
  }

  void droppingMyOwnAccountOnMyListOnlyHidesTheHint() {
    env->f.addAccount(QStringLiteral("Cash"));
    page->InitPage();
    ScriptedDialogs dialogs(env->ctx, pressOk);
    // An entry dragged from my list back onto my list opens no dialog and adds no account; it only
    // hides the hint.
    test::dropOn(page->lvRight, DraggedEntry{QStringLiteral("lvRight"), firstAccount(QStringLiteral("Cash")),
                                             QStringLiteral("Cash")});
    QCOMPARE(dialogs.shown, 0);
    QVERIFY(!page->imgdrop->isVisibleTo(page.get()));
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM accounts")), qint64(1));
  }

  void doubleClickOnTheCatalogueWorksLikeADrop() {
    ScriptedDialogs dialogs(env->ctx, pressOk);
    page->lvLeft->selectRow(page->leftList->rowOfKey(presetKey(*env, QStringLiteral("Loan"))));
    // Return and the activation signal each add the selected catalogue entry, so the two give Loan
    // and Loan #2.
    QTest::keyClick(page->lvLeft, Qt::Key_Return);
    emit page->lvLeft->entryActivated();
    QCOMPARE(rightCaptions(), (QStringList{QStringLiteral("Loan"), QStringLiteral("Loan #2")}));
  }
};

QTEST_MAIN(TestSetupAccounts)
#include "test_setupaccounts.moc"
