// The catalogue and list queries, free names for new accounts and items, the
// category look-ups, and where a chosen picture is kept.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/store/catalogue.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {
// Makes the parent folders first, so paths under folders that don't exist yet (elsewhere/,
// images/_custom/) can be written. A failed open is recorded as a test failure and returns only
// from this helper.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// A file that cannot be opened reads as empty bytes, so a later QCOMPARE fails on the content
// instead of stopping the test.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestCatalogue : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives the account names already present and the name FreeAccountName should offer for
  // "Savings". Numbering starts at #2, never #1. The lowest free number wins, so "Savings #3"
  // alone yields "#2". Names are compared without regard to letter case. A name that only begins
  // with the base, such as "Savings plan", does not clash.
  void accountNamesCountUpFromTwo_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << QStringLiteral("Savings");
    QTest::newRow("one") << QStringList{QStringLiteral("Savings")} << QStringLiteral("Savings #2");
    QTest::newRow("two") << QStringList{QStringLiteral("Savings"), QStringLiteral("Savings #2")}
                         << QStringLiteral("Savings #3");
    QTest::newRow("first gap wins") << QStringList{QStringLiteral("Savings"), QStringLiteral("Savings #3")}
                                    << QStringLiteral("Savings #2");
    QTest::newRow("letter case ignored") << QStringList{QStringLiteral("SAVINGS")} << QStringLiteral("Savings #2");
    QTest::newRow("other names") << QStringList{QStringLiteral("Savings plan")} << QStringLiteral("Savings");
  }
  void accountNamesCountUpFromTwo() {
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    // A fresh Fixture per data row keeps one row's accounts from affecting the next.
    Fixture f;
    for (const QString& name : existing) f.addAccount(name);
    QCOMPARE(FreeAccountName(f.data(), QStringLiteral("Savings")), expected);
  }

  void itemNamesAvoidEveryClash_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    // setup: "item:T" an item Interest of type T; "cat:T" a category Interest of type T without items.
    QTest::newRow("free") << QString() << QStringLiteral("Interest");
    QTest::newRow("item of the type") << QStringLiteral("item:2") << QStringLiteral("Interest #2");
    QTest::newRow("item of the other type") << QStringLiteral("item:3") << QStringLiteral("Interest #2");
    QTest::newRow("category of the other type") << QStringLiteral("cat:3") << QStringLiteral("Interest #2");
    QTest::newRow("empty category of the type is reused") << QStringLiteral("cat:2") << QStringLiteral("Interest");
  }
  void itemNamesAvoidEveryClash() {
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    Fixture f;
    // For the "free" row the setup string is empty, so type becomes 0 and neither branch below
    // adds anything.
    const int type = setup.section(QLatin1Char(':'), 1).toInt();
    if (setup.startsWith(QLatin1String("item"))) f.addItem(QStringLiteral("Interest"), type);
    if (setup.startsWith(QLatin1String("cat"))) f.addCategory(QStringLiteral("Interest"), type);
    QCOMPARE(FreeItemName(f.data(), QStringLiteral("Interest"), ItemType::Income), expected);
  }

  // Look-ups ignore letter case: "salary" and "SALARY" both find "Salary". They see only
  // categories of the type asked for, so Rent (type 3) is neither found nor taken for Income.
  // CategoryItemCount counts items linked to the category id: 0, then 1 after an item is added
  // with it.
  void categoryLookUpsKeepToTheirType() {
    Fixture f;
    const int salary = f.addCategory(QStringLiteral("Salary"), 2);
    f.addCategory(QStringLiteral("Rent"), 3);
    QCOMPARE(CategoryByName(f.data(), QStringLiteral("salary"), ItemType::Income), std::optional<int>(salary));
    QCOMPARE(CategoryByName(f.data(), QStringLiteral("Rent"), ItemType::Income), std::nullopt);
    QVERIFY(CategoryNameTaken(f.data(), QStringLiteral("SALARY"), ItemType::Income));
    QVERIFY(!CategoryNameTaken(f.data(), QStringLiteral("Rent"), ItemType::Income));
    QCOMPARE(CategoryItemCount(f.data(), salary), 0);
    f.addItem(QStringLiteral("Salary"), 2, salary);
    QCOMPARE(CategoryItemCount(f.data(), salary), 1);
  }

  void presetsComeInSortOrder() {
    Fixture f;
    // Clearing the type-1 defaults first leaves exactly the three rows inserted below to be
    // listed.
    f.db().exec(QStringLiteral("DELETE FROM defaults WHERE type = 1"));
    // The doubled backslash in the C++ literal passes a single backslash into SQL. The rows are
    // inserted out of order on purpose: sortNum 3, 1, 2.
    f.db().exec(QStringLiteral(
        "INSERT INTO defaults (defaultID, name, type, icon, sortNum) VALUES "
        "(501, 'Alpha', 1, 'Account\\a.png', 3), (502, 'Beta', 1, NULL, 1), (503, 'Gamma', 1, '', 2)"));
    const QList<CatalogueEntry> entries = AccountPresets(f.data());
    QCOMPARE(entries.size(), 3);
    // Entries follow sortNum, not insertion or key order: Beta (1), Gamma (2), Alpha (3).
    QCOMPARE(entries[0].caption, QStringLiteral("Beta"));
    QCOMPARE(entries[1].caption, QStringLiteral("Gamma"));
    QCOMPARE(entries[2].caption, QStringLiteral("Alpha"));
    QCOMPARE(entries[2].key, 501);
    // A path stored with "\" is read with "/".
    QCOMPARE(entries[2].icon, QStringLiteral("Account/a.png"));
    // A NULL icon reads as an empty string, like the '' stored for Gamma.
    QVERIFY(entries[0].icon.isEmpty());
  }

  // The third argument true to addCategory makes a system category. Its item is left out of
  // ItemEntries, so Income lists only Wages and Outgoing only Rent.
  void itemsOfSystemCategoriesAreNotListed() {
    Fixture f;
    f.addItem(QStringLiteral("Wages"), 2);
    f.addItem(QStringLiteral("Unallocated Split Income"), 2, f.addCategory(QStringLiteral("Unallocated Split Income"), 2, true));
    f.addItem(QStringLiteral("Rent"), 3);
    const QList<CatalogueEntry> income = ItemEntries(f.data(), ItemType::Income);
    QCOMPARE(income.size(), 1);
    QCOMPARE(income[0].caption, QStringLiteral("Wages"));
    QCOMPARE(ItemEntries(f.data(), ItemType::Outgoing).size(), 1);
    f.addAccount(QStringLiteral("b"));
    const int a = f.addAccount(QStringLiteral("A"));
    const QList<CatalogueEntry> accounts = AccountEntries(f.data());
    QCOMPARE(accounts.size(), 2);
    // "A" is listed first although it was added after "b", and its key is the id addAccount
    // returned.
    QCOMPARE(accounts[0].caption, QStringLiteral("A"));
    QCOMPARE(accounts[0].key, a);
  }

  // Files outside the images folder, or in a subfolder other than _custom, are copied into
  // _custom, and the icon becomes "_custom/<name>". Files directly in images or already in _custom
  // are used where they are, with their path relative to images.
  void chosenPicturesAreKeptUnderImages_data() {
    QTest::addColumn<QString>("chosen");    // relative to the test folder
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("copied");
    QTest::newRow("outside file") << QStringLiteral("elsewhere/pic.png") << QStringLiteral("_custom/pic.png") << true;
    QTest::newRow("images/Account") << QStringLiteral("images/Account/pic.png") << QStringLiteral("_custom/pic.png")
                                    << true;
    QTest::newRow("images itself") << QStringLiteral("images/pic.png") << QStringLiteral("pic.png") << false;
    QTest::newRow("already in _custom") << QStringLiteral("images/_custom/pic.png")
                                        << QStringLiteral("_custom/pic.png") << false;
  }
  void chosenPicturesAreKeptUnderImages() {
    QFETCH(QString, chosen);
    QFETCH(QString, icon);
    QFETCH(bool, copied);
    Fixture f;
    const QString source = f.dir() + QLatin1Char('/') + chosen;
    writeFile(source, "picture bytes");
    const QString custom = f.folder().imagesDir() + QStringLiteral("_custom/pic.png");
    const bool wasThere = QFile::exists(custom);
    const StoredPicture stored = StoreChosenPicture(f.folder().imagesDir(), source);
    QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
    QCOMPARE(stored.icon, icon);
    // The _custom folder exists afterwards in every row, even when nothing was copied into it.
    QVERIFY(QDir(f.folder().imagesDir() + QStringLiteral("_custom")).exists());
    if (copied) QCOMPARE(readFile(custom), QByteArray("picture bytes"));
    // For "images itself" nothing may appear in _custom. For "already in _custom" the file exists
    // only because the chosen file was written there.
    if (!copied && !wasThere) QCOMPARE(QFile::exists(custom), chosen.contains(QLatin1String("_custom")));
    QVERIFY(QFile::exists(source));  // the chosen file stays where it was
  }

  // A same-named file already in _custom is not overwritten: the icon points to it and its bytes
  // stay "the first one".
  void anExistingCustomPictureOfThatNameIsKept() {
    Fixture f;
    const QString custom = f.folder().imagesDir() + QStringLiteral("_custom/pic.png");
    writeFile(custom, "the first one");
    writeFile(f.dir() + QStringLiteral("/elsewhere/pic.png"), "another one");
    const StoredPicture stored = StoreChosenPicture(f.folder().imagesDir(), f.dir() + QStringLiteral("/elsewhere/pic.png"));
    QCOMPARE(stored.icon, QStringLiteral("_custom/pic.png"));
    QCOMPARE(readFile(custom), QByteArray("the first one"));
  }

  void aPictureThatCannotBeKeptIsReported() {
    Fixture f;
    // A source that does not exist gives an empty icon and a non-empty error.
    const StoredPicture missing = StoreChosenPicture(f.folder().imagesDir(), f.dir() + QStringLiteral("/nothing.png"));
    QVERIFY(missing.icon.isEmpty());
    QVERIFY(!missing.error.isEmpty());
    // _custom cannot be made when a file stands in its place.
    writeFile(f.folder().imagesDir() + QStringLiteral("_custom"), "a file, not a folder");
    writeFile(f.dir() + QStringLiteral("/elsewhere/pic.png"), "x");
    const StoredPicture blocked = StoreChosenPicture(f.folder().imagesDir(), f.dir() + QStringLiteral("/elsewhere/pic.png"));
    QVERIFY(blocked.icon.isEmpty());
    // When creating _custom fails, the error text names the folder.
    QVERIFY(blocked.error.contains(QLatin1String("_custom")));
  }
};

// Supplies main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
