// The account print: the "Print Account" dialog (made once, dates kept, open
// until the pages are printed or saved), its report (groups, subtotals, the
// grand total in red when negative) and the account export.
#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/tfrmmain.h"
#include "fixture.h"
#include "pdftext.h"
#include "recordingprinttarget.h"
#include "uitest.h"
#include "report/printtarget.h"
#include "views/accountprintreport.h"
#include "views/printaccount.h"

using namespace pk;
using pk::test::allText;
using pk::test::verifyInOrder;

namespace {

// Turns a calendar date into the day number the data layer stores; a fraction added to it gives a
// time within that day, as fill does with 0.5.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

// Keys of the rows fill makes; only bank is read back, by grandTotalColourAndEmptyRange.
struct Household {
  int bank = 0, wages = 0, food = 0;
};

// Bank gets four transactions around the dialog's default end date of 2010-03-10. Two fall inside
// 5–10 March. Two fall on the 11th, at its midnight and at noon, and they check that the end date
// takes its whole day and nothing after it.
Household fill(test::Fixture& f) {
  Household h;
  h.bank = f.addAccount(QStringLiteral("Bank"));
  f.addAccount(QStringLiteral("Other"));
  h.wages = f.addItem(QStringLiteral("Wages"), 2);
  h.food = f.addItem(QStringLiteral("Food"), 3);
  // addTransaction takes no description, so each row is added first and its description is set by
  // an UPDATE on the key it returns.
  auto add = [&](int item, double amount, DayNumber date, const QString& description) {
    const int id = f.addTransaction(h.bank, item, amount, date);
    f.db().prepare(QStringLiteral("UPDATE transactions SET description = :d WHERE trnID = :id"))
        .bind(":d", description).bind(":id", id).execute();
  };
  // 1000 of income less 40.25 of outgoings gives the grand total of 959.75 that the print and the
  // export expect.
  add(h.wages, 1000, day(2010, 3, 6) + 0.5, QStringLiteral("march pay"));
  add(h.food, 40.25, day(2010, 3, 5) + kPickerTimeOfDay, QStringLiteral("market"));
  // Midnight of the 11th is the first moment of the day after the end date, so a range that ends
  // on the 10th must leave it out.
  add(h.food, 25, day(2010, 3, 11), QStringLiteral("midnight after the end"));
  add(h.food, 99, day(2010, 3, 11) + 0.5, QStringLiteral("too late"));
  return h;
}

}  // namespace

// init gives each test a new fixture and a fresh printer. cleanup drops the main window before the
// fixture it was opened on.
class TestPrintAccount : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Fixture> f;
  std::unique_ptr<TfrmMain> main;
  // Receives every print the dialog makes. answer decides whether printing goes ahead, and printed
  // keeps each page set it was handed, a refused one included.
  report::RecordingPrintTarget printer;

  // The dialog prints the current account, so Bank is set as current by key and by name; the key 1
  // relies on Bank being the first account fill adds.
  void openMain() {
    main = test::openMainWindow(*f, printer);
    main->dmData().CurrentAccountID = 1;
    main->dmData().CurrentAccountName = QStringLiteral("Bank");
  }

  // Opens the dialog and runs `drive` with it once it is shown.
  void withDialog(const std::function<void(TPrintAcc*)>& drive) {
    // ShowPrintAccount returns only once the dialog closes, so drive is queued on a zero timer and
    // runs inside the event loop that ShowPrintAccount spins; ran proves that it got there.
    bool ran = false;
    QTimer::singleShot(0, main.get(), [&] {
      auto* dialog = main->findChild<TPrintAcc*>();
      QVERIFY(dialog && dialog->isVisible());
      drive(dialog);
      ran = true;
      // A dialog that drive left open is closed here, else ShowPrintAccount would not return.
      if (dialog->isVisible()) dialog->reject();
    });
    ShowPrintAccount(main->context(), main.get());
    QVERIFY(ran);
  }

 private slots:
  void init() {
    f = std::make_unique<test::Fixture>();
    // A fresh target, so pages printed in an earlier test are not counted.
    printer = report::RecordingPrintTarget();
  }
  void cleanup() {
    main.reset();
    f.reset();
  }

  void dialogIsKeptAndStaysOpenUntilPrinted() {
    fill(*f);
    openMain();
    TPrintAcc* first = nullptr;
    withDialog([&](TPrintAcc* d) {
      first = d;
      QCOMPARE(d->windowTitle(), QStringLiteral("Print Account"));
      QCOMPARE(d->Label1->text(), QStringLiteral("From Date:"));
      QCOMPARE(d->Label2->text(), QStringLiteral("End Date:"));
      // Both dates start at the fixture's today, 2010-03-10.
      QCOMPARE(d->startdate->date(), QDate(2010, 3, 10));
      QCOMPARE(d->enddate->date(), QDate(2010, 3, 10));
      d->startdate->setDate(QDate(2010, 3, 1));
      // The print dialog cancelled: the dialog stays open.
      printer.answer = false;
      QTest::mouseClick(d->btnPrint, Qt::LeftButton);
      // The refused attempt still reaches the target once; only the answer keeps the dialog open.
      QCOMPARE(printer.printed.size(), size_t(1));
      QVERIFY(d->isVisible());
      printer.answer = true;
      QTest::mouseClick(d->btnPrint, Qt::LeftButton);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(printer.printed.size(), size_t(2));
    // Row amounts carry no currency sign; the subtotals and the grand total do.
    verifyInOrder(allText(printer.printed[1]),
                  {QStringLiteral("Bank"), QStringLiteral("3/1/2010 - 3/10/2010"), QStringLiteral("Income"),
                   QStringLiteral("Date"), QStringLiteral("Item"), QStringLiteral("Description"),
                   QStringLiteral("Amount"), QStringLiteral("03/06/2010"), QStringLiteral("Wages"),
                   QStringLiteral("march pay"), QStringLiteral("1000.00"), QStringLiteral("SubTotal:"),
                   QStringLiteral("$1,000.00"), QStringLiteral("Outgoing"), QStringLiteral("03/05/2010"),
                   QStringLiteral("Food"), QStringLiteral("market"), QStringLiteral("40.25"),
                   QStringLiteral("SubTotal:"), QStringLiteral("$40.25"), QStringLiteral("Grand Total :"),
                   QStringLiteral("$959.75")});
    // The next day begins at midnight: it is not the last day's.
    QVERIFY(!allText(printer.printed[1]).contains(QStringLiteral("midnight after the end")));
    // Noon on the 11th lies past the end date as well.
    QVERIFY(!allText(printer.printed[1]).contains(QStringLiteral("too late")));

    // The same dialog comes back with the dates chosen; Esc closes it without printing.
    withDialog([&](TPrintAcc* d) {
      // The very same object as before: the dialog is made once and kept as a child of the main
      // window, so the start date chosen earlier is still set.
      QCOMPARE(d, first);
      QCOMPARE(d->startdate->date(), QDate(2010, 3, 1));
      QTest::keyClick(d, Qt::Key_Escape);
      QVERIFY(!d->isVisible());
    });
    // Esc closed the dialog without adding a print.
    QCOMPARE(printer.printed.size(), size_t(2));
    QCOMPARE(main->findChildren<TPrintAcc*>().size(), 1);
  }

  void dialogSavesAsPdf() {
    fill(*f);
    openMain();
    const QString file = f->dir() + QStringLiteral("/bank.pdf");
    // The queued name answers the save-file question, so no file dialog appears.
    f->prompter().queueFile(file);
    withDialog([&](TPrintAcc* d) {
      QTest::mouseClick(d->btnSavePdf, Qt::LeftButton);
      QVERIFY(!d->isVisible());
    });
    QVERIFY(QFileInfo(file).size() > 0);
    // Saving as a PDF does not go through the print target.
    QVERIFY(printer.printed.empty());
  }

  void grandTotalColourAndEmptyRange_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("grand");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QStringList>("headers");
    // from and to are whole day numbers. April holds no rows, so there is no group header and the
    // total is zero.
    QTest::newRow("nothing in range: zero in black") << day(2010, 4, 1) << day(2010, 4, 2) << QStringLiteral("$0.00")
                                                     << false << QStringList{};
    // Only the Food row of 40.25 on the 5th is in range. The total is negative, so it shows in
    // parentheses and in red, and only the Outgoing header appears.
    QTest::newRow("outgoings only: negative in red") << day(2010, 3, 5) << day(2010, 3, 5) << QStringLiteral("($40.25)")
                                                     << true << QStringList{QStringLiteral("Outgoing")};
    // A start after the end selects nothing and gives a zero total rather than an error.
    QTest::newRow("start after end") << day(2010, 3, 11) << day(2010, 3, 10) << QStringLiteral("$0.00") << false
                                     << QStringList{};
  }
  void grandTotalColourAndEmptyRange() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, grand);
    QFETCH(bool, red);
    QFETCH(QStringList, headers);
    const Household h = fill(*f);
    // Builds the figures and the report straight from the day numbers, without the dialog.
    const AccountPrint figures = BuildAccountPrint(f->data(), h.bank, QStringLiteral("Bank"), from, to);
    const report::Document doc = report::Document::prepare(BuildAccountPrintReport(figures));
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.findCell(0, QStringLiteral("AccountName"))->text, QStringLiteral("Bank"));
    const report::TextCell* total = doc.findCell(0, QStringLiteral("mGrand"));
    QCOMPARE(total->text, grand);
    QCOMPARE(total->style.colour, red ? QColor(Qt::red) : QColor(Qt::black));
    QStringList shown;
    // Gathers, in page order, the text of every cell named Header, which holds the group titles.
    for (const report::Object& o : doc.page(0).objects) {
      const auto* c = std::get_if<report::TextCell>(&o);
      if (c && c->name == QStringLiteral("Header")) shown << c->text;
    }
    QCOMPARE(shown, headers);
  }

  void totalsAlwaysWriteAPointAndCommas() {
    const QLocale german(QLocale::German, QLocale::Germany);
    // Whatever the locale's own separators, PointMoney writes a comma for thousands and a point
    // for decimals; the German locale still gives the euro sign after the number.
    QCOMPARE(PointMoney(1234.5, german), QStringLiteral("1,234.50\u00a0\u20ac"));
    // A tiny negative amount rounds to zero and is shown without parentheses.
    QCOMPARE(PointMoney(-0.001, QLocale()), QStringLiteral("$0.00"));
  }

  void accountExport() {
    const QString bin = qEnvironmentVariable("PURSEKEEP_BIN");
    if (bin.isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    fill(*f);
    // Runs the program on the fixture's folder with a fixed today and an English locale, and
    // returns its exit code and, when asked, its error output.
    auto run = [&](const QStringList& args, QString* err = nullptr) {
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("PURSEKEEP_TODAY"), QStringLiteral("2010-03-10"));
      env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
      p.setProcessEnvironment(env);
      p.start(bin, QStringList{QStringLiteral("--home"), f->dir(), QStringLiteral("export"), QStringLiteral("account")} +
                       args);
      p.waitForFinished(60000);
      if (err) *err = QString::fromUtf8(p.readAllStandardError());
      return p.exitCode();
    };
    const QString csv = f->dir() + QStringLiteral("/bank.csv");
    // The account name matches in any letter case. The range 5–10 March takes the same two rows as
    // the dialog test.
    QCOMPARE(run({QStringLiteral("--account"), QStringLiteral("bANK"), QStringLiteral("--from"),
                  QStringLiteral("2010-03-05"), QStringLiteral("--to"), QStringLiteral("2010-03-10"), csv}),
             0);
    QFile in(csv);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Lines end in CRLF. Dates are ISO and amounts are plain, with a line for each transaction, a
    // subtotal for each group and one grand line.
    QCOMPARE(QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("kind,group,date,item,description,amount"),
                          QStringLiteral("row,Income,2010-03-06,Wages,march pay,1000.00"),
                          QStringLiteral("subtotal,Income,,,,1000.00"),
                          QStringLiteral("row,Outgoing,2010-03-05,Food,market,40.25"),
                          QStringLiteral("subtotal,Outgoing,,,,40.25"), QStringLiteral("grand,,,,,959.75")}));

    QString err;
    // An unknown account exits with 1 and names the accounts there are.
    QCOMPARE(run({QStringLiteral("--account"), QStringLiteral("Savings"), csv}, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("Bank, Other")), qPrintable(err));
    // A date that is not in year-month-day form exits with 2, a different code from an unknown
    // account.
    QCOMPARE(run({QStringLiteral("--account"), QStringLiteral("Bank"), QStringLiteral("--from"),
                  QStringLiteral("10/03/2010"), csv}),
             2);
    PK_REQUIRE_PDFTOTEXT();
    const QString pdf = f->dir() + QStringLiteral("/bank.pdf");
    // The same command with a .pdf name writes a PDF. The single day of the 5th holds only the
    // outgoing row, so the grand total is negative.
    QCOMPARE(run({QStringLiteral("--account"), QStringLiteral("Bank"), QStringLiteral("--from"),
                  QStringLiteral("2010-03-05"), QStringLiteral("--to"), QStringLiteral("2010-03-05"), pdf}),
             0);
    const QString text = test::squeezed(test::pdfPages(pdf).value(0));
    QVERIFY2(text.contains(QStringLiteral("Grand Total : ($40.25)")), qPrintable(text));
  }
};

QTEST_MAIN(TestPrintAccount)
#include "test_printaccount.moc"
