// The simple transaction editor's rules: its three modes, the picker's date and
// time of day, what Save, SPLIT and Cancel write and answer.
#include <QtTest>
#include <cmath>

#include "core/entry/simpleedit.h"
#include "core/money.h"
#include "fixture.h"

using namespace pk;
using pk::test::Fixture;
using Check = SimpleTransactionEdit::Check;
using Mode = SimpleTransactionEdit::Mode;

namespace {

// The tests' fixed today: every Env's fixture is built with it, and a new transaction's picker is
// expected to show it whenever the balance date is earlier.
const QDate kToday(2010, 3, 10);
// A DayNumber is whole days plus a fraction of a day, so adding kTime to a dayNumber gives that
// date at the picker's time of day.
const double kTime = kPickerTimeOfDay;

// A fresh fixture for each test, with one account and two items, so row counts and keys start from
// an empty transactions table.
struct Env {
  Fixture f{kToday};
  int acc = 0, food = 0, fuel = 0;
  Env() {
    acc = f.addAccount(QStringLiteral("Cheque"), 100, dayNumber(QDate(2010, 1, 4)) + kTime);
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
    // ForNew takes no account, so a new row's accID comes from the current account;
    // newTransactionDate checks that it equals acc.
    f.data().CurrentAccountID = acc;
  }
  // Counts every transaction row; the tests use it to show that refusals, cancels and splits wrote
  // nothing.
  qint64 count() { return f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions")); }
};

// Day numbers are doubles, so moments are compared within 1e-7 of a day (about 8.64 ms) rather
// than exactly; subtracting a floor or adding kTime can change the last bits.
bool sameMoment(DayNumber a, DayNumber b) { return qAbs(a - b) < 1e-7; }

}  // namespace

class TestSimpleEdit : public QObject {
  Q_OBJECT
 private slots:
  // The expected refusal text spells the date as 1/1/2026, which depends on the locale set here
  // once before all tests.
  void initTestCase() { pk::test::useTestLocale(); }

  // The picker of a new transaction: today, or the balance date when that is later;
  // nothing earlier than the balance date.
  void newTransactionDate_data() {
    QTest::addColumn<QDate>("balanceDate");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("balance date in the past") << QDate(2010, 1, 4) << kToday;
    QTest::newRow("balance date in the future") << QDate(2010, 6, 1) << QDate(2010, 6, 1);
    QTest::newRow("balance date today") << kToday << kToday;
    // Even with this value the picker shows today, and earliestDate hands it back unchanged.
    QTest::newRow("no balance date") << QDate(1899, 12, 30) << kToday;
  }
  void newTransactionDate() {
    QFETCH(QDate, balanceDate);
    QFETCH(QDate, shown);
    Env e;
    // The third argument is the account's balance date as a day number; the fourth is an amount to
    // start with (see the test with 7).
    const SimpleTransactionEdit edit = SimpleTransactionEdit::ForNew(e.f.data(), e.food, dayNumber(balanceDate) + kTime, 0);
    QCOMPARE(dateOf(edit.picker()), shown);
    // The picker minus its floor is its time of day, and it must be kTime whichever date was
    // chosen.
    QVERIFY(sameMoment(edit.picker() - std::floor(edit.picker()), kTime));
    QCOMPARE(edit.earliestDate(), balanceDate);
    QCOMPARE(edit.mode(), Mode::NewTransaction);
    QVERIFY(edit.saveOffered() && edit.splitOffered());
    // The new-record defaults with the clicked item.
    QCOMPARE(edit.row.accID, e.acc);
    QCOMPARE(edit.row.itemID, double(e.food));
    QCOMPARE(edit.row.trnID, 0);
  }

  void saveStoresAPlainRowWithThePickersTime() {
    Env e;
    // A balance date of 0 leaves 14 Feb 2010 well after it, so Save cannot answer TooEarly here.
    SimpleTransactionEdit edit = SimpleTransactionEdit::ForNew(e.f.data(), e.food, 0, 0);
    edit.setPickerDate(QDate(2010, 2, 14));
    edit.row.amount = -12.5;  // only 0 is refused
    edit.row.description = QStringLiteral("Refund");
    edit.row.reference = QStringLiteral("R1");
    QCOMPARE(edit.Save(), Check::Done);
    QCOMPARE(edit.result(), EditResult::Saved);
    const std::optional<TransactionRecord> stored = LoadTransaction(e.f.data(), edit.row.trnID);
    QVERIFY(stored);
    QVERIFY(sameMoment(stored->trnDate, 40223 + kTime));  // 14 February 2010, 20:16:00.308
    QCOMPARE(dateTimeOf(stored->trnDate).time().toString(QStringLiteral("HH:mm:ss.zzz")), QStringLiteral("20:16:00.308"));
    QCOMPARE(stored->amount, -12.5);
    QCOMPARE(stored->accID, e.acc);
    QCOMPARE(stored->description, QStringLiteral("Refund"));
    // A row saved by this editor is plain: no parent and no sort number.
    QVERIFY(!stored->parentID && !stored->sortNum);
  }

  void refusals_data() {
    QTest::addColumn<bool>("withItem");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("message");
    QTest::newRow("save without item") << false << 5.0 << false << "Please select item";
    QTest::newRow("save with amount 0") << true << 0.0 << false << "Please enter amount";
    // An amount that rounds to zero is refused like 0 itself: 0.00001 gets the same message.
    QTest::newRow("save with amount rounding to 0") << true << 0.00001 << false << "Please enter amount";
    QTest::newRow("split with amount 0") << true << 0.0 << true
                                         << "To split a transaction enter to total to be split in the Amount field";
  }
  void refusals() {
    QFETCH(bool, withItem);
    QFETCH(double, amount);
    QFETCH(bool, split);
    QFETCH(QString, message);
    Env e;
    // Item 0 stands for no item chosen.
    SimpleTransactionEdit edit = SimpleTransactionEdit::ForNew(e.f.data(), withItem ? e.food : 0, 0, 0);
    edit.row.amount = amount;
    // SimpleEditMessage turns a Check into text, and its second argument matters: a zero amount
    // gives one text for Save and another for Split.
    const Check check = split ? edit.Split() : edit.Save();
    QCOMPARE(SimpleEditMessage(check, split), message);
    // After a refusal the edit stays open, its result is still Cancelled and no row exists.
    QVERIFY(!edit.ended());
    QCOMPARE(edit.result(), EditResult::Cancelled);
    QCOMPARE(e.count(), qint64(0));
  }

  // A date typed before the balance date (15 Dec 2025 on an account of 1 Jan 2026)
  // is kept as typed and refused, never moved into another year; the balance
  // date itself is taken.
  void aDateBeforeTheBalanceDateIsRefused() {
    Env e;
    const DayNumber balanceDate = dayNumber(QDate(2026, 1, 1)) + kTime;
    SimpleTransactionEdit edit = SimpleTransactionEdit::ForNew(e.f.data(), e.food, balanceDate, 0);
    edit.row.amount = 30;
    edit.setPickerDate(QDate(2025, 12, 15));
    QCOMPARE(dateOf(edit.picker()), QDate(2025, 12, 15));
    // The picker keeps 15 Dec 2025 exactly as set, and Save refuses it against the balance date of
    // 1 Jan 2026.
    QCOMPARE(edit.Save(), Check::TooEarly);
    QCOMPARE(SimpleEditMessage(Check::TooEarly, false, edit.earliestDate()),
             QStringLiteral("The date lies before the account's balance date. Please enter 1/1/2026 or a later date."));
    QVERIFY(!edit.ended());
    QCOMPARE(e.count(), qint64(0));
    // The balance date itself is the earliest date Save accepts.
    edit.setPickerDate(QDate(2026, 1, 1));
    QCOMPARE(edit.Save(), Check::Done);
    QCOMPARE(dateOf(LoadTransaction(e.f.data(), edit.row.trnID)->trnDate), QDate(2026, 1, 1));
  }

  void splitHandsBackTheAmountAndWritesNothing() {
    Env e;
    // The fourth argument 7 seeds row.amount.
    SimpleTransactionEdit edit = SimpleTransactionEdit::ForNew(e.f.data(), e.food, 0, 7);
    QCOMPARE(edit.row.amount, 7.0);  // the amount typed before a cancelled split
    edit.row.amount = 25;
    QCOMPARE(edit.Split(), Check::Done);
    QCOMPARE(edit.result(), EditResult::SplitRequested);
    QCOMPARE(edit.splitAmount(), 25.0);
    QCOMPARE(e.count(), qint64(0));
    // Once Split has answered Done the edit has ended, so a later Save answers NotOffered.
    QCOMPARE(edit.Save(), Check::NotOffered);  // the edit has ended
  }

  void openedPlainRow() {
    Env e;
    // A bare day number has no fraction, so this row sits at midnight, unlike the picker's time.
    const int id = e.f.addTransaction(e.acc, e.food, 30, dayNumber(QDate(2010, 2, 1)));  // imported, midnight
    // The third argument is the parent's key (0 for a plain row) and the fourth is the balance
    // date.
    std::optional<SimpleTransactionEdit> edit = SimpleTransactionEdit::ForExisting(e.f.data(), id, 0, 0);
    QVERIFY(edit);
    QCOMPARE(edit->mode(), Mode::ExistingPlain);
    QVERIFY(edit->saveOffered() && !edit->splitOffered());
    // An existing plain row offers only Save, so Split is answered NotOffered.
    QCOMPARE(edit->Split(), Check::NotOffered);
    QCOMPARE(dateOf(edit->picker()), QDate(2010, 2, 1));
    QCOMPARE(edit->row.amount, 30.0);
    // Cancel leaves the row as it was.
    edit->Cancel();
    QCOMPARE(edit->result(), EditResult::Cancelled);
    QCOMPARE(e.f.db().scalar(QStringLiteral("SELECT count(*) FROM transactions WHERE trnDate = %1").arg(dayNumber(QDate(2010, 2, 1)))),
             qint64(1));

    // Saving keeps the key and writes the picker's date with its time of day;
    // a row that was once part of a split becomes plain.
    e.f.db().exec(QStringLiteral("UPDATE transactions SET sortNum = 4"));
    edit = SimpleTransactionEdit::ForExisting(e.f.data(), id, 0, 0);
    edit->row.itemID = e.fuel;
    QCOMPARE(edit->Save(), Check::Done);
    const std::optional<TransactionRecord> stored = LoadTransaction(e.f.data(), id);
    QVERIFY(stored);
    QCOMPARE(stored->itemID, double(e.fuel));
    // The stored time moves from midnight to the picker's time of day, while the date and key stay
    // the same.
    QVERIFY(sameMoment(stored->trnDate, dayNumber(QDate(2010, 2, 1)) + kTime));
    QVERIFY(!stored->parentID && !stored->sortNum);
    QCOMPARE(e.count(), qint64(1));
  }

  void rowBeforeTheBalanceDateKeepsItsDate() {
    Env e;
    const int id = e.f.addTransaction(e.acc, e.food, 30, dayNumber(QDate(2009, 12, 24)));
    const std::optional<SimpleTransactionEdit> edit =
        SimpleTransactionEdit::ForExisting(e.f.data(), id, 0, dayNumber(QDate(2010, 1, 4)) + kTime);
    // The row is dated before the balance date of 4 Jan 2010, yet the picker shows the row's own
    // date, and earliestDate drops to it, so Save would not refuse it.
    QCOMPARE(dateOf(edit->picker()), QDate(2009, 12, 24));
    QCOMPARE(edit->earliestDate(), QDate(2009, 12, 24));
  }

  void openedSplitShowsItsTotal() {
    Env e;
    const DayNumber day = dayNumber(QDate(2010, 2, 20)) + kTime;
    const int first = e.f.addTransaction(e.acc, e.food, 60, day);
    e.f.addTransaction(e.acc, e.fuel, 40.25, day);
    // Both rows, the first included, get parentID = first; opening the second with that parent
    // gives split mode.
    e.f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1").arg(first));
    std::optional<SimpleTransactionEdit> edit = SimpleTransactionEdit::ForExisting(e.f.data(), first + 1, first, 0);
    QVERIFY(edit);
    QCOMPARE(edit->mode(), Mode::ExistingSplit);
    QVERIFY(!edit->saveOffered() && edit->splitOffered());
    // The shown amount is the split's total: 60 + 40.25 = 100.25.
    QCOMPARE(edit->row.amount, 100.25);
    QCOMPARE(dateOf(edit->picker()), QDate(2010, 2, 20));
    QCOMPARE(edit->Save(), Check::NotOffered);
    // A changed total goes to the split editor; nothing is written.
    edit->row.amount = 120;
    QCOMPARE(edit->Split(), Check::Done);
    QCOMPARE(edit->result(), EditResult::SplitRequested);
    QCOMPARE(edit->splitAmount(), 120.0);
    // Both split rows are still there, unchanged in number.
    QCOMPARE(e.count(), qint64(2));
  }

  void rowsNoLongerStored() {
    Env e;
    // Key 4711 was never stored, so ForExisting gives no edit, whether it is opened as a plain row
    // or as a split.
    QVERIFY(!SimpleTransactionEdit::ForExisting(e.f.data(), 4711, 0, 0));
    QVERIFY(!SimpleTransactionEdit::ForExisting(e.f.data(), 4711, 4711, 0));
  }
};

QTEST_GUILESS_MAIN(TestSimpleEdit)
#include "test_simpleedit.moc"
