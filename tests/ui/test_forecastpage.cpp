// Page 10 and the forecast report: the summary and weekly pages of a small
// household, blue weeks, printing and Save as PDF; the layout (each weekly page
// on one printed page when it can be, columns numbered by their page, no figure
// wider than its cell); the forecast exports and the budget pack.
#include <QImage>
#include <QProcess>
#include <QtTest>

#include "app/tfrmmain.h"
#include "budgetitems.h"
#include "fixture.h"
#include "pdftext.h"
#include "report/preview.h"
#include "recordingprinttarget.h"
#include "uitest.h"
#include "report/printtarget.h"
#include "views/forecastreport.h"
#include "views/packreport.h"
#include "views/tfraviewforecastyearend.h"
#include "views/viewstrip.h"

using namespace pk;
using pk::test::allText;
using pk::test::verifyInOrder;

namespace {

constexpr DayNumber kStart = 40182;  // Monday 4 January 2010
// Turns a calendar date into the program's day number, so dates in the household can be written as
// year, month, day.
DayNumber day(int y, int m, int d) { return dayNumber(QDate(y, m, d)); }

// Opening balance 1,700; Wages weekly 50.00, Rent monthly 500.00 on the 7th; an
// unused and a used split item. Today is Wednesday 10 March 2010, in week 10.
void fillHousehold(test::Fixture& f) {
  f.data().SetStartBudget(kStart);
  const int bank = f.addAccount(QStringLiteral("Bank"), 1000, kStart - 30);
  f.addAccount(QStringLiteral("Savings"), 500, kStart + 20);
  // The last value of each budget is 52×50 = 2600 for Wages and 12×500 = 6000 for Rent, the
  // figures the summary page shows in its budget column.
  const int wages = addBudgetItem(f, QStringLiteral("Wages"), 2, {2, 50, kStart - 70, kStart + 400, 2600});
  const int rent = addBudgetItem(f, QStringLiteral("Rent"), 3, {5, 500, day(2010, 1, 7), day(2011, 1, 6), 6000});
  f.addItem(QStringLiteral("Unallocated Split Income"), 2);
  const int split = f.addItem(QStringLiteral("Unallocated Split Outgoing"), 3);
  const double today = day(2010, 3, 10);
  // This 200 falls the day before the budget year starts.
  f.addTransaction(bank, wages, 200, kStart - 1);
  f.addTransaction(bank, wages, 50, kStart);
  f.addTransaction(bank, wages, 50, kStart + 7);
  // kStart+63 is Monday 8 March, the first day of week 10. With 30 later today and 99 tomorrow,
  // week 10's actual comes to 50+30+99 = 179, the figure checked on the weekly page and in the
  // weekly export.
  f.addTransaction(bank, wages, 50, kStart + 63 + kPickerTimeOfDay);
  f.addTransaction(bank, wages, 30, today + 0.99);
  f.addTransaction(bank, wages, 99, today + 1);
  f.addTransaction(bank, rent, 500, day(2010, 1, 7) + kPickerTimeOfDay);
  f.addTransaction(bank, rent, 500, day(2010, 2, 7));
  // Only the outgoing split item has a transaction; the income one has none and is left off the
  // report.
  f.addTransaction(bank, split, 20, kStart + 10);
}

// The page (from 0) whose first week column shows week `week`.
int weeklyPage(const report::Document& doc, int week) {
  // Pages are scanned from the first, so when a weekly page runs onto more than one printed page
  // the first of them is returned; -1 means no page shows that week.
  for (int i = 0; i < doc.pageCount(); ++i) {
    const report::TextCell* c = doc.findCell(i, QStringLiteral("NWeek1"));
    if (c && c->text == QString::number(week)) return i;
  }
  return -1;
}

// A forecast made up directly: n items, half of them income, with large figures.
Forecast madeUp(int n) {
  Forecast fc;
  // kStart+363 is the Sunday ending week 52, and kStart+65 is Wednesday 10 March, as in the
  // household.
  fc.year = {kStart, kStart + 363, kStart + 65};
  fc.opening = -1234567.89;
  for (int i = 0; i < n; ++i) {
    ForecastRow r;
    r.name = QStringLiteral("Item with a rather long name %1").arg(i, 2, 10, QLatin1Char('0'));
    // Odd rows become type 3 and go to outgoing, and even rows become type 2 and go to income, so
    // 30 items make 15 of each.
    r.type = i % 2 ? 3 : 2;
    r.forecast = 987654.32;
    r.budgetTotal = 1234567.89;
    r.difference = r.forecast - r.budgetTotal;
    for (auto& v : r.weekActual) v = 123456.78;
    for (auto& s : r.planned) s = 234567.89;
    (r.type == 2 ? fc.income : fc.outgoing).push_back(r);
  }
  // Each week ends on its Sunday, kStart+7w+6, and the first ten weeks are marked past. The
  // figures are large and negative, so the test covers the widest text the cells must hold.
  for (int w = 0; w < kForecastWeeks; ++w) {
    ForecastWeek& week = fc.weeks[size_t(w)];
    week.number = w + 1;
    week.ending = kStart + 7 * w + 6;
    week.past = w < 10;
    week.income = week.outgoing = 9876543.21;
    week.minus = 0;
    week.balance = -9876543.21;
  }
  return fc;
}

}  // namespace

class TestForecastPage : public QObject {
  Q_OBJECT

  std::unique_ptr<test::Fixture> f;
  // Declared after f, and cleanup resets it first, so the window goes before the fixture it was
  // opened on.
  std::unique_ptr<TfrmMain> main;
  // Records what Print sends; init replaces it so each test starts with nothing printed.
  report::RecordingPrintTarget printer;

  TfraViewForecastYearEnd* openForecast() {
    main = test::openMainWindow(*f, printer);
    // Page 10 of the main window is the forecast view.
    return test::showPage<TfraViewForecastYearEnd>(*main, 10);
  }

  int runProgram(const QStringList& args, QString* err = nullptr) {
    // Returns the exit code of the export run in the fixture's folder, passing 2010-03-10, the
    // household's today.
    return test::runExport(f->dir(), args, QStringLiteral("2010-03-10"), err);
  }

  QStringList fileLines(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    // Files are read as UTF-8 lines ended by CR LF, and the empty piece after the final line break
    // is dropped. A file that cannot be opened gives an empty list, so value() comparisons fail
    // instead of indexing out of range.
    QStringList lines = QString::fromUtf8(in.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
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

  void pageShowsSummaryAndWeeklyPages() {
    fillHousehold(*f);
    auto* page = openForecast();
    QCOMPARE(page->lbTitle->text(), QStringLiteral("Forecast Year End"));
    QCOMPARE(page->Panel3->title(), QStringLiteral("Forecast Year End"));
    // Said once the report is on the screen.
    QTRY_COMPARE(f->prompter().texts(), QStringList{QStringLiteral("Please fill all your budget.")});
    const report::Document& doc = page->frxPreview1->document();
    QCOMPARE(doc.pageCount(), 12);  // the summary and eleven weekly pages, one printed page each

    verifyInOrder(allText(doc, 0, 0),
                  {QStringLiteral("Forecast to year end"),
                   QStringLiteral("For 52 weeks, starting Monday 1/4/2010 :: Today's date 3/10/2010"),
                   QStringLiteral("To week number"), QStringLiteral("52"), QStringLiteral("Week ending Sunday"),
                   QStringLiteral("1/2/2011"), QStringLiteral("Income"), QStringLiteral("Item"),
                   QStringLiteral("Item name"), QStringLiteral("Wages"), QStringLiteral("$2,280.00"),
                   QStringLiteral("$2,600.00"), QStringLiteral("($320.00)"), QStringLiteral("Income total"),
                   QStringLiteral("Outgoing"), QStringLiteral("Rent"), QStringLiteral("$5,500.00"),
                   QStringLiteral("Unallocated Split Outgoing"), QStringLiteral("$20.00"),
                   QStringLiteral("Outgoing total"), QStringLiteral("$5,520.00"), QStringLiteral("$6,000.00"),
                   QStringLiteral("($480.00)"), QStringLiteral("Incoming \u2013 outgoing"), QStringLiteral("($3,240.00)"),
                   QStringLiteral("($3,400.00)"), QStringLiteral("$160.00"), QStringLiteral("Balance of all accounts"),
                   QStringLiteral("($1,540.00)"), QStringLiteral("($1,700.00)"), QStringLiteral("$160.00"),
                   QStringLiteral("1 of 12 :: 3/10/2010")});
    QVERIFY(!allText(doc).contains(QStringLiteral("Unallocated Split Income")));

    // Weekly pages: five weeks each, the last two; each numbered by its page.
    for (int q = 0; q < 11; ++q) QCOMPARE(weeklyPage(doc, 5 * q + 1), q + 1);
    verifyInOrder(allText(doc, 1, 1),
                  {QStringLiteral("FORECAST = ACTUAL FIGURES TO DATE IN BLUE SHADED AREA PLUS \nBUDGET FIGURE TO THE "
                                  "END OF THE YEAR"),
                   QStringLiteral("To week number"), QStringLiteral("1"), QStringLiteral("5"),
                   QStringLiteral("Week ending Sunday"), QStringLiteral("1/10/2010"), QStringLiteral("2/7/2010"),
                   QStringLiteral("Income"), QStringLiteral("Wages"), QStringLiteral("Income total"),
                   QStringLiteral("Outgoing"), QStringLiteral("Rent"), QStringLiteral("Outgoing total"),
                   QStringLiteral("Incoming \u2013 outgoing"), QStringLiteral("($450.00)"),
                   QStringLiteral("Balance of all accounts"), QStringLiteral("$1,250.00")});
    QCOMPARE(doc.findCell(5, QStringLiteral("sh26"))->text, QStringLiteral("ITEM NAME"));
    // Page 11 holds weeks 51 and 52 only, because ten full pages of five cover weeks 1 to 50.
    QVERIFY(!doc.findCell(11, QStringLiteral("NWeek3")));
    QCOMPARE(doc.findCell(11, QStringLiteral("NWeek2"))->text, QStringLiteral("52"));
    // This balance is the same figure as the -1441.00 on the week 52 line of the weekly export.
    QCOMPARE(doc.findCell(11, QStringLiteral("balance2"))->text, QStringLiteral("($1,441.00)"));

    // The week that began on Monday shows actuals in blue, the next week its budget in black.
    const report::TextCell* thisWeek = doc.findCell(2, QStringLiteral("weekv9"));
    // Page 2 shows weeks 6 to 10 and page 3 weeks 11 to 15. So weekv9 is week 10 and weekv10 is
    // week 11: the suffix is one less than the week number.
    const report::TextCell* nextWeek = doc.findCell(3, QStringLiteral("weekv10"));
    // 179 = 50+30+99, the week 10 transactions of fillHousehold.
    QCOMPARE(thisWeek->text, QStringLiteral("$179.00"));
    QCOMPARE(nextWeek->text, QStringLiteral("$50.00"));
    QCOMPARE(nextWeek->style.colour, QColor(Qt::black));
    QVERIFY(thisWeek->style.colour != nextWeek->style.colour);
    QCOMPARE(thisWeek->style.colour.blue(), 0xC8);
    // The item cells of the outgoing group are red.
    QList<QColor> fills;
    // Only the summary page is searched. Its two sh11 cells are, in order, the income item fill,
    // greener than red, and the outgoing one, strongly red.
    for (const report::Object& o : doc.page(0).objects) {
      const auto* c = std::get_if<report::TextCell>(&o);
      if (c && c->name == QStringLiteral("sh11")) fills << c->style.fill;
    }
    QCOMPARE(fills.size(), 2);
    QVERIFY(fills[0].green() > fills[0].red());
    QVERIFY(fills[1].red() > 200 && fills[1].green() < 100);

    QTest::mouseClick(page->btnPrint, Qt::LeftButton);
    // init cleared the recorder, so exactly this print is recorded, with the same text as the
    // preview.
    QCOMPARE(printer.printed.size(), size_t(1));
    QCOMPARE(allText(printer.printed[0]), allText(doc));
  }

  void saveAsPdfAsksBeforeReplacing() {
    fillHousehold(*f);
    auto* page = openForecast();
    // Waiting for the budget prompt keeps it from arriving after the prompter is cleared below.
    QTRY_VERIFY(!f->prompter().texts().isEmpty());  // the budget is not filled in
    QVERIFY(page->Panel3->btnSavePdf->isVisible());
    const QString file = f->dir() + QStringLiteral("/forecast");  // ".pdf" is added
    f->prompter().queueFile(file);
    QTest::mouseClick(page->Panel3->btnSavePdf, Qt::LeftButton);
    QVERIFY(QFileInfo(file + QStringLiteral(".pdf")).size() > 0);
    // The page count below is read from the PDF's text.
    PK_REQUIRE_PDFTOTEXT();
    QCOMPARE(test::pdfPages(file + QStringLiteral(".pdf")).size(), 12);

    // An existing file stays as it was when the user says No.
    QFile old(file + QStringLiteral(".pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    // Cleared so that lastText() is the question about the existing file.
    f->prompter().clear();
    f->prompter().queueFile(file + QStringLiteral(".pdf"));
    f->prompter().queueAnswer(Answer::No);
    QTest::mouseClick(page->Panel3->btnSavePdf, Qt::LeftButton);
    QVERIFY(f->prompter().lastText().contains(QStringLiteral("already exists")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("keep me"));
    // Cancelling the file choice does nothing.
    f->prompter().clear();
    // Nothing is queued after clear(), so the file choice comes back without a file.
    QTest::mouseClick(page->Panel3->btnSavePdf, Qt::LeftButton);
    QVERIFY(f->prompter().texts().isEmpty());
  }

  void weeklyPagesFitAndNothingIsCutOff_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("pages");
    // A pages value of -1 leaves the page count unchecked, since only positive values are
    // compared.
    QTest::newRow("30 items: one printed page per weekly page") << 30 << 13;
    QTest::newRow("120 items: each group on pages of its own") << 120 << -1;
  }
  void weeklyPagesFitAndNothingIsCutOff() {
    QFETCH(int, items);
    QFETCH(int, pages);
    const report::Document doc = report::Document::prepare(BuildForecastReport(madeUp(items)));
    if (pages > 0) QCOMPARE(doc.pageCount(), pages);

    // A 1×1 image set to 23622 dots per metre serves as the paint device, so font widths come out
    // in 600 dpi pixels; dividing by 600/25.4 turns them into millimetres.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(23622);  // 600 dpi, as the engine measures
    device.setDotsPerMeterY(23622);
    const double pxPerMm = 600 / 25.4;
    // Starting at -4 lets the first weekly page, week 1, pass as lastWeek + 5. Each later page
    // either repeats the week of the page before, when a weekly page runs onto another printed
    // page, or moves on by five.
    int lastWeek = -4;
    for (int i = 0; i < doc.pageCount(); ++i) {
      // Every printed page of a weekly page repeats its own week numbers.
      if (const report::TextCell* first = doc.findCell(i, QStringLiteral("NWeek1"))) {
        const int week = first->text.toInt();
        QVERIFY(week == lastWeek || week == lastWeek + 5);
        lastWeek = week;
      }
      for (const report::Object& o : doc.page(i).objects) {
        const auto* c = std::get_if<report::TextCell>(&o);
        // Cells that wrap are not held to one line's width, and empty cells have nothing to
        // measure.
        if (!c || c->text.isEmpty() || c->style.wrap) continue;
        const QFontMetricsF fm(c->style.font, &device);
        const double width = fm.horizontalAdvance(c->text) / pxPerMm;
        QVERIFY2(width <= c->rect.width() - 2 * c->style.padding,
                 qPrintable(QStringLiteral("page %1: \"%2\" needs %3 mm of %4").arg(i).arg(c->text).arg(width)
                                .arg(c->rect.width())));
        // No cell may end below 279.4 - 10 = 269.4 mm, with 1e-6 allowed for rounding.
        QVERIFY2(c->rect.bottom() <= 279.4 - 10 + 1e-6, qPrintable(c->text));
      }
    }
    // The last weekly page starts at week 51, so every weekly page was reached.
    QCOMPARE(lastWeek, 51);
  }

  void forecastExports() {
    // The exports run the built program, so the test is skipped without PURSEKEEP_BIN.
    if (qEnvironmentVariable("PURSEKEEP_BIN").isEmpty()) QSKIP("PURSEKEEP_BIN is not set");
    fillHousehold(*f);
    const QString csv = f->dir() + QStringLiteral("/forecast.csv");
    QString err;
    QCOMPARE(runProgram({QStringLiteral("forecast"), csv}, &err), 0);
    QVERIFY(err.contains(QStringLiteral("Please fill all your budget.")));
    const QStringList summary = fileLines(csv);
    QCOMPARE(summary.value(0), QStringLiteral("group,item,forecast,budget,difference"));
    QCOMPARE(summary.value(1), QStringLiteral("Income,Wages,2280.00,2600.00,-320.00"));
    // Row 7 is the balance line, with an empty group and plain numbers: -1540.00 forecast against
    // -1700.00 budget, a difference of 160.00.
    QCOMPARE(summary.value(7), QStringLiteral(",Balance of all accounts,-1540.00,-1700.00,160.00"));

    const QString weeks = f->dir() + QStringLiteral("/weeks.csv");
    QCOMPARE(runProgram({QStringLiteral("forecast-weeks"), weeks}), 0);
    const QStringList lines = fileLines(weeks);
    // A header and one line per week: 1 + 52 = 53.
    QCOMPARE(lines.size(), 53);
    // Week 10 ends Sunday 14 March with the 179.00 of actuals.
    QCOMPARE(lines.value(10), QStringLiteral("10,2010-03-14,179.00,0.00,179.00,959.00"));
    QCOMPARE(lines.value(52), QStringLiteral("52,2011-01-02,50.00,0.00,50.00,-1441.00"));

    const QString pdf = f->dir() + QStringLiteral("/forecast.pdf");
    QCOMPARE(runProgram({QStringLiteral("forecast"), pdf}), 0);
    PK_REQUIRE_PDFTOTEXT();
    const QStringList pages = test::pdfPages(pdf);
    QCOMPARE(pages.size(), 12);
    QVERIFY(test::squeezed(pages[0]).contains(QStringLiteral("Balance of all accounts ($1,540.00) ($1,700.00) $160.00")));
    // A file the view cannot write, or a file that cannot be written: refused, nothing made.
    QCOMPARE(runProgram({QStringLiteral("forecast-weeks"), pdf}), 2);
    QVERIFY(runProgram({QStringLiteral("forecast"), f->dir() + QStringLiteral("/no/such/x.csv")}, &err) != 0);
    QVERIFY(!err.trimmed().isEmpty());
  }

  void packHasCoverContentsAndEveryView() {
    fillHousehold(*f);
    std::vector<PackEntry> contents;
    // contents receives one entry per view with its title and the 1-based page on which it begins.
    const report::Document pack = PrepareBudgetPack(f->data(), f->prompter(), f->folder(), &contents);
    QCOMPARE(pack.title(), QStringLiteral("Budget pack"));
    verifyInOrder(allText(pack, 0, 0), {QStringLiteral("Budget pack"),
                                         QStringLiteral("Budget year: 52 weeks from Monday 1/4/2010 to Sunday 1/2/2011"),
                                         QStringLiteral("Today's date: 3/10/2010"), QStringLiteral("Program folder")});
    // The cover names the fixture's folder by its absolute path.
    QVERIFY(allText(pack, 0, 0).contains(QDir(f->dir()).absolutePath()));
    // Each contents line leads to the page on which its view begins, in order.
    QStringList titles, lines;
    for (const PackEntry& e : contents) {
      titles << e.title;
      lines << e.title << QStringLiteral("page %1").arg(e.firstPage);
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("Annual budget"), QStringLiteral("Year to date against budget table"),
                                  QStringLiteral("Year to date against budget graphs"),
                                  QStringLiteral("Year to date pie charts"), QStringLiteral("Forecast to year end")}));
    verifyInOrder(allText(pack, 1, 1), QStringList{QStringLiteral("Contents")} + lines);
    const QStringList firstLines = {QStringLiteral("Budget - Annual report"),
                                    QStringLiteral("Year to date against budget table"), QString(), QString(),
                                    QStringLiteral("Forecast to year end")};
    // The cover and the contents take pages 1 and 2, so the first view starts on page 3;
    // pageTexts() counts from 0, hence firstPage - 1 below.
    QCOMPARE(contents[0].firstPage, 3);
    for (size_t i = 0; i < contents.size(); ++i) {
      // Each view ends one page before the next begins, and the last ends with the pack. The graph
      // and pie views have no first line to check.
      const int last = i + 1 < contents.size() ? contents[i + 1].firstPage - 1 : pack.pageCount();
      QVERIFY2(last >= contents[i].firstPage, qPrintable(titles[int(i)]));  // every view has pages
      if (!firstLines[int(i)].isEmpty()) QCOMPARE(pack.pageTexts(contents[i].firstPage - 1).value(0), firstLines[int(i)]);
    }
    QCOMPARE(pack.pageCount() - contents[4].firstPage + 1, 12);  // the forecast ends the pack
    const QString lastFooter = QStringLiteral("%1 of %1 ::").arg(pack.pageCount());
    // The last page's footer starts with N of N, N being the page count.
    QVERIFY(pack.findCell(pack.pageCount() - 1, QStringLiteral("PageFooter"))->text.startsWith(lastFooter));

    if (qEnvironmentVariable("PURSEKEEP_BIN").isEmpty()) QSKIP("PURSEKEEP_BIN is not set: the pack's PDF is not checked");
    PK_REQUIRE_PDFTOTEXT();
    const QString file = f->dir() + QStringLiteral("/pack.pdf");
    QCOMPARE(runProgram({QStringLiteral("pack"), file}), 0);
    const QStringList pages = test::pdfPages(file);
    QCOMPARE(pages.size(), pack.pageCount());
    QVERIFY(test::squeezed(pages[0]).startsWith(QStringLiteral("Budget pack")));
    QVERIFY(test::squeezed(pages[1]).contains(QStringLiteral("Annual budget page 3")));
    QVERIFY(test::squeezed(pages[contents[4].firstPage - 1]).startsWith(QStringLiteral("Forecast to year end")));
    // Asking the pack for a CSV file exits with 2.
    QCOMPARE(runProgram({QStringLiteral("pack"), f->dir() + QStringLiteral("/pack.csv")}), 2);
  }
};

QTEST_MAIN(TestForecastPage)
#include "test_forecastpage.moc"
