// The split editor's window: a split entered with the keyboard alone, an opened
// split as the grid and fields show it, and the close box that waits for Save or
// Cancel.
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "entry/splitentry.h"
#include "entry/tfrmenterinfotransaction.h"
#include "test_setuphelpers.h"

using namespace pk;

namespace {

// The trnDate given to every stored split line: the day number of 2010-02-01 plus
// kPickerTimeOfDay.
const DayNumber kStored = dayNumber(QDate(2010, 2, 1)) + kPickerTimeOfDay;

// One account opened with 500 and three items of type 3; the account is made current before any
// editor runs.
struct Env : test::PageEnv {
  int acc, groceries, household, pharmacy;
  Env() {
    acc = f.addAccount(QStringLiteral("Cheque"), 500, dayNumber(QDate(2010, 1, 1)));
    groceries = f.addItem(QStringLiteral("Groceries"), 3);
    household = f.addItem(QStringLiteral("Household"), 3);
    pharmacy = f.addItem(QStringLiteral("Pharmacy"), 3);
    f.data().CurrentAccountID = acc;
  }
  // Adds one transaction per pair, all dated kStored, and ties them into one split. Each line gets
  // parentID set to the first line's key, including the first line itself, and sortNum set to its
  // 1-based position; three lines give 1, 2, 3.
  QList<int> storedSplit(const QList<QPair<int, double>>& lines) {
    QList<int> keys;
    for (const auto& [item, amount] : lines) {
      keys.append(f.addTransaction(acc, item, amount, kStored));
      f.db().prepare(QStringLiteral("UPDATE transactions SET parentID = :p, sortNum = :n WHERE trnID = :id"))
          .bind(":p", keys.first()).bind(":n", int(keys.size())).bind(":id", keys.last()).execute();
    }
    return keys;
  }
  // One string per transaction in key order: item name, amount divided by 10000, '#' plus sortNum
  // or 0, ' plain' when parentID is null, and ' saved=N' when saved is nonzero. For example, a
  // stored 60 at sortNum 1 reads 'Groceries 60 #1'.
  QStringList table() {
    QStringList out;
    Stmt s = f.db().prepare(QStringLiteral(
        "SELECT items.name, amount, COALESCE(sortNum, 0), parentID IS NULL, saved, trnID FROM transactions, items "
        "WHERE transactions.itemID = items.itemID ORDER BY trnID"));
    while (s.next()) {
      out << QStringLiteral("%1 %2 #%3%4%5").arg(s.text(0)).arg(s.integer(1) / 10000.0).arg(s.integer(2))
                 .arg(s.integer(3) ? QStringLiteral(" plain") : QString())
                 .arg(s.integer(4) ? QStringLiteral(" saved=%1").arg(s.integer(4)) : QString());
    }
    return out;
  }
};

// A static_cast that does no check; every test here uses it only inside the scripted split
// editor's callback.
TfrmEnterInfoTransaction& editor(QDialog& d) { return static_cast<TfrmEnterInfoTransaction&>(d); }

// SPLIT_SCREENSHOTS=DIR keeps pictures of the window for a look at it.
void saveScreenshot(QDialog& d, const QString& name) {
  const QString dir = qEnvironmentVariable("SPLIT_SCREENSHOTS");
  if (!dir.isEmpty()) d.grab().save(dir + QLatin1Char('/') + name);
}

// Three rounds of event processing let the focus moves and label updates that a key posts land
// before the next check.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Keys go where the keyboard focus is, as they would on a real display.
void press(int key) {
  // Because keys go to the focused widget, each step also depends on the focus that the previous
  // key left.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  settle();
}
void type(const QString& text) {
  QTest::keyClicks(QApplication::focusWidget(), text);
  settle();
}

}  // namespace

class TestSplitDialog : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { test::useTestLocale(); }

  // EnterNewSplit opens on Groceries with a total of 100. Entering 60 leaves $40.00; Household 40
  // brings the balance to $0.00, and the table then holds lines #1 and #2, neither plain nor
  // marked saved.
  void aSplitEnteredWithTheKeyboardAlone() {
    Env e;
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) {
      TfrmEnterInfoTransaction& w = editor(d);
      d.activateWindow();
      // Waits for activation, so keyboard focus exists before focusWidget is compared.
      QVERIFY(QTest::qWaitForWindowActive(&d));
      QCOMPARE(QApplication::focusWidget(), w.dcbItems);
      QCOMPARE(w.dcbItems->currentText(), QStringLiteral("Groceries"));  // the clicked item
      press(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), w.dedAmount);
      type(QStringLiteral("60"));
      // Return in the amount field moves focus to Enter instead of closing the dialog.
      press(Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), w.btnEnter);
      press(Qt::Key_Return);
      QCOMPARE(w.lbSplitBalance->text(), QStringLiteral("$40.00"));
      QCOMPARE(QApplication::focusWidget(), w.btnAdd);
      press(Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), w.dcbItems);
      QVERIFY(!w.edDate->isEnabled());  // later lines take the first line's date
      // A single letter picks the item whose name starts with it.
      type(QStringLiteral("H"));
      QCOMPARE(w.dcbItems->currentText(), QStringLiteral("Household"));
      press(Qt::Key_Tab);
      type(QStringLiteral("40"));
      press(Qt::Key_Tab);
      type(QStringLiteral("soap"));
      saveScreenshot(d, QStringLiteral("new.png"));
      press(Qt::Key_Return);
      press(Qt::Key_Return);
      QCOMPARE(w.lblTotal->text(), QStringLiteral("$100.00"));
      QCOMPARE(w.lbSplitBalance->text(), QStringLiteral("$0.00"));
      QCOMPARE(QApplication::focusWidget(), w.btnSave);
      press(Qt::Key_Return);
      QVERIFY(!d.isVisible());
    });
    // dialogs.shown counts runs of the callback, so exactly one editor window was opened.
    QVERIFY(EnterNewSplit(e.ctx, nullptr, e.groceries, 0, 100, ItemType::Outgoing));
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(e.table(), (QStringList{QStringLiteral("Groceries 60 #1"), QStringLiteral("Household 40 #2")}));
    QCOMPARE(e.text(QStringLiteral("SELECT description FROM transactions WHERE sortNum = 2")), QStringLiteral("soap"));
    // Nothing was left unallocated, so no prompt was raised on the way.
    QVERIFY(e.f.prompter().records().empty());
  }

  void anOpenedSplitAsTheWindowShowsIt() {
    Env e;
    // Lines of 50, 30 and 20 make the total 100; the editor is opened on keys[1], the Household
    // line, with keys[0] as the split's first line.
    const QList<int> keys = e.storedSplit({{e.groceries, 50}, {e.household, 30}, {e.pharmacy, 20}});
    const QStringList stored = e.table();
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) {
      TfrmEnterInfoTransaction& w = editor(d);
      QCOMPARE(d.windowTitle(), QStringLiteral("Transaction Details"));
      QCOMPARE(w.lbHelp->text(),
               QStringLiteral("Split transaction -- Enter each part of the transaction to be spit as seperate item."));
      QAbstractItemModel* m = w.grdTrn->model();
      QStringList headers;
      for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
      QCOMPARE(headers, QStringLiteral("Date,Item Name,Amount,Description,Reference,Type,trnID,itemID").split(u','));
      // Columns 5 to 7 (Type, trnID, itemID) are hidden; columns 0 to 4 are shown.
      for (int c = 0; c < 8; ++c) QCOMPARE(w.grdTrn->isColumnHidden(c), c >= 5);
      QCOMPARE(w.grdTrn->columnWidth(1), 152);
      QCOMPARE(m->rowCount(), 3);
      QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("2/1/2010"));
      QCOMPARE(m->index(1, 0).data().toString(), QString());  // the date on the first row only
      QCOMPARE(m->index(2, 1).data().toString(), QStringLiteral("Pharmacy"));
      QCOMPARE(m->index(2, 2).data().toString(), QStringLiteral("$20.00"));
      QCOMPARE(w.grdTrn->currentIndex().row(), 1);  // the opened line
      QCOMPARE(w.dcbItems->currentText(), QStringLiteral("Household"));
      QCOMPARE(w.dedAmount->text(), QStringLiteral("30.00"));
      // An opened split shows its fields read-only until Edit is clicked.
      QVERIFY(!w.dcbItems->isEnabled() && !w.dedAmount->isEnabled() && !w.edDate->isEnabled());
      QVERIFY(!w.btnEnter->isEnabled());
      QVERIFY(w.btnEdit->isEnabled() && w.btnAdd->isEnabled() && w.btnDelete->isEnabled() && w.btnSave->isEnabled());
      QCOMPARE(w.lblTotal->text(), QStringLiteral("$100.00"));
      QCOMPARE(w.lbSplitBalance->text(), QStringLiteral("$0.00"));

      // A click on the first row shows that line; Delete asks and takes it away.
      const QRect first = w.grdTrn->visualRect(m->index(0, 1));
      QTest::mouseClick(w.grdTrn->viewport(), Qt::LeftButton, {}, first.center());
      QCOMPARE(w.dcbItems->currentText(), QStringLiteral("Groceries"));
      // The queued Yes answers the delete confirmation that follows.
      e.f.prompter().queueAnswer(Answer::Yes);
      w.btnDelete->click();
      QCOMPARE(e.f.prompter().lastText(), QStringLiteral("Are you sure you want to delete this transaction line?"));
      QCOMPARE(m->rowCount(), 2);
      QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("2/1/2010"));  // the new first line shows the date
      QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("Household"));
      // With Groceries 50 gone, 30 + 20 = 50 of the 100 is allocated, leaving $50.00.
      QCOMPARE(w.lbSplitBalance->text(), QStringLiteral("$50.00"));

      // Edit the first line: only its date may change; Return in a field goes to Enter.
      w.btnEdit->click();
      QVERIFY(w.edDate->isEnabled() && w.dedAmount->isEnabled() && w.btnEnter->isEnabled());
      QVERIFY(!w.btnAdd->isEnabled() && !w.btnDelete->isEnabled());
      w.dedAmount->setText(QString());
      QTest::keyClicks(w.dedAmount, QStringLiteral("45"));
      w.btnEnter->click();
      QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("$45.00"));
      // Household goes from 30 to 45: 45 + 20 = 65, and 100 - 65 leaves $35.00.
      QCOMPARE(w.lbSplitBalance->text(), QStringLiteral("$35.00"));

      saveScreenshot(d, QStringLiteral("opened.png"));

      w.btnCancel->click();
      QVERIFY(!d.isVisible());
    });
    // Cancel makes EditSplit return false, and the table matches its state before the run, so
    // neither the delete nor the edit reached the stored rows.
    QVERIFY(!EditSplit(e.ctx, nullptr, keys[1], keys[0], 100, ItemType::Outgoing));
    QCOMPARE(e.table(), stored);
  }

  void onlySaveOrCancelClose() {
    Env e;
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) {
      TfrmEnterInfoTransaction& w = editor(d);
      w.dedAmount->clear();
      QTest::keyClicks(w.dedAmount, QStringLiteral("25"));
      w.btnEnter->click();
      d.close();
      // Neither close() nor Escape ends the window; only Save or Cancel does.
      QVERIFY(d.isVisible());
      QTest::keyClick(&d, Qt::Key_Escape);
      QVERIFY(d.isVisible());
      e.f.prompter().queueAnswer(Answer::No);  // not yet: 75.00 is unallocated
      w.btnSave->click();
      QVERIFY(d.isVisible());
      w.btnCancel->click();
      QVERIFY(!d.isVisible());
    });
    // After Cancel, not even the 25 entered in the window is left in the transactions table.
    QVERIFY(!EnterNewSplit(e.ctx, nullptr, e.groceries, 0, 100, ItemType::Outgoing));
    QCOMPARE(e.table(), QStringList());
  }

  void amountsReadWithTheRegionalDecimalComma() {
    Env e;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) {
      TfrmEnterInfoTransaction& w = editor(d);
      // Under the German default the empty amount reads with a decimal comma.
      QCOMPARE(w.dedAmount->text(), QStringLiteral("0,00"));
      w.dedAmount->clear();
      QTest::keyClicks(w.dedAmount, QStringLiteral("1234,5"));
      w.btnEnter->click();
      QCOMPARE(w.grdTrn->model()->index(0, 2).data().toString(), QStringLiteral("1.234,50 \u20ac"));
      QCOMPARE(w.dedAmount->text(), QStringLiteral("1234,50"));
      w.btnSave->click();
    });
    // The result is kept and the test locale restored before the check, so a failing QVERIFY
    // cannot leave the German default in place for later tests.
    const bool saved = EnterNewSplit(e.ctx, nullptr, e.groceries, 0, 1234.5, ItemType::Outgoing);
    test::useTestLocale();
    QVERIFY(saved);
    // A single line carrying the whole total is stored as a plain transaction: no parentID and
    // sortNum 0.
    QCOMPARE(e.table(), QStringList{QStringLiteral("Groceries 1234.5 #0 plain")});
  }

  // The editor ended by anything else than its buttons still settles its lines.
  void aRunEndedOtherwiseThrowsThePendingLinesAway() {
    Env e;
    const QList<int> keys = e.storedSplit({{e.groceries, 50}, {e.household, 50}});
    const QStringList stored = e.table();
    // done(Accepted) ends the run without Save or Cancel; EditSplit still returns false and the
    // stored rows come back unchanged.
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) { d.done(QDialog::Accepted); });
    QVERIFY(!EditSplit(e.ctx, nullptr, keys[0], keys[0], 100, ItemType::Outgoing));
    QCOMPARE(e.table(), stored);
  }
};

QTEST_MAIN(TestSplitDialog)
#include "test_splitdialog.moc"
