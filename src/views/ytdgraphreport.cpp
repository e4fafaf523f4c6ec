/*
 * Turns year-to-date graph figures into a two-page landscape A4 report, incoming then outgoing.
 * Each page has a heading, a verdict banner that turns red when it warns, a line chart of budget
 * against actual running totals, a "Week" axis title under the chart, and a footer. graphFigures
 * prepares the figures and tells the user when budget data is missing. Both the PDF writer and the
 * CSV writer go through it, so each export gives that message once.
 */
#include "views/ytdgraphreport.h"

#include "report/standard.h"
#include "core/format/display.h"
#include "views/ytdheading.h"

namespace pk {

using namespace report;

namespace {


// Expects actual to have at least as many entries as budget. The week labels are the indices 0 to
// n - 1 as text.
ChartContent lineChart(const std::vector<double>& budget, const std::vector<double>& actual, const QColor& actualColour,
                       const YearToDateGraph& g, const QLocale& locale) {
  ChartContent c;
  QStringList weeks;
  QList<double> b, a;
  for (size_t j = 0; j < budget.size(); ++j) {
    weeks << QString::number(j);
    b << budget[j];
    a << actual[j];
  }
  ChartSeries budgetLine;
  budgetLine.title = QStringLiteral("Budget");
  budgetLine.colour = kBudgetBlue;
  budgetLine.labels = weeks;
  budgetLine.values = b;
  // The actual series starts as a copy of the budget series, so both share the same labels and
  // settings before their title, colour and values are changed.
  ChartSeries actualLine = budgetLine;
  actualLine.title = QStringLiteral("Actual");
  actualLine.colour = actualColour;
  actualLine.values = a;
  c.series = {budgetLine, actualLine};
  c.legend = true;
  c.legendAlignment = Qt::AlignTop;
  c.legendInSeriesColours = true;
  // The axis title "Week" is written under the chart by the page: the chart's own
  // title is cut short when the turned labels are few.
  c.bottomLabelAngle = 270;
  c.bottomShowsLabels = true;
  c.bottomMin = 1;
  c.bottomMax = std::max(g.year.week + 1, 2);
  const QString symbol = locale.currencySymbol();
  // For example, with a symbol of "£" the title reads "Running total (£)"; with an empty symbol it
  // is "Running total".
  c.leftTitle = symbol.isEmpty() ? QStringLiteral("Running total") : QStringLiteral("Running total (%1)").arg(symbol);
  c.gridLines = true;
  c.textPoints = 9;
  return c;
}

// headingName and bannerName are the element names given to the heading and the verdict banner.
Section graphPage(const QString& heading, const QString& verdict, bool warning, const ChartContent& chart,
                  const YearToDateGraph& g, const QLocale& locale, const QString& headingName,
                  const QString& bannerName) {
  Section s;
  s.page.paper = Paper::A4;
  s.page.orientation = QPageLayout::Landscape;
  const double width = s.page.contentWidth();
  Band title = YearToDateHeading(width, heading, g.year, locale, headingName);
  // The banner goes directly under the heading, 10 high. The heading band then grows by 13,
  // leaving a gap of 3 before the chart.
  const double top = title.height;
  TextStyle banner;
  banner.font = arial(16, true);
  banner.colour = Qt::white;
  banner.fill = warning ? kBannerRed : kBannerGreen;
  banner.alignment = Qt::AlignCenter;
  title.text(QRectF(0, top, width, 10), verdict, banner, bannerName);
  title.height = top + 13;
  s.reportTitle = title;

  const Band footer = PageFooterBand(width, ShortDate(g.year.today, locale));
  Group body;
  // The chart band fills the page's content height left after the heading, the footer and 1 more.
  // For example, content 190 high, heading 30 and footer 8 give a band 151 high.
  Band chartBand(s.page.contentRect().height() - title.height - BandHeight(footer) - 1);
  constexpr double kAxisTitle = 6;
  // The chart leaves its bottom 6 free for the "Week" title, which is drawn in a box 5 high.
  chartBand.chart(QRectF(0, 0, width, chartBand.height - kAxisTitle), chart, QStringLiteral("Chart"));
  TextStyle axis;
  axis.font = arial(10, true);
  axis.alignment = Qt::AlignCenter;
  chartBand.text(QRectF(0, chartBand.height - kAxisTitle, width, kAxisTitle - 1), QStringLiteral("Week"), axis,
                 QStringLiteral("AxisTitle"));
  body.rows.push_back(chartBand);
  s.groups.push_back(body);
  s.pageFooter = footer;
  return s;
}

}  // namespace

report::Report BuildYearToDateGraphReport(const YearToDateGraph& g, const QLocale& locale) {
  Report r;
  r.title = QStringLiteral("Year to date against budget graphs");
  // The incoming page uses the green actual line and the element names Memo1 and Memo7; the
  // outgoing page uses red with Memo2 and Memo6.
  r.sections.push_back(graphPage(QStringLiteral("Incoming year to date"), IncomeVerdictText(g.income),
                                 IncomeVerdictWarns(g.income),
                                 lineChart(g.incomeBudget, g.incomeActual, kActualGreen, g, locale), g, locale,
                                 QStringLiteral("Memo1"), QStringLiteral("Memo7")));
  r.sections.push_back(graphPage(QStringLiteral("Outgoing year to date"), OutgoingVerdictText(g.outgoing),
                                 OutgoingVerdictWarns(g.outgoing),
                                 lineChart(g.outgoingBudget, g.outgoingActual, kActualRed, g, locale), g, locale,
                                 QStringLiteral("Memo2"), QStringLiteral("Memo6")));
  return r;
}

namespace {
YearToDateGraph graphFigures(TdmData& data, Prompter& prompter) {
  YearToDateGraph g = PrepareYearToDateGraph(data);
  // The message is given before any report is built, and the figures are returned either way.
  if (g.missingBudgetData) prompter.message(MessageKind::Plain, FillBudgetDataMessage());
  return g;
}
}  // namespace

report::Document PrepareYearToDateGraphDocument(TdmData& data, Prompter& prompter) {
  return Document::prepare(BuildYearToDateGraphReport(graphFigures(data, prompter)));
}

bool WriteYearToDateGraphPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return PrepareYearToDateGraphDocument(data, prompter).writePdf(file, error);
}

bool WriteYearToDateGraphCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return YearToDateGraphCsv(graphFigures(data, prompter)).writeTo(file, error);
}

}  // namespace pk
