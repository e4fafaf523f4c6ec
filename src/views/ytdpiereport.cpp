/*
 * Lays out the pie reports. BuildYearToDatePiesReport builds two landscape pages, income then
 * outgoings, through piePage, which puts the shared heading on top, then either a shaded pie at
 * the left with a legend sized by legendLayout at the right, or a note when no slice is positive.
 * BuildIncomePieReport builds one portrait page with the slices labelled on the pie and every
 * slice listed below it. The Prepare functions read the figures and pass the report to
 * Document::prepare; the CSV writers write the figures without building pages.
 */
#include "views/ytdpiereport.h"

#include <QTime>
#include <algorithm>

#include "core/store/tdmdata.h"
#include "report/standard.h"
#include "core/format/display.h"
#include "views/ytdheading.h"

namespace pk {

using namespace report;

namespace {

// Unpacks 0xRRGGBB: bits 16 to 23 are red, 8 to 15 green and 0 to 7 blue, and higher bits are
// dropped; for example 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor colourOf(unsigned rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

// A pie series of the slices, each labelled with its name and amount.
ChartSeries pieSeries(const std::vector<PieSlice>& slices, const QLocale& locale) {
  ChartSeries s;
  s.kind = ChartSeries::Kind::Pie;
  for (const PieSlice& slice : slices) {
    s.labels << slice.name + QStringLiteral(": ") + MoneyText(slice.value, locale);
    s.values << slice.value;
    s.colours << colourOf(slice.colour);
  }
  return s;
}

// Also true for an empty list, so a page whose slices are all zero or negative shows the note
// instead of a pie.
bool nothingToShow(const std::vector<PieSlice>& slices) {
  for (const PieSlice& s : slices) {
    if (s.value > 0) return false;
  }
  return true;
}

// How the legend of a pie is set: the larger of three sizes whose columns still
// leave the room asked for.
struct LegendLayout {
  // row is the height of one legend line, column the width of one column, amount the width of the
  // money text at a column's right, and points the font size.
  double row, column, amount, points;
  int perColumn = 1, columns = 1;
  double width() const { return columns * column + (columns - 1) * 4.0; }
};

// room: the width the legend must leave free beside it.
LegendLayout legendLayout(int count, double height, double width, double room) {
  // Tries the sizes from largest to smallest and keeps the first whose columns leave at least room
  // free; if none does, the smallest is returned anyway. For example, 30 slices in a height of 100
  // at the first size give 22 per column and 2 columns, 124 wide.
  static const LegendLayout kSizes[] = {{4.4, 60, 21, 8.5}, {3.6, 54, 18, 7}, {3.0, 47, 15.5, 6}};
  LegendLayout l = kSizes[0];
  for (const LegendLayout& size : kSizes) {
    l = size;
    l.perColumn = std::max(1, int(height / l.row));
    l.columns = std::max(1, (count + l.perColumn - 1) / l.perColumn);
    if (width - l.width() >= room) break;
  }
  return l;
}

// The legend: a colour square, the item and its amount, column by column from the top.
void legend(Band& b, const std::vector<PieSlice>& slices, const LegendLayout& l, const QPointF& at,
            const QLocale& locale) {
  TextStyle name;
  name.font = arial(l.points);
  name.padding = 0.8;
  TextStyle amount = name;
  amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
  const double square = l.row * 0.6;
  for (size_t i = 0; i < slices.size(); ++i) {
    // Slices fill a column from the top before moving right, so with 22 per column slice 22 starts
    // the second column.
    const double x = at.x() + double(int(i) / l.perColumn) * (l.column + 4.0);
    const double y = at.y() + double(int(i) % l.perColumn) * l.row;
    Shape swatch;
    swatch.rect = QRectF(x, y + (l.row - square) / 2, square, square);
    swatch.fill = colourOf(slices[i].colour);
    swatch.pen = kSwatchEdge;
    swatch.penWidth = 0.1;
    b.shape(swatch);
    b.text(QRectF(x + square + 0.6, y, l.column - square - 0.6 - l.amount, l.row), slices[i].name, name,
           QStringLiteral("LegendName"));
    b.text(QRectF(x + l.column - l.amount, y, l.amount, l.row), MoneyText(slices[i].value, locale), amount,
           QStringLiteral("LegendAmount"));
  }
}

Section piePage(const QString& heading, const QString& headingName, const std::vector<PieSlice>& slices,
                const YearToDatePies& p, const QLocale& locale) {
  Section s;
  s.page.paper = Paper::A4;
  s.page.orientation = QPageLayout::Landscape;
  const double width = s.page.contentWidth();
  Band title = YearToDateHeading(width, heading, p.year, locale, headingName);
  title.height += 2;
  s.reportTitle = title;
  const Band footer = PageFooterBand(width, ShortDate(p.year.today, locale));
  Band body(s.page.contentRect().height() - title.height - BandHeight(footer) - 1);
  if (nothingToShow(slices)) {
    TextStyle note;
    note.font = arial(13);
    note.colour = kNoteText;
    note.alignment = Qt::AlignCenter;
    body.text(QRectF(0, 30, width, 10), QStringLiteral("No budget falls due up to this week."), note,
              QStringLiteral("Empty"));
  } else {
    // The legend at the right, the pie in a square in the room left of it.
    const LegendLayout l = legendLayout(int(slices.size()), body.height - 8, width, 95);
    // The side is the smaller of the body height and the width left of the legend less an 8 gap;
    // the pie is then centred across that width.
    const double side = std::min(body.height, width - l.width() - 8);
    ChartContent c;
    c.series = {pieSeries(slices, locale)};
    c.series.front().labels.clear();  // the legend beside it names the slices
    c.legend = false;
    c.pieShaded = true;
    body.chart(QRectF((width - l.width() - 8 - side) / 2, 0, side, side), c, QStringLiteral("Chart"));
    legend(body, slices, l, QPointF(width - l.width(), 4), locale);
  }
  Group g;
  g.rows.push_back(body);
  s.groups.push_back(g);
  s.pageFooter = footer;
  return s;
}

}  // namespace

report::Report BuildYearToDatePiesReport(const YearToDatePies& p, const QLocale& locale) {
  Report r;
  r.title = QStringLiteral("Year to date pie charts");
  r.sections.push_back(piePage(QStringLiteral("Incoming year to date"), QStringLiteral("Memo1"), p.income, p, locale));
  r.sections.push_back(piePage(QStringLiteral("Outgoing year to date"), QStringLiteral("Memo3"), p.outgoing, p, locale));
  return r;
}

namespace {
// Both the page and the CSV paths read their figures here, so both show the missing-budget
// message.
YearToDatePies pieFigures(TdmData& data, Prompter& prompter) {
  YearToDatePies p = PrepareYearToDatePies(data);
  if (p.missingBudgetData) prompter.message(MessageKind::Plain, FillBudgetDataMessage());
  return p;
}
}  // namespace

report::Document PrepareYearToDatePiesDocument(TdmData& data, Prompter& prompter) {
  return Document::prepare(BuildYearToDatePiesReport(pieFigures(data, prompter)));
}

bool WriteYearToDatePiesPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return PrepareYearToDatePiesDocument(data, prompter).writePdf(file, error);
}

bool WriteYearToDatePiesCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return YearToDatePiesCsv(pieFigures(data, prompter)).writeTo(file, error);
}

// This page has its own footer, with the print date and time at the left and a page-number text at
// the right, unlike the year-to-date pages.
report::Report BuildIncomePieReport(const std::vector<PieSlice>& slices, const QDateTime& printedAt,
                                    const QLocale& locale) {
  Section s;
  s.page.paper = Paper::A4;
  s.page.orientation = QPageLayout::Portrait;
  const double width = s.page.contentWidth();
  Band title = HeadingBand(width, QStringLiteral("INCOME YEAR TO DATE"));
  s.reportTitle = title;

  Band footer(9);
  footer.rule(1.5, width, Qt::black, 0.3);
  TextStyle f;
  f.font = arial(9);
  f.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  footer.text(QRectF(0, 2.5, width / 2, 6),
              ShortDate(dayNumber(printedAt.date()), locale) + QLatin1Char(' ') +
                  locale.toString(printedAt.time(), QLocale::ShortFormat),
              f, QStringLiteral("PrintedAt"));
  f.alignment = Qt::AlignRight | Qt::AlignVCenter;
  footer.text(QRectF(width / 2, 2.5, width / 2, 6), QStringLiteral("Page [Page#]"), f, QStringLiteral("PageNumber"));

  Band body(s.page.contentRect().height() - title.height - footer.height - 1);
  ChartContent c;
  ChartSeries pie = pieSeries(slices, locale);
  pie.marks = true;  // labels on the slices, with arms
  c.series = {pie};
  c.legend = false;
  c.pieShaded = true;
  c.textPoints = 8.5;
  // The pie takes the top 62% of the body, and the legend starts 4 below it.
  const double chartHeight = body.height * 0.62;
  body.chart(QRectF(0, 0, width, chartHeight), c, QStringLiteral("Chart"));
  // Every slice with its amount under the pie, the thin ones included.
  const double top = chartHeight + 4;
  // Room 0 keeps the largest size whose columns fit the page. The columns are then widened to
  // share the width, with at least two; for example, 5 slices on a 180 width give two 88-wide
  // columns of 3 rows each.
  LegendLayout l = legendLayout(int(slices.size()), body.height - top, width, 0);
  l.columns = std::max(l.columns, 2);
  l.column = (width - 4.0 * (l.columns - 1)) / l.columns;
  l.perColumn = std::max(1, (int(slices.size()) + l.columns - 1) / l.columns);
  legend(body, slices, l, QPointF(0, top), locale);
  Group g;
  g.rows.push_back(body);
  s.groups.push_back(g);
  s.pageFooter = footer;
  return Report{QStringLiteral("Income year to date"), {s}};
}

report::Document PrepareIncomePieDocument(TdmData& data) {
  // The footer says when the page was made: today's date from the clock, the time from the system.
  const QDateTime at(data.clock().today(), QTime::currentTime());
  return Document::prepare(BuildIncomePieReport(BuildBudgetAmountSlices(data), at));
}

// The prompter is unused; this path sends no message.
bool WriteIncomePiePdf(TdmData& data, Prompter&, const QString& file, QString* error) {
  return PrepareIncomePieDocument(data).writePdf(file, error);
}

bool WriteIncomePieCsv(TdmData& data, Prompter&, const QString& file, QString* error) {
  return IncomePieCsv(BuildBudgetAmountSlices(data)).writeTo(file, error);
}

}  // namespace pk
