/*
 * Builds the shared pieces of report layout: the footer text and band, the Letter page, the table
 * cell style and the heading band.
 */
#include "report/standard.h"

namespace pk::report {

QString WebAddress() { return QStringLiteral("https://pursekeep.example"); }

QString PageFooterText(const QString& date) {
  // The placeholders stay in the text; Document replaces them once the page count is known.
  return QStringLiteral("[Page#] of [TotalPages#] :: ") + date + QStringLiteral(" :: ") + WebAddress() +
         QStringLiteral(" :: Pursekeep");
}

Band PageFooterBand(double width, const QString& date) {
  // 9 mm high: the 0.5 mm rule at 2 mm, then the 5 mm text from 3 mm to 8 mm.
  Band b(9);
  b.rule(2, width, kLine, 0.5);
  TextStyle s;
  s.font = arial(8);
  s.colour = kNoteText;
  s.alignment = Qt::AlignCenter;
  b.text(QRectF(0, 3, width, 5), PageFooterText(date), s, QStringLiteral("PageFooter"));
  return b;
}

PageSetup LetterPage() {
  PageSetup p;
  p.paper = Paper::Letter;
  p.orientation = QPageLayout::Portrait;
  p.margins = QMarginsF(10, 10, 10, 10);
  return p;
}

TextStyle CellText(double points, bool bold, Qt::Alignment horizontal) {
  TextStyle s;
  s.font = arial(points, bold);
  s.alignment = horizontal | Qt::AlignVCenter;
  s.padding = 1.5;
  return s;
}

Band HeadingBand(double width, const QString& heading, const QString& line) {
  // 16 mm holds the 11 mm bar alone. With a line, that text runs from 12.5 mm to 20.5 mm, so the
  // band is 25 mm.
  Band b(line.isEmpty() ? 16 : 25);
  TextStyle h;
  h.font = arial(16, true);
  h.fill = kHeadingGrey;
  h.alignment = Qt::AlignCenter;
  b.text(QRectF(0, 0, width, 11), heading, h, QStringLiteral("Heading"));
  if (!line.isEmpty()) {
    TextStyle l;
    l.font = arial(13);
    l.alignment = Qt::AlignCenter;
    b.text(QRectF(0, 12.5, width, 8), line, l, QStringLiteral("HeadingLine"));
  }
  return b;
}

}  // namespace pk::report
