// The report engine: pagination (titles, page headers, groups kept with their
// rows, page footers with page x of n), stretching bands, and the three outputs
// (PDF with real text, printer page ranges, the embedded preview).
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "pdftext.h"
#include "report/document.h"
#include "report/preview.h"
#include "report/standard.h"

using namespace pk;
using namespace pk::report;

namespace {

// Builds a band of the given height holding one text cell 100 wide that spans the full height; the
// default height of 10 is what lets the tests count each row as 10 mm.
Band row(const QString& text, double height = 10) {
  Band b(height);
  b.text(QRectF(0, 0, 100, height), text);
  return b;
}

// Header and footer use the default height, so a group of n rows of default height takes 10 * (2 +
// n) mm, e.g. 10 rows give 120.
Group group(const QString& name, int rows, double rowHeight = 10) {
  Group g;
  g.header = row(QStringLiteral("Header ") + name);
  for (int i = 1; i <= rows; ++i) g.rows.push_back(row(QStringLiteral("%1 row %2").arg(name).arg(i), rowHeight));
  g.footer = row(QStringLiteral("Footer ") + name);
  return g;
}

// A4 portrait with 10 mm margins and a 10 mm footer leaves 267 mm for the body.
Section section() {
  // The title prints once at the top of page 1 and the page header on every page; together they
  // take the 27 mm the data table subtracts from page 1.
  Section s;
  s.reportTitle = row(QStringLiteral("Title"), 20);
  s.pageHeader = row(QStringLiteral("Columns"), 7);
  // The footer is given the page's content width; the text passed here ends up after "x of n" in
  // the footer, as the later checks show.
  s.pageFooter = PageFooterBand(s.page.contentWidth(), QStringLiteral("3/10/2010"));
  return s;
}

// Returns the zero-based index of the first page with an exact match of text, or -1 when no page
// has it.
int pageOf(const Document& doc, const QString& text) {
  for (int i = 0; i < doc.pageCount(); ++i) {
    if (doc.pageTexts(i).contains(text)) return i;
  }
  return -1;
}

}  // namespace

class TestReportEngine : public QObject {
  Q_OBJECT
 private slots:
  // Each row lays out group A, then group B, and names the zero-based page where B's header and
  // first row should land.
  void groupsStayWithTheirRows_data() {
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<int>("secondRows");
    QTest::addColumn<int>("expectedHeaderPage");
    // Page 1 body room: 267 - 20 (title) - 7 (page header) = 240 mm.
    // Group A takes 10 * (2 + rows) mm; group B needs header + first row = 20 mm.
    QTest::newRow("fits below") << 10 << true << 3 << 0;             // A 120, B 50 -> 170
    QTest::newRow("kept whole on next page") << 17 << true << 5 << 1;  // A 190, B 70 > 50 left
    QTest::newRow("not kept, starts here") << 17 << false << 5 << 0;  // header + row fit in 50
    // A takes 230 mm and leaves 10, room for B's header alone, so even without keepTogether the
    // header moves to page 1 with its first row.
    QTest::newRow("header never alone") << 21 << false << 5 << 1;     // A 230, 10 left
    // B needs 10 * (2 + 40) = 420 mm, more than the 267 - 7 = 260 a later page offers, so it is
    // not moved and starts on page 0.
    QTest::newRow("too big for any page") << 17 << true << 40 << 0;   // keeping it whole is impossible
  }
  void groupsStayWithTheirRows() {
    QFETCH(int, firstRows);
    QFETCH(bool, keepTogether);
    QFETCH(int, secondRows);
    QFETCH(int, expectedHeaderPage);
    Section s = section();
    s.groups.push_back(group(QStringLiteral("A"), firstRows));
    Group b = group(QStringLiteral("B"), secondRows);
    b.keepTogether = keepTogether;
    s.groups.push_back(b);
    const Document doc = Document::prepare(Report{QStringLiteral("t"), {s}});

    QCOMPARE(pageOf(doc, QStringLiteral("Header B")), expectedHeaderPage);
    // Finding the first row on the header's page shows a header is never left alone at a page
    // bottom.
    QCOMPARE(pageOf(doc, QStringLiteral("B row 1")), expectedHeaderPage);
    // Every row is printed once, in order.
    QStringList all;
    for (int i = 0; i < doc.pageCount(); ++i) all << doc.pageTexts(i);
    // filter matches substrings, so " row " counts every row band of both groups but not headers
    // or footers.
    QCOMPARE(all.filter(QStringLiteral(" row ")).size(), firstRows + secondRows);
    // indexOf gives the first exact match in page order, so this confirms A's footer comes before
    // B's header.
    QVERIFY(all.indexOf(QStringLiteral("Footer A")) < all.indexOf(QStringLiteral("Header B")));
    QCOMPARE(all.count(QStringLiteral("Title")), 1);
  }

  // 60 rows of 10 mm need three pages; the continued header takes the group header's place at the
  // top of pages after the first.
  void everyPageHasHeaderAndFooterWithPageXOfN() {
    Section s = section();
    Group a = group(QStringLiteral("A"), 60);
    a.continuedHeader = row(QStringLiteral("A continued"));
    s.groups.push_back(a);
    s.summary = row(QStringLiteral("Grand"));
    const Document doc = Document::prepare(Report{QStringLiteral("t"), {s}});
    QCOMPARE(doc.pageCount(), 3);
    for (int i = 0; i < doc.pageCount(); ++i) {
      const QStringList texts = doc.pageTexts(i);
      // On page 0 the title is the first text, so the page header is second; on later pages it is
      // first.
      QCOMPARE(texts.value(i == 0 ? 1 : 0), QStringLiteral("Columns"));
      QCOMPARE(texts.value(i == 0 ? 2 : 1), i == 0 ? QStringLiteral("Header A") : QStringLiteral("A continued"));
      // The footer is the last text on each page, and the total of 3 is only known once all pages
      // are laid out.
      QCOMPARE(texts.last(), QStringLiteral("%1 of 3 :: 3/10/2010 :: https://pursekeep.example :: Pursekeep")
                                 .arg(i + 1));
      // Nothing of the body runs into the footer.
      const TextCell* footer = doc.findCell(i, QStringLiteral("PageFooter"));
      for (const Object& o : doc.page(i).objects) {
        // Only unnamed text cells are body content; named cells such as the footer itself are
        // skipped.
        if (const auto* c = std::get_if<TextCell>(&o); c && c->name.isEmpty()) {
          QVERIFY2(c->rect.bottom() <= footer->rect.top(), qPrintable(c->text));
        }
      }
    }
    QCOMPARE(pageOf(doc, QStringLiteral("Grand")), 2);
  }

  void groupOnANewPageAndJoinedDocumentsNumberedThrough() {
    Section first = section();
    first.groups.push_back(group(QStringLiteral("A"), 3));
    Section second = section();
    second.groups.push_back(group(QStringLiteral("C"), 1));
    Group b = group(QStringLiteral("B"), 2);
    b.newPage = true;  // there is room for it, yet it starts a page
    second.groups.push_back(b);
    const Document one = Document::prepare(Report{QStringLiteral("one"), {first}});
    const Document two = Document::prepare(Report{QStringLiteral("two"), {second}});
    // C takes 30 mm, so B would fit on page 0; newPage alone puts it on page 1.
    QCOMPARE(two.pageCount(), 2);
    QCOMPARE(pageOf(two, QStringLiteral("Header B")), 1);
    QCOMPARE(two.findCell(0, QStringLiteral("PageFooter"))->text.left(6), QStringLiteral("1 of 2"));

    // join puts the pages of one and two in sequence, 1 + 2 = 3 pages, and renumbers every footer
    // through the whole set.
    const Document joined = Document::join(QStringLiteral("both"), {one, two});
    QCOMPARE(joined.title(), QStringLiteral("both"));
    QCOMPARE(joined.pageCount(), 3);
    QCOMPARE(pageOf(joined, QStringLiteral("Header B")), 2);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(joined.findCell(i, QStringLiteral("PageFooter"))->text,
               QStringLiteral("%1 of 3 :: 3/10/2010 :: https://pursekeep.example :: Pursekeep").arg(i + 1));
    }
    // The parts keep their own numbers.
    QCOMPARE(two.findCell(1, QStringLiteral("PageFooter"))->text.left(6), QStringLiteral("2 of 2"));
  }

  void stretchingBandGrowsToItsText() {
    Section s = section();
    Band b(8);
    b.stretch = true;
    TextStyle wrap;
    wrap.wrap = true;
    b.text(QRectF(0, 0, 30, 8), QStringLiteral("a long description that needs several lines in a narrow cell"), wrap);
    Group plain;
    plain.rows = {b, row(QStringLiteral("next"))};
    s.groups.push_back(plain);
    // BandHeight measures the wrapped text; a result above 15 shows the 8 mm band grew.
    const double h = BandHeight(b);
    QVERIFY2(h > 15, qPrintable(QString::number(h)));
    const Document doc = Document::prepare(Report{QStringLiteral("t"), {s}});
    const auto& objects = doc.page(0).objects;
    // Index 2 is taken as the stretched cell and index 3 as the next row, after the title and page
    // header; the next row must start exactly h lower.
    const QRectF first = std::get<TextCell>(objects[2]).rect;
    const QRectF next = std::get<TextCell>(objects[3]).rect;
    QCOMPARE(next.top(), first.top() + h);
  }

  void pdfKeepsTextAndPrinterRangeIsHonoured() {
    QTemporaryDir dir;
    Section s = section();
    s.page.paper = Paper::Letter;
    s.groups.push_back(group(QStringLiteral("A"), 30));
    ChartContent pie;
    ChartSeries slices;
    slices.kind = ChartSeries::Kind::Pie;
    slices.labels = QStringList{QStringLiteral("Rent"), QStringLiteral("Food")};
    slices.values = {700, 300};
    slices.colours = {ColourFromBgr(192), ColourFromBgr(65280)};
    pie.series.push_back(slices);
    Band chart(80);
    chart.chart(QRectF(0, 0, 120, 80), pie);
    s.summary = chart;
    const Document doc = Document::prepare(Report{QStringLiteral("Engine"), {s}});
    QCOMPARE(doc.pageCount(), 2);
    // ColourFromBgr reads the low byte as red, so 192 gives red 0xC0 with green and blue at zero.
    QCOMPARE(ColourFromBgr(192), QColor(0xC0, 0, 0));

    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    QVERIFY(doc.writePdf(pdf));
    // Placed after the write, so writePdf is checked before the extraction step.
    PK_REQUIRE_PDFTOTEXT();
    QStringList pages = test::pdfPages(pdf);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("A row 1")));
    QVERIFY(pages[1].contains(QStringLiteral("Footer A")));
    QVERIFY(pages[1].contains(QStringLiteral("Rent")));  // the chart's legend is text too
    QVERIFY(test::squeezed(pages[1]).contains(QStringLiteral("2 of 2 :: 3/10/2010")));

    // A printer asked for page 2 only gets page 2.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    // QPrinter pages are 1-based, so 2 to 2 selects the second page, the one holding Footer A.
    printer.setFromTo(2, 2);
    QVERIFY(doc.print(printer));
    pages = test::pdfPages(printer.outputFileName());
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("Footer A")));

    QString error;
    // Writing into a folder that doesn't exist must fail and fill the error text.
    QVERIFY(!doc.writePdf(dir.filePath(QStringLiteral("missing/folder/x.pdf")), &error));
    QVERIFY(!error.isEmpty());
  }

  void previewShowsPagesAndScrolls() {
    Section s = section();
    s.groups.push_back(group(QStringLiteral("A"), 60));
    ReportPreview preview;
    preview.resize(800, 500);
    preview.show();
    preview.setDocument(Document::prepare(Report{QStringLiteral("t"), {s}}));
    // Processing events lets the shown widget settle before its page count and scroll position are
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(preview.pageCount(), 3);
    const int before = preview.scrollPosition();
    // A negative delta of three 120-unit steps must move the position forward; the opposite delta
    // must return it exactly to the start.
    preview.scrollByWheel(-120 * 3);
    QVERIFY(preview.scrollPosition() > before);
    preview.scrollByWheel(120 * 3);
    QCOMPARE(preview.scrollPosition(), before);
  }
};

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
