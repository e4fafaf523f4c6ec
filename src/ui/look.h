#pragma once
// The program's look in one place: its colours, the white background of pages and
// dialogs, and its pictures (the artwork compiled in under :/art/ and the button
// pictures of the program folder's btn/).
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "ui/lookpalette.h"

class QFrame;
class QPainter;
class QTableView;
class QWidget;

namespace pk {

class ProgramFolder;

// Gives a page, dialog or strip the program's white background with black text.
void PaintWhite(QWidget* widget);

// A rule in the program's line colour, two pixels high unless a height is given.
QFrame* RuleLine(QWidget* parent, int height = 2);

// The style of the program's grids: light grid lines, a light green selection
// with black text, a border in the line colour, and a green header with white
// bold captions.
QString GridStyleSheet();

// The program's grids: rows of one fixed height without row numbers, and a
// column header 24 pixels high that neither sorts, moves nor lights up.
void FixGridHeaders(QTableView* grid, int rowHeight);
// Paints a strip's banner at its top left; the banner's plain right edge carries
// on to the strip's width.
void PaintBanner(QPainter& painter, const QPixmap& banner, int width);
// Sets the colour a label's text is drawn in.
void SetTextColour(QWidget* widget, const QColor& colour);

// One of the 28 toolbar images (64 by 64), by its index.
QPixmap toolbarImage(int index);
// A picture under :/art/ by its relative name ("logo.png", "tiles/start_setup.png").
// A missing picture gives a plain placeholder of the given size, never a crash.
QPixmap artPixmap(const QString& name, const QSize& fallbackSize = QSize(64, 64));
// A button picture: btn/<name> of the program folder, else the delivered copy of
// that picture, else the placeholder (a missing or damaged file never stops a page).
QPixmap BtnPicture(const ProgramFolder& folder, const QString& name,
                   const QSize& fallbackSize = QSize(64, 64));

}  // namespace pk
