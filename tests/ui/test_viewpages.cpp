// The view hub and the frame of the view pages, and the annual budget in its three
// places: page 9's preview and Print, the print host, and the PDF export.
#include <QFontMetricsF>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QtTest>

#include "app/tfrmmain.h"
#include "core/budget/frequency.h"
#include "budgetitems.h"
#include "fixture.h"
#include "pdftext.h"
#include "report/preview.h"
#include "recordingprinttarget.h"
#include "uitest.h"
#include "report/printtarget.h"
#include "views/annualbudgetprint.h"
#include "views/annualbudgetreport.h"
#include "core/format/display.h"
#include "views/tfraview.h"
#include "views/tfraviewbudgetannual.h"
#include "views/viewstrip.h"

using namespace pk;
using pk::test::allText;
using pk::test::verifyInOrder;

namespace {

constexpr DayNumber kStart = 40182;  // Monday 4 January 2010

// Income 1,200 + 600, outgoing 500; the unbudgeted split item is left out.
void fillBudget(test::Fixture& f) {
  // The three budget items run from kStart to kStart + 364, which the CSV export in
  // exportWritesThePdf reads back as 2010-01-04 to 2011-01-03, with the frequencies Half Yearly
  // (Bonus), Monthly (Wages) and Annually - One off (Rent).
  f.data().SetStartBudget(kStart);
  test::addBudgetItem(f, QStringLiteral("Wages"), 2, {5, 100, kStart, kStart + 364, 1200});
  test::addBudgetItem(f, QStringLiteral("Bonus"), 2, {8, 300, kStart, kStart + 364, 600});
  test::addBudgetItem(f, QStringLiteral("Rent"), 3, {9, 500, kStart, kStart + 364, 500});
  // Added through addItem rather than addBudgetItem, so it carries no budget: the report drops it,
  // and page 9 answers it with its one message.
  f.addItem(QStringLiteral("Unallocated Split Outgoing"), 3);
}

// What the report must show for fillBudget, in this order.
const QStringList kExpected = {
    QStringLiteral("Budget - Annual report"),
    QStringLiteral("For 52 weeks, starting Monday 1/4/2010 :: Today's date 3/10/2010"),
    QStringLiteral("Income"), QStringLiteral("Bonus"), QStringLiteral("Wages"), QStringLiteral("SubTotal :"),
    QStringLiteral("$1,800.00"), QStringLiteral("Outgoing"), QStringLiteral("Rent"), QStringLiteral("($500.00)"),
    QStringLiteral("SubTotal :"), QStringLiteral("($500.00)"), QStringLiteral("Grand Total :"),
    QStringLiteral("$1,300.00"), QStringLiteral("1 of 1 :: 3/10/2010 :: https://pursekeep.example :: Pursekeep")};

// Notes how much had been said when the report was first drawn.
class FirstDrawing : public QObject {
 public:
  // The filter is installed on the preview's surface, so it sees that widget's Paint events before
  // the widget paints.
  FirstDrawing(report::ReportPreview* preview, const ScriptedPrompter& prompter) : prompter_(prompter) {
    preview->surface()->installEventFilter(this);
  }
  int saidBefore = -1;  // -1 until drawn

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Only the first Paint is counted; a 0 here means the prompter had said nothing when the
    // report first appeared.
    if (event->type() == QEvent::Paint && saidBefore < 0) saidBefore = int(prompter_.records().size());
    // Returning false lets the paint go on as normal, so watching does not change what is drawn.
    return false;
  }

 private:
  // Held by reference, so the prompter, which the fixture owns in these tests, must outlive this
  // watcher.
  const ScriptedPrompter& prompter_;
};

}  // namespace

// Each test gets a fresh fixture and recording printer from init, but opens the main window itself
// through openMain, so that it can fill the database first.
class TestViewPages : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Fixture> f;
  // Built from the fixture, so cleanup destroys it before the fixture.
  std::unique_ptr<TfrmMain> main;
  // Collects whatever the window prints in printed; init replaces it so each test counts from
  // zero.
  report::RecordingPrintTarget printer;

  // Call after the fixture holds its data, since the window is built from the fixture at this
  // point.
  void openMain() {
    main = test::openMainWindow(*f, printer);
  }
  template <class Page>
  Page* show(int n) {
    return test::showPage<Page>(*main, n);
  }

 private slots:
  void init() {
    f = std::make_unique<test::Fixture>();
    printer = report::RecordingPrintTarget();
  }
  void cleanup() {
    main.reset();
    f.reset();
  }

  // tile indexes the tiles array in hubTilesLeadToTheirPages; page is the page number that tile
  // must open, e.g. tile 0 (btnSetup) opens page 9.
  void hubTilesLeadToTheirPages_data() {
    QTest::addColumn<int>("tile");
    QTest::addColumn<int>("page");
    QTest::newRow("Annual budget") << 0 << 9;
    QTest::newRow("Year to date table") << 1 << 13;
    QTest::newRow("Year to date graphs") << 2 << 14;
    QTest::newRow("Charts") << 3 << 12;
    QTest::newRow("Forecast year end") << 4 << 10;
  }
  void hubTilesLeadToTheirPages() {
    QFETCH(int, tile);
    QFETCH(int, page);
    openMain();
    auto* hub = show<TfraView>(8);
    QCOMPARE(hub->lbTitle->text(), QStringLiteral("View"));
    // The order here must match the tile column of the data rows.
    const ImageButton* tiles[] = {hub->btnSetup, hub->btnViewYear1, hub->btnViewYear2, hub->btnPieChart1,
                                  hub->btnForecast};
    QVERIFY(tiles[tile]->isVisible());
    // mouseClick takes a non-const widget, while the array holds const pointers.
    QTest::mouseClick(const_cast<ImageButton*>(tiles[tile]), Qt::LeftButton);
    QCOMPARE(main->CurrentPage, page);
    // Every view page's back picture returns to the hub.
    auto* strip = main->currentPage()->findChild<ViewStrip*>();
    // A target page without a ViewStrip fails here, before the back click is tried.
    QVERIFY(strip);
    QTest::mouseClick(strip->imgBack, Qt::LeftButton);
    // Page 8 is the hub the test started from.
    QCOMPARE(main->CurrentPage, 8);
  }

  // The hub hides the second pie chart tile and its label, the budget, info and trash buttons, and
  // its own back picture on Panel3 leads to page 0.
  void hubOffersNoIncomeChartAndLeadsHome() {
    openMain();
    auto* hub = show<TfraView>(8);
    QVERIFY(!hub->btnPieChart2->isVisible());
    QVERIFY(!hub->lbPieChart2->isVisible());
    QVERIFY(!hub->btnBudget->isVisible());
    QVERIFY(!hub->btnInfo->isVisible() && !hub->btnTrash->isVisible());
    QVERIFY(hub->btnSmallView->isHighlighted());
    QTest::mouseClick(hub->Panel3->imgBack, Qt::LeftButton);
    QCOMPARE(main->CurrentPage, 0);
  }

  void viewPagesShowPrintExceptPage11_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("print");
    // Rows for pages 9 to 14; print is false only for page 11, e.g. "page 11" gets 11 and false.
    for (int n = 9; n <= 14; ++n) QTest::addRow("page %d", n) << n << (n != 11);
  }
  void viewPagesShowPrintExceptPage11() {
    QFETCH(int, page);
    QFETCH(bool, print);
    openMain();
    main->ShowPage(page);
    TfraBasFrame* p = main->currentPage();
    // Info is expected exactly where Print is not, and the small-view button is highlighted only
    // where Print shows.
    QCOMPARE(p->btnPrint->isVisible(), print);
    QCOMPARE(p->btnInfo->isVisible(), !print);
    QCOMPARE(p->btnSmallView->isHighlighted(), print);
    QVERIFY(p->findChild<report::ReportPreview*>());
  }

  void annualPageShowsAndPrintsTheSameReport() {
    fillBudget(*f);
    openMain();
    auto* page = show<TfraViewBudgetAnnual>(9);
    QCOMPARE(page->lbTitle->text(), QStringLiteral("Budget Annual"));
    // The unbudgeted split item has no frequency: that is said once the report has
    // been drawn, not over an empty window.
    FirstDrawing drawing(page->frxPreview1, f->prompter());
    // Nothing has been said yet, because the event loop has not run since the page was shown.
    QVERIFY(f->prompter().texts().isEmpty());
    // QTRY_COMPARE keeps running the event loop until the message arrives or its timeout runs out.
    QTRY_COMPARE(f->prompter().texts(), QStringList{QStringLiteral("Please fill all your budget.")});
    // Proves the surface painted before the message was recorded.
    QCOMPARE(drawing.saidBefore, 0);
    const report::Document& shown = page->frxPreview1->document();
    // verifyInOrder checks that each expected text occurs after the previous one, so headings,
    // rows and totals keep their order.
    verifyInOrder(allText(shown), kExpected);
    QVERIFY(!allText(shown).contains(QStringLiteral("Unallocated")));
    // An income row shows its amount under Income and zero under Outgoing; an outgoing row the reverse.
    QCOMPARE(shown.findCell(0, QStringLiteral("mIncome"))->text, QStringLiteral("$300.00"));
    // findCell returns the first cell of that name on page 0, which here belongs to Bonus, the
    // first income row, whose 300 was passed in fillBudget.
    QCOMPARE(shown.findCell(0, QStringLiteral("mOutgoing"))->text, QStringLiteral("$0.00"));

    // The page takes the focus into its preview.
    QTRY_VERIFY(page->frxPreview1->hasFocus() || page->frxPreview1->focusProxy()->hasFocus());
    // A wheel turn over the page, outside the preview, scrolls the preview.
    const int top = page->frxPreview1->scrollPosition();
    // The event is at (300, 40) in the page, and its angle delta of -240 is two standard 120-unit
    // notches towards the end.
    QWheelEvent wheel(QPointF(300, 40), page->Panel3->mapToGlobal(QPointF(300, 40)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the scroll position can be checked on the next line.
    QCoreApplication::sendEvent(page, &wheel);
    QVERIFY(page->frxPreview1->scrollPosition() > top);

    QTest::mouseClick(page->btnPrint, Qt::LeftButton);
    // size_t(1) matches the type of printed.size() for QCOMPARE.
    QCOMPARE(printer.printed.size(), size_t(1));
    // The printed document must carry the same texts as the one on screen.
    QCOMPARE(allText(printer.printed[0]), allText(shown));
    QCOMPARE(f->prompter().texts().size(), 1);  // printing asks nothing more
  }

  void printHostPrintsAtOnceInItsOwnOrder() {
    fillBudget(*f);
    // Frequency -1, as the budget grid stores an empty cell: only page 9 complains.
    f->db().exec(QStringLiteral("UPDATE items SET budgetFrequency = -1 WHERE name = 'Unallocated Split Outgoing'"));
    openMain();
    // The print host prints straight away, without showing a page.
    ShowAnnualBudgetPrint(main->context());
    QCOMPARE(printer.printed.size(), size_t(1));
    // The print host says nothing about the -1 frequency, while page 9 still complains about it
    // below.
    QVERIFY(f->prompter().texts().isEmpty());
    QStringList expected = kExpected;
    expected.swapItemsAt(3, 4);  // the print host lists items in the order they were made
    // After the swap, Wages comes before Bonus under Income, as fillBudget created Wages first.
    verifyInOrder(allText(printer.printed[0]), expected);
    // Every press prints again.
    ShowAnnualBudgetPrint(main->context());
    QCOMPARE(printer.printed.size(), size_t(2));

    // Page 9 with the same data still gives its message, so the quiet print host is not down to
    // the data.
    show<TfraViewBudgetAnnual>(9);
    QTRY_COMPARE(f->prompter().texts(), QStringList{QStringLiteral("Please fill all your budget.")});
  }

  // Every negative amount of the report stands in brackets, in any locale: the
  // grand total as the outgoing lines and subtotal; a refund budgeted as a
  // negative outgoing shows without brackets, never doubled.
  void negativeMoneyStandsInBrackets_data() {
    // Each row gives the locale and the texts expected for the Rent amount, the refund amount and
    // the grand total, in that locale's own currency sign and separators.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("rent");
    QTest::addColumn<QString>("refund");
    QTest::addColumn<QString>("grand");
    // Rent 6000 appears as ($6,000.00), the refund of -1234.5 as $1,234.50, and the grand total of
    // -4765.5 as ($4,765.50).
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates)
                                   << QStringLiteral("($6,000.00)") << QStringLiteral("$1,234.50")
                                   << QStringLiteral("($4,765.50)");
    QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                    << QStringLiteral("(\u00a36,000.00)") << QStringLiteral("\u00a31,234.50")
                                    << QStringLiteral("(\u00a34,765.50)");
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany)
                             << QStringLiteral("(6.000,00\u00a0\u20ac)") << QStringLiteral("1.234,50\u00a0\u20ac")
                             << QStringLiteral("(4.765,50\u00a0\u20ac)");
  }
  void negativeMoneyStandsInBrackets() {
    QFETCH(QLocale, locale);
    QFETCH(QString, rent);
    QFETCH(QString, refund);
    QFETCH(QString, grand);
    // The budget is built by hand, with no database, so the test reaches BuildAnnualBudgetReport
    // directly.
    AnnualBudget b;
    b.start = kStart;
    b.today = kStart + 65;
    AnnualBudgetRow row;
    row.type = 3;
    row.name = QStringLiteral("Rent");
    row.budgetTotal = 6000;
    b.outgoing.push_back(row);
    // row is reused: Refund keeps type 3 from Rent and goes into the outgoing group as well.
    row.name = QStringLiteral("Refund");
    row.amount = -1234.5;
    row.budgetTotal = -1234.5;
    b.outgoing.push_back(row);
    // 6000 - 1234.5 = 4765.5; with no income the grand total is the negative of that.
    b.outgoingSubtotal = 4765.5;
    b.grandTotal = -4765.5;
    // prepare lays the report out into pages, whose texts are then read back.
    const report::Document doc = report::Document::prepare(BuildAnnualBudgetReport(b, locale));
    // The Refund's amount appears once plain and once in brackets before the subtotal.
    verifyInOrder(allText(doc), {QStringLiteral("Rent"), rent, QStringLiteral("Refund"), refund,
                                 QStringLiteral("(") + refund + u')', QStringLiteral("SubTotal :"), grand,
                                 QStringLiteral("Grand Total :"), grand});
    // No text on page 0 may carry a minus sign, whether leading or inside brackets.
    for (const QString& text : doc.pageTexts(0)) {
      QVERIFY2(!text.startsWith(u'-') && !text.contains(u"(-"), qPrintable(text));
    }
  }

  void groupsAreNamedByTypeNotByPosition() {
    // With no income items the outgoing group is still "Outgoing", in parentheses,
    // and the grand total is negative.
    AnnualBudget b;
    b.start = kStart;
    b.today = kStart + 65;
    AnnualBudgetRow rent;
    rent.name = QStringLiteral("Rent");
    rent.type = 3;
    rent.amount = 500;
    rent.budgetTotal = 6000;
    b.outgoing = {rent};
    // The subtotal equals Rent's budgetTotal of 6000, not its amount of 500.
    b.outgoingSubtotal = 6000;
    b.grandTotal = -6000;
    const report::Document doc = report::Document::prepare(BuildAnnualBudgetReport(b));
    QCOMPARE(doc.findCell(0, QStringLiteral("Memo3"))->text, QStringLiteral("Outgoing"));
    // mBalance, mSum and mGrand each hold the same 6000 in brackets.
    QCOMPARE(doc.findCell(0, QStringLiteral("mBalance"))->text, QStringLiteral("($6,000.00)"));
    QCOMPARE(doc.findCell(0, QStringLiteral("mSum"))->text, QStringLiteral("($6,000.00)"));
    QCOMPARE(doc.findCell(0, QStringLiteral("mGrand"))->text, QStringLiteral("($6,000.00)"));
    // Zero is written in the locale's currency format.
    QCOMPARE(doc.findCell(0, QStringLiteral("mIncome"))->text, QStringLiteral("$0.00"));
    // MoneyText is called directly to show the German zero with the euro after the number.
    QCOMPARE(MoneyText(0, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("0,00\u00a0\u20ac"));
  }

  // Each row is the dots per inch at which the frequency names are measured.
  void everyFrequencyNameFitsOnOneLine_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("screen") << 96;  // the preview: hinting makes text widest here
    QTest::newRow("paper") << 600;
  }
  void everyFrequencyNameFitsOnOneLine() {
    QFETCH(int, dpi);
    AnnualBudget b;
    b.start = kStart;
    b.today = kStart + 65;
    // One outgoing row for each frequency code from 1 to 9, named by FrequencyName.
    for (int code = 1; code <= 9; ++code) {
      AnnualBudgetRow r;
      r.name = QStringLiteral("Item %1").arg(code);
      r.type = 3;
      r.frequencyName = FrequencyName(code);
      r.start = kStart;
      r.last = kStart + 364;
      b.outgoing.push_back(r);
    }
    const report::Document doc = report::Document::prepare(BuildAnnualBudgetReport(b));
    // The 1x1 image draws nothing; it only carries the resolution that QFontMetricsF measures
    // against.
    QImage device(1, 1, QImage::Format_RGB32);
    // Dots per metre is dpi / 25.4 * 1000, e.g. 96 dpi gives 3779.5, rounded to 3780.
    device.setDotsPerMeterX(qRound(dpi / 25.4 * 1000));
    device.setDotsPerMeterY(qRound(dpi / 25.4 * 1000));
    // At 96 dpi this is about 3.78 pixels per millimetre.
    const double pxPerMm = dpi / 25.4;
    int seen = 0;
    for (const report::Object& o : doc.page(0).objects) {
      const auto* cell = std::get_if<report::TextCell>(&o);
      // Only the frequency column's cells are measured.
      if (!cell || cell->name != QLatin1String("mFrequency")) continue;
      ++seen;
      // The usable width is the cell's width less the padding on both sides, in the same
      // millimetres as the measured text.
      const double room = cell->rect.width() - 2 * cell->style.padding;
      // The advance in device pixels is divided by pxPerMm to give millimetres.
      const double text = QFontMetricsF(cell->style.font, &device).horizontalAdvance(cell->text) / pxPerMm;
      // A little room to spare, so that the text never runs up to the next column.
      QVERIFY2(text + 1.0 <= room, qPrintable(QStringLiteral("%1: %2 mm in %3 mm").arg(cell->text).arg(text).arg(room)));
      QCOMPARE(cell->rect.height(), 6.2);  // the row did not grow for a second line
    }
    // One frequency cell is expected for each of the nine rows.
    QCOMPARE(seen, 9);
  }

  void exportWritesThePdf() {
    PK_REQUIRE_PDFTOTEXT();
    fillBudget(*f);
    // The export runs as a separate program, found through this environment variable.
    const QString bin = qEnvironmentVariable("PURSEKEEP_BIN");
    if (bin.isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    auto run = [&](const QStringList& args, QString* err = nullptr) {
      // The fixed date 2010-03-10 is why the report reads "Today's date 3/10/2010".
      return test::runExport(f->dir(), args, QStringLiteral("2010-03-10"), err);
    };
    const QString pdf = f->dir() + QStringLiteral("/budget.pdf");
    QString err;
    // Exit code 0 means the export succeeded; err receives what the program wrote as its error
    // output.
    QCOMPARE(run({QStringLiteral("annual-budget"), pdf}, &err), 0);
    // The export gives the same message as page 9 about the unbudgeted item, on its error output.
    QVERIFY(err.contains(QStringLiteral("Please fill all your budget.")));
    const QStringList pages = test::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList expected = kExpected;
    expected.removeLast();  // pdftotext spaces the footer's words out
    verifyInOrder(test::squeezed(pages[0]), expected);
    // The footer is checked without its last word, which the dropped kExpected line ended with.
    QVERIFY(test::squeezed(pages[0]).contains(QStringLiteral("1 of 1 :: 3/10/2010 :: https://pursekeep.example")));

    const QString csv = f->dir() + QStringLiteral("/budget.csv");
    QCOMPARE(run({QStringLiteral("annual-budget"), csv}), 0);
    QFile in(csv);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the last CRLF; amounts are plain numbers with two
    // decimals and no currency sign.
    QCOMPARE(QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("group,item,frequency,start,last,annual"),
                          QStringLiteral("Income,Bonus,Half Yearly,2010-01-04,2011-01-03,600.00"),
                          QStringLiteral("Income,Wages,Monthly,2010-01-04,2011-01-03,1200.00"),
                          QStringLiteral("Income,Subtotal,,,,1800.00"),
                          QStringLiteral("Outgoing,Rent,Annually - One off,2010-01-04,2011-01-03,500.00"),
                          QStringLiteral("Outgoing,Subtotal,,,,500.00"), QStringLiteral(",Grand Total,,,,1300.00")}));

    // An unwritable path gives a non-zero exit code and a message.
    QVERIFY(run({QStringLiteral("annual-budget"), f->dir() + QStringLiteral("/no/such/folder/x.pdf")}, &err) != 0);
    QVERIFY(!err.trimmed().isEmpty());
    // A missing output path and an unknown view both give exit code 2.
    QCOMPARE(run({QStringLiteral("annual-budget")}), 2);
    QCOMPARE(run({QStringLiteral("no-such-view"), pdf}), 2);
    // forecast-weeks is a known view, yet a PDF path for it is refused with code 2.
    QCOMPARE(run({QStringLiteral("forecast-weeks"), pdf}), 2);  // written as CSV only
  }
};

QTEST_MAIN(TestViewPages)
#include "test_viewpages.moc"
