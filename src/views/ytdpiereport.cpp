#include "views/ytdpiereport.h"

#include <QTime>

#include "core/store/tdmdata.h"
#include "report/standard.h"
#include "views/reportformat.h"
#include "views/ytdheading.h"

namespace pk {

using namespace report;

namespace {

QColor colourOf(unsigned rgb) { return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)); }

// A pie series of the slices, each labelled with its name and amount.
ChartSeries pieSeries(const std::vector<PieSlice>& slices, const QLocale& locale) {
  ChartSeries s;
  s.kind = ChartSeries::Kind::Pie;
  for (const PieSlice& slice : slices) {
    s.labels << slice.name + QStringLiteral(": ") + ReportMoney(slice.value, locale);
    s.values << slice.value;
    s.colours << colourOf(slice.colour);
  }
  return s;
}

bool nothingToShow(const std::vector<PieSlice>& slices) {
  for (const PieSlice& s : slices) {
    if (s.value > 0) return false;
  }
  return true;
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
  const Band footer = PageFooterBand(width, ReportDate(p.year.today, locale));
  Band body(s.page.contentRect().height() - title.height - BandHeight(footer) - 1);
  if (nothingToShow(slices)) {
    TextStyle note;
    note.font = arial(13);
    note.colour = QColor(90, 90, 90);
    note.alignment = Qt::AlignCenter;
    body.text(QRectF(0, 30, width, 10), QStringLiteral("No budget falls due up to this week."), note,
              QStringLiteral("Empty"));
  } else {
    ChartContent c;
    c.series = {pieSeries(slices, locale)};
    c.legend = true;
    c.legendAlignment = Qt::AlignRight;
    c.pieShaded = true;
    body.chart(QRectF(0, 0, width, body.height), c, QStringLiteral("Chart"));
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

report::Document PrepareYearToDatePiesDocument(TdmData& data, Prompter& prompter) {
  const YearToDatePies p = PrepareYearToDatePies(data);
  if (p.missingBudgetData) prompter.message(MessageKind::Plain, FillBudgetDataMessage());
  return Document::prepare(BuildYearToDatePiesReport(p));
}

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
              ReportDate(dayNumber(printedAt.date()), locale) + QLatin1Char(' ') +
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
  body.chart(QRectF(0, 0, width, body.height * 0.7), c, QStringLiteral("Chart"));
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

}  // namespace pk
