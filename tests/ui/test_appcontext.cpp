// Dialogs run through the page context: a runner that replaces or clears itself
// while its dialog runs (a nested dialog, a test putting the old runner back)
// finishes its run unharmed.
#include <QDialog>
#include <QtTest>
#include <memory>

#include "fixture.h"
#include "ui/appcontext.h"

using namespace pk;

class TestAppContext : public QObject {
  Q_OBJECT

 private slots:
  void aRunnerClearedWhileItRunsFinishesItsRun() {
    test::Fixture f;
    AppContext ctx{f.data(), f.clock(), f.prompter(), f.folder(), nullptr};
    // The runner holds the only reference to `held`: it lives as long as the runner does.
    auto held = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = held;
    int runs = 0;
    ctx.runDialog = [&ctx, &watch, &runs, held](QDialog&) {
      AppContext& context = ctx;
      const std::weak_ptr<int>& w = watch;
      int& n = runs;
      context.runDialog = {};
      ++n;
      // The runner running now must still be alive.
      return w.expired() ? -1 : int(QDialog::Accepted);
    };
    held.reset();
    QDialog dialog;
    QCOMPARE(ctx.execDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(runs, 1);
    QVERIFY(!ctx.runDialog);
    QVERIFY(watch.expired());  // and gone once its run is over
  }
};

QTEST_MAIN(TestAppContext)
#include "test_appcontext.moc"
