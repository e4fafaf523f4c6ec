// The year-to-date pages 13, 14, 12 and 11: what each shows of a small household
// in week 3, the message about missing budget data once per showing, printing,
// and the exports read back (PDF through pdftotext, CSV as text).
#include <QProcess>
#include <QtTest>

#include "app/tfrmmain.h"
#include "budgetitems.h"
#include "pdftext.h"
#include "report/preview.h"
#include "recordingprinttarget.h"
#include "uitest.h"
#include "report/printtarget.h"
#include "views/tfraviewpiechart1.h"
#include "views/tfraviewpiechart2.h"
#include "views/tfraviewyear1.h"
#include "views/tfraviewyear2.h"
#include "core/format/display.h"
#include "views/ytdpiereport.h"

using namespace pk;
using namespace pk::test;

namespace {

constexpr DayNumber S = 40182;  // Monday 4 January 2010
// The exact text that the graph and pie pages and the pies export give for an item with no budget.
const QString kFillMessage = QStringLiteral("Please Fill all budget data in budget setup page");

// Today is Monday 18 January 2010, the first day of week 3 (ending Sunday 24 January).
void fillHousehold(Fixture& f) {
  f.data().SetStartBudget(S);
  // The opening balance of 1000 is where "Balance of all accounts" starts: 1000 + 1520 - 105 =
  // 2,415.
  const int bank = f.addAccount(QStringLiteral("Bank"), 1000, S - 30);
  const QVariant yearEnd = S + 364;
  const int wages = addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 500, S, yearEnd});
  // Gift gets no budget, which is what brings kFillMessage on pages 12 and 14.
  const int gift = addBudgetItem(f, QStringLiteral("Gift"), 2);  // no budget at all
  // Rent's budget starts before the budget year, on 25 October 2009.
  const int rent = addBudgetItem(f, QStringLiteral("Rent"), 3, {5, 800, dayNumber(QDate(2009, 10, 25)), yearEnd});
  const int food = addBudgetItem(f, QStringLiteral("Food"), 3, {2, 50, S, yearEnd});
  f.addTransaction(bank, wages, 500, S);
  // The day number carries a time of day, like an entry made with the date picker.
  f.addTransaction(bank, wages, 500, S + 7 + kPickerTimeOfDay);
  f.addTransaction(bank, wages, 500, S + 14);
  f.addTransaction(bank, wages, 500, S + 21);  // midnight after the week's end
  f.addTransaction(bank, gift, 20, S + 8);
  f.addTransaction(bank, rent, 800, S + 7);
  f.addTransaction(bank, food, 45, S + 1);
  // Food's two purchases, 45 + 60, give the table's $105.00.
  f.addTransaction(bank, food, 60, S + 9);
}

// The table's texts in reading order: row by row, the three figures after the name.
const QStringList kTable = {
    QStringLiteral("Year to date against budget table"), QStringLiteral("For  your budget start date of 1/4/2010"),
    QStringLiteral("To week number"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("Week ending Sunday"),
    QStringLiteral("1/24/2010"), QStringLiteral("1/24/2010"), QStringLiteral("Income"), QStringLiteral("Wages"),
    QStringLiteral("$1,500.00"), QStringLiteral("$1,500.00"), QStringLiteral("$0.00"), QStringLiteral("Gift"),
    QStringLiteral("$20.00"), QStringLiteral("$0.00"), QStringLiteral("$20.00"), QStringLiteral("Income total"),
    QStringLiteral("$1,520.00"), QStringLiteral("$1,500.00"), QStringLiteral("$20.00"), QStringLiteral("Outgoing"),
    QStringLiteral("Rent"), QStringLiteral("$0.00"), QStringLiteral("$0.00"), QStringLiteral("$0.00"),
    QStringLiteral("Food"), QStringLiteral("$105.00"), QStringLiteral("$150.00"), QStringLiteral("($45.00)"),
    QStringLiteral("Outgoing total"), QStringLiteral("$105.00"), QStringLiteral("$150.00"), QStringLiteral("($45.00)"),
    QStringLiteral("Income - outgoing"), QStringLiteral("$1,415.00"), QStringLiteral("$1,350.00"),
    QStringLiteral("$65.00"), QStringLiteral("Balance of all accounts"), QStringLiteral("$2,415.00"),
    QStringLiteral("$2,350.00"), QStringLiteral("$65.00")};

// Runs `seen` at each drawing of the widget.
class SpyOnPaint : public QObject {
 public:
  // Unlike FirstDrawing, this calls seen on every paint and leaves it to the caller to keep the
  // first.
  SpyOnPaint(QWidget* w, std::function<void()> seen) : seen_(std::move(seen)) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen_();
    // Returning false lets the widget paint as normal.
    return false;
  }

 private:
  std::function<void()> seen_;
};

}  // namespace

// init sets today to Monday 18 January 2010, fills the household and opens the window, so every
// test starts from the same week-3 data and an empty printer.
class TestYtdViews : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;
  std::unique_ptr<TfrmMain> main;
  report::RecordingPrintTarget printer;

  template <class Page>
  Page* show(int n) {
    return showPage<Page>(*main, n);
  }

  // The date passed matches the fixture's today, so exports and pages see the same week 3.
  int runExport(const QStringList& args, QString* err = nullptr) {
    return test::runExport(f->dir(), args, QStringLiteral("2010-01-18"), err);
  }

 private slots:
  void init() {
    f = std::make_unique<Fixture>(QDate(2010, 1, 18));
    fillHousehold(*f);
    printer = report::RecordingPrintTarget();
    // The window opens only after the household is in the database.
    main = openMainWindow(*f, printer);
  }
  void cleanup() {
    main.reset();
    f.reset();
  }

  void tablePageShowsAndPrintsTheFigures() {
    auto* page = show<TfraViewYear1>(13);
    QCOMPARE(page->lbTitle->text(), QStringLiteral("Year to Date against Budget Table"));
    // The table page gives no message, though Gift has no budget.
    QVERIFY(f->prompter().texts().isEmpty());
    const report::Document& shown = page->frxPreview1->document();
    // The income totals follow from kTable: 1,500 + 20 = 1,520 actual, and 1,520 - 105 = 1,415 for
    // income less outgoing.
    verifyInOrder(allText(shown), kTable);
    // The income group's cells are lime, the outgoing group's red.
    const QColor income = shown.findCell(0, QStringLiteral("sh11"))->style.fill;
    // Income's sh11 fill is greener than it is red.
    QVERIFY(income.green() > income.red());
    QStringList fills;
    for (const auto& o : shown.page(0).objects) {
      // Each sh21 cell's fill colour is collected in page order.
      if (const auto* c = std::get_if<report::TextCell>(&o); c && c->name == QLatin1String("sh21")) {
        fills << c->style.fill.name();
      }
    }
    // Two sh21 cells are expected on page 0, each with its own fill.
    QCOMPARE(fills.size(), 2);
    QVERIFY(fills[0] != fills[1]);

    QTest::mouseClick(page->btnPrint, Qt::LeftButton);
    QCOMPARE(printer.printed.size(), size_t(1));
    QCOMPARE(allText(printer.printed[0]), allText(shown));
  }

  void graphPageGivesVerdictsAndAsksOnce() {
    auto* page = show<TfraViewYear2>(14);
    QCOMPARE(page->lbTitle->text(), QStringLiteral("Year to Date against Budget Graph"));
    // The gift has no budget: that is said once the page has been drawn, not
    // over an empty window.
    int saidBeforeDrawing = -1;
    SpyOnPaint drawn(page->frxPreview1->surface(), [&] {
      if (saidBeforeDrawing < 0) saidBeforeDrawing = int(f->prompter().texts().size());
    });
    QVERIFY(f->prompter().texts().isEmpty());
    QTRY_COMPARE(f->prompter().texts(), QStringList{kFillMessage});
    QCOMPARE(saidBeforeDrawing, 0);
    const report::Document& doc = page->frxPreview1->document();
    // The graph report has two landscape pages: income on page 0, outgoings on page 1.
    QCOMPARE(doc.pageCount(), 2);
    QVERIFY(doc.page(0).setup.orientation == QPageLayout::Landscape);
    QCOMPARE(doc.findCell(0, QStringLiteral("Memo1"))->text, QStringLiteral("Incoming year to date"));
    QCOMPARE(doc.findCell(0, QStringLiteral("WeekLine"))->text, QStringLiteral("To week 3 ending 1/24/2010"));
    // Weeks 1 and 2 have begun: income 1,020 against 1,000, outgoings 905 against 850.
    const report::TextCell* income = doc.findCell(0, QStringLiteral("Memo7"));
    QCOMPARE(income->text, QStringLiteral("Your income is more than projected"));
    // The income verdict is green and the outgoing warning red.
    QCOMPARE(income->style.fill, QColor(0x00, 0x80, 0x00));
    const report::TextCell* outgoing = doc.findCell(1, QStringLiteral("Memo6"));
    QCOMPARE(outgoing->text, QStringLiteral("Warning - you are spending more than your budget projections"));
    QCOMPARE(outgoing->style.fill, QColor(0xC0, 0x00, 0x00));

    QTest::mouseClick(page->btnPrint, Qt::LeftButton);
    QCOMPARE(printer.printed.size(), size_t(1));
    QCOMPARE(f->prompter().texts().size(), 1);  // printing asks nothing more
    // Leaving for page 13 and coming back counts as a new showing.
    show<TfraViewYear1>(13);
    show<TfraViewYear2>(14);
    QTRY_COMPARE(f->prompter().texts().size(), 2);  // once more for the new showing
  }

  void piePagesListTheirSlices() {
    auto* pies = show<TfraViewPieChart2>(12);
    QCOMPARE(pies->lbTitle->text(), QStringLiteral("Outgoings Year to Date"));
    QTRY_COMPARE(f->prompter().texts(), QStringList{kFillMessage});
    const report::Document& doc = pies->frxPreview1->document();
    // Page 0 of the pie report holds the income pie and page 1 the outgoing one.
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.findCell(1, QStringLiteral("Memo3"))->text, QStringLiteral("Outgoing year to date"));
    verifyInOrder(doc.pageTexts(0).join(QLatin1Char('|')), {QStringLiteral("Wages"), QStringLiteral("$1,500.00")});
    // Gift, with no budget, has no slice on the income pie.
    QVERIFY(!doc.pageTexts(0).contains(QStringLiteral("Gift")));
    verifyInOrder(doc.pageTexts(1).join(QLatin1Char('|')), {QStringLiteral("Rent"), QStringLiteral("$800.00"),
                                                             QStringLiteral("Food"), QStringLiteral("$150.00")});

    auto* income = show<TfraViewPieChart1>(11);
    QCOMPARE(income->lbTitle->text(), QStringLiteral("Income Year to Date"));
    // Page 11 has no Print button, as viewPagesShowPrintExceptPage11 also requires.
    QVERIFY(!income->btnPrint->isVisible());
    // The count stays at the one message given by page 12.
    QCOMPARE(f->prompter().texts().size(), 1);  // page 11 asks nothing
    const report::Document& perPeriod = income->frxPreview1->document();
    QCOMPARE(perPeriod.findCell(0, QStringLiteral("Heading"))->text, QStringLiteral("INCOME YEAR TO DATE"));
    // Page 11's report lists Wages at $500.00, then Gift at $0.00, then its page footer.
    verifyInOrder(perPeriod.pageTexts(0).join(QLatin1Char('|')),
                  {QStringLiteral("Wages"), QStringLiteral("$500.00"), QStringLiteral("Gift"), QStringLiteral("$0.00"),
                   QStringLiteral("Page 1")});
  }

  // One slice far larger than the others: each of the small ones can still be
  // found with its value, on its slice's label where that fits and in the
  // legend under the pie in any case.
  void everyBudgetPieSliceIsFoundWithItsValue() {
    // Each slice has an id, a name, a value and a colour; Gift's value of 0 is the smallest case.
    const std::vector<PieSlice> slices = {{1, QStringLiteral("Salary"), 3000, 0xC00000},
                                          {2, QStringLiteral("Interest"), 12.5, 0xFF0000},
                                          {3, QStringLiteral("Gift"), 0, 0xFFC000},
                                          {4, QStringLiteral("Bonus"), 40.25, 0xFFFF00}};
    // A fixed time and the United States locale make the texts predictable.
    const report::Document doc = report::Document::prepare(
        BuildIncomePieReport(slices, QDateTime(QDate(2010, 1, 18), QTime(9, 0)), QLocale(QLocale::English, QLocale::UnitedStates)));
    // The last chart on page 0 is kept; the test expects at least one.
    const report::ChartView* chart = nullptr;
    for (const report::Object& o : doc.page(0).objects) {
      if (const auto* c = std::get_if<report::ChartView>(&o)) chart = c;
    }
    QVERIFY(chart);
    const report::ChartSeries& pie = chart->chart.series.at(0);
    QVERIFY(pie.marks);
    // Each label is the slice's name and its money text, in slice order, including Gift at $0.00.
    QCOMPARE(pie.labels, (QStringList{QStringLiteral("Salary: $3,000.00"), QStringLiteral("Interest: $12.50"),
                                      QStringLiteral("Gift: $0.00"), QStringLiteral("Bonus: $40.25")}));
    const QString texts = doc.pageTexts(0).join(QLatin1Char('|'));
    for (const PieSlice& slice : slices) {
      // Each slice's name must be followed somewhere later by its value, whether on its label or
      // in the legend.
      verifyInOrder(texts, {slice.name, MoneyText(slice.value, QLocale(QLocale::English, QLocale::UnitedStates))});
    }
  }

  void exportsReadBack() {
    if (qEnvironmentVariable("PURSEKEEP_BIN").isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    main.reset();
    QString err;
    const QString csv = f->dir() + QStringLiteral("/table.csv");
    QCOMPARE(runExport({QStringLiteral("ytd-table"), csv}, &err), 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // No SkipEmptyParts here: the final empty QString proves the file ends with a CRLF; a negative
    // difference is written -45.00, not in brackets.
    QCOMPARE(QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")),
             (QStringList{QStringLiteral("group,item,actual,budget,difference"),
                          QStringLiteral("Income,Wages,1500.00,1500.00,0.00"), QStringLiteral("Income,Gift,20.00,0.00,20.00"),
                          QStringLiteral("Outgoing,Rent,0.00,0.00,0.00"), QStringLiteral("Outgoing,Food,105.00,150.00,-45.00"),
                          QStringLiteral("Income,Income total,1520.00,1500.00,20.00"),
                          QStringLiteral("Outgoing,Outgoing total,105.00,150.00,-45.00"),
                          QStringLiteral(",Income - outgoing,1415.00,1350.00,65.00"),
                          QStringLiteral(",Balance of all accounts,2415.00,2350.00,65.00"), QString()}));

    // The extension is written in capitals.
    const QString pies = f->dir() + QStringLiteral("/pies.CSV");
    QCOMPARE(runExport({QStringLiteral("pies"), pies}, &err), 0);
    // The pies export gives the fill message on its error output.
    QVERIFY(err.contains(kFillMessage));
    QFile pieFile(pies);
    QVERIFY(pieFile.open(QIODevice::ReadOnly));
    // Colours are given per group: Wages and Rent, each first in its group, share the same colour.
    QCOMPARE(QString::fromUtf8(pieFile.readAll()),
             QStringLiteral("group,item,value,colour\r\nIncome,Wages,1500.00,#C00000\r\n"
                            "Outgoing,Rent,800.00,#C00000\r\nOutgoing,Food,150.00,#FF0000\r\n"));

    // The PDF checks come after the CSV ones, so the CSV exports are checked first.
    PK_REQUIRE_PDFTOTEXT();
    const QString table = f->dir() + QStringLiteral("/table.pdf");
    QCOMPARE(runExport({QStringLiteral("ytd-table"), table}), 0);
    const QStringList tablePages = pdfPages(table);
    QCOMPARE(tablePages.size(), 1);
    const QString text = squeezed(tablePages[0]);
    // Each line is matched in the squeezed page text, with the text put into the failure message.
    for (const char* line : {"Wages $1,500.00 $1,500.00 $0.00", "Food $105.00 $150.00 ($45.00)",
                             "Income total $1,520.00 $1,500.00 $20.00", "Income - outgoing $1,415.00 $1,350.00 $65.00",
                             "Balance of all accounts $2,415.00 $2,350.00 $65.00", "Week ending Sunday 1/24/2010 1/24/2010"}) {
      QVERIFY2(text.contains(QLatin1String(line)), qPrintable(QLatin1String(line) + QLatin1Char('\n') + text));
    }
    const QString graphs = f->dir() + QStringLiteral("/graphs.pdf");
    QCOMPARE(runExport({QStringLiteral("ytd-graphs"), graphs}), 0);
    const QStringList graphPages = pdfPages(graphs);
    // The graphs PDF has two pages, like the preview on page 14.
    QCOMPARE(graphPages.size(), 2);
    verifyInOrder(squeezed(graphPages[0]), {QStringLiteral("Incoming year to date"), QStringLiteral("To week 3 ending 1/24/2010"),
                                            QStringLiteral("Your income is more than projected"), QStringLiteral("Week")});
    QVERIFY(squeezed(graphPages[1]).contains(QStringLiteral("Warning - you are spending more than your budget projections")));

    // Refusals: a file type the view has not, and an unknown view.
    QCOMPARE(runExport({QStringLiteral("ytd-table"), f->dir() + QStringLiteral("/t.txt")}), 2);
    // A PDF for forecast-weeks is refused with code 2 and an error message.
    QCOMPARE(runExport({QStringLiteral("forecast-weeks"), f->dir() + QStringLiteral("/weeks.pdf")}, &err), 2);
    QVERIFY(!err.trimmed().isEmpty());
    // "ytd" alone is not a view name, so it gives exit code 2.
    QCOMPARE(runExport({QStringLiteral("ytd"), csv}), 2);
  }
};

QTEST_MAIN(TestYtdViews)
#include "test_ytdviews.moc"
