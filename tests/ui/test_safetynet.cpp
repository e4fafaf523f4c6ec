// The safety net: an error that escapes a click handler, a timer or a page's
// InitPage reaches the user as an error box with its own text, and the program
// goes on working.
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/guardedapplication.h"
#include "app/tfrmmain.h"
#include "core/backup/archive.h"
#include "fixture.h"
#include "ui/tfrabasframe.h"

using namespace pk;
using pk::test::Fixture;

// Each row raises an error in a different place and checks that the application's handler shows
// its text and that later events still run. app() relies on main() below having built a
// GuardedApplication as qApp.
class TestSafetyNet : public QObject {
  Q_OBJECT

  GuardedApplication* app() { return static_cast<GuardedApplication*>(qApp); }

 private slots:
  void escapedErrorsAreShownAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("source");
    QTest::newRow("a click") << 0;
    QTest::newRow("a timer") << 1;
  }
  void escapedErrorsAreShownAndTheProgramGoesOn() {
    QFETCH(int, source);
    ScriptedPrompter prompter;
    // The prompter is a local, so it is installed only for this test and cleared again before the
    // checks run.
    app()->setPrompter(&prompter);
    QPushButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
      ++clicks;
      throw DbError(QStringLiteral("disk I/O error"));
    });
    if (source == 0) {
      button.show();
      // A second click after the first one failed proves that the event loop survived the error
      // and the handler still runs, which clicks == 2 confirms.
      QTest::mouseClick(&button, Qt::LeftButton);
      QTest::mouseClick(&button, Qt::LeftButton);
    } else {
      QTimer::singleShot(0, &button, [] { throw ArchiveError(QStringLiteral("Could not write x.zip")); });
      // The zero-delay timer fires only from the event loop, so waiting lets it run and throw
      // there rather than inside this function.
      QTest::qWait(20);
    }
    app()->setPrompter(nullptr);
    const QString expected = source == 0 ? QStringLiteral("disk I/O error") : QStringLiteral("Could not write x.zip");
    // There is one message per escaped error: two clicks give two copies of "disk I/O error", and
    // the single timer gives one archive message.
    QCOMPARE(prompter.texts(), QStringList(source == 0 ? 2 : 1, expected));
    QCOMPARE(prompter.records().front().kind, MessageKind::Error);
    if (source == 0) QCOMPARE(clicks, 2);
  }

  // A page whose data cannot be read says why, once, and is shown all the same.
  void aFailingPageIsShownWithItsError_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("table");
    QTest::newRow("set-up hub") << int(PageId::Setup) << "options";
    QTest::newRow("enter-info hub") << int(PageId::EnterInfo) << "accounts";
    QTest::newRow("accounts set-up") << int(PageId::SetupAccounts) << "accounts";
    QTest::newRow("annual budget view") << int(PageId::AnnualBudget) << "items";
    QTest::newRow("year-to-date table") << int(PageId::YearToDateTable) << "items";
  }
  void aFailingPageIsShownWithItsError() {
    QFETCH(int, page);
    QFETCH(QString, table);
    Fixture f;
    TfrmMain main(f.clock(), f.prompter(), f.folder());
    main.show();
    // Dropping the table this row names makes the chosen page's InitPage fail while it reads its
    // data.
    main.dmData().db().exec(QStringLiteral("DROP TABLE %1").arg(table));
    f.prompter().clear();
    main.ShowPage(PageId(page));
    QCOMPARE(main.CurrentPage, page);
    QVERIFY(main.currentPage()->isVisible());
    // Said once the page has been drawn.
    QTRY_COMPARE(f.prompter().records().size(), size_t(1));
    QCOMPARE(f.prompter().records().front().kind, MessageKind::Error);
    QVERIFY2(f.prompter().lastText().contains(table), qPrintable(f.prompter().lastText()));
    // The page still works after its failure: its home button returns to page 0.
    main.currentPage()->btnHome->click();
    QCOMPARE(main.CurrentPage, 0);
  }
};

int main(int argc, char** argv) {
  // QTEST_MAIN is not used here, so that qApp is the GuardedApplication whose handler is under
  // test.
  GuardedApplication app(argc, argv);
  TestSafetyNet test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_safetynet.moc"
