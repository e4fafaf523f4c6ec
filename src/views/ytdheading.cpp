/*
 * Builds the title band of the year-to-date graph and pie pages: a centred heading on grey fill
 * with the week line centred under it, both as wide as the caller's width.
 */
#include "views/ytdheading.h"

#include "report/standard.h"
#include "core/format/display.h"

namespace pk {

using namespace report;

report::Band YearToDateHeading(double width, const QString& heading, const BudgetYear& year, const QLocale& locale,
                               const QString& name) {
  Band b(26);
  TextStyle h;
  h.font = arial(22, true);
  h.fill = kHeadingGrey;
  h.alignment = Qt::AlignCenter;
  b.text(QRectF(0, 0, width, 14), heading, h, name);
  TextStyle line;
  line.font = verdana(13);
  line.alignment = Qt::AlignCenter;
  // The week line starts 1.5 below the 14-high heading and ends at 23.5, inside the 26-high band.
  b.text(QRectF(0, 15.5, width, 8),
         QStringLiteral("To week %1 ending %2").arg(year.week).arg(ShortDate(year.weekEnding, locale)), line,
         QStringLiteral("WeekLine"));
  return b;
}

}  // namespace pk
