#pragma once
// The house style shared by every report of the program: the grey heading band
// and the page footer that ends every page. Its colours are the program's
// palette (ui/lookpalette.h).
#include <QColor>
#include <QString>

#include "report/report.h"
#include "ui/lookpalette.h"

namespace pk::report {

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
