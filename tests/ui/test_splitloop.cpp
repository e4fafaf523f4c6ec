// A split through the real windows: the register's item list, the simple
// editor's SPLIT, the split editor's Save or Cancel, and the register again.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "entry/registergrid.h"
#include "entry/registermodel.h"
#include "entry/tfraenterinfoaccountdetails.h"
#include "entry/tfrmenterinfotransaction.h"
#include "entry/tfrmenterinfotransactionsimple.h"
#include "test_setuphelpers.h"

using namespace pk;

namespace {

// The trnDate of the stored split lines in the second test.
const DayNumber kMar2 = dayNumber(QDate(2010, 3, 2)) + kPickerTimeOfDay;

// A Cheque account opened with 100 on 2010-03-01 and three items of type 3; its ID and name are
// made current.
struct Env : test::PageEnv {
  int cheque, food, fuel, soap;
  Env() {
    cheque = f.addAccount(QStringLiteral("Cheque"), 100, dayNumber(QDate(2010, 3, 1)));
    food = f.addItem(QStringLiteral("Food"), 3);
    fuel = f.addItem(QStringLiteral("Fuel"), 3);
    soap = f.addItem(QStringLiteral("Soap"), 3);
    f.data().CurrentAccountID = cheque;
    f.data().CurrentAccountName = QStringLiteral("Cheque");
  }
};

// Types a line into the split editor and enters it.
void enterLine(TfrmEnterInfoTransaction& w, const QString& item, const QString& amount) {
  // Clicks Add only when it is enabled, so the same helper serves both a line already open for
  // entry and later lines.
  if (w.btnAdd->isEnabled()) w.btnAdd->click();
  w.dcbItems->setCurrentIndex(w.dcbItems->findText(item));
  w.dedAmount->clear();
  QTest::keyClicks(w.dedAmount, amount);
  w.btnEnter->click();
}

}  // namespace

class TestSplitLoop : public QObject {
  Q_OBJECT

  std::unique_ptr<TfraEnterInfoAccountDetails> open(Env& e) {
    auto page = std::make_unique<TfraEnterInfoAccountDetails>(e.ctx);
    page->setAccount(NamedAccount{e.cheque, QStringLiteral("Cheque")});
    page->resize(944, 615);
    page->InitPage();
    page->show();
    return page;
  }
  // One 'category|withdrawal|balance' string per register row; the split's header row has an empty
  // category and balance.
  static QStringList grid(TfraEnterInfoAccountDetails& page) {
    QStringList out;
    const RegisterModel& m = *page.registerRows;
    for (int r = 0; r < m.rowCount(); ++r) {
      QStringList row;
      for (int c : {RegisterModel::ColCategory, RegisterModel::ColWithdrawal, RegisterModel::ColBalance}) {
        row << m.index(r, c).data().toString();
      }
      out << row.join(QLatin1Char('|'));
    }
    return out;
  }

 private slots:
  void initTestCase() { test::useTestLocale(); }

  // Simple shows 0.00, gets 100 and SPLIT; the split window shows $100.00 to allocate. The first
  // split run cancels after a Food line, returning to simple with 100.00 kept. The second enters
  // Food 60 and Fuel 40 and saves, so balances run 100 - 60 = 40, then 0.
  void aNewSplitFromTheItemList() {
    Env e;
    auto page = open(e);
    QStringList seen;
    int simpleRuns = 0, splitRuns = 0;
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) {
      if (auto* simple = qobject_cast<TfrmEnterInfoTransactionSimple*>(&d)) {
        seen << QStringLiteral("simple ") + simple->dedAmount->text();
        if (++simpleRuns == 1) simple->dedAmount->setText(QStringLiteral("100"));
        simple->btnSplit->click();
        return;
      }
      auto& split = static_cast<TfrmEnterInfoTransaction&>(d);
      seen << QStringLiteral("split ") + split.lbSplitBalance->text();
      enterLine(split, QStringLiteral("Food"), QStringLiteral("60"));
      if (++splitRuns == 1) {
        split.btnCancel->click();  // back to the simple editor, the amount kept
        return;
      }
      enterLine(split, QStringLiteral("Fuel"), QStringLiteral("40"));
      split.btnSave->click();
    });
    page->lvOutgoing->selectRow(0);
    // Return on the first outgoing item row starts the simple editor.
    QTest::keyClick(page->lvOutgoing, Qt::Key_Return);
    QCOMPARE(seen, QStringLiteral("simple 0.00,split $100.00,simple 100.00,split $100.00").split(u','));
    QCOMPARE(grid(*page), QStringLiteral("|$100.00|;Food|$60.00|$40.00;Fuel|$40.00|$0.00").split(u';'));
    QCOMPARE(page->lbCurrentBalance->text(), QStringLiteral("$0.00"));
  }

  void anOpenedSplitEditedAndSaved() {
    Env e;
    const int first = e.f.addTransaction(e.cheque, e.food, 10, kMar2);
    e.f.addTransaction(e.cheque, e.fuel, 15.5, kMar2);
    // Makes the two lines one split: parentID is the first key, and sortNum is 1 and 2.
    e.f.db().exec(QStringLiteral("UPDATE transactions SET parentID = %1, sortNum = trnID - %1 + 1").arg(first));
    auto page = open(e);
    QCOMPARE(grid(*page), QStringLiteral("|$25.50|;Food|$10.00|$90.00;Fuel|$15.50|$74.50").split(u';'));
    test::ScriptedDialogs dialogs(e.ctx, [&](QDialog& d) {
      if (auto* simple = qobject_cast<TfrmEnterInfoTransactionSimple*>(&d)) {
        QCOMPARE(simple->dedAmount->text(), QStringLiteral("25.50"));
        simple->dedAmount->setText(QStringLiteral("30"));  // a new total
        simple->btnSplit->click();
        return;
      }
      auto& split = static_cast<TfrmEnterInfoTransaction&>(d);
      // The new total of 30 minus the stored 25.50 leaves $4.50 to allocate.
      QCOMPARE(split.lbSplitBalance->text(), QStringLiteral("$4.50"));
      enterLine(split, QStringLiteral("Soap"), QStringLiteral("4.5"));
      split.btnSave->click();
    });
    // Row 2 is the Fuel part; a double-click on it opens the whole split.
    const QRect part = page->grdTrn->visualRect(page->registerRows->index(2, RegisterModel::ColCategory));
    QTest::mouseDClick(page->grdTrn->viewport(), Qt::LeftButton, {}, part.center());
    QCOMPARE(grid(*page),
             QStringLiteral("|$30.00|;Food|$10.00|$90.00;Fuel|$15.50|$74.50;Soap|$4.50|$70.00").split(u';'));
    // After the save, no row carries a saved mark, and no row keeps the old keys first or first +
    // 1, so the stored lines were written back under new keys.
    QCOMPARE(e.count(QStringLiteral("SELECT COUNT(*) FROM transactions WHERE saved <> 0 OR trnID <= %1").arg(first + 1)), 0);
  }
};

QTEST_MAIN(TestSplitLoop)
#include "test_splitloop.moc"
