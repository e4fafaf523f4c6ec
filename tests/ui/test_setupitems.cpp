// The income and outgoing items pages: drops that create categories and items,
// the item dialog's outcomes, system items, deletion and pictures.
#include <QtTest>

#include "core/store/records.h"
#include "setup/tfrasetupincome.h"
#include "setup/tfeditcategory.h"
#include "setup/tfrasetupoutgoings.h"
#include "setup/tfrmitemdlg.h"
#include "test_setuphelpers.h"
#include "uitest.h"

using namespace pk;
using pk::test::PageEnv;
using pk::test::ScriptedDialogs;

namespace {

// Tests the income and outgoing item pages, which showPage builds for type 2 (TfraSetupIncome) or
// type 3 (TfraSetupOutgoings) on a fresh PageEnv for each test. Most tests drop a suggestion (a
// row of the defaults table) onto lvRight, or activate an item already listed, and script the item
// dialog that follows with pressOk, pressCancel or a custom script through ScriptedDialogs.
// Results are read back from the categories and items tables as "name:type" strings and compared
// with the captions in the right list. Questions, messages and file picks go through the fixture's
// prompter, which hands out queued answers and files in order.
TfrmItemDlg& itemDialog(QDialog& d) { return test::dialogAs<TfrmItemDlg>(d); }
void pressOk(QDialog& d) { itemDialog(d).btnOK->click(); }
void pressCancel(QDialog& d) { itemDialog(d).btnCancel->click(); }

}  // namespace

class TestSetupItems : public QObject {
  Q_OBJECT

  std::unique_ptr<PageEnv> env;
  // Held as the shared base type so that either page can sit here.
  std::unique_ptr<TfraSetupItems> page;

  void showPage(int type) {
    // The old page is destroyed before a new one is built on the same context.
    page.reset();
    if (type == 2) {
      page = std::make_unique<TfraSetupIncome>(env->ctx);
    } else {
      page = std::make_unique<TfraSetupOutgoings>(env->ctx);
    }
    // A fixed size gives the views a real area, so drops aimed at their centre land inside them.
    page->resize(944, 615);
    page->InitPage();
  }
  DraggedEntry suggestion(const QString& name) {
    // Finds the defaultID of the suggestion with this name for the page's type; env->count returns
    // that first value, and it is 0 when no row matches.
    const int key = int(env->count(
        QStringLiteral("SELECT defaultID FROM defaults WHERE type = %1 AND name = '%2'").arg(typeCode(page->type())).arg(name)));
    // The source name lvLeft marks the entry as a suggestion from the left list, unlike the
    // lvRight entries dropped on the recycle bin.
    return DraggedEntry{QStringLiteral("lvLeft"), key, name};
  }
  QStringList rightCaptions() const {
    QStringList out;
    for (int r = 0; r < page->rightList->rowCount(); ++r) out << page->rightList->caption(r);
    return out;
  }
  // "name:type" of every category, or of every item with its category's name, in name order.
  QStringList rows(const QString& sql) {
    QStringList out;
    Stmt s = env->f.db().prepare(sql);
    while (s.next()) out << s.text(0);
    return out;
  }
  QStringList categories() { return rows(QStringLiteral("SELECT name || ':' || type FROM categories ORDER BY name")); }
  QStringList items() {
    // The LEFT JOIN keeps items even when no category row matches their catID.
    return rows(QStringLiteral("SELECT items.name || ':' || items.type || ':' || categories.name FROM items "
                               "LEFT JOIN categories ON items.catID = categories.catID ORDER BY items.name"));
  }

 private slots:
  void init() {
    env = std::make_unique<PageEnv>();
    // Every test starts on the income page unless it calls showPage again.
    showPage(2);
  }
  void cleanup() {
    // The page is built on env's context, so it is reset first.
    page.reset();
    env.reset();
  }

  void theTwoPagesDifferOnlyByTheirTable_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("texts");
    // Texts in order: page title, left title, right title, suggestion name, dialog title, category
    // label.
    QTest::newRow("income") << 2
                            << QStringList{QStringLiteral("Income Items Setup"), QStringLiteral("Income Items Selection"),
                                           QStringLiteral("My Income Items"), QStringLiteral("Salary"),
                                           QStringLiteral("Income Details"), QStringLiteral("My Income Item")};
    QTest::newRow("outgoing") << 3
                              << QStringList{QStringLiteral("Outgoing Items Setup"),
                                             QStringLiteral("Outgoing Items Selection"),
                                             QStringLiteral("My Outgoing Items"), QStringLiteral("Groceries"),
                                             QStringLiteral("Outgoing Details"), QStringLiteral("My Outgoing Item")};
  }
  void theTwoPagesDifferOnlyByTheirTable() {
    QFETCH(int, type);
    QFETCH(QStringList, texts);
    showPage(type);
    QCOMPARE(page->lbTitle->text(), texts[0]);
    QCOMPARE(page->lbLeftTitle->text(), texts[1]);
    QCOMPARE(page->lbRightTitle->text(), texts[2]);
    // The left list shows one row for each defaults entry of the page's type.
    QCOMPARE(page->leftList->rowCount(),
             int(env->count(QStringLiteral("SELECT count(*) FROM defaults WHERE type = %1").arg(type))));
    ScriptedDialogs dialogs(env->ctx, [&](QDialog& d) {
      QCOMPARE(d.windowTitle(), texts[4]);
      QCOMPARE(itemDialog(d).lbCategory->text(), texts[5]);
      QCOMPARE(itemDialog(d).categoryText(), texts[3]);
      pressOk(d);
    });
    // The drop creates a category and an item, both named after the suggestion, in the page's
    // type.
    test::dropOn(page->lvRight, suggestion(texts[3]));
    const QString t = QString::number(type);
    QCOMPARE(categories(), QStringList{texts[3] + QLatin1Char(':') + t});
    QCOMPARE(items(), QStringList{texts[3] + QLatin1Char(':') + t + QLatin1Char(':') + texts[3]});
    QCOMPARE(rightCaptions(), QStringList{texts[3]});
  }

  void dropsMakeACategoryAndAnItemEachTime() {
    ScriptedDialogs dialogs(env->ctx, pressOk);
    test::dropOn(page->lvRight, suggestion(QStringLiteral("Salary")));
    // The second drop of Salary finds that name taken and numbers both the category and the item
    // "Salary #2".
    test::dropOn(page->lvRight, suggestion(QStringLiteral("Salary")));
    QCOMPARE(categories(), (QStringList{QStringLiteral("Salary:2"), QStringLiteral("Salary #2:2")}));
    QCOMPARE(items(), (QStringList{QStringLiteral("Salary:2:Salary"), QStringLiteral("Salary #2:2:Salary #2")}));
    QCOMPARE(rightCaptions(), (QStringList{QStringLiteral("Salary"), QStringLiteral("Salary #2")}));
    const std::optional<ItemRecord> item = LoadItem(env->f.data(), page->rightList->key(0));
    // The first item takes the suggestion's picture from the incoming folder.
    QCOMPARE(item->icon, QStringLiteral("incoming/salary.png"));
  }

  void aCancelledDropKeepsItsNewCategory() {
    ScriptedDialogs dialogs(env->ctx, pressCancel);
    // Cancelling the item dialog still keeps the category that the drop created.
    test::dropOn(page->lvRight, suggestion(QStringLiteral("Bonus")));
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(categories(), QStringList{QStringLiteral("Bonus:2")});
    QVERIFY(items().isEmpty());
    QCOMPARE(page->rightList->rowCount(), 0);
    // The next drop finds that category and uses it.
    ScriptedDialogs ok(env->ctx, pressOk);
    test::dropOn(page->lvRight, suggestion(QStringLiteral("Bonus")));
    // The existing category with no item is reused, so no "Bonus #2" appears.
    QCOMPARE(categories(), QStringList{QStringLiteral("Bonus:2")});
    QCOMPARE(items(), QStringList{QStringLiteral("Bonus:2:Bonus")});
  }

  void aNameTakenByTheOtherTypeIsNumbered() {
    // The outgoing item Interest brings a category of that name with type 3.
    env->f.addItem(QStringLiteral("Interest"), 3);
    ScriptedDialogs dialogs(env->ctx, pressOk);
    test::dropOn(page->lvRight, suggestion(QStringLiteral("Interest")));
    // The income drop cannot share the outgoing name, so its category becomes "Interest #2".
    QCOMPARE(categories(), (QStringList{QStringLiteral("Interest:3"), QStringLiteral("Interest #2:2")}));
    QCOMPARE(rightCaptions(), QStringList{QStringLiteral("Interest #2")});
  }

  void choosingAnotherCategoryRenamesTheItem() {
    env->f.addCategory(QStringLiteral("Wages"), 2);
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      auto& dlg = itemDialog(d);
      // Choosing another category in the dialog renames the new item after that category.
      dlg.cbCategories->setCurrentIndex(dlg.cbCategories->findText(QStringLiteral("Wages")));
      pressOk(d);
    });
    test::dropOn(page->lvRight, suggestion(QStringLiteral("Salary")));
    QCOMPARE(items(), QStringList{QStringLiteral("Wages:2:Wages")});
    QCOMPARE(rightCaptions(), QStringList{QStringLiteral("Wages")});
    // The category the drop made stays.
    QVERIFY(categories().contains(QStringLiteral("Salary:2")));
  }

  void aRefusedItemLeavesEverythingAsItWas() {
    const int wages = env->f.addItem(QStringLiteral("Wages"), 2);
    env->f.addItem(QStringLiteral("Bonus"), 2);
    showPage(2);
    // Selects Wages by its key, whatever row the list sorted it into.
    page->lvRight->selectRow(page->rightList->rowOfKey(wages));
    bool closedCancelled = false;
    ScriptedDialogs dialogs(env->ctx, [&](QDialog& d) {
      auto& dlg = itemDialog(d);
      dlg.cbCategories->setCurrentIndex(dlg.cbCategories->findText(QStringLiteral("Bonus")));
      pressOk(d);
      // Read inside the script just after OK, while the dialog still exists.
      closedCancelled = !d.isVisible() && d.result() == QDialog::Rejected;
    });
    // Activating a row opens the item dialog for the selected item.
    emit page->lvRight->entryActivated();
    QVERIFY(closedCancelled);
    // Renaming Wages to the existing Bonus is refused with a message, and the dialog closes as
    // rejected.
    QCOMPARE(env->f.prompter().texts(), QStringList{QStringLiteral("Item already exists, please select another one.")});
    QCOMPARE(items(), (QStringList{QStringLiteral("Bonus:2:Bonus"), QStringLiteral("Wages:2:Wages")}));
    QCOMPARE(rightCaptions(), (QStringList{QStringLiteral("Bonus"), QStringLiteral("Wages")}));
  }

  void aCategoryRenamedInACancelledDialogIsListedByItsNewName_data() {
    QTest::addColumn<bool>("newItem");  // the dialog of a dropped suggestion, else of the item itself
    QTest::newRow("editing the item") << false;
    QTest::newRow("dialog of a new item") << true;
  }
  void aCategoryRenamedInACancelledDialogIsListedByItsNewName() {
    QFETCH(bool, newItem);
    env->f.addItem(QStringLiteral("Wages"), 2);
    showPage(2);
    // The item dialog renames the category Wages through "Edit Category", then is cancelled.
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      // The same script answers both dialogs: Edit Category is run from inside the item dialog
      // through the same runner.
      if (auto* edit = qobject_cast<Tfeditcategory*>(&d)) {
        edit->Edit1->setText(QStringLiteral("Earnings"));
        edit->Button1->click();
        return;
      }
      auto& dlg = itemDialog(d);
      dlg.cbCategories->setCurrentIndex(dlg.cbCategories->findText(QStringLiteral("Wages")));
      dlg.btnEdit->click();
      pressCancel(d);
    });
    if (newItem) {
      test::dropOn(page->lvRight, suggestion(QStringLiteral("Salary")));
    } else {
      page->lvRight->selectRow(0);
      emit page->lvRight->entryActivated();
    }
    // The rename survives the cancel, and the item takes its category's new name; the cancelled
    // new item from the drop is not saved.
    QCOMPARE(items(), QStringList{QStringLiteral("Earnings:2:Earnings")});
    QCOMPARE(rightCaptions(), QStringList{QStringLiteral("Earnings")});
    // The delete question names the item as stored too.
    page->lvRight->selectRow(0);
    // A no answer keeps the item, so only the question text is compared.
    env->f.prompter().queueAnswer(Answer::No);
    QTest::keyClick(page->lvRight, Qt::Key_Delete);
    QCOMPARE(env->f.prompter().texts(),
             QStringList{QStringLiteral("Are you sure you want to delete this Income item (Earnings)?")});
  }

  void editingKeepsANewPicture() {
    const int wages = env->f.addItem(QStringLiteral("Wages"), 2);
    showPage(2);
    const QString picture = env->f.dir() + QStringLiteral("/elsewhere/coins.png");
    test::writePicture(picture, QSize(30, 30), Qt::darkYellow);
    // The prompter returns this path when the dialog asks for a picture.
    env->f.prompter().queueFile(picture);
    page->lvRight->selectRow(0);
    ScriptedDialogs dialogs(env->ctx, [](QDialog& d) {
      // Opens the picture chooser, which the check below shows starting in images/incoming.
      itemDialog(d).lbChangeIconClick();
      pressOk(d);
    });
    emit page->lvRight->rightClicked();
    QVERIFY(env->f.prompter().lastFolder.endsWith(QLatin1String("images/incoming")));
    // The item stores the picture under the _custom folder by its file name.
    QCOMPARE(LoadItem(env->f.data(), wages)->icon, QStringLiteral("_custom/coins.png"));
    QVERIFY(page->rightList->picture(0) > 0);
    // Samples a pixel inside the 30 by 30 picture to check that the list shows the new image and
    // not the default one.
    QCOMPARE(QColor(page->rightList->images().at(page->rightList->picture(0)).toImage().pixel(20, 20)),
             QColor(Qt::darkYellow));
  }

  void systemItemsAreNeitherListedNorEdited() {
    env->f.addItem(QStringLiteral("Unallocated Split Income"), 2,
                   env->f.addCategory(QStringLiteral("Unallocated Split Income"), 2, true));
    const int wages = env->f.addItem(QStringLiteral("Wages"), 2);
    showPage(2);
    // The item of the flagged category Unallocated Split Income is not listed.
    QCOMPARE(rightCaptions(), QStringList{QStringLiteral("Wages")});
    // Its category becomes a system category while the page is shown.
    env->f.db().exec(QStringLiteral("UPDATE categories SET catSystem = 1 WHERE name = 'Wages'"));
    page->lvRight->selectRow(0);
    ScriptedDialogs dialogs(env->ctx, pressOk);
    emit page->lvRight->rightClicked();
    // The edit is refused with a warning before any dialog is run, and the item stays.
    QCOMPARE(dialogs.shown, 0);
    QCOMPARE(env->f.prompter().texts(), QStringList{QStringLiteral("The Item cannot edited because it is use by system")});
    QCOMPARE(env->f.prompter().records().front().kind, MessageKind::Warning);
    QVERIFY(LoadItem(env->f.data(), wages));
  }

  void theRecycleBinDeletesOnlyFreeItems_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("texts");
    const QString ask = QStringLiteral("Are you sure you want to delete this %1 (Rent)?");
    QTest::newRow("free income item") << 2 << QStringLiteral("free")
                                      << QStringList{ask.arg(QStringLiteral("Income item"))};
    QTest::newRow("free outgoing item") << 3 << QStringLiteral("free")
                                        << QStringList{ask.arg(QStringLiteral("Outgoing item"))};
    QTest::newRow("used") << 3 << QStringLiteral("used")
                          << QStringList{ask.arg(QStringLiteral("Outgoing item")),
                                         QStringLiteral("The Item cannot deleted because it is being used in 2 transaction(s)")};
    QTest::newRow("system") << 3 << QStringLiteral("system")
                            << QStringList{ask.arg(QStringLiteral("Outgoing item")),
                                           QStringLiteral("The Item cannot deleted because it is use by system")};
  }
  void theRecycleBinDeletesOnlyFreeItems() {
    QFETCH(int, type);
    QFETCH(QString, state);
    QFETCH(QStringList, texts);
    const int rent = env->f.addItem(QStringLiteral("Rent"), type);
    if (state == QLatin1String("used")) {
      const int acc = env->f.addAccount(QStringLiteral("Cash"));
      env->f.addTransaction(acc, rent, 1, 40100);
      env->f.addTransaction(acc, rent, 2, 40101);
    }
    showPage(type);
    // Flags every category, which here is only Rent's.
    if (state == QLatin1String("system")) env->f.db().exec(QStringLiteral("UPDATE categories SET catSystem = 1"));
    env->f.prompter().queueAnswer(Answer::Yes);
    // Dropping a right-list entry on the recycle bin asks first, then deletes only an item that no
    // transaction uses and whose category is not flagged.
    test::dropOn(page->btnTrash, DraggedEntry{QStringLiteral("lvRight"), rent, QStringLiteral("Rent")});
    QCOMPARE(env->f.prompter().texts(), texts);
    const bool deleted = state == QLatin1String("free");
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM items")), qint64(deleted ? 0 : 1));
    QCOMPARE(page->rightList->rowCount(), deleted ? 0 : 1);
    // The category stays in every case.
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM categories")), qint64(1));
  }

  void clickingTheRecycleBinOnlyShowsItsHint() {
    // A plain click on the recycle bin only shows how to delete; it removes nothing.
    page->btnTrash->click();
    QCOMPARE(env->f.prompter().texts(),
             QStringList{QStringLiteral(
                 "Delete items on this page by high-lighting or dragging the item onto  the recycle bin")});
    QCOMPARE(page->btnDelete->toolTip(), QStringLiteral("Drag and drop one of your income items here to delete it"));
  }
};

QTEST_MAIN(TestSetupItems)
#include "test_setupitems.moc"
