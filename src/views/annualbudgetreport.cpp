/*
 * Lays out the annual budget report from prepared AnnualBudget figures. The report has a heading
 * band and an Income and an Outgoing group, each with one stretching band per item and a subtotal
 * footer. A grand total summary and a dated page footer follow. Negative amounts print in
 * brackets, and annual totals and subtotals of outgoings are negated first, so positive outgoing
 * totals print bracketed. PrepareAnnualBudgetDocument gathers the figures, shows a plain message
 * when any item lacks a frequency, and prepares the document. The CSV writer repeats the same
 * gathering and message step itself.
 */
#include "views/annualbudgetreport.h"

#include <cmath>

#include "core/format/csv.h"
#include "core/format/display.h"
#include "report/standard.h"

namespace pk {

using namespace report;

namespace {

// Columns across the 195.9 mm between the margins of a Letter page.
const Column kName{0, 40}, kFrequency{40, 34}, kStartDate{74, 23}, kEndDate{97, 23}, kIncome{120, 23.5},
    kOutgoing{143.5, 23.5}, kAnnual{167, 28.9};
constexpr double kWidth = 195.9;
constexpr double kRowHeight = 6.2;

TextStyle cellStyle(Qt::Alignment horizontal, bool wrap = false) {
  TextStyle s;
  s.font = arial(9.5);
  s.alignment = horizontal | Qt::AlignVCenter;
  s.wrap = wrap;
  s.padding = 1.5;
  s.frame.bottom = true;
  s.frame.colour = kHairline;
  s.frame.width = 0.15;
  return s;
}

// A grey caption bar 7 high at y, carrying the seven column captions. The band ends at the foot of
// the bar, y + 7.
Band captionBar(double y) {
  Band b(y + 7);
  b.rule(y, kWidth, kBarGrey, 7);
  TextStyle s;
  s.font = arial(9.5, true);
  s.padding = 1.5;
  const struct { Column c; const char* text; bool right; } captions[] = {
      {kName, "Description", false},  {kFrequency, "Frequency", false}, {kStartDate, "Start Date", false},
      {kEndDate, "End Date", false},  {kIncome, "Income", true},        {kOutgoing, "Outgoing", true},
      {kAnnual, "Annual Amount", true}};
  for (const auto& c : captions) {
    s.alignment = (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    b.text(c.c.at(y, 7), QString::fromLatin1(c.text), s);
  }
  return b;
}

Band groupHeader(const QString& title) {
  Band b = captionBar(12);
  TextStyle s;
  s.font = arial(19, true);
  s.font.setUnderline(true);
  s.colour = kGreen;
  s.padding = 0;
  s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  b.text(QRectF(0, 0, kWidth, 10.5), title, s, QStringLiteral("Memo3"));
  // The bar starting at 12 makes the band 19 high; setting the height to 20 leaves one unit under
  // the bar before the first row.
  b.height = 20;
  return b;
}

Band continuedHeader(const QString& title) {
  // Continued pages use a shorter form: the bar starts at 6, the band is 13 high and the title is
  // 5.5 high.
  Band b = captionBar(6);
  TextStyle s;
  s.font = arial(10, true);
  s.colour = kGreen;
  s.padding = 0;
  b.text(QRectF(0, 0, kWidth, 5.5), title + QStringLiteral(" (continued)"), s);
  return b;
}

// Money as every line of this report writes it, in any locale: a negative amount
// in brackets, never with a minus sign. Outgoings count as negative.
QString amountText(double value, const QLocale& locale) {
  const QString text = MoneyText(std::fabs(value), locale);
  // Anything at or below -0.005, half a cent, is bracketed. So -12.5 prints as the money text of
  // 12.5 in brackets, while -0.004 prints without brackets.
  return value <= -0.005 ? QStringLiteral("(") + text + QStringLiteral(")") : text;
}

Band itemRow(const AnnualBudgetRow& row, bool income, const QLocale& locale) {
  Band b(kRowHeight);
  b.stretch = true;  // a long name or frequency wraps onto a second line
  const QString zero = MoneyText(0, locale);
  const QString amount = amountText(row.amount, locale);
  // Income totals keep their sign and outgoing totals are negated. So an outgoing budget total of
  // 600 prints in brackets in the Annual Amount column.
  const QString total = amountText(income ? row.budgetTotal : -row.budgetTotal, locale);
  auto date = [&locale](const std::optional<DayNumber>& d) { return d ? ShortDate(*d, locale) : QString(); };
  b.text(kName.at(0, kRowHeight), row.name, cellStyle(Qt::AlignLeft, true), QStringLiteral("mName"));
  b.text(kAnnual.at(0, kRowHeight), total, cellStyle(Qt::AlignRight), QStringLiteral("mBalance"));
  b.text(kStartDate.at(0, kRowHeight), date(row.start), cellStyle(Qt::AlignLeft), QStringLiteral("mStart"));
  b.text(kEndDate.at(0, kRowHeight), date(row.last), cellStyle(Qt::AlignLeft), QStringLiteral("mLast"));
  // The item's amount goes in the column for its side, and the locale's zero money text goes in
  // the other.
  b.text(kOutgoing.at(0, kRowHeight), income ? zero : amount, cellStyle(Qt::AlignRight), QStringLiteral("mOutgoing"));
  b.text(kIncome.at(0, kRowHeight), income ? amount : zero, cellStyle(Qt::AlignRight), QStringLiteral("mIncome"));
  b.text(kFrequency.at(0, kRowHeight), row.frequencyName, cellStyle(Qt::AlignLeft, true), QStringLiteral("mFrequency"));
  return b;
}

Band totalLine(const QString& caption, const QString& value, const QString& name, double top) {
  Band b(top + 10);
  TextStyle s;
  s.font = arial(16, true);
  s.alignment = Qt::AlignRight | Qt::AlignVCenter;
  s.padding = 1.5;
  // The caption spans from the Start Date column to the Outgoing column (74 to 143.5). The value
  // box starts 20 units left of Outgoing (123.5) and runs to the right margin. Both are
  // right-aligned, so the caption ends at 143.5 and the value ends at 195.9.
  b.text(QRectF(kStartDate.x, top, kOutgoing.x - kStartDate.x, 9), caption, s);
  b.text(QRectF(kOutgoing.x - 20, top, kWidth - kOutgoing.x + 20, 9), value, s, name);
  return b;
}

Group itemGroup(const QString& title, const std::vector<AnnualBudgetRow>& rows, double subtotal, bool income,
                const QLocale& locale) {
  Group g;
  g.header = groupHeader(title);
  g.continuedHeader = continuedHeader(title);
  for (const AnnualBudgetRow& r : rows) g.rows.push_back(itemRow(r, income, locale));
  // Outgoing subtotals are negated like the row totals, so they print in the same bracketed form.
  Band footer = totalLine(QStringLiteral("SubTotal :"), amountText(income ? subtotal : -subtotal, locale),
                          QStringLiteral("mSum"), 2.5);
  footer.rule(1, kWidth, kLine, 0.4);
  footer.height += 4;  // room before the next group
  g.footer = footer;
  return g;
}

}  // namespace

report::Report BuildAnnualBudgetReport(const AnnualBudget& figures, const QLocale& locale) {
  Section s;
  s.page = LetterPage();
  Band title = HeadingBand(kWidth, QStringLiteral("Budget - Annual report"),
                           QStringLiteral("For 52 weeks, starting Monday ") + ShortDate(figures.start, locale) +
                               QStringLiteral(" :: Today's date ") + ShortDate(figures.today, locale));
  title.height += 4;
  s.reportTitle = title;
  // A group appears only when it has items, as a group header does.
  if (!figures.income.empty()) {
    s.groups.push_back(itemGroup(QStringLiteral("Income"), figures.income, figures.incomeSubtotal, true, locale));
  }
  if (!figures.outgoing.empty()) {
    s.groups.push_back(
        itemGroup(QStringLiteral("Outgoing"), figures.outgoing, figures.outgoingSubtotal, false, locale));
  }
  // The grand total is formatted with its own sign rather than negated, so it is bracketed only
  // when it is negative.
  Band grand = totalLine(QStringLiteral("Grand Total :"), amountText(figures.grandTotal, locale),
                         QStringLiteral("mGrand"), 3);
  grand.rule(0.5, kWidth, kGreen, 0.8);  // a three-pixel rule
  s.summary = grand;
  s.pageFooter = PageFooterBand(kWidth, ShortDate(figures.today, locale));
  return Report{QStringLiteral("Budget - Annual report"), {s}};
}

report::Document PrepareAnnualBudgetDocument(TdmData& data, Prompter& prompter, AnnualBudgetSource source) {
  const AnnualBudget figures = PrepareAnnualItems(data, source);
  // The message is shown before the report is prepared, and the report is built whether or not the
  // message appears.
  if (figures.missingFrequency) prompter.message(MessageKind::Plain, FillAllBudgetMessage());
  return Document::prepare(BuildAnnualBudgetReport(figures));
}

bool WriteAnnualBudgetPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return PrepareAnnualBudgetDocument(data, prompter, AnnualBudgetSource::ViewPage).writePdf(file, error);
}

bool WriteAnnualBudgetCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  // Gathers the figures and shows the same message as PrepareAnnualBudgetDocument, then writes the
  // CSV without building a report.
  const AnnualBudget figures = PrepareAnnualItems(data, AnnualBudgetSource::ViewPage);
  if (figures.missingFrequency) prompter.message(MessageKind::Plain, FillAllBudgetMessage());
  return AnnualBudgetCsv(figures).writeTo(file, error);
}

}  // namespace pk
