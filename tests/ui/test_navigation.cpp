// The main window: page slots, Back and Forward, the toolbar and help lookup.
#include <QtTest>

#include "ui/look.h"
#include "app/helpwindow.h"
#include "ui/tfrabasframe.h"
#include "app/pagetable.h"
#include "app/tfrmmain.h"
#include "setup/tfrasetupitems.h"
#include "fixture.h"

using namespace pk;

class TestNavigation : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Fixture> f;
  std::unique_ptr<TfrmMain> main;

 private slots:
  // Each test gets a new fixture and window, so pages made or shown by one test cannot leak into
  // the next.
  void init() {
    f = std::make_unique<test::Fixture>();
    f->data().CloseDatabase();
    main = std::make_unique<TfrmMain>(f->clock(), f->prompter(), f->folder());
  }
  // The window goes first because it was built on the fixture's clock, prompter and folder.
  void cleanup() {
    main.reset();
    f.reset();
  }

  void windowHasItsCaption() { QCOMPARE(main->windowTitle(), QStringLiteral("Pursekeep  v0814")); }

  void goUpFromEveryPage_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The page each page's Up goes to: for example 7 goes to 6 and 9 to 8, pages 10 to 14 each go
    // to the one before, and 0 stays on 0.
    const int table[15] = {0, 0, 1, 1, 1, 1, 0, 6, 0, 8, 9, 10, 11, 12, 13};
    for (int n = 0; n < 15; ++n) QTest::addRow("page %d", n) << n << table[n];
  }
  void goUpFromEveryPage() {
    QFETCH(int, from);
    QFETCH(int, to);
    // The window is shown so the isVisible check below can be true.
    main->show();
    main->ShowPage(from);
    main->GoUp();
    QCOMPARE(main->CurrentPage, to);
    QVERIFY(main->currentPage()->isVisible());
  }

  // Every page by its number, as --page and Forward count them.
  void thePageTableIsInNumberOrder() {
    for (int n = 0; n < kPageCount; ++n) {
      // Each entry sits at the index equal to its id, so a page number can index the table
      // directly.
      QCOMPARE(int(PageTable()[size_t(n)].id), n);
      QCOMPARE(PageOfNumber(n), std::optional<PageId>(PageId(n)));
    }
    // -1 and kPageCount lie just outside 0..kPageCount-1, so both give no page.
    QCOMPARE(PageOfNumber(-1), std::nullopt);
    QCOMPARE(PageOfNumber(kPageCount), std::nullopt);
  }

  void forwardWalksUpward() {
    main->ShowPage(6);
    // Forward moves to the next page number: 6 to 7 and 13 to 14.
    main->GoForward();
    QCOMPARE(main->CurrentPage, 7);
    main->ShowPage(13);
    main->GoForward();
    QCOMPARE(main->CurrentPage, 14);
  }

  void backAndForwardEnabledByTheRules() {
    main->show();
    main->ShowPage(0);
    // Back is off on page 0, Forward is off on page 14, and on page 7 both are on.
    QVERIFY(!main->currentPage()->btnBack->isEnabled());
    QVERIFY(main->currentPage()->btnNext->isEnabled());
    main->ShowPage(14);
    QVERIFY(main->currentPage()->btnBack->isEnabled());
    QVERIFY(!main->currentPage()->btnNext->isEnabled());
    main->ShowPage(7);
    QVERIFY(main->currentPage()->btnBack->isEnabled());
    QVERIFY(main->currentPage()->btnNext->isEnabled());
  }

  // A page is made at its first visit and kept; each later visit reads the data
  // again, so a page shows what changed while it was hidden.
  void aPageIsMadeOnceAndReadAgainOnEveryVisit() {
    QVERIFY(!main->page(3));  // nothing is made before it is shown
    main->show();
    main->ShowPage(3);
    const QPointer<TfraBasFrame> first = main->currentPage();
    QVERIFY(first);
    auto* items = qobject_cast<TfraSetupItems*>(first.data());
    QVERIFY(items);
    const int before = items->rightList->rowCount();
    main->ShowPage(1);
    // A category and an item that refers to it through lastInsertId are added while page 3 is
    // hidden.
    Db& db = main->dmData().db();
    db.exec(QStringLiteral("INSERT INTO categories (name, type, catSystem) VALUES ('Bonus', 2, 0)"));
    db.exec(QStringLiteral("INSERT INTO items (name, type, catID) VALUES ('Bonus', 2, %1)").arg(db.lastInsertId()));
    main->ShowPage(3);
    // Pending deleteLater calls run here, so a page that had been scheduled for deletion would
    // leave the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first.isNull());
    QCOMPARE(main->currentPage(), first.data());
    // The one added item shows up as one extra row in rightList.
    QCOMPARE(items->rightList->rowCount(), before + 1);
    // Only the page shown is visible; the others stay hidden.
    main->ShowPage(2);
    int visible = 0;
    // Pages never made return null and count as not visible.
    for (int n = 0; n < TfrmMain::kPageCount; ++n) visible += main->page(n) && main->page(n)->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);
    QVERIFY(!first->isVisible());
  }

  void numberAboveFourteenShowsNothing() {
    main->show();
    // 15 lies past the last page, so no page is made visible.
    main->ShowPage(15);
    for (int n = 0; n < TfrmMain::kPageCount; ++n) QVERIFY(!main->page(n) || !main->page(n)->isVisible());
  }

  void toolbarHintsStandAsWritten() {
    main->ShowPage(0);
    TfraBasFrame* p = main->page(0);
    QCOMPARE(p->btnHome->toolTip(), QStringLiteral("Go to the Home page"));
    QCOMPARE(p->btnSmallSetup->toolTip(), QStringLiteral("Go to the Set-up page"));
    QCOMPARE(p->btnSmallEnter->toolTip(), QStringLiteral("Enter info into your accounts"));
    QCOMPARE(p->btnSmallView->toolTip(), QStringLiteral("Go to the View Reports/Graphs page"));
    QCOMPARE(p->btnBack->toolTip(), QStringLiteral("Back"));
    QCOMPARE(p->btnNext->toolTip(), QStringLiteral("Forward"));
    QCOMPARE(p->btnInfo->toolTip(), QStringLiteral("Info"));
    QCOMPARE(p->btnHelp->toolTip(), QStringLiteral("Help and support details"));
    // The texts are compared byte for byte, including the double spaces.
    QCOMPARE(p->btnTrash->toolTip(),
             QStringLiteral("Delete items on this page by high-lighting or dragging the item onto  the recycle bin"));
    QCOMPARE(p->btnUnlock->toolTip(), QStringLiteral("Password protect Pursekeep \u2013 Lock/unlock"));
    QCOMPARE(p->btnBackup->toolTip(), QStringLiteral("Backup/Restore Pursekeep"));
    QCOMPARE(p->btnGlass->toolTip(), QStringLiteral("Toggle Search"));
    QCOMPARE(p->btnImport->toolTip(), QStringLiteral("Import  OFX and QIF file"));
    QCOMPARE(p->btnPrint->toolTip(), QStringLiteral("Print"));
  }

  void toolbarButtonsLineUpFromTheRight() {
    main->show();
    main->ShowPage(11);  // page 11 keeps the base toolbar as it is
    TfraBasFrame* p = main->currentPage();
    p->btnTrash->show();
    p->btnUnlock->hide();
    p->btnBackup->show();
    // Buttons are placed from the right: Info ends at w - 1, and each next one ends a pixel left
    // of the previous one.
    p->layoutToolbar();
    const int w = p->pnTop->width();
    QVERIFY(p->btnInfo->isVisible());
    QCOMPARE(p->btnInfo->geometry().right(), w - 1);
    QCOMPARE(p->btnHelp->geometry().right(), p->btnInfo->x() - 1);
    QCOMPARE(p->btnTrash->geometry().right(), p->btnHelp->x() - 1);
    // A hidden button takes no room.
    QCOMPARE(p->btnBackup->geometry().right(), p->btnTrash->x() - 1);
    // The content panel starts 128 pixels left of the middle, for example 272 when w is 800.
    QCOMPARE(p->pnTopContent4->x(), w / 2 - 128);
  }

  void lockPictureFollowsThePasswordOption() {
    main->show();
    main->ShowPage(1);
    TfraBasFrame* p = main->page(1);
    const QImage off = toolbarImage(2).toImage();
    const QImage on = toolbarImage(26).toImage();
    QCOMPARE(p->btnUnlock->shownPicture().toImage(), off);
    main->dmData().SetPassword(QStringLiteral("pw"));
    // The Enter and Leave pair runs the button's hover handling, after which the picture follows
    // the password option that has just been set.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(p->btnUnlock, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(p->btnUnlock, &leave);
    QCOMPARE(p->btnUnlock->shownPicture().toImage(), on);
    // The kept page shows the option as it is at its next visit.
    main->dmData().SetUsePassword(false);
    // Leaving and coming back to page 1 refreshes the kept page, so the picture is back to off.
    main->ShowPage(0);
    main->ShowPage(1);
    QCOMPARE(p->btnUnlock->shownPicture().toImage(), off);
  }

  void helpContextByPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("context");
    const int contexts[15] = {1004, 1005, 1007, 1008, 1009, 1010, 1013, 1014,
                              1017, 1019, 1023, 0, 1022, 1020, 1021};
    for (int n = 0; n < 15; ++n) QTest::addRow("page %d", n) << n << contexts[n];
  }
  void helpContextByPage() {
    QFETCH(int, page);
    QFETCH(int, context);
    main->ShowPage(page);
    QCOMPARE(PageEntryOf(PageId(page)).helpContext, context);
    main->currentPage()->btnHelp2Click();
    const auto windows = QApplication::topLevelWidgets();
    HelpWindow* shown = nullptr;
    for (QWidget* w : windows) {
      // The last HelpWindow among the top-level widgets is the one checked.
      if (auto* h = qobject_cast<HelpWindow*>(w)) shown = h;
    }
    if (context == 0) {
      QVERIFY(!shown);  // no help window at all
    } else {
      QVERIFY(shown);
      QCOMPARE(shown->lastContext(), context);
      // More than 100 characters of HTML means a help page was actually loaded, not an empty
      // browser.
      QVERIFY(shown->browser()->toHtml().size() > 100);
    }
  }
};

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
