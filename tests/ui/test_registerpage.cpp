// The enter-info hub and the account register through their real widgets: the
// accounts, the grid and its totals, new and opened transactions, deletion by
// check boxes, key and drag, folding, the search bar and the import choice.
#include <QtTest>

#include "app/tfrmmain.h"
#include "entry/registergrid.h"
#include "entry/registermodel.h"
#include "entry/tfraenterinfo.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "entry/tfrmenterinfotransaction.h"
#include "entry/tfrmenterinfotransactionsimple.h"
#include "import/tfrmimport.h"
#include "import/tfrmimportcsv.h"
#include "test_setuphelpers.h"
#include "uitest.h"

using namespace pk;
using pk::test::PageEnv;
using pk::test::ScriptedDialogs;

namespace {

// The household's three dates as day numbers; adding kPickerTimeOfDay to one gives a time within
// that day.
const DayNumber kMar1 = dayNumber(QDate(2010, 3, 1));
const DayNumber kMar2 = dayNumber(QDate(2010, 3, 2));
const DayNumber kMar3 = dayNumber(QDate(2010, 3, 3));
// Every delete path asks this question, once for each deletion however many rows are ticked.
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this transaction line?");

// Treats a scripted dialog as the simple transaction editor, the window opened for a new row or a
// plain row.
TfrmEnterInfoTransactionSimple& editor(QDialog& d) { return test::dialogAs<TfrmEnterInfoTransactionSimple>(d); }

// Cheque (opening 100): Food 1.00 on the 1st; a split Food 10.00 + Fuel 15.50 on
// the 2nd; Salary 50.00 on the 3rd. Savings has no transactions.
struct Household : PageEnv {
  // Keys of the household's accounts, items and transactions. split is the key of the split's
  // first line, which becomes the parentID of both of its lines.
  int cheque = 0, savings = 0, salary = 0, food = 0, fuel = 0, plain = 0, split = 0, pay = 0;
  Household() {
    // Savings is added first, yet the hub lists Cheque first, so the hub does not follow the order
    // of adding.
    savings = f.addAccount(QStringLiteral("Savings"), 5000, kMar1);
    cheque = f.addAccount(QStringLiteral("Cheque"), 100, kMar1);
    salary = f.addItem(QStringLiteral("Salary"), 2);
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
    // This item appears in neither item list of the page: gridListsRowsWithBalances sees only Food
    // and Fuel among the outgoings.
    f.addItem(QStringLiteral("Unallocated Split Outgoing"), 3,
              f.addCategory(QStringLiteral("Unallocated Split Outgoing"), 3, true));
    plain = f.addTransaction(cheque, food, 1, kMar1);
    // Both lines of the split share the date and the time of day of the 2nd.
    split = f.addTransaction(cheque, food, 10, kMar2 + kPickerTimeOfDay);
    f.addTransaction(cheque, fuel, 15.5, kMar2 + kPickerTimeOfDay);
    // Joins the two rows just added into one split. Each gets the first line's key as its
    // parentID, and sortNum counts from it: with split = 4, rows 4 and 5 get 1 and 2. This must
    // run before pay is added, because it takes every row from split onward.
    f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1, sortNum = trnID - %1 + 1 WHERE trnID >= %1").arg(split));
    // Added after the UPDATE, so it stays a plain row.
    pay = f.addTransaction(cheque, salary, 50, kMar3);
  }
  void choose(int accID, const QString& name) {
    f.data().CurrentAccountID = accID;
    f.data().CurrentAccountName = name;
  }
  // Counts stored rows, not grid rows. The grid adds a summary row for the split, so 4 stored rows
  // show as 5.
  qint64 rows() { return count(QStringLiteral("SELECT count(*) FROM transactions")); }
};

// Years of rows before the household's own: plain Food rows "Old-0000-" to
// "Old-NNNN-", several a day, every 37th a split of three lines, and the two
// oldest without a date.
void addHistory(Household& h, int events) {
  // Thousands of inserts and updates run in one write transaction and are committed once, at the
  // end.
  WriteTransaction t(h.f.db());
  for (int i = 0; i < events; ++i) {
    // Events fall three to a day, counting back from the day before March 1, so they come oldest
    // first and all precede the household's rows. With 3000 events, event 0 falls 1001 days before
    // March 1 and event 2999 on the day before it.
    const DayNumber date = kMar1 - 1 - (events - i) / 3 + kPickerTimeOfDay;
    // Zero-padded to four digits, so every description below 10000 has the same length, none
    // contains another, and a search for one finds only that event.
    const QString description = QStringLiteral("Old-%1-").arg(i, 4, 10, QLatin1Char('0'));
    // Odd events use Food and even ones Salary, with amounts cycling from 1 to 7.
    const int first = h.f.addTransaction(h.cheque, i % 2 ? h.food : h.salary, 1 + i % 7, date);
    int last = first;
    // Events 5, 42, 79 and on, every 37th, become a split of three lines: the first row plus Fuel
    // 2 and Food 3.
    if (i % 37 == 5) {
      h.f.addTransaction(h.cheque, h.fuel, 2, date);
      last = h.f.addTransaction(h.cheque, h.food, 3, date);
    }
    // Writes the description on all of the event's rows. For a split it also sets parentID and
    // sortNum 1 to 3 from the first key, in the same way as the household's own split.
    h.f.db().exec(QStringLiteral("UPDATE transactions SET description = '%1'%2 WHERE trnID BETWEEN %3 AND %4")
                      .arg(description, last > first ? QStringLiteral(", parentID = %1, sortNum = trnID - %1 + 1").arg(first)
                                                     : QString())
                      .arg(first)
                      .arg(last));
    // Only the first row of events 0 and 1 loses its date, so the register must also place rows
    // that have none.
    if (i < 2) h.f.db().exec(QStringLiteral("UPDATE transactions SET trnDate = NULL WHERE trnID = %1").arg(first));
  }
  t.commit();
}

// What identifies a row and its figures: kind, key and balance.
QString rowText(const RegisterRow& r) {
  // Kind, key and balance, with a dash where a row has no balance, as the split's summary row
  // shows in the grid.
  return QStringLiteral("%1 %2 %3").arg(int(r.kind)).arg(r.trnID).arg(r.balance ? QString::number(*r.balance, 'f', 2) : QStringLiteral("-"));
}

// The captions of an icon list, in row order.
QStringList captions(const IconListModel* list) {
  QStringList out;
  for (int r = 0; r < list->rowCount(); ++r) out << list->caption(r);
  return out;
}

}  // namespace

// init gives each test a new household. cleanup drops the page before the household whose context
// it was built on.
class TestRegisterPage : public QObject {
  Q_OBJECT

  std::unique_ptr<Household> h;
  std::unique_ptr<TfraEnterInfoAccountDetails> page;

  // Builds a new page for the account, replacing any earlier one, at a fixed size. It waits until
  // the page is exposed, so the cell rectangles used for clicks are real.
  void open(int accID, const QString& name) {
    h->choose(accID, name);
    page = std::make_unique<TfraEnterInfoAccountDetails>(h->ctx);
    page->setAccount(NamedAccount{accID, name});
    page->resize(944, 615);
    page->InitPage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
  }
  RegisterModel& model() { return *page->registerRows; }
  QString cell(int row, int col) { return model().index(row, col).data().toString(); }
  // Where a cell lies in the grid's viewport, for the mouse clicks aimed at it.
  QRect cellRect(int row, int col) { return page->grdTrn->visualRect(model().index(row, col)); }

 private slots:
  void initTestCase() { pk::test::useTestLocale(); }
  void init() { h = std::make_unique<Household>(); }
  void cleanup() {
    page.reset();
    h.reset();
  }

  void hubOpensTheAccountClicked() {
    h->f.data().CloseDatabase();
    TfrmMain main(h->f.clock(), h->f.prompter(), h->f.folder());
    main.show();
    // Page 6 is the enter-info hub and page 7 the account register, as the casts below confirm.
    main.ShowPage(6);
    auto* hub = qobject_cast<TfraEnterInfo*>(main.currentPage());
    QVERIFY(hub);
    QCOMPARE(hub->lbTitle->text(), QStringLiteral("Enter Info"));
    QCOMPARE(captions(hub->accounts), (QStringList{QStringLiteral("Cheque"), QStringLiteral("Savings")}));
    QVERIFY(hub->btnSmallEnter->isHighlighted());
    QVERIFY(hub->btnTrash->isHidden() && hub->btnInfo->isHidden());
    // A click on empty space changes nothing.
    QTest::mouseClick(hub->lvAccounts->viewport(), Qt::LeftButton, {}, QPoint(800, 400));
    // Neither the page nor the register's account changes; accID 0 means that no account has been
    // chosen.
    QCOMPARE(main.CurrentPage, 6);
    QCOMPARE(main.registerAccount().accID, 0);

    // Row 1 is Savings, because the hub lists Cheque first.
    const QRect second = hub->lvAccounts->visualRect(hub->accounts->index(1));
    QTest::mouseClick(hub->lvAccounts->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(main.CurrentPage, 7);
    auto* reg = qobject_cast<TfraEnterInfoAccountDetails*>(main.currentPage());
    QCOMPARE(reg->account().name, QStringLiteral("Savings"));
    QCOMPARE(reg->labelTitle->text(), QStringLiteral("Savings"));

    // Back to the hub; Enter on the other account opens it.
    reg->imgBack->click();
    QCOMPARE(main.CurrentPage, 6);
    hub = qobject_cast<TfraEnterInfo*>(main.currentPage());
    hub->lvAccounts->selectRow(0);
    QTest::keyClick(hub->lvAccounts, Qt::Key_Return);
    QCOMPARE(main.CurrentPage, 7);
    // The same page, now on the other account.
    QCOMPARE(main.currentPage(), static_cast<TfraBasFrame*>(reg));
    QCOMPARE(reg->labelTitle->text(), QStringLiteral("Cheque"));
    // Two plain Food and Salary rows, the split's summary and its two lines make five grid rows
    // for four stored transactions.
    QCOMPARE(reg->registerRows->rowCount(), 5);
    // Opening an account from the hub also makes it current in the data module.
    QCOMPARE(main.dmData().CurrentAccountName, QStringLiteral("Cheque"));
    // Forward from the hub comes back to the register of that account.
    main.ShowPage(6);
    // GoForward returns to the register page, which still shows the account chosen last.
    main.GoForward();
    QCOMPARE(reg->account().accID, h->cheque);
  }

  void gridListsRowsWithBalances() {
    open(h->cheque, QStringLiteral("Cheque"));
    QCOMPARE(page->lbTitle->text(), QStringLiteral("Account Details"));
    QCOMPARE(page->labelTitle->text(), QStringLiteral("Cheque"));
    QCOMPARE(captions(page->incomeItems), QStringList{QStringLiteral("Salary")});
    QCOMPARE(captions(page->outgoingItems), (QStringList{QStringLiteral("Food"), QStringLiteral("Fuel")}));
    const QStringList headers{QStringLiteral(" "), QStringLiteral("Date"), QStringLiteral("Item "),
                              QStringLiteral("Category"), QStringLiteral("Description"), QStringLiteral("Deposit"),
                              QStringLiteral("Withdrawal"), QStringLiteral("Balance"), QStringLiteral("Select")};
    QStringList shown;
    // Hidden columns are left out. The headers are compared exactly as the grid gives them, so the
    // trailing space in "Item " counts.
    for (int c = 0; c < RegisterModel::ColumnCount; ++c) {
      if (!page->grdTrn->isColumnHidden(c)) shown << model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QCOMPARE(shown, headers);

    // Rows: plain, summary, two parts, plain.
    QCOMPARE(model().rowCount(), 5);
    // Balances start from the opening 100: 100 − 1 = 99, then the split's lines give 99 − 10 = 89
    // and 89 − 15.50 = 73.50, then + 50 = 123.50. The summary row carries the split's total of
    // 25.50 and no balance, and its lines carry no date.
    const char* const expected[5][5] = {
        {"3/1/2010", "Food", "", "$1.00", "$99.00"},
        {"3/2/2010", "", "", "$25.50", ""},
        {"", "Food", "", "$10.00", "$89.00"},
        {"", "Fuel", "", "$15.50", "$73.50"},
        {"3/3/2010", "Salary", "$50.00", "", "$123.50"},
    };
    for (int r = 0; r < 5; ++r) {
      QCOMPARE((QStringList{cell(r, RegisterModel::ColDate), cell(r, RegisterModel::ColCategory),
                            cell(r, RegisterModel::ColDeposit), cell(r, RegisterModel::ColWithdrawal),
                            cell(r, RegisterModel::ColBalance)}),
               (QStringList{QString::fromLatin1(expected[r][0]), QString::fromLatin1(expected[r][1]),
                            QString::fromLatin1(expected[r][2]), QString::fromLatin1(expected[r][3]),
                            QString::fromLatin1(expected[r][4])}));
    }
    // Split rows are tinted, the summary's amount bold; check boxes only on plain rows and the summary.
    QCOMPARE(model().index(1, RegisterModel::ColDate).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 236, 255));
    QCOMPARE(model().index(3, RegisterModel::ColDate).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 236, 255));
    // A plain row has no background at all.
    QVERIFY(!model().index(4, RegisterModel::ColDate).data(Qt::BackgroundRole).isValid());
    QVERIFY(model().index(1, RegisterModel::ColWithdrawal).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model().index(2, RegisterModel::ColWithdrawal).data(Qt::FontRole).value<QFont>().bold());
    // Row 5 − 1 is the last row; balances are aligned to the right.
    QCOMPARE(model().index(5 - 1, RegisterModel::ColBalance).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    // The parts of a split, rows 2 and 3, cannot be ticked on their own.
    const bool checkable[5] = {true, true, false, false, true};
    for (int r = 0; r < 5; ++r) {
      QCOMPARE(bool(model().flags(model().index(r, RegisterModel::ColSelect)) & Qt::ItemIsUserCheckable), checkable[r]);
    }
    QCOMPARE(page->lbInitialBalance->text(), QStringLiteral("$100.00"));
    QCOMPARE(page->lbCurrentBalance->text(), QStringLiteral("$123.50"));
    // The last row is current and nothing needs a sideways scroll bar.
    QCOMPARE(page->grdTrn->currentRow(), 4);
    int width = 0;
    for (int c = 0; c < RegisterModel::ColumnCount; ++c) {
      if (!page->grdTrn->isColumnHidden(c)) width += page->grdTrn->columnWidth(c);
    }
    // The widths of the visible columns must fit the viewport at the 944×615 size set in open.
    QVERIFY2(width <= page->grdTrn->viewport()->width(), qPrintable(QString::number(width)));
  }

  void withoutAnAccount() {
    // Key 0 with an empty name opens the page on no account at all.
    open(0, QString());
    QCOMPARE(model().rowCount(), 0);
    QCOMPARE(page->labelTitle->text(), QString());
    QCOMPARE(page->lbInitialBalance->text(), QStringLiteral("$0.00"));
    QCOMPARE(page->lbCurrentBalance->text(), QStringLiteral("$0.00"));
    // Nothing can be entered into no account.
    QVERIFY(!page->lvIncome->isEnabled() && !page->lvOutgoing->isEnabled());
    // An account without transactions shows its opening balance twice.
    open(h->savings, QStringLiteral("Savings"));
    // Savings has no transactions, so both labels show its opening 5000.
    QCOMPARE(model().rowCount(), 0);
    QCOMPARE(page->lbCurrentBalance->text(), QStringLiteral("$5,000.00"));
    QCOMPARE(page->lbInitialBalance->text(), page->lbCurrentBalance->text());
  }

  void openingSettlesAnUnfinishedSplitEdit() {
    // The program stopped in the middle of an edit of the split: its lines marked as
    // replaced, a pending copy of the first one with another amount.
    h->f.db().exec(QStringLiteral("UPDATE transactions SET saved = 2 WHERE parentID = %1").arg(h->split));
    const int copy = h->f.addTransaction(h->cheque, h->food, 99, kMar2 + kPickerTimeOfDay);
    h->f.db().exec(QStringLiteral("UPDATE transactions SET saved = 1, parentID = trnID, sortNum = 1 WHERE trnID = %1").arg(copy));
    open(h->cheque, QStringLiteral("Cheque"));
    // The pending copy is dropped and the original lines are kept: four stored rows, a total that
    // is still 25.50, and no row left with a nonzero saved.
    QCOMPARE(model().rowCount(), 5);
    QCOMPARE(cell(1, RegisterModel::ColWithdrawal), QStringLiteral("$25.50"));
    QCOMPARE(h->count(QStringLiteral("SELECT count(*) FROM transactions WHERE saved <> 0")), qint64(0));
    QCOMPARE(h->rows(), qint64(4));
  }

  // Deleting ticked rows: (rows ticked, the answer) -> what is left.
  void deleteTicked_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<int>("questions");
    // Ticking the plain row and the summary deletes the plain row and both lines of the split,
    // which leaves only Salary: 4 − 3 = 1.
    QTest::newRow("plain and summary, Yes") << QList<int>{0, 1} << true << false << qint64(1) << 1;
    // The summary alone takes its two lines with it: 4 − 2 = 2 left.
    QTest::newRow("summary by the Delete key") << QList<int>{1} << true << true << qint64(2) << 1;
    QTest::newRow("No changes nothing") << QList<int>{0, 1} << false << false << qint64(4) << 1;
    // With nothing ticked, no question is asked at all.
    QTest::newRow("nothing ticked, nothing asked") << QList<int>{} << true << false << qint64(4) << 0;
  }
  void deleteTicked() {
    QFETCH(QList<int>, ticked);
    QFETCH(bool, yes);
    QFETCH(bool, byKey);
    QFETCH(qint64, left);
    QFETCH(int, questions);
    open(h->cheque, QStringLiteral("Cheque"));
    // A click on a row's Select cell ticks it.
    for (int r : ticked) QTest::mouseClick(page->grdTrn->viewport(), Qt::LeftButton, {}, cellRect(r, RegisterModel::ColSelect).center());
    QCOMPARE(int(model().checkedRows().size()), int(ticked.size()));
    h->f.prompter().queueAnswer(yes ? Answer::Yes : Answer::No);
    if (byKey) {
      QTest::keyClick(page->grdTrn, Qt::Key_Delete);
    } else {
      page->btnTrash->click();
    }
    QCOMPARE(int(h->f.prompter().records().size()), questions);
    if (questions) QCOMPARE(h->f.prompter().lastText(), kDeleteQuestion);
    QCOMPARE(h->rows(), left);
    // When nothing is deleted the grid keeps its 5 rows. Otherwise only plain rows are left, one
    // grid row each.
    QCOMPARE(model().rowCount(), left == 4 ? 5 : int(left));
  }

  void aDraggedPartTakesItsSplit() {
    open(h->cheque, QStringLiteral("Cheque"));
    // Ticking a part's cell does nothing.
    QTest::mouseClick(page->grdTrn->viewport(), Qt::LeftButton, {}, cellRect(3, RegisterModel::ColSelect).center());
    QVERIFY(!model().anyChecked());
    // The drag data for a part; the drop below shows that it carries the whole split.
    std::unique_ptr<QMimeData> mime(model().mimeData({model().index(3, RegisterModel::ColDate)}));
    // A row from anywhere else is refused.
    QMimeData foreign;
    // Data in the register's MIME type that this model did not produce is refused on entry.
    foreign.setData(RegisterModel::kMimeType, QByteArrayLiteral("1 2 3 4 0"));
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(page->btnTrash, &refused);
    QVERIFY(!refused.isAccepted());

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(page->btnTrash, &enter);
    QVERIFY(enter.isAccepted());
    h->f.prompter().queueAnswer(Answer::Yes);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(page->btnTrash, &drop);
    // The split's two stored lines go, which leaves 4 − 2 = 2: the plain Food row and Salary.
    QTRY_COMPARE(h->rows(), qint64(2));
    QCOMPARE(h->f.prompter().texts(), QStringList{kDeleteQuestion});
    QCOMPARE(model().rowCount(), 2);
  }

  void newTransactionFromAnItem() {
    open(h->cheque, QStringLiteral("Cheque"));
    // Each dialog the page opens is handed to this callback, which fills it in and saves it; shown
    // counts the dialogs.
    ScriptedDialogs dialogs(h->ctx, [](QDialog& d) {
      auto& dlg = editor(d);
      QCOMPARE(dlg.dcbItems->currentText(), QStringLiteral("Salary"));
      dlg.dedAmount->setText(QStringLiteral("1000"));
      dlg.dedDescr->setText(QStringLiteral("March pay"));
      dlg.btnSave->click();
    });
    // A click on the first income item opens the editor with that item, Salary, already chosen.
    QTest::mouseClick(page->lvIncome->viewport(), Qt::LeftButton, {},
                      page->lvIncome->visualRect(page->incomeItems->index(0)).center());
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(model().rowCount(), 6);
    QCOMPARE(cell(5, RegisterModel::ColDescription), QStringLiteral("March pay"));
    // 123.50 + 1000 = 1,123.50, both as the new last row's balance and as the account's current
    // balance.
    QCOMPARE(cell(5, RegisterModel::ColBalance), QStringLiteral("$1,123.50"));
    QCOMPARE(page->lbCurrentBalance->text(), QStringLiteral("$1,123.50"));
  }

  // What was typed before SPLIT goes to the split's first line, and comes back
  // to the simple editor when the split is cancelled.
  void textsTypedBeforeSplitGoWithIt() {
    open(h->cheque, QStringLiteral("Cheque"));
    QStringList shown;
    // One callback drives both editors in turn, in the order simple, split, simple, split, and the
    // length of shown tells the calls apart.
    ScriptedDialogs dialogs(h->ctx, [&](QDialog& d) {
      if (auto* split = qobject_cast<TfrmEnterInfoTransaction*>(&d)) {
        shown << QStringLiteral("split %1 %2").arg(split->dedDescr->text(), split->dedRef->text());
        if (shown.size() == 2) {
          split->btnCancel->click();  // the split is not saved, so the simple editor comes back
          return;
        }
        // The second split saves a single line of 25.00.
        split->dedAmount->setText(QStringLiteral("25"));
        split->btnEnter->click();
        split->btnSave->click();
        return;
      }
      auto& dlg = editor(d);
      shown << QStringLiteral("simple %1 %2 %3").arg(dlg.dedAmount->text(), dlg.dedDescr->text(), dlg.dedRef->text());
      if (shown.size() == 1) {
        dlg.dedAmount->setText(QStringLiteral("25"));
        dlg.dedDescr->setText(QStringLiteral("market"));
        dlg.dedRef->setText(QStringLiteral("R7"));
      }
      dlg.btnSplit->click();
    });
    // Row 1 of the outgoing list is Fuel.
    page->lvOutgoing->selectRow(1);
    QTest::keyClick(page->lvOutgoing, Qt::Key_Return);
    // The first simple editor starts at 0.00 with empty texts. The typed texts show in the split,
    // and again in the simple editor after the cancel.
    QCOMPARE(shown, (QStringList{QStringLiteral("simple 0.00  "), QStringLiteral("split market R7"),
                                 QStringLiteral("simple 25.00 market R7"), QStringLiteral("split market R7")}));
    // One stored row more: the single line of the saved split.
    QCOMPARE(h->rows(), qint64(5));
    // The 25.00 that was typed is stored as 250000 and keeps the typed description and reference.
    QCOMPARE(h->f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM transactions WHERE description = 'market' "
                                             "AND reference = 'R7' AND amount = 250000")),
             qint64(1));
  }

  void openingRows() {
    open(h->cheque, QStringLiteral("Cheque"));
    QStringList modes;
    ScriptedDialogs dialogs(h->ctx, [&](QDialog& d) {
      auto& dlg = editor(d);
      // Save is enabled for the plain row but not when a part is opened; the test records which
      // case it saw and the amount shown.
      modes << (dlg.btnSave->isEnabled() ? QStringLiteral("save") : QStringLiteral("split")) + QLatin1Char(' ') +
                   dlg.dedAmount->text();
      if (dlg.btnSave->isEnabled()) {
        dlg.dedAmount->setText(QStringLiteral("2"));
        dlg.btnSave->click();
      } else {
        dlg.btnCancel->click();
      }
    });
    // A double click opens a plain row; the right button opens the row under it, and a
    // part opens its whole split.
    QTest::mouseDClick(page->grdTrn->viewport(), Qt::LeftButton, {}, cellRect(0, RegisterModel::ColDescription).center());
    // The right button on row 3, a part, opens the whole split with its total of 25.50.
    QTest::mousePress(page->grdTrn->viewport(), Qt::RightButton, {}, cellRect(3, RegisterModel::ColCategory).center());
    QCOMPARE(modes, (QStringList{QStringLiteral("save 1.00"), QStringLiteral("split 25.50")}));
    // The plain row is now 2.00, so every later balance drops by one: 123.50 − 1 = 122.50.
    QCOMPARE(cell(0, RegisterModel::ColWithdrawal), QStringLiteral("$2.00"));
    QCOMPARE(page->lbCurrentBalance->text(), QStringLiteral("$122.50"));
    // The row opened last stays current after the reload.
    QCOMPARE(page->grdTrn->currentRow(), 3);
  }

  void currentRowAfterAShorterReload() {
    open(h->cheque, QStringLiteral("Cheque"));
    page->grdTrn->setCurrentRow(4);
    // Salary, the last row, is removed underneath the page. After the reload only four grid rows
    // remain, so current row 4 is gone and the current row becomes the new last row, 3.
    h->f.db().exec(QStringLiteral("DELETE FROM transactions WHERE trnID = %1").arg(h->pay));
    page->LoadRegister();
    QCOMPARE(page->grdTrn->currentRow(), 3);
  }

  void foldingASplit() {
    open(h->cheque, QStringLiteral("Cheque"));
    QVERIFY(!page->grdTrn->isRowHidden(2));
    // The summary's button cell folds its two parts away; the next plain row stays visible.
    QTest::mouseClick(page->grdTrn->viewport(), Qt::LeftButton, {}, cellRect(1, RegisterModel::ColButton).center());
    QVERIFY(page->grdTrn->isRowHidden(2) && page->grdTrn->isRowHidden(3) && !page->grdTrn->isRowHidden(4));
    QTest::mouseClick(page->grdTrn->viewport(), Qt::LeftButton, {}, cellRect(1, RegisterModel::ColButton).center());
    QVERIFY(!page->grdTrn->isRowHidden(2) && !page->grdTrn->isRowHidden(3));
    // Folded rows come back with the next reload.
    page->grdTrn->setFolded(0, true);
    page->LoadRegister();
    QVERIFY(!page->grdTrn->isRowHidden(2));
  }

  void searchBar() {
    open(h->cheque, QStringLiteral("Cheque"));
    QVERIFY(page->searchBar->isHidden());
    page->btnGlass->click();
    QVERIFY(page->searchBar->isVisible());
    QCOMPARE(page->searchBar->btnNext->text(), QStringLiteral("Find &next"));
    QCOMPARE(page->searchBar->btnPrevious->text(), QStringLiteral("Find &previous"));
    page->searchBar->edFind->setText(QStringLiteral("food"));
    page->searchBar->btnNext->click();  // from the last row round to the first
    QCOMPARE(page->grdTrn->currentRow(), 0);
    page->searchBar->btnNext->click();
    // Row 2, the split's Food line, is the next match after row 0.
    QCOMPARE(page->grdTrn->currentRow(), 2);
    page->searchBar->btnPrevious->click();
    QCOMPARE(page->grdTrn->currentRow(), 0);
    page->searchBar->cbMatchCase->setChecked(true);
    // With case matching on, the lower-case "food" matches nothing, so findNext returns false and
    // the current row stays where it was.
    QVERIFY(!page->searchBar->findNext(true));
    QCOMPARE(page->grdTrn->currentRow(), 0);
    // A row folded away is unfolded when found.
    page->searchBar->edFind->setText(QStringLiteral("Fuel"));
    page->grdTrn->setFolded(0, true);
    page->searchBar->btnNext->click();
    QCOMPARE(page->grdTrn->currentRow(), 3);
    QVERIFY(!page->grdTrn->isRowHidden(3));
    page->searchBar->cbHighlight->setChecked(true);
    // With highlighting on, only the cells that match report MatchRole.
    QVERIFY(model().index(3, RegisterModel::ColCategory).data(RegisterModel::MatchRole).toBool());
    QVERIFY(!model().index(2, RegisterModel::ColCategory).data(RegisterModel::MatchRole).toBool());
    page->btnGlass->click();
    QVERIFY(page->searchBar->isHidden());
  }

  // A long register is read from its end, older rows as the grid reaches its
  // first row, with the same rows, balances and groups as the whole register;
  // ticks, folds and the rows in view stay with their rows; a search and a
  // reload reach rows not read yet.
  void aLongRegisterIsReadAsScrolled() {
    addHistory(*h, 3000);
    // The whole register built in one go, which the paged grid must match row for row.
    const std::vector<RegisterRow> all = BuildRegisterRows(h->f.data(), h->cheque, 100);
    open(h->cheque, QStringLiteral("Cheque"));
    RegisterGrid* grid = page->grdTrn;
    const int first = model().rowCount();
    // The first read holds at least one block but less than a quarter of the register, which has
    // over 3000 rows.
    QVERIFY2(first >= RegisterModel::kBlockRows && first < int(all.size()) / 4, qPrintable(QString::number(first)));
    QCOMPARE(grid->currentRow(), first - 1);
    const auto same = [&](int from) {
      for (int r = 0; r < model().rowCount(); ++r) {
        if (rowText(model().row(r)) != rowText(all[size_t(from + r)])) return false;
      }
      return true;
    };
    // The rows read first are the register's last ones, so they are compared from offset
    // all.size() − first.
    QVERIFY(same(int(all.size()) - first));

    // A tick and a fold before the grid reads on.
    const int ticked = 3;
    // Row 3 of the first read must be a plain row or a summary, because parts cannot be ticked.
    QVERIFY(model().row(ticked).checkable());
    model().setChecked(ticked, true);
    const int tickedKey = model().row(ticked).trnID;
    int folded = -1;
    // Picks the first group that starts below the ticked row, so the tick and the fold sit on
    // different rows, and both must survive the reads above them.
    for (int g = 0; g < model().groupCount() && folded < 0; ++g) {
      if (model().groupSpan(g).first > ticked) folded = g;
    }
    QVERIFY(folded >= 0);
    grid->setFolded(folded, true);
    const int foldedKey = model().row(model().groupSpan(folded).first).trnID;

    // Up to the first row: the row at the top stays there while rows come in above.
    grid->scrollToTop();
    QVERIFY(model().rowCount() > first);
    // guard caps the loop at 100 reads. After each read, the top row of the view must keep its
    // transaction and move down by exactly the number of rows added.
    for (int guard = 0; guard < 100 && model().rowCount() < int(all.size()); ++guard) {
      const int top = grid->indexAt(QPoint(1, 1)).row();
      const int key = model().row(top).trnID;
      const int added = grid->fetchOlder();
      QCOMPARE(model().row(grid->indexAt(QPoint(1, 1)).row()).trnID, key);
      QCOMPARE(grid->indexAt(QPoint(1, 1)).row(), top + added);
    }
    QCOMPARE(model().rowCount(), int(all.size()));
    QVERIFY(same(0));
    QCOMPARE(model().groupCount(), int(RegisterGroups(all).size()));
    // Once everything is read, the grid's first row is the register's first.
    QCOMPARE(model().absoluteRow(0), 0);
    QCOMPARE(model().checkedRows().size(), size_t(1));
    QCOMPARE(model().row(model().checkedRows().front()).trnID, tickedKey);
    const RowSpan span = model().groupSpan(folded);
    QCOMPARE(model().row(span.first).trnID, foldedKey);
    QVERIFY(model().isFolded(folded) && grid->isRowHidden(span.first + 1) && !grid->isRowHidden(span.first));

    // A reload keeps the current row however far back it lies.
    grid->setCurrentRow(10);
    const QString current = rowText(model().row(10));
    page->LoadRegister();
    QCOMPARE(rowText(model().row(grid->currentRow())), current);
    QCOMPARE(model().absoluteRow(grid->currentRow()), 10);
  }

  void searchReachesRowsNotReadYet() {
    addHistory(*h, 3000);
    open(h->cheque, QStringLiteral("Cheque"));
    const int first = model().rowCount();
    page->btnGlass->click();
    // Forward from the last row goes round to the register's first rows.
    page->searchBar->edFind->setText(QStringLiteral("Old-0000-"));
    // Forward from the last row wraps round to row 0 of the whole register, which the grid must
    // read in first.
    QVERIFY(page->searchBar->findNext(true));
    QCOMPARE(model().absoluteRow(page->grdTrn->currentRow()), 0);
    QCOMPARE(cell(page->grdTrn->currentRow(), RegisterModel::ColDescription), QStringLiteral("Old-0000-"));
    // Back from a row read, to an older row not read yet.
    open(h->cheque, QStringLiteral("Cheque"));
    page->searchBar->edFind->setText(QStringLiteral("Old-1500-"));
    // Backward from the end finds event 1500, far older than the rows read at first.
    QVERIFY(page->searchBar->findNext(false));
    QCOMPARE(cell(page->grdTrn->currentRow(), RegisterModel::ColDescription), QStringLiteral("Old-1500-"));
    // A text found nowhere reads nothing in and leaves the grid as it was.
    open(h->cheque, QStringLiteral("Cheque"));
    const int current = page->grdTrn->currentRow();
    page->searchBar->edFind->setText(QStringLiteral("nowhere at all"));
    QVERIFY(!page->searchBar->findNext(true));
    QVERIFY(!page->searchBar->findNext(false));
    // A search that fails in both directions reads no older rows.
    QCOMPARE(model().rowCount(), first);
    QCOMPARE(page->grdTrn->currentRow(), current);
  }

  void toggleHidesTheItemLists() {
    open(h->cheque, QStringLiteral("Cheque"));
    const int height = page->grdTrn->height();
    page->btnToggle->click();
    QVERIFY(page->Panel3->isHidden() && page->Panel4->isHidden());
    // The grid takes the space of the hidden panels, more than 200 pixels of height.
    QTRY_VERIFY(page->grdTrn->height() > height + 200);
    page->btnToggle->click();
    QVERIFY(page->Panel3->isVisible() && page->Panel4->isVisible());
  }

  void commandLine() {
    const QString bin = qEnvironmentVariable("PURSEKEEP_BIN");
    if (bin.isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    // A comma and quotes inside a description exercise the CSV quoting.
    h->f.db().exec(QStringLiteral("UPDATE transactions SET description = 'Shop, \"corner\"' WHERE trnID = %1").arg(h->plain));
    auto run = [&](const QStringList& args, QString* err = nullptr) {
      // The CSV ignores the locale.
      const test::ProgramRun r =
          test::runProgram(h->f.dir(), args, QStringLiteral("2010-03-10"), QStringLiteral("de_DE.UTF-8"));
      if (err) *err = r.err;
      return r.code;
    };
    const QString csv = h->f.dir() + QStringLiteral("/cheque.csv");
    QCOMPARE(run({QStringLiteral("export"), QStringLiteral("register"), QStringLiteral("--account"),
                  QStringLiteral("cHEQUE"), csv}),
             0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Quotes inside a field are doubled and the whole field is quoted. The split has a line of its
    // own with its total, and its parts carry the balances, as in the grid.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("kind,date,item,description,deposit,withdrawal,balance\r\n"
                            "plain,2010-03-01,Food,\"Shop, \"\"corner\"\"\",,1.00,99.00\r\n"
                            "split,2010-03-02,,,,25.50,\r\n"
                            "part,,Food,,,10.00,89.00\r\n"
                            "part,,Fuel,,,15.50,73.50\r\n"
                            "plain,2010-03-03,Salary,,50.00,,123.50\r\n"));
    QString err;
    QCOMPARE(run({QStringLiteral("export"), QStringLiteral("register"), QStringLiteral("--account"),
                  QStringLiteral("Wallet"), csv}, &err),
             1);
    QVERIFY2(err.contains(QStringLiteral("There is no account \"Wallet\". Accounts: Cheque, Savings\n")), qPrintable(err));
    // Leaving out --account is a usage error and exits with 2.
    QCOMPARE(run({QStringLiteral("export"), QStringLiteral("register"), csv}), 2);

    const QString png = h->f.dir() + QStringLiteral("/register.png");
    QCOMPARE(run({QStringLiteral("--page"), QStringLiteral("7"), QStringLiteral("--account"), QStringLiteral("savings"),
                  QStringLiteral("--screenshot"), png}),
             0);
    // The screenshot has the register page's size, 944×615.
    QCOMPARE(QImage(png).size(), QSize(944, 615));
    // An unknown account is a refusal, as in the export: exit code 1.
    QCOMPARE(run({QStringLiteral("--page"), QStringLiteral("7"), QStringLiteral("--account"), QStringLiteral("Wallet"),
                  QStringLiteral("--screenshot"), png}, &err),
             1);
    QVERIFY(err.contains(QStringLiteral("Accounts: Cheque, Savings")));
  }

  void importFromTheRegister() {
    open(h->cheque, QStringLiteral("Cheque"));
    int dialogs = 0;
    // Each import dialog is confirmed at once. A CSV file gets its own dialog with an Import
    // button, and any other statement gets the base dialog's OK.
    h->ctx.runDialog = [&](QDialog& d) {
      ++dialogs;
      if (auto* csv = dynamic_cast<TfrmImportCSV*>(&d)) {
        csv->btnImport->click();
        return csv->result();
      }
      auto& dialog = dynamic_cast<TfrmImportBase&>(d);
      dialog.btnOK->click();
      return dialog.result();
    };
    // No file chosen, or a file of another kind: nothing starts.
    h->f.prompter().queueFile(QString());
    page->btnImport->click();
    QCOMPARE(h->f.prompter().lastCaption, QStringLiteral("Import OFX or QIF file"));
    QVERIFY(h->f.prompter().lastFilter.startsWith(QStringLiteral("All statements (*.ofx *.qfx *.xml *.qif *.csv *.tsv")));
    QVERIFY(h->f.prompter().lastFilter.contains(QStringLiteral(";;QIF Files (*.qif")));
    const QString statement = h->f.dir() + QStringLiteral("/MARCH.Qif");
    QVERIFY(QFile::copy(QFINDTESTDATA(QStringLiteral("../core/data/import/bank.qif")), statement));
    // A QIF file under a .pdf name is refused by its ending, before any dialog opens.
    QVERIFY(QFile::copy(statement, h->f.dir() + QStringLiteral("/march.pdf")));
    h->f.prompter().queueFile(h->f.dir() + QStringLiteral("/march.pdf"));
    page->btnImport->click();
    QCOMPARE(dialogs, 0);
    QVERIFY(h->f.prompter().texts().last().contains(QStringLiteral("is not a statement file")));
    QCOMPARE(model().rowCount(), 5);
    // A QIF file whatever the case of its ending: imported and shown at once.
    h->f.prompter().queueFile(statement);
    page->btnImport->click();
    QCOMPARE(dialogs, 1);
    QVERIFY(h->rows() > 4);
    // The grid shows every stored row plus one summary row for the household's split.
    QCOMPARE(qint64(model().rowCount()), h->rows() + 1);
    // A CSV file opens its own dialog, and what it imports is shown at once.
    const qint64 before = h->rows();
    h->f.prompter().queueFile(QFINDTESTDATA(QStringLiteral("../core/data/import/marker.csv")));
    page->btnImport->click();
    QCOMPARE(dialogs, 2);
    // marker.csv adds three transactions.
    QCOMPARE(h->rows(), before + 3);
    QCOMPARE(qint64(model().rowCount()), h->rows() + 1);
  }
};

QTEST_MAIN(TestRegisterPage)
#include "test_registerpage.moc"
