// Dates typed into the real date editors, key by key as a user types them after
// Home, land on exactly the day typed, in the locale's own short format.
#include <QDateEdit>
#include <QtTest>

#include "core/store/records.h"
#include "setup/budgetgrid.h"
#include "setup/tfrasetup.h"
#include "setup/tfrasetupbudget.h"
#include "setup/tfrmaccountdetailsdlg.h"
#include "test_setuphelpers.h"

using namespace pk;
using pk::test::PageEnv;

namespace {

// Home, then the date as typed, then the key that hands it in.
void typeDate(QWidget* editor, const QString& typed, Qt::Key handIn) {
  // Focus comes first so the key clicks reach this editor. Home puts the cursor at the start of
  // the text, so the typed keys fill the date from its first part. The hand-in key (Tab or Return)
  // is what makes the editor give its value up. Processing events afterwards lets that hand-in run
  // through before the caller reads the stored value.
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClicks(editor, typed);
  QTest::keyClick(editor, handIn);
  QCoreApplication::processEvents();
}

}  // namespace

class TestDateEditing : public QObject {
  Q_OBJECT

 private slots:
  // Each row sets the default locale, so it is put back to the test locale after every row;
  // without this the next row or test would start in the last row's locale.
  void cleanup() { test::useTestLocale(); }

  // Account rows expect the fraction kept from the picker's time of day; the hub and grid rows
  // expect whole days. The last-day row counts 25 days left in July, then 31+30+31+30+31, giving
  // 40000+178 = 40178. The grid row reads 9/6/2010 in en_US as 6 September 2010: 182 days after 8
  // March 2010 (40245), so 40427.
  void typedDatesLandExactly_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");  // the day number the editor's record receives
    // 6 July 2009 is day 40000; the account dialog keeps its picker's time of day.
    const QString account = QStringLiteral("account"), hub = QStringLiteral("hub"), grid = QStringLiteral("grid");
    QTest::newRow("account, day month-name year")
        << account << QStringLiteral("C") << QStringLiteral("06 Jul 2009") << 40000.84444800926;
    QTest::newRow("account, month/day/year")
        << account << QStringLiteral("en_US") << QStringLiteral("7/6/2009") << 40000.84444800926;
    QTest::newRow("account, two-digit parts")
        << account << QStringLiteral("en_US") << QStringLiteral("07/06/2009") << 40000.84444800926;
    QTest::newRow("account, day.month.year")
        << account << QStringLiteral("de_DE") << QStringLiteral("6.7.2009") << 40000.84444800926;
    QTest::newRow("account, last day of a year")
        << account << QStringLiteral("en_GB") << QStringLiteral("31/12/2009") << 40178.84444800926;
    QTest::newRow("budget start, a Monday")
        << hub << QStringLiteral("en_GB") << QStringLiteral("06/07/2009") << 40000.0;
    QTest::newRow("budget grid start date") << grid << QStringLiteral("en_US") << QStringLiteral("9/6/2010") << 40427.0;
  }
  void typedDatesLandExactly() {
    QFETCH(QString, editor);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    PageEnv env;
    QLocale::setDefault(QLocale(locale));  // the editors take the format when they are made
    // Starts at -1 so a branch that never reads a value fails the final comparison.
    double result = -1;
    if (editor == QLatin1String("account")) {
      AccountRecord account = NewAccount(env.f.data());
      account.name = QStringLiteral("Cash");
      TfrmAccountDetailsDlg dialog(env.ctx, account, 0);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
      // Tab moves focus out of the balance date. OK then writes into account, which must end with
      // a balance date.
      typeDate(dialog.edBalanceDate, typed, Qt::Key_Tab);
      dialog.btnOK->click();
      QVERIFY(account.balanceDate);
      result = *account.balanceDate;
    } else if (editor == QLatin1String("hub")) {
      TfraSetup page(env.ctx);
      page.resize(944, 615);
      page.InitPage();
      page.show();
      QVERIFY(QTest::qWaitForWindowActive(&page));
      typeDate(page.edBalanceDate, typed, Qt::Key_Return);
      // With no budget start stored this gives -1, which fails the comparison.
      result = env.f.data().StartBudget().value_or(-1);
    } else {
      env.f.data().SetStartBudget(40245);  // Monday 8 March 2010
      const int rent = env.f.addItem(QStringLiteral("Rent"), 3);
      // Gives Rent a budget so the outgoings grid shows it in row 0 with a start date to edit.
      env.f.db().exec(QStringLiteral("UPDATE items SET budgetFrequency = 5, budgetAmount = 100, "
                                     "budgetStartDate = 40245, budgetLastDate = 40609"));
      TfraSetupBudget page(env.ctx);
      page.resize(944, 615);
      page.InitPage();
      page.show();
      QVERIFY(QTest::qWaitForWindowActive(&page));
      BudgetGrid* grid = page.grdOutgoings;
      const QModelIndex start = grid->model()->index(0, 4);
      // Clicking the start date cell (row 0, column 4) must open an editor that takes focus; the
      // focus widget being a QDateEdit shows the click began editing.
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(start).center());
      QWidget* dateEditor = QApplication::focusWidget();
      QVERIFY(qobject_cast<QDateEdit*>(dateEditor));
      typeDate(dateEditor, typed, Qt::Key_Tab);
      result = LoadItem(env.f.data(), rent)->budgetStartDate.value_or(-1);
    }
    // Stored values are doubles that may carry a time of day, so they are compared within 1e-6,
    // and a failure prints the value with six decimals.
    QVERIFY2(qAbs(result - stored) < 1e-6,
             qPrintable(QStringLiteral("%1 stored as %2").arg(typed).arg(result, 0, 'f', 6)));
  }
};

QTEST_MAIN(TestDateEditing)
#include "test_dateediting.moc"
