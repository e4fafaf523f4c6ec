// The rules that run when rows are added or saved: defaults of new rows, items
// carrying their category's name, refused saves, guarded deletions.
#include <QtTest>

#include "core/store/records.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {
// The exact warning text SaveItem shows when it refuses a save. It is compared word for word, so
// any change to the wording in the store code must be made here too.
const QString kItemRefused = QStringLiteral("Item already exists, please select another one.");
const QString kCategoryRefused = QStringLiteral("Category already exists, please type another one.");

// Dereferences the loaded record without checking it, so the caller must pass the key of an item
// that is still stored.
QString itemName(Fixture& f, int itemID) { return LoadItem(f.data(), itemID)->name; }
}  // namespace

// Every slot builds its own Fixture, so no rows, prompts or account selection carry over from one
// slot to the next.
class TestRecords : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before every other slot, so each case sees the same locale when dates and money are
  // turned into text.
  void initTestCase() { pk::test::useTestLocale(); }

  void newRowsTakeTheirDefaults() {
    // The fixture's date is what NewTransaction takes as today, and CurrentAccountID is what it
    // takes as the account.
    Fixture f(QDate(2010, 3, 10));
    f.data().CurrentAccountID = 7;
    const TransactionRecord t = NewTransaction(f.data());
    QCOMPARE(t.trnDate, 40247.0);  // 10 March 2010 at midnight
    QCOMPARE(t.amount, 0.0);
    QCOMPARE(t.accID, 7);
    QCOMPARE(t.trnID, 0);
    // 3 and 2 are the same type numbers passed to addCategory and addItem in the other slots: 3
    // for outgoing rows such as Rent, 2 for income rows such as Bonus.
    QCOMPARE(NewCategory(f.data(), ItemType::Outgoing).type, 3);
    QCOMPARE(NewCategory(f.data(), ItemType::Income).type, 2);
  }

  void recordsRoundTrip() {
    Fixture f;
    AccountRecord a = NewAccount(f.data());
    a.name = QStringLiteral("Cheque");
    a.initialBalance = 12.5;
    a.balanceDate = kPickerStart;
    SaveAccount(f.data(), a);
    // SaveAccount writes the new key back into the record it was given, and that key is then used
    // to reload it.
    QVERIFY(a.accID > 0);
    QCOMPARE(LoadAccount(f.data(), a.accID)->balanceDate, std::optional<DayNumber>(kPickerStart));
    a.balanceDate.reset();
    SaveAccount(f.data(), a);
    // Clearing the optional date and saving again stores no date; it does not keep the old one.
    QCOMPARE(LoadAccount(f.data(), a.accID)->balanceDate, std::nullopt);
    // A key with no stored row loads as an empty optional.
    QVERIFY(!LoadAccount(f.data(), a.accID + 1));

    TransactionRecord t = NewTransaction(f.data());
    t.accID = a.accID;
    t.itemID = 3;
    t.amount = 1234.5678;
    t.description = QStringLiteral("Weekly shop");
    t.parentID = 1;
    t.sortNum = 2;
    t.secondaryID = QStringLiteral("x");
    SaveTransaction(f.data(), t);
    // Amounts are stored as whole ten-thousandths: 1234.5678 × 10000 = 12345678. The value reads
    // back exactly as the double that was saved.
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT amount FROM transactions")), qint64(12345678));
    const TransactionRecord back = *LoadTransaction(f.data(), t.trnID);
    QCOMPARE(back.amount, 1234.5678);
    QCOMPARE(back.parentID, std::optional<int>(1));
    QCOMPARE(back.sortNum, std::optional<int>(2));
    // A field never set on the new record stays empty after the round trip, while the set
    // optionals keep their values.
    QCOMPARE(back.trnYear, std::nullopt);
    QCOMPARE(back.secondaryID, std::optional<QString>(QStringLiteral("x")));
    QCOMPARE(back.description, t.description);
  }

  void savingACategoryRenamesAllItsItems() {
    Fixture f;
    CategoryRecord c = NewCategory(f.data(), ItemType::Outgoing);
    c.name = QStringLiteral("Power");
    const std::optional<int> key = SaveCategory(f.data(), c);
    QVERIFY(c.catID > 0);
    QCOMPARE(key, std::optional<int>(c.catID));
    // Items written behind the lists' backs, one of them with another name.
    const int a = f.addItem(QStringLiteral("Power"), 3, c.catID);
    const int other = f.addItem(QStringLiteral("Water"), 3);
    // The moved item keeps type 2 while the category is outgoing. The rename below still reaches
    // it, so items are matched by category key and not by type.
    f.db().exec(QStringLiteral("UPDATE items SET catID = %1, type = 2 WHERE itemID = %2").arg(c.catID).arg(other));
    f.db().exec(QStringLiteral("UPDATE items SET name = 'Stale' WHERE itemID = %1").arg(other));
    f.db().exec(QStringLiteral("DELETE FROM items WHERE itemID = %1").arg(a));
    c.name = QStringLiteral("Electricity");
    // Update and insert return the same thing: the category's key. Only a refused save returns an
    // empty optional.
    QCOMPARE(SaveCategory(f.data(), c), std::optional<int>(c.catID));  // the same key on update
    QCOMPARE(itemName(f, other), QStringLiteral("Electricity"));
    QCOMPARE(LoadCategory(f.data(), c.catID)->name, QStringLiteral("Electricity"));
  }

  void savingAnItemTakesItsCategorysName() {
    Fixture f;
    const int power = f.addCategory(QStringLiteral("Power"), 3);
    const int water = f.addCategory(QStringLiteral("Water"), 3);
    ItemRecord item = NewItem(f.data());
    item.name = QStringLiteral("Typed in the dialog");
    item.type = 3;
    item.catID = power;
    // The name typed into the record is thrown away. SaveItem replaces it with the category's name
    // in the record and in the stored row.
    QVERIFY(SaveItem(f.data(), item) == SaveResult::Saved);
    QVERIFY(item.itemID > 0);
    QCOMPARE(item.name, QStringLiteral("Power"));
    QCOMPARE(itemName(f, item.itemID), QStringLiteral("Power"));
    item.catID = water;
    QVERIFY(SaveItem(f.data(), item) == SaveResult::Saved);
    QCOMPARE(itemName(f, item.itemID), QStringLiteral("Water"));
  }

  void categoryOutsideTheFilterLeavesTheName() {
    Fixture f;
    const int income = f.addCategory(QStringLiteral("Bonus"), 2);
    const int outgoing = f.addCategory(QStringLiteral("Rent"), 3);
    ItemRecord item = NewItem(f.data());
    item.name = QStringLiteral("As typed");
    item.catID = income;
    // With an outgoing filter, an income category does not rename the item, and the typed name is
    // saved. Moving the item to an outgoing category then gives it that category's name.
    QVERIFY(SaveItem(f.data(), item, ItemType::Outgoing) == SaveResult::Saved);
    QCOMPARE(itemName(f, item.itemID), QStringLiteral("As typed"));
    item.catID = outgoing;
    QVERIFY(SaveItem(f.data(), item, ItemType::Outgoing) == SaveResult::Saved);
    QCOMPARE(itemName(f, item.itemID), QStringLiteral("Rent"));
  }

  void refusedCategorySave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("insert");
    // Refusal covers a duplicate name, the same name in other letter case, a 33-character name,
    // and an existing category renamed onto another's name.
    QTest::newRow("new, same name") << "Groceries" << true;
    QTest::newRow("new, other case") << "GROCERIES" << true;
    QTest::newRow("new, too long") << QString(33, QLatin1Char('x')) << true;
    QTest::newRow("renamed onto another") << "Groceries" << false;
  }
  void refusedCategorySave() {
    QFETCH(QString, name);
    QFETCH(bool, insert);
    Fixture f;
    // addItem with no category key also adds a category. This is why the count of categories is 2
    // below: one for Groceries and one for Rent.
    f.addItem(QStringLiteral("Groceries"), 3);
    const int rentCat = f.addCategory(QStringLiteral("Rent"), 3);
    const int rent = f.addItem(QStringLiteral("Rent"), 3, rentCat);
    CategoryRecord c = insert ? NewCategory(f.data(), ItemType::Outgoing) : *LoadCategory(f.data(), rentCat);
    c.name = name;
    const CategoryRecord before = c;
    // A refused save returns an empty optional and shows exactly one error. It leaves the record's
    // key, the stored category and its item unchanged, and it leaves no database transaction open.
    QCOMPARE(SaveCategory(f.data(), c), std::nullopt);
    QCOMPARE(f.prompter().texts(), QStringList{kCategoryRefused});
    QCOMPARE(f.prompter().records().front().kind, MessageKind::Error);
    QCOMPARE(c.catID, before.catID);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM categories")), qint64(2));
    QCOMPARE(LoadCategory(f.data(), rentCat)->name, QStringLiteral("Rent"));
    QCOMPARE(itemName(f, rent), QStringLiteral("Rent"));
    QVERIFY(!f.db().inTransaction());
  }

  void refusedRenameOfItemsUndoesTheCategory() {
    // Two items of one category cannot both carry its new name: the whole save is
    // refused, so items and category keep agreeing.
    Fixture f;
    const int cat = f.addCategory(QStringLiteral("Bills"), 3);
    const int a = f.addItem(QStringLiteral("Bills"), 3, cat);
    // This second item of the same category is what makes the rename fail.
    f.addItem(QStringLiteral("Phone"), 3, cat);
    CategoryRecord c = *LoadCategory(f.data(), cat);
    c.name = QStringLiteral("Utilities");
    QCOMPARE(SaveCategory(f.data(), c), std::nullopt);
    QCOMPARE(f.prompter().lastText(), kCategoryRefused);
    QCOMPARE(LoadCategory(f.data(), cat)->name, QStringLiteral("Bills"));
    // The item renamed to match is back to its old name, so the item rename was rolled back along
    // with the category.
    QCOMPARE(itemName(f, a), QStringLiteral("Bills"));
  }

  void refusedItemSave() {
    Fixture f;
    const int groceries = f.addItem(QStringLiteral("Groceries"), 3);
    const int groceriesCat = LoadItem(f.data(), groceries)->catID;
    const int rent = f.addItem(QStringLiteral("Rent"), 3);
    // A second item of the Groceries category, new or moved there.
    ItemRecord fresh = NewItem(f.data());
    fresh.catID = groceriesCat;
    // Moving a new item into a category that already has an item is refused, and the record keeps
    // key 0 because nothing was inserted.
    QVERIFY(SaveItem(f.data(), fresh) == SaveResult::Refused);
    QCOMPARE(fresh.itemID, 0);
    ItemRecord moved = *LoadItem(f.data(), rent);
    moved.catID = groceriesCat;
    // A budget amount is set only to show that nothing from a refused record reaches the store;
    // the stored row still has none.
    moved.budgetAmount = 55;
    QVERIFY(SaveItem(f.data(), moved) == SaveResult::Refused);
    QCOMPARE(moved.name, QStringLiteral("Rent"));  // the record is left as it was
    // Each refusal shows its own message, so two refused saves give two identical texts.
    QCOMPARE(f.prompter().texts(), (QStringList{kItemRefused, kItemRefused}));
    QCOMPARE(f.prompter().records().back().kind, MessageKind::Error);
    const ItemRecord stored = *LoadItem(f.data(), rent);
    QCOMPARE(stored.name, QStringLiteral("Rent"));
    QCOMPARE(stored.budgetAmount, std::nullopt);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM items")), qint64(2));
  }

  void fillCategoryList() {
    Fixture f;
    f.addCategory(QStringLiteral("salary"), 2);
    f.addCategory(QStringLiteral("Rent"), 3);
    // The last argument marks the category as a system one. It is still listed, and sorted with
    // the others by name.
    const int system = f.addCategory(QStringLiteral("Unallocated Split Income"), 2, true);
    const int bonus = f.addCategory(QStringLiteral("Bonus"), 2);
    const auto list = FillCategoryList(f.data(), ItemType::Income);
    // Only the three income categories are listed, as (name, key) pairs. Rent, being outgoing,
    // shows up only in the outgoing list.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0), qMakePair(QStringLiteral("Bonus"), bonus));
    QCOMPARE(list.at(1).first, QStringLiteral("salary"));  // name order without regard to case
    QCOMPARE(list.at(2), qMakePair(QStringLiteral("Unallocated Split Income"), system));
    QCOMPARE(FillCategoryList(f.data(), ItemType::Outgoing).size(), 1);
  }

  void accountNamesTakenWithoutRegardToCase_data() {
    QTest::addColumn<QString>("name");
    // When false, the key of Cheque is passed so that Cheque's own name does not count as taken.
    QTest::addColumn<bool>("asNew");  // for a new account, else for Cheque itself
    QTest::addColumn<bool>("taken");
    QTest::newRow("another's name") << QStringLiteral("Savings") << false << true;
    QTest::newRow("another's in other letters") << QStringLiteral("sAVINGS") << false << true;
    // Blanks around the name are ignored, and letter case is ignored even for accented letters
    // outside A to Z.
    QTest::newRow("with blanks around") << QStringLiteral(" Savings ") << true << true;
    QTest::newRow("beyond A to Z") << QStringLiteral("\u00c9PARGNE") << true << true;
    QTest::newRow("its own name") << QStringLiteral("CHEQUE") << false << false;
    QTest::newRow("its own name, as new") << QStringLiteral("Cheque") << true << true;
    // Only a whole-name match counts, so a longer name that begins with an existing one is free.
    QTest::newRow("a longer name") << QStringLiteral("Savings 2") << false << false;
  }
  void accountNamesTakenWithoutRegardToCase() {
    QFETCH(QString, name);
    QFETCH(bool, asNew);
    QFETCH(bool, taken);
    Fixture f;
    const int cheque = f.addAccount(QStringLiteral("Cheque"));
    f.addAccount(QStringLiteral("Savings"));
    f.addAccount(QStringLiteral("\u00e9pargne"));
    // Key 0 excludes no account, so even Cheque's own name counts as taken for a new account.
    QCOMPARE(AccountNameTaken(f.data(), name, asNew ? 0 : cheque), taken);
  }

  void deleteAccount() {
    Fixture f;
    const int used = f.addAccount(QStringLiteral("Cheque"));
    const int unused = f.addAccount(QStringLiteral("Cash"));
    f.addTransaction(used, f.addItem(QStringLiteral("Rent"), 3), 10, 40000);
    // An account that is still used is kept. The warning counts its transactions, here 1.
    QVERIFY(!DeleteAccount(f.data(), used));
    QCOMPARE(f.prompter().texts(),
             QStringList{QStringLiteral("The Account cannot deleted because it is being used in 1 transaction(s)")});
    QCOMPARE(f.prompter().records().front().kind, MessageKind::Warning);
    QVERIFY(LoadAccount(f.data(), used));
    QVERIFY(DeleteAccount(f.data(), unused));
    QVERIFY(!LoadAccount(f.data(), unused));
    // Deleting the unused account added no message, so only the earlier warning is recorded.
    QCOMPARE(f.prompter().records().size(), std::size_t(1));
  }

  void deleteItem_data() {
    QTest::addColumn<bool>("system");
    QTest::addColumn<int>("uses");
    QTest::addColumn<QString>("warning");  // empty: deleted
    QTest::newRow("plain, unused") << false << 0 << "";
    QTest::newRow("plain, used twice") << false << 2
                                       << "The Item cannot deleted because it is being used in 2 transaction(s)";
    // A system item that is unused gets its own warning. When it is also used, the count of
    // transactions is reported instead.
    QTest::newRow("system, unused") << true << 0 << "The Item cannot deleted because it is use by system";
    QTest::newRow("system, used") << true << 1
                                  << "The Item cannot deleted because it is being used in 1 transaction(s)";
  }
  void deleteItem() {
    QFETCH(bool, system);
    QFETCH(int, uses);
    QFETCH(QString, warning);
    Fixture f;
    // The system flag is set on the category. IsSystemItem still reports it for the item, so it is
    // read through the item's category.
    const int cat = f.addCategory(QStringLiteral("Unallocated Split Outgoing"), 3, system);
    const int item = f.addItem(QStringLiteral("Unallocated Split Outgoing"), 3, cat);
    const int acc = f.addAccount(QStringLiteral("Cheque"));
    for (int i = 0; i < uses; ++i) f.addTransaction(acc, item, 1, 40000);
    QCOMPARE(IsSystemItem(f.data(), item), system);
    // DeleteItem returns true only when it shows no warning.
    QCOMPARE(DeleteItem(f.data(), item), warning.isEmpty());
    QCOMPARE(f.prompter().texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!warning.isEmpty()) QCOMPARE(f.prompter().records().front().kind, MessageKind::Warning);
    QCOMPARE(bool(LoadItem(f.data(), item)), !warning.isEmpty());
    // Deleting an item never removes its category.
    QVERIFY(LoadCategory(f.data(), cat));  // the category stays
  }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
