#pragma once
// The house style shared by every report of the program: colours, the grey
// heading band and the page footer that ends every page.
#include <QColor>
#include <QString>

#include "report/report.h"
#include "ui/look.h"

namespace pk::report {

// The program's green and line colour (ui/look.h) as the reports name them.
using pk::kGreen;
inline const QColor kLineGreen = kLine;
inline const QColor kHeadingGrey{0xD8, 0xD8, 0xD8};
inline const QColor kBarGrey{0xF0, 0xF0, 0xF0};

// The publisher's web address printed in every page footer.
QString WebAddress();

// "[Page#] of [TotalPages#] :: <date> :: <web address> :: Pursekeep".
QString PageFooterText(const QString& date);
// A footer band across the width: a thin rule and the footer text.
Band PageFooterBand(double width, const QString& date);

// A Letter page, upright, with 10 mm margins: the page of most reports.
PageSetup LetterPage();

// A column of a report's table: where it starts and how wide it is, in millimetres.
struct Column {
  double x, width;
  QRectF at(double y, double h) const { return QRectF(x, y, width, h); }
};

// A table cell's text: Arial of the size, centred upright, 1.5 mm from the cell's edges.
TextStyle CellText(double points, bool bold, Qt::Alignment horizontal);

// A report title: the grey heading bar (Arial 16 bold, centred) and, when given,
// a line under it (Arial 13, centred).
Band HeadingBand(double width, const QString& heading, const QString& line = {});

}  // namespace pk::report
