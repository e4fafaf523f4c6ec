// "Transaction Details" driven through its widgets: the buttons of each mode,
// the messages and where the focus goes, the close box, the keyboard, and what
// the register gets back.
#include <QCalendarWidget>
#include <QtTest>

#include "core/money.h"
#include "entry/splitentry.h"
#include "entry/tfrmenterinfotransaction.h"
#include "entry/tfrmenterinfotransactionsimple.h"
#include "test_setuphelpers.h"
#include "uitest.h"

using namespace pk;
using pk::test::PageEnv;
using pk::test::ScriptedDialogs;

namespace {

// Serves as both the account's balance date in Env and the balance date handed to every editor
// call, so 2010-01-04 is the earliest day a save accepts and the calendar offers.
const DayNumber kBalanceDate = dayNumber(QDate(2010, 1, 4)) + kPickerTimeOfDay;

// Each scripted handler takes the shown dialog as the simple editor; only the split branch of
// amountTextsInBothEditors checks the type first.
TfrmEnterInfoTransactionSimple& editor(QDialog& d) { return test::dialogAs<TfrmEnterInfoTransactionSimple>(d); }

// Keyboard focus and key clicks reach a widget only in the active window, so the hasFocus checks
// and typed keys that follow wait on this.
void activate(QDialog& d) {
  d.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&d));
}

// Salary is made with a different kind from Food and Fuel, so an outgoing editor lists just those
// two items, as modes expects with count 2.
struct Env : PageEnv {
  int acc = 0, food = 0, fuel = 0, salary = 0;
  Env() {
    acc = f.addAccount(QStringLiteral("Cheque"), 100, kBalanceDate);
    salary = f.addItem(QStringLiteral("Salary"), 2);
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
    // Sets the current account to this one; saveByKeyboardKeepsThePickersTime later finds this id
    // in the saved row's accID.
    f.data().CurrentAccountID = acc;
  }
  // A split of 60 and 40.25 on the given day; returns its first line.
  int addSplit(DayNumber day) {
    const int first = f.addTransaction(acc, food, 60, day);
    f.addTransaction(acc, fuel, 40.25, day);
    // Ties every row from `first` on to it: with first = 5, rows 5 and 6 get parentID 5 and
    // sortNum 1 and 2. Rows added earlier, like the plain row in modes, stay plain.
    f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1, sortNum = trnID - %1 + 1 WHERE trnID >= %1").arg(first));
    return first;
  }
};

}  // namespace

class TestTransactionEditor : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { pk::test::useTestLocale(); }

  // What each mode offers, and how the dialog opens.
  void modes_data() {
    // Opening a line of a split shows the split's total (60 + 40.25 = 100.25) with no single item,
    // and Save is off there.
    QTest::addColumn<int>("mode");  // 0 new, 1 opened plain row, 2 opened split
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("item");
    QTest::newRow("new transaction") << 0 << true << true << "0.00" << "Food";
    QTest::newRow("opened plain row") << 1 << false << true << "12.34" << "Fuel";
    QTest::newRow("opened split") << 2 << true << false << "100.25" << "";
  }
  void modes() {
    QFETCH(int, mode);
    QFETCH(bool, split);
    QFETCH(bool, save);
    QFETCH(QString, amount);
    QFETCH(QString, item);
    Env env;
    // Added before addSplit, so it keeps a null parentID and stays a plain row.
    const int plain = env.f.addTransaction(env.acc, env.fuel, 12.34, dayNumber(QDate(2010, 2, 1)));
    const int first = env.addSplit(dayNumber(QDate(2010, 2, 2)) + kPickerTimeOfDay);
    // The handler runs on each dialog the call opens, and `shown` counts them.
    ScriptedDialogs dialogs(env.ctx, [&](QDialog& d) {
      auto& dlg = editor(d);
      activate(d);
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Transaction Details"));
      QCOMPARE(dlg.lbHelp->text(), QStringLiteral("To enter/edit a split transaction go to ------>"));
      QCOMPARE(dlg.btnSplit->isEnabled(), split);
      QCOMPARE(dlg.btnSave->isEnabled(), save);
      QVERIFY(dlg.btnCancel->isEnabled());
      // Date, item, description and reference stay editable in every mode, even where Save is off.
      for (QWidget* w : {static_cast<QWidget*>(dlg.edDate), static_cast<QWidget*>(dlg.dcbItems),
                         static_cast<QWidget*>(dlg.dedDescr), static_cast<QWidget*>(dlg.dedRef)}) {
        QVERIFY(w->isEnabled());
      }
      QCOMPARE(dlg.dedAmount->text(), amount);
      QCOMPARE(dlg.dcbItems->currentText(), item);
      // Only items of the transaction's kind are offered.
      QCOMPARE(dlg.dcbItems->count(), 2);
      // The amount has the focus with its whole text selected, so typing replaces it.
      QTRY_VERIFY(dlg.dedAmount->hasFocus());
      QTRY_COMPARE(dlg.dedAmount->selectedText(), amount);
      dlg.btnCancel->click();
    });
    // Receives the amount the editor hands back; splitHandsBackTheTypedAmount checks it after
    // Split.
    double a = 0;
    EditResult r = EditResult::Saved;
    if (mode == 0) r = EnterNewTransaction(env.ctx, nullptr, env.food, kBalanceDate, a, ItemType::Outgoing);
    if (mode == 1) r = EditTransaction(env.ctx, nullptr, plain, 0, kBalanceDate, a, ItemType::Outgoing);
    // Passes the second line of the split with the first as its parent. The dialog still shows the
    // whole split.
    if (mode == 2) r = EditTransaction(env.ctx, nullptr, first + 1, first, kBalanceDate, a, ItemType::Outgoing);
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(r, EditResult::Cancelled);
    QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM transactions")), qint64(3));
  }

  void refusedSavesStayInTheDialog() {
    Env env;
    ScriptedDialogs dialogs(env.ctx, [&](QDialog& d) {
      auto& dlg = editor(d);
      activate(d);
      // An empty amount gives a warning and puts the focus back in the amount field. The dialog
      // stays open.
      dlg.dedAmount->setText(QString());
      dlg.btnSave->click();
      QCOMPARE(env.f.prompter().lastText(), QStringLiteral("Please enter amount"));
      QCOMPARE(env.f.prompter().records().back().kind, MessageKind::Warning);
      QVERIFY(dlg.isVisible());
      QTRY_VERIFY(dlg.dedAmount->hasFocus());

      // Split with no amount is refused too, since the split editor needs a total to divide.
      dlg.btnSplit->click();
      QCOMPARE(env.f.prompter().lastText(),
               QStringLiteral("To split a transaction enter to total to be split in the Amount field"));
      QVERIFY(dlg.isVisible());

      dlg.dedAmount->setText(QStringLiteral("12..5"));
      dlg.btnSave->click();
      QCOMPARE(env.f.prompter().lastText(), QStringLiteral("'12..5' is not a valid amount."));

      dlg.dedAmount->setText(QStringLiteral("5"));
      // Index -1 clears the item, so the item check is reached only after the amount is valid.
      dlg.dcbItems->setCurrentIndex(-1);
      dlg.btnSave->click();
      QCOMPARE(env.f.prompter().lastText(), QStringLiteral("Please select item"));
      QTRY_VERIFY(dlg.dcbItems->hasFocus());

      // The close box does nothing until a button has run; Esc is Cancel.
      dlg.close();
      QVERIFY(dlg.isVisible());
      QTest::keyClick(&dlg, Qt::Key_Escape);
      QVERIFY(!dlg.isVisible());
    });
    double a = 0;
    QCOMPARE(EnterNewTransaction(env.ctx, nullptr, env.food, kBalanceDate, a, ItemType::Outgoing), EditResult::Cancelled);
    // One message for each refusal: no amount, no total for Split, a bad amount and no item.
    QCOMPARE(env.f.prompter().records().size(), size_t(4));
    QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM transactions")), qint64(0));
  }

  void saveByKeyboardKeepsThePickersTime() {
    Env env;
    ScriptedDialogs dialogs(env.ctx, [&](QDialog& d) {
      auto& dlg = editor(d);
      activate(d);
      // The dialog opens on this day, not on the balance date passed in.
      QCOMPARE(dlg.edDate->date(), QDate(2010, 3, 10));
      dlg.edDate->setDate(QDate(2010, 2, 14));
      dlg.dcbItems->setCurrentText(QStringLiteral("Fuel"));
      QTRY_VERIFY(dlg.dedAmount->hasFocus());
      // The amount's text is selected on open, so the typed keys replace "0.00".
      QTest::keyClicks(dlg.dedAmount, QStringLiteral("-1,234.5"));  // typing replaces the selected 0.00
      // Return only moves the focus to Save. The dialog stays open until Save is pressed with
      // Space.
      QTest::keyClick(dlg.dedAmount, Qt::Key_Return);
      QVERIFY(dlg.btnSave->hasFocus());
      QVERIFY(dlg.isVisible());
      QTest::keyClick(dlg.btnSave, Qt::Key_Space);
    });
    double a = 0;
    QCOMPARE(EnterNewTransaction(env.ctx, nullptr, env.food, kBalanceDate, a, ItemType::Outgoing), EditResult::Saved);
    Stmt s = env.f.db().prepare(QStringLiteral("SELECT itemID, amount, trnDate, accID, parentID, sortNum FROM transactions"));
    QVERIFY(s.next());
    // The item id is read as a real and cut to an int before it is compared.
    QCOMPARE(int(s.real(0)), env.fuel);
    // Amounts are stored as whole ten-thousandths: -1234.5 is stored as -12345000.
    QCOMPARE(fromTenThousandths(s.integer(1)), -1234.5);
    // The date part comes from the edited date, while the time of day is kept from the picker's,
    // as the test's name says.
    QCOMPARE(dateTimeOf(s.real(2)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
             QStringLiteral("2010-02-14 20:16:00.308"));
    QCOMPARE(int(s.integer(3)), env.acc);
    // A single new transaction belongs to no split: parentID and sortNum stay null.
    QVERIFY(s.isNull(4) && s.isNull(5));
    QVERIFY(!s.next());
  }

  // A year typed before the balance date stays as typed (never moved to another
  // year) and Save refuses it with a message; the calendar offers no earlier day.
  void aDateTypedBeforeTheBalanceDateIsRefused() {
    Env env;
    ScriptedDialogs dialogs(env.ctx, [&](QDialog& d) {
      auto& dlg = editor(d);
      activate(d);
      dlg.dedAmount->setText(QStringLiteral("30"));
      dlg.edDate->setFocus();
      dlg.edDate->setSelectedSection(QDateTimeEdit::YearSection);
      // Only the year section is overtyped, so month and day keep 03-10.
      QTest::keyClicks(dlg.edDate, QStringLiteral("2009"));
      dlg.dedAmount->setFocus();  // leaving the date does not change it
      QCOMPARE(dlg.edDate->date(), QDate(2009, 3, 10));

      QCalendarWidget* calendar = dlg.edDate->calendarWidget();
      QShowEvent shown;
      // A show event sent straight to the calendar lets its setup run without opening the popup.
      // The minimum it then reports is the balance date, and the typed 2009 date is left alone.
      QApplication::sendEvent(calendar, &shown);
      QCOMPARE(calendar->minimumDate(), QDate(2010, 1, 4));
      QCOMPARE(dlg.edDate->date(), QDate(2009, 3, 10));

      dlg.btnSave->click();
      QCOMPARE(env.f.prompter().lastText(), DateBeforeBalanceDateMessage(QDate(2010, 1, 4)));
      QVERIFY(dlg.isVisible());
      // After the refusal the focus goes back to the date so it can be corrected.
      QTRY_VERIFY(dlg.edDate->hasFocus());
      // The balance date itself is allowed, so this second save closes the dialog.
      dlg.edDate->setDate(QDate(2010, 1, 4));
      dlg.btnSave->click();
      QVERIFY(!dlg.isVisible());
    });
    double a = 0;
    QCOMPARE(EnterNewTransaction(env.ctx, nullptr, env.food, kBalanceDate, a, ItemType::Outgoing), EditResult::Saved);
    QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM transactions WHERE trnDate < 40182")), qint64(0));
    QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM transactions")), qint64(1));
  }

  void splitHandsBackTheTypedAmount() {
    Env env;
    const int first = env.addSplit(dayNumber(QDate(2010, 2, 2)));
    ScriptedDialogs dialogs(env.ctx, [&](QDialog& d) {
      auto& dlg = editor(d);
      QCOMPARE(dlg.dedAmount->text(), QStringLiteral("100.25"));
      dlg.dedAmount->setText(QStringLiteral("120"));
      // Split writes nothing itself: the result and `a` tell the register to open the split editor
      // with 120. Both old lines stay as they were (count 2).
      dlg.btnSplit->click();
    });
    double a = 0;
    QCOMPARE(EditTransaction(env.ctx, nullptr, first, first, kBalanceDate, a, ItemType::Outgoing),
             EditResult::SplitRequested);
    QCOMPARE(a, 120.0);
    QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM transactions")), qint64(2));
  }

  // Both editors read an amount alike: bad text is refused with the text quoted,
  // never stored as 0; empty text or an amount that rounds to nothing is no amount.
  void amountTextsInBothEditors_data() {
    QTest::addColumn<QString>("text");
    // A nonzero value is the amount expected in the store; 0 means the text is refused.
    QTest::addColumn<double>("stored");  // 0: nothing stored
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << "12.5" << 12.5 << "";
    QTest::newRow("blanks and thousands") << " 1,234.50 " << 1234.5 << "";
    QTest::newRow("as the grid shows it") << "$7.25" << 7.25 << "";
    QTest::newRow("negative") << "-3" << -3.0 << "";
    QTest::newRow("parts of a cent") << "0.1234" << 0.1234 << "";
    QTest::newRow("letters around digits") << "abc12x" << 0.0 << "'abc12x' is not a valid amount.";
    QTest::newRow("digits then letters") << "12abc" << 0.0 << "'12abc' is not a valid amount.";
    QTest::newRow("two points") << "12..5" << 0.0 << "'12..5' is not a valid amount.";
    // Too large is refused with the same quoted message as malformed text.
    QTest::newRow("too large") << "1e13" << 0.0 << "'1e13' is not a valid amount.";
    QTest::newRow("empty") << "" << 0.0 << "Please enter amount";
    // With storage in ten-thousandths, 0.00001 comes to zero. It is treated like empty text, not
    // like a bad amount.
    QTest::newRow("rounds to nothing") << "0.00001" << 0.0 << "Please enter amount";
  }
  void amountTextsInBothEditors() {
    QFETCH(QString, text);
    QFETCH(double, stored);
    QFETCH(QString, message);
    // Each row runs once per editor, each time with a fresh Env so no message or row carries over
    // from the other run.
    for (const bool split : {false, true}) {
      Env env;
      ScriptedDialogs dialogs(env.ctx, [&](QDialog& d) {
        if (auto* w = qobject_cast<TfrmEnterInfoTransaction*>(&d)) {
          w->dedAmount->setText(text);
          w->btnEnter->click();
          // A line entered is written at once (pending until Save).
          QCOMPARE(w->split().lines().size(), size_t(message.isEmpty()));
          if (message.isEmpty()) QCOMPARE(w->split().lines()[0].amount, stored);
          w->btnCancel->click();
          return;
        }
        auto& dlg = editor(d);
        dlg.dedAmount->setText(text);
        dlg.btnSave->click();
        // A refused save leaves the dialog open and needs an explicit Cancel. An accepted one has
        // already closed it.
        if (dlg.isVisible()) dlg.btnCancel->click();
      });
      double a = 0;
      if (split) {
        EnterNewSplit(env.ctx, nullptr, env.food, kBalanceDate, 5000, ItemType::Outgoing);
      } else {
        EnterNewTransaction(env.ctx, nullptr, env.food, kBalanceDate, a, ItemType::Outgoing);
      }
      const QString editorName = split ? QStringLiteral("split editor") : QStringLiteral("simple editor");
      // The message list must match exactly, so an accepted amount produces no message and a
      // refused one exactly one.
      QVERIFY2(env.f.prompter().texts() == (message.isEmpty() ? QStringList() : QStringList{message}),
               qPrintable(editorName + QStringLiteral(": ") + env.f.prompter().texts().join(QLatin1Char('|'))));
      // The split run ends in Cancel, so only the simple editor leaves a row to check.
      if (!split) {
        QCOMPARE(env.count(QStringLiteral("SELECT count(*) FROM transactions")), qint64(stored != 0));
        if (stored != 0) QCOMPARE(fromTenThousandths(env.count(QStringLiteral("SELECT amount FROM transactions"))), stored);
      }
    }
  }

  void rowNoLongerStored() {
    Env env;
    // A missing row must be reported before any dialog is built; the handler fails the test if one
    // appears.
    ScriptedDialogs dialogs(env.ctx, [](QDialog&) { QFAIL("no dialog expected"); });
    double a = 0;
    // No row 4711 is stored in a fresh Env, so the call ends Cancelled after a plain "Data Not
    // Found" box.
    QCOMPARE(EditTransaction(env.ctx, nullptr, 4711, 0, kBalanceDate, a, ItemType::Outgoing), EditResult::Cancelled);
    QCOMPARE(dialogs.shown, 0);
    QCOMPARE(env.f.prompter().lastText(), QStringLiteral("Data Not Found"));
    QCOMPARE(env.f.prompter().records().back().kind, MessageKind::Plain);
  }
};

// QTEST_MAIN sets up a full application object, which the widget dialogs and focus checks here
// need.
QTEST_MAIN(TestTransactionEditor)
#include "test_transactioneditor.moc"
