// The main window grows: its pages use the room at any size from the smallest
// up, nothing on them overlaps or sticks out, and the size is kept between runs.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/tfrmmain.h"
#include "entry/registergrid.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "fixture.h"
#include "report/preview.h"
#include "setup/budgetgrid.h"
#include "setup/tfrasetupbudget.h"
#include "ui/tfrabasframe.h"
#include "views/tfraviewpage.h"

using namespace pk;

namespace {

// Every visible widget lies inside its parent and clear of its visible siblings.
void verifyNothingOverlaps(const QWidget* parent, const QString& path) {
  // The parent's own rect is in the same coordinates as its children's geometry.
  const QRect room = parent->rect();
  QList<const QWidget*> shown;
  for (const QObject* o : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    // Non-widgets, separate windows, children hidden relative to this parent and empty rectangles
    // are left out.
    if (!w || w->isWindow() || !w->isVisibleTo(parent) || w->geometry().isEmpty()) continue;
    shown << w;
  }
  // Each pair of visible siblings is compared once, as j starts after i.
  for (int i = 0; i < shown.size(); ++i) {
    const QWidget* w = shown[i];
    // The path names each widget by its object name, or by its class name when that is empty, to
    // place a failure in the tree.
    const QString name = path + QLatin1Char('/') + (w->objectName().isEmpty()
                                                        ? QString::fromLatin1(w->metaObject()->className())
                                                        : w->objectName());
    QVERIFY2(room.contains(w->geometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside its parent's %6x%7")
                            .arg(name).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                            .arg(room.width()).arg(room.height())));
    for (int j = i + 1; j < shown.size(); ++j) {
      QVERIFY2(!w->geometry().intersects(shown[j]->geometry()),
               qPrintable(QStringLiteral("%1 overlaps %2").arg(name, shown[j]->objectName().isEmpty()
                                                                         ? QString::fromLatin1(shown[j]->metaObject()->className())
                                                                         : shown[j]->objectName())));
    }
    // Inside the widgets Qt composes (scroll areas, headers) their own children lie as Qt puts them.
    if (qobject_cast<const QAbstractScrollArea*>(w)) continue;
    // Recursing checks each level below this one by the same rules.
    verifyNothingOverlaps(w, name);
    // QVERIFY2 only returns from the call it fails in, so the caller must stop the loop itself
    // once the test has failed.
    if (QTest::currentTestFailed()) return;
  }
}

// The size of the page's main grid or preview.
QSize mainArea(TfraBasFrame* page) {
  // Chooses the widget that should grow with the window for each kind of page, with the page's
  // content as the fallback.
  if (auto* reg = qobject_cast<TfraEnterInfoAccountDetails*>(page)) return reg->grdTrn->size();
  if (auto* view = qobject_cast<TfraViewPage*>(page)) return view->frxPreview1->size();
  if (auto* budget = qobject_cast<TfraSetupBudget*>(page)) return budget->grdOutgoings->size();
  return page->content()->size();
}

}  // namespace

// Each test starts from a closed database holding one account with 40 transactions, and a main
// window built on the fixture but not yet shown.
class TestWindowSize : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Fixture> f;
  std::unique_ptr<TfrmMain> main;

 private slots:
  void init() {
    f = std::make_unique<test::Fixture>();
    const int bank = f->addAccount(QStringLiteral("Bank"), 100, 40000);
    const int food = f->addItem(QStringLiteral("Food"), 3);
    // Forty transactions of 1 to 40 on days 40001 to 40040, enough to fill the register beyond one
    // screen.
    for (int i = 0; i < 40; ++i) f->addTransaction(bank, food, 1 + i, 40001 + i);
    f->data().CloseDatabase();
    main = std::make_unique<TfrmMain>(f->clock(), f->prompter(), f->folder());
    // The Register page shows this account's transactions.
    main->setRegisterAccount(NamedAccount{bank, QStringLiteral("Bank")});
  }
  void cleanup() {
    main.reset();
    f.reset();
  }

  void smallestIsTheDefaultAndTheWindowMayGrow() {
    // The starting size equals the minimum size.
    QCOMPARE(main->size(), QSize(944, 615));
    QCOMPARE(main->minimumSize(), QSize(944, 615));
    QVERIFY(main->maximumWidth() > 4000 && main->maximumHeight() > 4000);
  }

  void pagesUseTheRoom_data() {
    QTest::addColumn<int>("page");
    for (int n : {0, 1, 2, 5, 6, 7, 8, 9, 11, 13, 14}) QTest::addRow("page %d", n) << n;
  }
  void pagesUseTheRoom() {
    QFETCH(int, page);
    main->show();
    main->ShowPage(page);
    // Waiting for exposure lets the layouts give every widget its real size before it is checked.
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    TfraBasFrame* p = main->currentPage();
    verifyNothingOverlaps(p, QStringLiteral("small"));
    // Stops here after a failure, rather than going on to resize.
    if (QTest::currentTestFailed()) return;
    const QSize small = mainArea(p);

    main->resize(1400, 900);
    // Lets the resize and the layouts settle before sizes are read.
    QCoreApplication::processEvents();
    // The current page must fill the whole window.
    QCOMPARE(p->size(), main->size());
    verifyNothingOverlaps(p, QStringLiteral("large"));
    if (QTest::currentTestFailed()) return;
    const QSize large = mainArea(p);
    // Both width and height of the main area must grow, not just one.
    QVERIFY2(large.width() > small.width() && large.height() > small.height(),
             qPrintable(QStringLiteral("%1x%2 at the smallest, %3x%4 larger")
                            .arg(small.width()).arg(small.height()).arg(large.width()).arg(large.height())));
  }

  void theRegisterShowsMoreRowsWhenTaller() {
    main->show();
    main->ShowPage(PageId::Register);
    auto* reg = qobject_cast<TfraEnterInfoAccountDetails*>(main->currentPage());
    QVERIFY(reg);
    // Whole rows that fit: the viewport's height divided by the height of row 0, rounded down.
    const auto rowsShown = [reg] { return reg->grdTrn->viewport()->height() / reg->grdTrn->rowHeight(0); };
    const int small = rowsShown();
    main->resize(944, 1000);
    QCoreApplication::processEvents();
    // Going from 615 to 1000 pixels high must show at least ten more rows.
    QVERIFY2(rowsShown() >= small + 10, qPrintable(QStringLiteral("%1 rows, then %2").arg(small).arg(rowsShown())));
  }

  // The size (the one before maximising) and the maximised state come back.
  void theSizeIsKeptBetweenRuns() {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("window.ini")), QSettings::IniFormat);
    // A settings file with nothing in it yields an invalid size, meaning the default is kept.
    QCOMPARE(ReadWindowPlacement(settings).size.isValid(), false);  // a first start: the default

    main->resize(1200, 800);
    WriteWindowPlacement(settings, main->placement());
    // A second window stands for the next run, reading back what the first wrote.
    TfrmMain next(f->clock(), f->prompter(), f->folder());
    next.restorePlacement(ReadWindowPlacement(settings));
    QCOMPARE(next.size(), QSize(1200, 800));

    // Never smaller than the smallest.
    next.restorePlacement({QSize(300, 200), false});
    // A stored size below the minimum is raised to 944x615.
    QCOMPARE(next.size(), QSize(944, 615));

    // The size is stored alongside maximized set to true, and both come back after a round trip
    // through the file.
    next.restorePlacement({QSize(1000, 700), true});
    WriteWindowPlacement(settings, next.placement());
    const WindowPlacement kept = ReadWindowPlacement(settings);
    QCOMPARE(kept.size, QSize(1000, 700));
    QVERIFY(kept.maximized);
  }
};

QTEST_MAIN(TestWindowSize)
#include "test_windowsize.moc"
