// The navigation strip of the setup pages inside the main window: its buttons
// lead to the other setup pages, the current one stays lit, the Set-up picture
// goes back up to the hub.
#include <QtTest>

#include "ui/imagebutton.h"
#include "ui/tfrabasframe.h"
#include "app/tfrmmain.h"
#include "fixture.h"

using namespace pk;

// Each test slot gets a fresh fixture and main window from init, and cleanup drops both, so no
// page or highlight state carries from one data row to the next.
class TestSetupNavStrip : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Fixture> f;
  // Declared after the fixture, so by default it is destroyed first; cleanup also resets it before
  // the fixture, because the window was built from the fixture's clock, prompter and folder.
  std::unique_ptr<TfrmMain> main;

  // Searches the children of whichever page is current when called, and returns null when no
  // button has that object name.
  ImageButton* button(const char* name) {
    return main->currentPage()->findChild<ImageButton*>(QString::fromLatin1(name));
  }

 private slots:
  void init() {
    f = std::make_unique<test::Fixture>();
    f->data().CloseDatabase();
    main = std::make_unique<TfrmMain>(f->clock(), f->prompter(), f->folder());
  }
  void cleanup() {
    main.reset();
    f.reset();
  }

  // Each row gives the page shown, the button clicked by name and the page expected afterwards.
  // For example, btn_income on page 3 keeps page 3, and Image5 on page 4 leads up to page 1.
  void buttonsLeadToTheOtherSetupPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("to");
    QTest::newRow("accounts to income") << 2 << QStringLiteral("btn_income") << 3;
    QTest::newRow("income to outgoing") << 3 << QStringLiteral("btn_outgoing") << 4;
    QTest::newRow("outgoing to budget") << 4 << QStringLiteral("btn_budget") << 5;
    QTest::newRow("outgoing to accounts") << 4 << QStringLiteral("btn_account") << 2;
    QTest::newRow("the current page's button does nothing") << 3 << QStringLiteral("btn_income") << 3;
    QTest::newRow("the Set-up picture goes up") << 4 << QStringLiteral("Image5") << 1;
  }
  void buttonsLeadToTheOtherSetupPages() {
    QFETCH(int, from);
    QFETCH(QString, name);
    QFETCH(int, to);
    main->ShowPage(from);
    // A QPointer turns null if the page object is deleted, so the closing comparison can tell
    // whether the page was replaced.
    const QPointer<TfraBasFrame> shown = main->currentPage();
    QVERIFY(main->currentPage()->btnSmallSetup->isHighlighted());
    // The index page - 2 maps pages 2, 3 and 4 to these names; with from = 3 only btn_income must
    // be lit.
    const char* current[] = {"btn_account", "btn_income", "btn_outgoing"};
    for (int page = 2; page <= 4; ++page) {
      ImageButton* b = button(current[page - 2]);
      QVERIFY(b);
      QCOMPARE(b->isHighlighted(), page == from);
      QVERIFY(!b->shownPicture().isNull());
    }
    // Looked up on the page shown before the click, since the click may change the current page.
    ImageButton* b = main->currentPage()->findChild<ImageButton*>(name);
    QVERIFY(b);
    b->click();
    QCOMPARE(main->CurrentPage, to);
    // Nothing was shown afresh when the button does nothing.
    if (to == from) QCOMPARE(main->currentPage(), shown.data());
  }
};

QTEST_MAIN(TestSetupNavStrip)
#include "test_setupnavstrip.moc"
