// Split transactions edited without a window: lines against a total, the
// unallocated rest, pending copies that Save commits and Cancel throws away, and
// the settling of pending rows left behind by a program that was stopped.
#include <QtTest>

#include "core/backup/backup.h"
#include "core/folderlock.h"
#include "core/store/pendingedits.h"
#include "core/store/splitedit.h"
#include "core/store/tdmdata.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// The day these tests treat as today: a new split's date picker is expected to start on it plus
// kPickerTimeOfDay, so the editor must see the same day for those comparisons to hold.
const DayNumber kToday = dayNumber(QDate(2010, 3, 10));
// Earlier than kToday, so a stored split's lines carry a date that differs from the one a new
// split starts on.
const DayNumber kStored = dayNumber(QDate(2010, 2, 1)) + 0.25;  // a stored split's date, 6 a.m.

// One transactions row as read back. The defaulted == lets whole tables be compared with QCOMPARE,
// and parentID and sortNum stay QVariants so a NULL can be told apart from 0.
struct Row {
  int trnID, itemID;
  double amount;
  QVariant parentID, sortNum;
  int saved;
  double trnDate;
  QString description;
  bool operator==(const Row&) const = default;
};

// Reads every transaction in key order. Amounts are held as integers and divided by 10000, so a
// stored 600000 reads back as 60.0.
QList<Row> rows(Fixture& f) {
  QList<Row> out;
  Stmt s = f.db().prepare(QStringLiteral(
      "SELECT trnID, itemID, amount, parentID, sortNum, saved, trnDate, description FROM transactions ORDER BY trnID"));
  while (s.next()) {
    out.append({int(s.integer(0)), int(s.real(1)), s.integer(2) / 10000.0, s.value(3), s.value(4),
                int(s.integer(5)), s.real(6), s.text(7)});
  }
  return out;
}

// The condition is pasted into the SQL as it stands, so passing "1" counts every row.
int countWhere(Fixture& f, const QString& condition) {
  return int(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM transactions WHERE ") + condition));
}

// A household with one account and a few items of each kind.
struct Household {
  Fixture f;
  int acc, groceries, household, pharmacy, salary;
  // Sets up one account opened 30 days before kToday with 500, three items created with type 3 and
  // Salary with type 2. CurrentAccountID is set so that the editors write their lines to this
  // account.
  Household() {
    acc = f.addAccount(QStringLiteral("Cheque"), 500, kToday - 30);
    groceries = f.addItem(QStringLiteral("Groceries"), 3);
    household = f.addItem(QStringLiteral("Household"), 3);
    pharmacy = f.addItem(QStringLiteral("Pharmacy"), 3);
    salary = f.addItem(QStringLiteral("Salary"), 2);
    f.data().CurrentAccountID = acc;
  }

  // A stored split: lines of (item, amount), the first line its own parent.
  QList<int> storedSplit(const QList<QPair<int, double>>& lines) {
    QList<int> keys;
    for (const auto& [item, amount] : lines) {
      const int key = f.addTransaction(acc, item, amount, kStored);
      keys.append(key);
      f.db().prepare(QStringLiteral("UPDATE transactions SET parentID = :p, sortNum = :n, description = :d "
                                    "WHERE trnID = :id"))
          .bind(":p", keys.first()).bind(":n", int(keys.size()))
          .bind(":d", QStringLiteral("line %1").arg(keys.size())).bind(":id", key).execute();
    }
    return keys;
  }
};

// Types a line into the fields and presses Enter (Add first when no line is open).
SplitFocus enter(SplitEdit& s, int itemID, double amount) {
  // When no line is open, Add is pressed first, so that two enter calls in a row give two separate
  // lines.
  if (!s.editing()) s.btnAddClick();
  s.line().itemID = itemID;
  s.line().amount = amount;
  return s.btnEnterClick();
}

}  // namespace

class TestSplitEdit : public QObject {
  Q_OBJECT
 private slots:
  // Messages compared below contain formatted money such as "$100.00", so every test case runs
  // under the one locale set here.
  void initTestCase() { pk::test::useTestLocale(); }

  void twoLinesFillTheTotal() {
    Household h;
    // 100 is the split's total, and every line allowance below is measured against it.
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    // The editor starts in Insert mode with the line already on the item that was passed and the
    // whole total unallocated.
    QVERIFY(s.StartNewSplit(h.groceries, 0));
    QCOMPARE(int(s.mode()), int(SplitMode::Insert));
    QCOMPARE(s.line().itemID, double(h.groceries));
    QCOMPARE(s.SplitBalance(), 100.0);
    QCOMPARE(s.picker(), kToday + kPickerTimeOfDay);

    // Entering 60.00 writes one pending row (saved = 1) at once and sends focus back to Add,
    // because 40.00 is still left.
    s.line().amount = 60;
    QCOMPARE(int(s.btnEnterClick()), int(SplitFocus::Add));
    QCOMPARE(s.SplitBalance(), 40.0);
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 1")), 1);
    // The second line uses up the balance, so focus moves to Save instead of Add.
    QCOMPARE(int(enter(s, h.household, 40)), int(SplitFocus::Save));
    QCOMPARE(s.SplitBalance(), 0.0);
    QCOMPARE(s.Total(), 100.0);
    QCOMPARE(int(s.lines().size()), 2);

    // The balance is zero, so Save asks nothing. Both rows become saved = 0, share the first row's
    // key as parent, are numbered 1 and 2, and take the picker's date.
    s.btnSaveClick();
    QVERIFY(s.CanClose());
    QVERIFY(s.Changed());
    QVERIFY(h.f.prompter().records().empty());
    const QList<Row> stored = rows(h.f);
    QCOMPARE(stored.size(), 2);
    const int first = stored[0].trnID;
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(stored[i].parentID.toInt(), first);
      QCOMPARE(stored[i].sortNum.toInt(), i + 1);
      QCOMPARE(stored[i].saved, 0);
      QCOMPARE(stored[i].trnDate, kToday + kPickerTimeOfDay);
    }
    QCOMPARE(stored[0].amount, 60.0);
    QCOMPARE(stored[1].amount, 40.0);
  }

  // A line refused at Enter stays open, says why and writes nothing.
  void refusedLines_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<QList<double>>("before");  // lines entered first (groceries)
    QTest::addColumn<bool>("withItem");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    const int items = int(SplitFocus::Items), amount = int(SplitFocus::Amount);
    QTest::newRow("no item") << 100.0 << QList<double>{} << false << 10.0 << "Please select item" << items;
    QTest::newRow("no amount") << 100.0 << QList<double>{} << true << 0.0 << "Please enter amount" << amount;
    // After 60.00 and 40.00 nothing is left, so even one cent is over and the maximum reads $0.00.
    QTest::newRow("third line of a cent") << 100.0 << QList<double>{60, 40} << true << 0.01
                                          << "Maximum Amount that Allowed : $0.00" << amount;
    QTest::newRow("above the total") << 100.0 << QList<double>{} << true << 100.01
                                     << "Maximum Amount that Allowed : $100.00" << amount;
    // 10.00 less 2.50 leaves 7.50. The row expects 7.505 to come out above 7.50 once rounded to
    // cents, so it is refused.
    QTest::newRow("rounds above the rest") << 10.0 << QList<double>{2.5} << true << 7.505
                                           << "Maximum Amount that Allowed : $7.50" << amount;
  }
  void refusedLines() {
    QFETCH(double, total);
    QFETCH(QList<double>, before);
    QFETCH(bool, withItem);
    QFETCH(double, amount);
    QFETCH(QString, message);
    QFETCH(int, focus);
    Household h;
    SplitEdit s(h.f.data(), total, ItemType::Outgoing);
    QVERIFY(s.StartNewSplit(h.groceries, 0));
    // The earlier lines are entered before the snapshot, so the comparison at the end sees only
    // the effect of the refused line.
    for (double b : before) enter(s, h.groceries, b);
    const QList<Row> written = rows(h.f);
    s.btnAddClick();
    // An itemID of 0 stands for no item chosen.
    s.line().itemID = withItem ? h.pharmacy : 0;
    s.line().amount = amount;
    QCOMPARE(int(s.btnEnterClick()), focus);
    // Exactly one message is shown, and it names the first rule broken.
    QCOMPARE(h.f.prompter().texts(), QStringList{message});
    QCOMPARE(int(h.f.prompter().records().back().kind), int(MessageKind::Warning));
    QVERIFY(s.editing());
    QVERIFY(!s.Changed());
    QCOMPARE(rows(h.f), written);
  }

  // Editing the 60.00 line of 60.00 + 30.00 on 100.00 allows up to 70.00.
  void editingALineUpToTheMaximum_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("accepted");
    // The maximum is the line's own 60.00 plus the 10.00 still free, which gives 70.00.
    QTest::newRow("lower") << 20.0 << true;
    QTest::newRow("exactly the maximum") << 70.0 << true;
    // 70.004 rounds to 70.00 and is accepted. 70.005 rounds to 70.01 and is refused.
    QTest::newRow("the maximum after rounding") << 70.004 << true;
    QTest::newRow("a cent more") << 70.01 << false;
    QTest::newRow("rounds up a cent") << 70.005 << false;
  }
  void editingALineUpToTheMaximum() {
    QFETCH(double, amount);
    QFETCH(bool, accepted);
    Household h;
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.StartNewSplit(h.groceries, 0));
    enter(s, h.groceries, 60);
    enter(s, h.household, 30);
    // Row 0 is selected and then opened for editing. OldLineAmount keeps its former 60.00, so the
    // allowance is that amount plus the balance.
    s.grdTrnClick(0);
    s.btnEditClick();
    QCOMPARE(s.OldLineAmount(), 60.0);
    QVERIFY(s.pickerEnabled());  // the first line's date may change
    const int key = s.line().trnID;
    s.line().amount = amount;
    s.btnEnterClick();
    QCOMPARE(!s.editing(), accepted);
    QCOMPARE(h.f.prompter().records().empty(), accepted);
    if (!accepted) QCOMPARE(h.f.prompter().lastText(), QStringLiteral("Maximum Amount that Allowed : $70.00"));
    QCOMPARE(int(s.lines().size()), 2);
    // An accepted edit updates the same pending row and gives it no new key.
    QCOMPARE(s.lines()[0].trnID, key);  // the same pending row, changed in place
    QCOMPARE(s.lines()[0].amount, accepted ? amount : 60.0);
  }

  void theRestGoesToTheUnallocatedItem_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // 3 is used as outgoing and 2 as income, and the expected system name follows the type.
    QTest::newRow("outgoing") << 3 << "Unallocated Split Outgoing";
    QTest::newRow("income") << 2 << "Unallocated Split Income";
  }
  void theRestGoesToTheUnallocatedItem() {
    QFETCH(int, type);
    QFETCH(QString, name);
    Household h;
    const int item = type == 2 ? h.salary : h.groceries;
    int unallocated = 0;
    // The second round opens a fresh editor of the same type and must find the unallocated item
    // from the first round again, not create a second one.
    for (int round = 0; round < 2; ++round) {  // the second split reuses the item
      SplitEdit s(h.f.data(), 100, ItemType(type));
      QVERIFY(s.StartNewSplit(item, 0));
      if (round == 0) unallocated = s.UnallocatedItemID();
      QCOMPARE(s.UnallocatedItemID(), unallocated);
      s.line().amount = 60;
      s.btnEnterClick();
      // Save asks whether to book the unallocated 40.00, and Yes is queued beforehand so that the
      // prompt is answered.
      h.f.prompter().queueAnswer(Answer::Yes);
      s.btnSaveClick();
      QVERIFY(s.CanClose());
      QCOMPARE(h.f.prompter().lastText(),
               QStringLiteral("You have not allocated all of your split transaction, are you sure you want to continue?"));
    }
    QCOMPARE(countWhere(h.f, QStringLiteral("itemID = %1 AND amount = 400000 AND sortNum = 2").arg(unallocated)), 2);
    // Only the system category joined to its item is returned. Its item and category share the
    // name, its type matches the split's, and it gets its own icon.
    Stmt c = h.f.db().prepare(QStringLiteral(
        "SELECT items.name, categories.name, categories.type, categories.catSystem, items.icon FROM items, categories "
        "WHERE items.catID = categories.catID AND categories.catSystem <> 0"));
    QVERIFY(c.next());
    QCOMPARE(c.text(0), name);
    QCOMPARE(c.text(1), name);
    QCOMPARE(int(c.integer(2)), type);
    QCOMPARE(c.text(4), QStringLiteral("SplitTransaction.png"));
    QVERIFY(!c.next());  // one system category and item only
  }

  void noToTheRestKeepsTheEditorOpen() {
    Household h;
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.StartNewSplit(h.groceries, 0));
    enter(s, h.groceries, 60);
    // No to the unallocated-rest question keeps the editor open, with the pending line still saved
    // = 1 and 40.00 unallocated.
    h.f.prompter().queueAnswer(Answer::No);
    s.btnSaveClick();
    QVERIFY(!s.CanClose());
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 1")), 1);
    QCOMPARE(s.SplitBalance(), 40.0);
    // Cancel throws the line away; the unallocated item made on opening stays.
    s.btnCancelClick();
    QVERIFY(s.CanClose());
    QVERIFY(!s.Changed());
    // The split was new, so once the pending copy is gone no transaction remains.
    QCOMPARE(countWhere(h.f, QStringLiteral("1")), 0);
    QCOMPARE(int(h.f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE catSystem <> 0"))), 1);
  }

  // A split whose only line covers the whole total is stored as a plain transaction, with no
  // parent and no sort number.
  void aSingleLineIsSavedPlain() {
    Household h;
    SplitEdit s(h.f.data(), 25.5, ItemType::Outgoing);
    QVERIFY(s.StartNewSplit(h.groceries, 0));
    enter(s, h.groceries, 25.5);
    s.btnSaveClick();
    const QList<Row> stored = rows(h.f);
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored[0].parentID.isNull());
    QVERIFY(stored[0].sortNum.isNull());
    QCOMPARE(stored[0].saved, 0);
  }

  void deleteThenCancelRestoresTheStoredLines() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 50}, {h.household, 30}, {h.pharmacy, 20}});
    const QList<Row> before = rows(h.f);
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    // Opens at the second line (keys[1]) of the split whose parent is keys[0]. The three stored
    // rows are marked saved = 2 and three pending copies with saved = 1 are written next to them.
    QVERIFY(s.OpenSplit(keys[1], keys[0]));
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 2")), 3);
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 1")), 3);
    QCOMPARE(s.currentRow(), 1);  // the opened line
    // The picker shows the stored lines' date, not today.
    QCOMPARE(s.picker(), kStored);
    // Yes confirms the delete. The 30.00 line goes, so 30.00 becomes unallocated and focus moves
    // to the grid.
    h.f.prompter().queueAnswer(Answer::Yes);
    QCOMPARE(int(s.btnDeleteClick()), int(SplitFocus::Grid));
    QCOMPARE(int(s.lines().size()), 2);
    QCOMPARE(s.SplitBalance(), 30.0);
    // Cancel drops the pending copies and puts the marked rows back, so keys and values match the
    // snapshot exactly.
    s.btnCancelClick();
    QCOMPARE(rows(h.f), before);
  }

  void saveWithoutChangesLeavesTheSplitAsItWas() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 50}, {h.household, 30}, {h.pharmacy, 20}});
    const QList<Row> before = rows(h.f);
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    // The lines add up to the total, so Save asks nothing and rewrites nothing visible.
    QVERIFY(s.OpenSplit(keys[0], keys[0]));
    QCOMPARE(s.SplitBalance(), 0.0);
    s.btnSaveClick();
    QVERIFY(s.CanClose());
    QVERIFY(h.f.prompter().records().empty());
    QCOMPARE(rows(h.f), before);
  }

  // A saved split keeps its place among the rows of its date (they are listed by
  // key); one that grew stays together after them.
  void aSavedSplitKeepsItsPlace_data() {
    QTest::addColumn<int>("change");  // 0 none, 1 an item changed, 2 a line lowered and the rest booked
    QTest::addColumn<QString>("expected");  // the descriptions in the register's order
    QTest::newRow("unchanged") << 0 << "before,line 1,line 2,after";
    QTest::newRow("an item changed") << 1 << "before,line 1,line 2,after";
    QTest::newRow("grown by the rest") << 2 << "before,after,line 1,line 2,";  // the rest has no description
  }
  void aSavedSplitKeepsItsPlace() {
    QFETCH(int, change);
    QFETCH(QString, expected);
    // The empty last field of the "grown" row gives a fifth, empty entry for the unallocated
    // line's description.
    const QStringList order = expected.split(QLatin1Char(','));
    Household h;
    // Adds a 5.00 row with the split's date, so that within that date only the key decides its
    // place around the split.
    const auto plain = [&](const QString& description) {
      const int key = h.f.addTransaction(h.acc, h.pharmacy, 5, kStored);
      h.f.db().prepare(QStringLiteral("UPDATE transactions SET description = :d WHERE trnID = :id"))
          .bind(":d", description).bind(":id", key).execute();
    };
    plain(QStringLiteral("before"));
    const QList<int> keys = h.storedSplit({{h.groceries, 60}, {h.household, 40}});
    plain(QStringLiteral("after"));
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.OpenSplit(keys[0], keys[0]));
    if (change > 0) {
      s.grdTrnClick(change == 1 ? 0 : 1);
      s.btnEditClick();
      if (change == 1) s.line().itemID = h.pharmacy;
      if (change == 2) s.line().amount = 30;
      s.btnEnterClick();
      // Answers the unallocated-rest question that Save asks when a line was lowered.
      h.f.prompter().queueAnswer(Answer::Yes);
    }
    s.btnSaveClick();
    QVERIFY(s.CanClose());
    QStringList listed;
    Stmt q = h.f.db().prepare(QStringLiteral("SELECT description FROM transactions ORDER BY trnDate, trnID"));
    while (q.next()) listed << q.text(0);
    QCOMPARE(listed, order);
    // The lines are one split still: the first line's key is every line's parent.
    const int first = int(h.f.db().scalar(QStringLiteral("SELECT MIN(trnID) FROM transactions WHERE sortNum > 0")));
    // order.size() less the "before" and "after" rows is the number of split lines: 2, or 3 once
    // the rest is booked.
    QCOMPARE(countWhere(h.f, QStringLiteral("parentID = %1").arg(first)), order.size() - 2);
    QCOMPARE(countWhere(h.f, QStringLiteral("sortNum = 1 AND trnID = %1").arg(first)), 1);
    // Only when nothing grew does the split keep its first key.
    if (change < 2) QCOMPARE(first, keys[0]);
  }

  void negativeBalanceBlocksLinesAndSave() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 60}, {h.household, 40}});
    // Lines of 60.00 and 40.00 against 80.00 give a balance of -20.00.
    SplitEdit s(h.f.data(), 80, ItemType::Outgoing);  // the total was lowered
    QVERIFY(s.OpenSplit(keys[0], keys[0]));
    QCOMPARE(s.SplitBalance(), -20.0);
    enter(s, h.pharmacy, 1);
    // The negative allowance is shown in parentheses, so no new line can be entered while the
    // balance is below zero.
    QCOMPARE(h.f.prompter().lastText(), QStringLiteral("Maximum Amount that Allowed : ($20.00)"));
    s.btnCancelClick();
    QVERIFY(s.CanClose());

    SplitEdit again(h.f.data(), 80, ItemType::Outgoing);
    QVERIFY(again.OpenSplit(keys[0], keys[0]));
    // Clears the first editor's messages so that only Save's error is compared.
    h.f.prompter().clear();
    again.btnSaveClick();
    QCOMPARE(h.f.prompter().texts(), QStringList{QStringLiteral("You can not save on minus split Balance.")});
    QCOMPARE(int(h.f.prompter().records().back().kind), int(MessageKind::Error));
    QVERIFY(!again.CanClose());
    // Lowering the 60.00 line to 40.00 (its own 60.00 less the 20.00 over) lets it save.
    again.grdTrnClick(0);
    again.btnEditClick();
    again.line().amount = 40;
    again.btnEnterClick();
    QVERIFY(!again.editing());
    QCOMPARE(again.SplitBalance(), 0.0);
    again.btnSaveClick();
    QVERIFY(again.CanClose());
    QCOMPARE(countWhere(h.f, QStringLiteral("1")), 2);
    // The two rows now sum to 80.00, which is 800000 in stored units.
    QCOMPARE(int(h.f.db().scalar(QStringLiteral("SELECT SUM(amount) FROM transactions"))), 800000);
  }

  void deletingTheFirstOfThreeLines() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 50}, {h.household, 30}, {h.pharmacy, 20}});
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.OpenSplit(keys[0], keys[0]));
    h.f.prompter().queueAnswer(Answer::Yes);
    s.btnDeleteClick();
    QCOMPARE(int(s.lines().size()), 2);
    QCOMPARE(s.lines()[0].itemID, h.household);
    QCOMPARE(s.lines()[0].trnDate, kStored);
    QCOMPARE(s.currentRow(), 0);
    h.f.prompter().queueAnswer(Answer::Yes);  // books the 50.00 left on the unallocated item
    s.btnSaveClick();
    const QList<Row> after = rows(h.f);
    QCOMPARE(after.size(), 3);
    for (int i = 0; i < 3; ++i) {
      // The rewritten lines reuse the original three keys in order, so the split keeps its place
      // in the register.
      QCOMPARE(after[i].trnID, keys[i]);  // the split keeps its place
      QCOMPARE(after[i].parentID.toInt(), keys[0]);
      QCOMPARE(after[i].sortNum.toInt(), i + 1);
      QCOMPARE(after[i].trnDate, kStored);
    }
    QCOMPARE(after[0].itemID, h.household);
    // The 50.00 freed by the delete is booked as the third line.
    QCOMPARE(after[2].amount, 50.0);
  }

  void aLineNotEnteredIsDroppedBySave() {
    Household h;
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.StartNewSplit(h.groceries, 0));
    enter(s, h.groceries, 60);
    enter(s, h.household, 40);
    // A third line is opened and typed but never entered. Save drops it, and since the balance is
    // already zero no question is asked.
    s.btnAddClick();
    QVERIFY(!s.pickerEnabled());  // later lines take the first line's date
    s.line().itemID = h.pharmacy;
    s.line().amount = 12;
    s.btnSaveClick();
    QVERIFY(s.CanClose());
    QCOMPARE(countWhere(h.f, QStringLiteral("1")), 2);
    QCOMPARE(countWhere(h.f, QStringLiteral("itemID = %1").arg(h.pharmacy)), 0);
  }

  // Each button is one engine transaction: a refusal by the engine half-way
  // leaves the data file and the editor as they were.
  void anEngineErrorUndoesTheWholeButton() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 60}, {h.household, 40}});
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.OpenSplit(keys[0], keys[0]));
    const QList<Row> open = rows(h.f);
    // The trigger aborts any update that sets saved to 0, which is the step where Save turns the
    // pending rows into stored ones.
    h.f.db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF saved ON transactions "
                                 "WHEN NEW.saved = 0 BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    s.btnSaveClick();  // deleting the replaced lines went through before the refusal
    QCOMPARE(h.f.prompter().lastText(), QStringLiteral("disk says no"));
    QVERIFY(!s.CanClose());
    // Earlier steps of the same Save are rolled back too, so the table still holds the marked rows
    // and pending copies taken as "open".
    QCOMPARE(rows(h.f), open);

    // Enter with a description the engine refuses: the line stays open, nothing is written.
    s.grdTrnClick(1);
    s.btnEditClick();
    // A description of 200 characters is longer than the engine accepts, so Enter fails and the
    // line stays open.
    s.line().description = QString(200, QLatin1Char('x'));
    s.btnEnterClick();
    QVERIFY(s.editing());
    QCOMPARE(rows(h.f), open);
    // The trigger is dropped so that the following Save can commit.
    h.f.db().exec(QStringLiteral("DROP TRIGGER refuse"));
    s.line().description = QStringLiteral("fits");
    s.btnEnterClick();
    s.btnSaveClick();
    QVERIFY(s.CanClose());
    // The edited line was stored with its new description, and the split still has two rows.
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 0 AND description = 'fits'")), 1);
    QCOMPARE(countWhere(h.f, QStringLiteral("1")), 2);
  }

  // The system category and item are made together or not at all.
  void aRefusedUnallocatedItemLeavesNothing_data() {
    QTest::addColumn<QString>("taken");  // what already holds the name
    QTest::addColumn<QString>("message");
    QTest::newRow("a category") << "category" << "Category already exists, please type another one.";
    QTest::newRow("an item") << "item" << "Item already exists, please select another one.";
  }
  void aRefusedUnallocatedItemLeavesNothing() {
    QFETCH(QString, taken);
    QFETCH(QString, message);
    Household h;
    const QString name = QStringLiteral("Unallocated Split Outgoing");
    // The name the editor would give its system category is taken first, either by a category or
    // by an item.
    if (taken == QStringLiteral("category")) {
      h.f.addCategory(name, 3);
    } else {
      h.f.db().prepare(QStringLiteral("INSERT INTO items (name, type, catID) VALUES (:n, 2, 0)")).bind(":n", name).execute();
    }
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    // Opening fails with the duplicate-name message, and no system category is left half made.
    QVERIFY(!s.StartNewSplit(h.groceries, 0));
    QCOMPARE(h.f.prompter().texts(), QStringList{message});
    QCOMPARE(int(h.f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM categories WHERE catSystem <> 0"))), 0);
  }

  void theNewSplitDateStartsOnTheLaterOfTodayAndTheBalanceDate_data() {
    QTest::addColumn<double>("balanceDate");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("balance date past") << kToday - 10 << QDate(2010, 3, 10);
    // A balance date 5 days after kToday is later than today, so the picker starts on 2010-03-15.
    QTest::newRow("balance date ahead") << kToday + 5 + kPickerTimeOfDay << QDate(2010, 3, 15);
  }
  void theNewSplitDateStartsOnTheLaterOfTodayAndTheBalanceDate() {
    QFETCH(double, balanceDate);
    QFETCH(QDate, shown);
    Household h;
    SplitEdit s(h.f.data(), 10, ItemType::Outgoing);
    // The picker starts on the later of today and the balance date, and the earliest allowed date
    // is the balance date.
    QVERIFY(s.StartNewSplit(h.groceries, balanceDate));
    QCOMPARE(s.picker(), dayNumber(shown) + kPickerTimeOfDay);
    QCOMPARE(*s.earliestDate(), dateOf(balanceDate));
    // A date before the earliest is kept as typed and refused by Enter, with
    // nothing written and the focus on the date.
    s.setPickerDate(dateOf(balanceDate).addDays(-3));
    QCOMPARE(dateOf(s.picker()), dateOf(balanceDate).addDays(-3));
    s.line().amount = 4;
    // Enter refuses the line, returns focus to the date and writes no line.
    QCOMPARE(s.btnEnterClick(), SplitFocus::Date);
    QCOMPARE(h.f.prompter().lastText(), DateBeforeBalanceDateMessage(dateOf(balanceDate)));
    QVERIFY(s.lines().empty());
    // The balance date itself is allowed.
    s.setPickerDate(dateOf(balanceDate));
    QVERIFY(s.btnEnterClick() != SplitFocus::Date);
    QCOMPARE(s.lines().size(), size_t(1));
  }

  // Rows marked by an editor that never reached Save or Cancel: the pending
  // copies go, the stored lines come back with their keys and values.
  void leftoverMarksAreSettledOnOpening() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 70}, {h.household, 30}});
    const int plain = h.f.addTransaction(h.acc, h.pharmacy, 12, kStored);
    const QList<Row> before = rows(h.f);
    {
      // This editor is destroyed without Save or Cancel, which leaves both the saved = 2 marks and
      // the saved = 1 copies behind.
      SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
      QVERIFY(s.OpenSplit(keys[1], keys[0]));
      // An amount of 0 is refused. The marks were already written when the split was opened.
      enter(s, h.pharmacy, 0);  // refused; the copies are written already
    }
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 2")), 2);
    QCOMPARE(countWhere(h.f, QStringLiteral("saved = 1")), 2);
    // Closing and reopening the database stands for a program starting again on the same data
    // file.
    h.f.data().CloseDatabase();
    h.f.data().OpenDatabase(h.f.dataFile());
    FolderLock mine(h.f.dir());
    QVERIFY(mine.join());
    {
      // Another program on the folder may be the one editing: nothing is touched.
      FolderLock other(h.f.dir());
      QVERIFY(other.join());
      // While another holder shares the folder, settling returns false and leaves the marks as
      // they are.
      QVERIFY(!SettleUnfinishedEditsWhenAlone(h.f.data(), &mine));
      QCOMPARE(countWhere(h.f, QStringLiteral("saved = 1")), 2);
    }
    // Alone on the folder, the pending copies are removed and the marked rows restored, which
    // brings back the exact snapshot.
    QVERIFY(SettleUnfinishedEditsWhenAlone(h.f.data(), &mine));
    QCOMPARE(rows(h.f), before);
    QVERIFY(mine.joined());  // shared again: the next program may join
    // The plain row was added after the split's lines, so its key is above all of theirs.
    QVERIFY(plain > keys.last());
    // A second run finds nothing to settle and returns 0.
    QCOMPARE(SettleUnfinishedEdits(h.f.data()), 0);  // nothing left to do
    FolderLock next(h.f.dir());
    QVERIFY(next.join());
  }

  // A backup taken while a split was being edited carries the pending lines; the
  // restored file comes back without them.
  void aRestoredBackupIsSettled() {
    Household h;
    const QList<int> keys = h.storedSplit({{h.groceries, 70}, {h.household, 30}});
    const QList<Row> before = rows(h.f);
    SplitEdit s(h.f.data(), 100, ItemType::Outgoing);
    QVERIFY(s.OpenSplit(keys[0], keys[0]));
    const QString archive = h.f.dir() + QStringLiteral("/mid-edit.zip");
    // The backup is taken while the marks and pending copies exist.
    BackupDatabase(h.f.data(), archive);
    s.btnCancelClick();
    // Every row is deleted after the cancel, so the final comparison can pass only through what
    // the restore brings back.
    h.f.db().exec(QStringLiteral("DELETE FROM transactions"));
    // The restore settles the pending edits in the restored file, so the split's stored rows come
    // back as they were before the editor opened.
    RestoreDatabase(h.f.data(), archive, nullptr);
    QCOMPARE(rows(h.f), before);
  }
};

QTEST_GUILESS_MAIN(TestSplitEdit)
#include "test_splitedit.moc"
