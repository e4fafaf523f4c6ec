/*
 * Lays out the account print as report bands. It starts with a title band. Each figures group gets
 * a header band, repeated on continued pages, one stretching band per transaction and a subtotal
 * footer. A grand total summary and a dated page footer close the report. All sizes are
 * millimetres across 195.9 of a Letter page. The export writers gather the figures for the data
 * module's current account and write them as a prepared PDF or as a CSV file.
 */
#include "views/accountprintreport.h"

#include <cmath>

#include "core/store/tdmdata.h"
#include "core/format/csv.h"
#include "core/format/display.h"
#include "core/format/numbers.h"
#include "report/document.h"
#include "report/standard.h"

namespace pk {

using namespace report;

namespace {

constexpr double kWidth = 195.9;
constexpr double kRowHeight = 6;

// Each column is given as x and width, and together they fill the width exactly: 0–26, 26–76,
// 76–160 and 160–195.9.
const Column kDate{0, 26}, kItem{26, 50}, kDescription{76, 84}, kAmount{160, 35.9};

// Every cell is centred vertically, whatever horizontal alignment it is given.
TextStyle style(const QFont& font, Qt::Alignment horizontal) {
  TextStyle s;
  s.font = font;
  s.alignment = horizontal | Qt::AlignVCenter;
  s.padding = 1.5;
  return s;
}

TextStyle rowStyle(Qt::Alignment horizontal, bool wrap = false) {
  TextStyle s = style(arial(9.5), horizontal);
  s.wrap = wrap;
  s.frame.bottom = true;
  s.frame.colour = kHairline;
  s.frame.width = 0.15;
  return s;
}

Band title(const AccountPrint& p, const QLocale& locale) {
  Band b(20);
  TextStyle s = style(verdana(14, true), Qt::AlignCenter);
  b.text(QRectF(0, 0, kWidth, 8), p.accountName, s, QStringLiteral("AccountName"));
  s.font = verdana(11, true);
  b.text(QRectF(0, 8, kWidth, 7), ShortDate(p.from, locale) + QStringLiteral(" - ") + ShortDate(p.to, locale), s,
         QStringLiteral("DateRange"));
  return b;
}

Band groupHeader(const QString& heading) {
  Band b(16);
  TextStyle h = style(verdana(12, true), Qt::AlignLeft);
  h.padding = 0;
  h.colour = kGreen;
  b.text(QRectF(0, 0, kWidth, 8), heading, h, QStringLiteral("Header"));
  // A yellow bar 6.5 high, starting at 9, lies under the column captions, which share the same 9
  // to 15.5 strip.
  b.rule(9, kWidth, kTooltipYellow, 6.5);
  const TextStyle c = style(arial(9.5, true), Qt::AlignLeft);
  TextStyle right = c;
  right.alignment = Qt::AlignRight | Qt::AlignVCenter;
  b.text(kDate.at(9, 6.5), QStringLiteral("Date"), c);
  b.text(kItem.at(9, 6.5), QStringLiteral("Item"), c);
  b.text(kDescription.at(9, 6.5), QStringLiteral("Description"), c);
  b.text(kAmount.at(9, 6.5), QStringLiteral("Amount"), right);
  return b;
}

Band row(const AccountPrintRow& r, const QLocale& locale) {
  Band b(kRowHeight);
  b.stretch = true;  // a long description wraps
  // Row dates use usDate whatever the locale, unlike the title and the page footer, which use the
  // locale's short date.
  b.text(kDate.at(0, kRowHeight), usDate(r.date), rowStyle(Qt::AlignLeft),
         QStringLiteral("trnDate"));
  b.text(kItem.at(0, kRowHeight), r.item, rowStyle(Qt::AlignLeft, true), QStringLiteral("name"));
  b.text(kDescription.at(0, kRowHeight), r.description, rowStyle(Qt::AlignLeft, true), QStringLiteral("description"));
  b.text(kAmount.at(0, kRowHeight), AmountFieldText(r.amount, locale), rowStyle(Qt::AlignRight), QStringLiteral("amount"));
  return b;
}

Band totalLine(const QString& caption, const QString& value, const QString& name, const QColor& colour, double top) {
  Band b(top + 9);
  TextStyle s = style(arial(11, true), Qt::AlignRight);
  // The caption fills the description column up to the amount column (76 to 160) and is
  // right-aligned, so it ends where the amount begins.
  b.text(QRectF(kDescription.x, top, kAmount.x - kDescription.x, 8), caption, s);
  s.colour = colour;
  b.text(kAmount.at(top, 8), value, s, name);
  return b;
}

}  // namespace

QString PointMoney(double value, const QLocale& locale) {
  QString text = MoneyText(value, locale);
  // Rounding to cents and dropping the sign gives the bare number as the locale writes it. For
  // -1234.567 in a German locale, the local text is 1.234,57 and the point text is 1,234.57. If
  // the money text holds no such substring, it is returned unchanged.
  const double shown = std::fabs(std::round(value * 100.0) / 100.0);
  const QString local = locale.toString(shown, 'f', 2);
  const QString point = QLocale(QLocale::English, QLocale::UnitedStates).toString(shown, 'f', 2);
  return text.replace(local, point);
}

report::Report BuildAccountPrintReport(const AccountPrint& p, const QLocale& locale) {
  Section s;
  s.page = LetterPage();
  s.reportTitle = title(p, locale);
  for (const AccountPrintGroup& g : p.groups) {
    Group group;
    group.header = groupHeader(g.title);
    group.continuedHeader = groupHeader(g.title);
    for (const AccountPrintRow& r : g.rows) group.rows.push_back(row(r, locale));
    Band foot = totalLine(QStringLiteral("SubTotal:"), PointMoney(g.subtotal, locale), QStringLiteral("SysMemo1"),
                          Qt::black, 1.5);
    // Four more units of height leave room after each group's subtotal.
    foot.height += 4;
    group.footer = foot;
    s.groups.push_back(std::move(group));
  }
  // The total is rounded to cents before the sign test, so -0.004 becomes -0 and prints black
  // rather than red.
  const double grand = std::round(p.grandTotal * 100.0) / 100.0;
  Band footer = totalLine(QStringLiteral("Grand Total :"), PointMoney(grand, locale), QStringLiteral("mGrand"),
                          grand < 0 ? QColor(Qt::red) : QColor(Qt::black), 3);
  Shape rule;  // a three-point rule above the total
  // A filled black strip 1.06 high, starting at 1, over the amount column, with no outline.
  rule.rect = kAmount.at(1, 1.06);
  rule.penWidth = 0;
  rule.fill = Qt::black;
  footer.shape(rule);
  s.summary = footer;
  s.pageFooter = PageFooterBand(kWidth, ShortDate(p.today, locale));
  return Report{QStringLiteral("Print Account - ") + p.accountName, {s}};
}

namespace {

AccountPrint currentAccountFigures(TdmData& data, const QDate& from, const QDate& to) {
  // The figures come from the data's current account id and name, with both dates turned into day
  // numbers.
  return BuildAccountPrint(data, data.CurrentAccountID, data.CurrentAccountName, dayNumber(from), dayNumber(to));
}

}  // namespace

bool WriteAccountPrintPdf(TdmData& data, Prompter&, const QDate& from, const QDate& to, const QString& file,
                          QString* error) {
  // The report is built with the default locale.
  return Document::prepare(BuildAccountPrintReport(currentAccountFigures(data, from, to))).writePdf(file, error);
}

bool WriteAccountPrintCsv(TdmData& data, Prompter&, const QDate& from, const QDate& to, const QString& file,
                          QString* error) {
  return AccountPrintCsv(currentAccountFigures(data, from, to)).writeTo(file, error);
}

}  // namespace pk
