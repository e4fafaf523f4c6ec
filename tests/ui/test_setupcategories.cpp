// The category box of the item dialog: matching typed names, creating a typed
// category, renaming through "Edit Category" and deleting.
#include <QLineEdit>
#include <QtTest>

#include "core/store/records.h"
#include "setup/tfeditcategory.h"
#include "setup/tfrmitemdlg.h"
#include "test_setuphelpers.h"

using namespace pk;
using pk::test::PageEnv;
using pk::test::ScriptedDialogs;

// Exercises the category combo box of the income item dialog against a fresh data file. That file
// holds four income categories (Salary, Wages, bonus and Unallocated Split Income) and one
// outgoing category, Rent. init rebuilds the file before every test, and cleanup destroys the
// dialog before the environment it reads from. Each test calls open, then types into the box or
// clicks its buttons, and checks the widgets as well as the rows counted or loaded from the store.
// The Edit Category dialog is answered through ScriptedDialogs, and yes/no questions are answered
// by replies queued on the fixture's prompter.
class TestSetupCategories : public QObject {
  Q_OBJECT

  std::unique_ptr<PageEnv> env;
  // The record handed to the dialog; enterCreatesTheCategoryAndSavesTheItem reads item.itemID from
  // it after OK, so the tests expect the dialog to write the saved ID back into this object.
  ItemRecord item;
  // Reset in cleanup before env, because it was built on env's context.
  std::unique_ptr<TfrmIncomeDlg> dlg;
  // IDs of the Salary and Wages categories, kept from init so open and the deleting rows can name
  // them.
  int salary = 0, wages = 0;

  // Opens the income dialog on a new item in the category Salary, or on the saved
  // item Wages.
  void open(bool existing) {
    if (existing) {
      // Stores an income item named Wages in the category Wages and loads it back; the dereference
      // relies on that load finding the row.
      item = *LoadItem(env->f.data(), env->f.addItem(QStringLiteral("Wages"), 2, wages));
    } else {
      // Not stored yet: okNeedsACategoryThatCanBeHad counts zero items after a refused OK, so only
      // the dialog's OK creates the row.
      item = NewItem(env->f.data());
      item.type = 2;
      item.name = QStringLiteral("Salary");
      item.catID = salary;
    }
    // The third argument tells the dialog whether it edits a saved item or a new one.
    dlg = std::make_unique<TfrmIncomeDlg>(env->ctx, item, existing);
    // Shown so that the isVisible checks after OK or Return tell whether the dialog closed.
    dlg->show();
  }
  QStringList boxNames() const {
    QStringList out;
    // Entries in display order, which is how the sorting checks see them.
    for (int i = 0; i < dlg->cbCategories->count(); ++i) out << dlg->cbCategories->itemText(i);
    return out;
  }
  // Changes only the editable text, as typing would, without choosing an entry from the list.
  void type(const QString& text) { dlg->cbCategories->setEditText(text); }
  QStringList names(const QString& sql) {
    QStringList out;
    Stmt s = env->f.db().prepare(sql);
    while (s.next()) out << s.text(0);
    return out;
  }

 private slots:
  void init() {
    env = std::make_unique<PageEnv>();
    // Five categories to begin with, the count that the match and OK tests compare against.
    salary = env->f.addCategory(QStringLiteral("Salary"), 2);
    wages = env->f.addCategory(QStringLiteral("Wages"), 2);
    // Rent is an outgoing category, so it never appears in this box, but its name still blocks a
    // new category.
    env->f.addCategory(QStringLiteral("Rent"), 3);
    env->f.addCategory(QStringLiteral("Unallocated Split Income"), 2, true);
    // Lower case, which shows that the box sorts names without regard to case.
    env->f.addCategory(QStringLiteral("bonus"), 2);
  }
  void cleanup() {
    // The dialog goes first because it still refers to env's context.
    dlg.reset();
    env.reset();
  }

  void theBoxListsTheTypesCategoriesByName() {
    open(false);
    // Ordered ignoring case, so "bonus" comes first; Rent is left out because it is an outgoing
    // category.
    QCOMPARE(boxNames(), (QStringList{QStringLiteral("bonus"), QStringLiteral("Salary"),
                                      QStringLiteral("Unallocated Split Income"), QStringLiteral("Wages")}));
    // The new item's catID selects Salary when the dialog opens.
    QCOMPARE(dlg->categoryText(), QStringLiteral("Salary"));
  }

  void typedNamesMatchWholeButIgnoringCase_data() {
    QTest::addColumn<QString>("typed");
    // For example, "salary" selects Salary, while "Sal" is only part of a name and selects
    // nothing.
    QTest::addColumn<QString>("selected");  // empty: no match, buttons off
    QTest::addColumn<bool>("had");          // AddTypedCategory found or made one
    // Five stays five for a match or for empty text; "Sal" and "Salary #2" each add their own
    // category and make six.
    QTest::addColumn<qint64>("categories");  // then; five to begin with
    QTest::newRow("lower case") << QStringLiteral("salary") << QStringLiteral("Salary") << true << qint64(5);
    QTest::newRow("upper case") << QStringLiteral("WAGES") << QStringLiteral("Wages") << true << qint64(5);
    QTest::newRow("part of a name") << QStringLiteral("Sal") << QString() << true << qint64(6);
    QTest::newRow("longer than a name") << QStringLiteral("Salary #2") << QString() << true << qint64(6);
    QTest::newRow("empty") << QString() << QString() << false << qint64(5);
  }
  void typedNamesMatchWholeButIgnoringCase() {
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    QFETCH(bool, had);
    QFETCH(qint64, categories);
    open(false);
    type(typed);
    // Edit and delete are enabled only while the text names an existing category in full.
    QCOMPARE(dlg->btnEdit->isEnabled(), !selected.isEmpty());
    QCOMPARE(dlg->btnCategories->isEnabled(), !selected.isEmpty());
    if (!selected.isEmpty()) {
      QCOMPARE(dlg->categoryText(), selected);
      QCOMPARE(dlg->cbCategories->currentText(), selected);
    }
    // A match creates nothing; a new name makes its category, and no name makes none.
    QCOMPARE(dlg->AddTypedCategory(), had);
    // env->count returns the first column of the first row, here the count of all categories.
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM categories")), categories);
  }

  void enterCreatesTheCategoryAndSavesTheItem() {
    open(false);
    type(QStringLiteral("Pocket Money"));
    // Return in the line edit works like OK: it creates the typed category, then saves the item
    // and closes.
    QTest::keyClick(dlg->cbCategories->lineEdit(), Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    // count gives the first row's value, which here is the new category's catID rather than a
    // number of rows.
    const int pocket = int(env->count(QStringLiteral("SELECT catID FROM categories WHERE name = 'Pocket Money' AND type = 2")));
    QVERIFY(pocket > 0);
    // The dialog wrote the saved ID back into the test's item.
    QVERIFY(item.itemID > 0);
    const std::optional<ItemRecord> saved = LoadItem(env->f.data(), item.itemID);
    // The saved item takes the name of its new category.
    QCOMPARE(saved->name, QStringLiteral("Pocket Money"));
    QCOMPARE(saved->catID, pocket);
  }

  void okNeedsACategoryThatCanBeHad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Whitespace alone counts as no name at all.
    QTest::newRow("blank") << QStringLiteral("  ")
                           << QStringLiteral("Please choose a category or type the name of a new one.");
    // Category names are unique across types, so the outgoing Rent blocks a new income category of
    // that name.
    QTest::newRow("name of an outgoing category")
        << QStringLiteral("Rent") << QStringLiteral("Category already exists, please type another one.");
  }
  void okNeedsACategoryThatCanBeHad() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    open(false);
    type(typed);
    dlg->btnOK->click();
    // A refused OK leaves the dialog open, with no item and no category created.
    QVERIFY(dlg->isVisible());
    QCOMPARE(env->f.prompter().texts(), QStringList{message});
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM items")), qint64(0));
    QCOMPARE(env->count(QStringLiteral("SELECT count(*) FROM categories")), qint64(5));
  }

  void renaming_data() {
    QTest::addColumn<QString>("newName");  // empty: the dialog is cancelled
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("categoryName");
    QTest::newRow("new name") << QStringLiteral("Earnings") << QStringList() << QStringLiteral("Earnings");
    // Keeping the current name still counts as a clash, and the test below checks that this
    // message is plain.
    QTest::newRow("unchanged") << QStringLiteral("Wages")
                               << QStringList{QStringLiteral("Category with that name already Exist")}
                               << QStringLiteral("Wages");
    // Matched against "bonus" ignoring case, so the rename is refused and Wages keeps its name.
    QTest::newRow("another income category") << QStringLiteral("BONUS")
                                             << QStringList{QStringLiteral("Category with that name already Exist")}
                                             << QStringLiteral("Wages");
    QTest::newRow("an outgoing category's name")
        << QStringLiteral("Rent") << QStringList{QStringLiteral("Category already exists, please type another one.")}
        << QStringLiteral("Wages");
    // An empty newName makes the script press Button2, which leaves the category unchanged and
    // shows no message.
    QTest::newRow("cancelled") << QString() << QStringList() << QStringLiteral("Wages");
  }
  void renaming() {
    QFETCH(QString, newName);
    QFETCH(QStringList, messages);
    QFETCH(QString, categoryName);
    open(true);
    QCOMPARE(dlg->categoryText(), QStringLiteral("Wages"));
    // The script checks that Edit Category opens on the current name, then confirms with Button1
    // or cancels with Button2.
    ScriptedDialogs dialogs(env->ctx, [&](QDialog& d) {
      auto* edit = qobject_cast<Tfeditcategory*>(&d);
      QVERIFY(edit);
      QCOMPARE(edit->windowTitle(), QStringLiteral("Edit Category"));
      QCOMPARE(edit->Edit1->text(), QStringLiteral("Wages"));
      if (newName.isEmpty()) {
        edit->Button2->click();
      } else {
        edit->Edit1->setText(newName);
        edit->Button1->click();
      }
    });
    // btnEdit runs Edit Category through the context's runDialog, which ScriptedDialogs has
    // replaced.
    dlg->btnEdit->click();
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(env->f.prompter().texts(), messages);
    // Only the unchanged row is checked for a plain message; the other refusals are not checked
    // for kind.
    if (newName == QLatin1String("Wages")) QCOMPARE(env->f.prompter().records().front().kind, MessageKind::Plain);
    QCOMPARE(LoadCategory(env->f.data(), wages)->name, categoryName);
    // The saved item carries its category's name at once, before any OK.
    QCOMPARE(LoadItem(env->f.data(), item.itemID)->name, categoryName);
    QCOMPARE(dlg->categoryText(), categoryName);
    // After a rename the box must still be sorted ignoring case; for example, Earnings falls
    // between bonus and Salary.
    QStringList sorted = boxNames();
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(boxNames(), sorted);
  }

  void deleting_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");
    const QString ask = QStringLiteral("Are you sure you want to delete this category?");
    // The saved Wages item uses the category, so the delete is refused after the question has been
    // answered yes.
    QTest::newRow("used by a saved item")
        << true << int(Answer::Yes)
        << QStringList{ask, QStringLiteral("The category cannot deleted because it is being used in item(s)")} << false;
    // Salary is used only by the unsaved new item, so it can be deleted.
    QTest::newRow("only the new item's") << false << int(Answer::Yes) << QStringList{ask} << true;
    QTest::newRow("answered no") << false << int(Answer::No) << QStringList{ask} << false;
  }
  void deleting() {
    QFETCH(bool, existing);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);
    open(existing);
    // The category that the opened item points at.
    const int catID = existing ? wages : salary;
    // The queued answer replies to the delete question, which comes first in every row.
    env->f.prompter().queueAnswer(Answer(answer));
    dlg->btnCategories->click();
    QCOMPARE(env->f.prompter().texts(), messages);
    // The delete question itself is shown as a warning.
    QCOMPARE(env->f.prompter().records().front().kind, MessageKind::Warning);
    QCOMPARE(bool(LoadCategory(env->f.data(), catID)), !deleted);
    if (!deleted) return;
    // The box selects its first entry, which the new item receives on OK.
    QCOMPARE(boxNames(), (QStringList{QStringLiteral("bonus"), QStringLiteral("Unallocated Split Income"),
                                      QStringLiteral("Wages")}));
    QCOMPARE(dlg->categoryText(), QStringLiteral("bonus"));
    // OK saves the new item under bonus, the entry the box moved to after the delete.
    dlg->btnOK->click();
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(LoadItem(env->f.data(), item.itemID)->name, QStringLiteral("bonus"));
  }
};

QTEST_MAIN(TestSetupCategories)
#include "test_setupcategories.moc"
