// The setup hub: the start date always lands on a Monday, is stored with
// selectdate, and every change recomputes the items' budget totals.
#include <QApplication>
#include <QtTest>

#include "ui/look.h"
#include "app/tfrmmain.h"
#include "backup/tfrmpasswordsetting.h"
#include "core/budget/budgettotals.h"
#include "fixture.h"
#include "setup/tfrasetup.h"

using namespace pk;
using pk::test::Fixture;

namespace {

// Checks the setup hub page, TfraSetup, with fixtures whose clock reads 10 March 2010 in every
// test. The budget's start date lives on the data file. InitPage puts it on this week's Monday on
// the first showing, and later picks on the date edit snap it to a Monday again. Each showing and
// each change rewrites budgetTotal for the budgeted items. Hub builds the page on its own context,
// while the tile and lock tests go through TfrmMain so that page switches can be read from
// CurrentPage.
struct Hub {
  explicit Hub(Fixture& f) : ctx{f.data(), f.clock(), f.prompter(), f.folder(), nullptr}, page(ctx) {}
  // Declared before page: members are built in declaration order, and the page is constructed on
  // this context.
  AppContext ctx;
  TfraSetup page;
};

// Turns a calendar date into the DayNumber that the store and the budget fields use.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

// Returns -1 when no items row has that ID, so a missing row cannot pass for a zero total.
double storedTotal(Fixture& f, int item) {
  Stmt s = f.db().prepare(QStringLiteral("SELECT budgetTotal FROM items WHERE itemID = :i"));
  s.bind(":i", item);
  return s.next() ? s.real(0) : -1;
}

// Adds an outgoing item and writes its budget fields directly; b.start and b.last are
// dereferenced, so both must be set.
int budgetedItem(Fixture& f, const QString& name, const ItemBudget& b) {
  const int item = f.addItem(name, 3);
  f.db().prepare(QStringLiteral("UPDATE items SET budgetFrequency = :f, budgetAmount = :a, budgetStartDate = :s, "
                                "budgetLastDate = :l WHERE itemID = :i"))
      .bind(":f", b.frequency).bind(":a", b.amount).bind(":s", *b.start).bind(":l", *b.last).bind(":i", item)
      .execute();
  return item;
}

// Compares pixel contents through QImage, since two pixmaps can hold the same picture without
// being the same object.
bool samePicture(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

}  // namespace

class TestSetupHub : public QObject {
  Q_OBJECT
 private slots:
  void firstShowingTakesThisWeeksMonday() {
    // From Wednesday 10 March, the first showing goes back two days to Monday 8 March.
    Fixture f(QDate(2010, 3, 10));  // a Wednesday
    QVERIFY(!f.data().IsStartDateSelected());
    Hub h(f);
    // The start-date label is bold while no start date has been chosen.
    QVERIFY(h.page.lblStartDate->font().bold());
    h.page.InitPage();
    QCOMPARE(h.page.lbTitle->text(), QStringLiteral("Setup"));
    QCOMPARE(h.page.edBalanceDate->date(), QDate(2010, 3, 8));
    QCOMPARE(f.data().StartBudget(), std::optional<DayNumber>(40245));  // 8 March 2010
    QVERIFY(f.data().IsStartDateSelected());
    QVERIFY(!h.page.lblStartDate->font().bold());
    // The date InitPage writes is already a Monday, so no resnap is pending.
    QVERIFY(!h.page.Timer2->isActive());
  }

  void laterShowingKeepsTheChosenDate() {
    Fixture f(QDate(2010, 3, 10));
    // 2 November 2009 is a Monday that has already been marked chosen, so InitPage must keep it
    // rather than take 8 March.
    f.data().SetStartBudget(day(2009, 11, 2));
    f.data().MarkStartDateSelected();
    Hub h(f);
    h.page.InitPage();
    QCOMPARE(h.page.edBalanceDate->date(), QDate(2009, 11, 2));
    QCOMPARE(f.data().StartBudget(), std::optional<DayNumber>(40119));  // 2 November 2009
    QVERIFY(!h.page.lblStartDate->font().bold());
  }

  void pickedDaySnapsToAMonday_data() {
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<double>("storedDay");
    QTest::addColumn<bool>("resnap");
    // Picks here move forward to the next Monday: Saturday 13 and Sunday 14 March both become 15
    // March, which is 7 days after 40245.
    QTest::newRow("Saturday") << QDate(2010, 3, 13) << QDate(2010, 3, 15) << 40252.0 << true;
    QTest::newRow("Sunday") << QDate(2010, 3, 14) << QDate(2010, 3, 15) << 40252.0 << true;
    // Tuesday 29 December 2009 moves forward into the next year, to 4 January 2010, rather than
    // back to 28 December.
    QTest::newRow("Tuesday across a year") << QDate(2009, 12, 29) << QDate(2010, 1, 4) << 40182.0 << true;
    QTest::newRow("Monday") << QDate(2010, 3, 22) << QDate(2010, 3, 22) << 40259.0 << false;
  }
  void pickedDaySnapsToAMonday() {
    QFETCH(QDate, picked);
    QFETCH(QDate, stored);
    QFETCH(double, storedDay);
    QFETCH(bool, resnap);
    Fixture f(QDate(2010, 3, 10));
    Hub h(f);
    h.page.InitPage();
    h.page.edBalanceDate->setDate(picked);  // as the user picks it
    QCOMPARE(h.page.edBalanceDate->date(), stored);
    QCOMPARE(f.data().StartBudget(), std::optional<DayNumber>(storedDay));
    // Timer2 is started only when the picked day was moved; picking a Monday leaves it idle.
    QCOMPARE(h.page.Timer2->isActive(), resnap);
    if (resnap) {
      // QTRY_VERIFY spins the event loop until the timer has fired, after which the edit must
      // still show the same Monday.
      QTRY_VERIFY(!h.page.Timer2->isActive());
      QCOMPARE(h.page.edBalanceDate->date(), stored);
    }
  }

  void everyChangeRecomputesTheTotals() {
    Fixture f(QDate(2010, 3, 10));
    const ItemBudget weekly{2, 10, day(2010, 3, 8), day(2010, 9, 27)};
    const ItemBudget past{5, 100, day(2008, 1, 7), day(2008, 6, 30)};
    const int a = budgetedItem(f, QStringLiteral("Food"), weekly);
    const int b = budgetedItem(f, QStringLiteral("Rent"), past);
    // The -1 marks every total as stale, so any value read back afterwards was computed by the
    // page.
    f.db().exec(QStringLiteral("UPDATE items SET budgetTotal = -1"));

    Hub h(f);
    h.page.InitPage();  // every showing recomputes
    // 29 weeks at 10 each gives 290.
    QCOMPARE(storedTotal(f, a), 290.0);  // 29 weeks from 8 March to 27 September
    QCOMPARE(storedTotal(f, b), 0.0);  // wholly outside the budget year

    // Saturday 5 June snaps forward to Monday 7 June, which leaves 16 weeks to 27 September, or
    // 160.
    h.page.edBalanceDate->setDate(QDate(2010, 6, 5));  // a Saturday: the year starts 7 June
    QCOMPARE(storedTotal(f, a), 160.0);  // 16 weeks from 7 June
  }

  void budgetTileNeedsAChosenDate() {
    Fixture f(QDate(2010, 3, 10));
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    main.ShowPage(1);
    auto* hub = qobject_cast<TfraSetup*>(main.currentPage());
    QVERIFY(hub);
    // Clearing selectdate in the options table is enough to make the budget tile refuse, even
    // after the hub has been shown.
    f.db().exec(QStringLiteral("UPDATE options SET selectdate = 0"));
    hub->btnBudget->click();
    QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("Please Select Start Date First")});
    // The refusal keeps the hub showing, which is page 1.
    QCOMPARE(main.CurrentPage, 1);
    f.data().MarkStartDateSelected();
    hub->btnBudget->click();
    QCOMPARE(main.CurrentPage, 5);
  }

  void tilesLeadToTheSetupPages() {
    Fixture f(QDate(2010, 3, 10));
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    // Each pass shows the hub again, since clicking a tile leaves it; tiles n - 2 map pages 2, 3
    // and 4 to accounts, income and outgoing.
    for (int n : {2, 3, 4}) {
      main.ShowPage(1);
      auto* hub = qobject_cast<TfraSetup*>(main.currentPage());
      QVERIFY(hub);
      ImageButton* tiles[] = {hub->btnAccounts, hub->btnIncome, hub->btnOutgoing};
      tiles[n - 2]->click();
      QCOMPARE(main.CurrentPage, n);
    }
    main.ShowPage(1);
    // Image5 leads back to page 0.
    qobject_cast<TfraSetup*>(main.currentPage())->Image5->click();
    QCOMPARE(main.CurrentPage, 0);
  }

  // The lock button opens the password setting and then shows the stored state.
  void lockPictureFollowsThePassword() {
    // If the two pictures were identical, the checks below could not tell the locked state from
    // the unlocked one.
    if (samePicture(toolbarImage(2), toolbarImage(26))) QSKIP("the toolbar pictures are not in place");
    Fixture f(QDate(2010, 3, 10));
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    main.ShowPage(1);
    auto* hub = qobject_cast<TfraSetup*>(main.currentPage());
    QVERIFY(hub);
    QVERIFY(!hub->btnUnlock->isHidden());
    QVERIFY(samePicture(hub->btnUnlock->shownPicture(), toolbarImage(2)));

    // The same script runs twice: the first pass must leave a password in use and the second none,
    // as the comparisons require.
    for (bool on : {true, false}) {
      bool driven = false;
      // A zero-delay timer fires inside the modal loop that the click opens, so the dialog is the
      // active modal widget by then.
      QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TfrmPasswordSetting*>(QApplication::activeModalWidget());
        if (!dialog) return;
        driven = true;
        dialog->Label2Click();
        dialog->edtPassword->setText(QStringLiteral("pw"));
        dialog->edtConfirm->setText(QStringLiteral("pw"));
        dialog->BitBtn1->click();
      });
      hub->btnUnlock->click();
      // Proves the password dialog really appeared and was driven.
      QVERIFY(driven);
      // The window's own connection: a re-key puts a new file in the data file's place.
      QCOMPARE(main.dmData().UsesPassword(), on);
      QVERIFY(samePicture(hub->btnUnlock->shownPicture(), toolbarImage(on ? 26 : 2)));
    }
  }
};

QTEST_MAIN(TestSetupHub)
#include "test_setuphub.moc"
