#pragma once
// Every colour the program paints with, on screen and on paper, in one place.
// Only QColor: the report engine uses it as well as the pages (look.h adds the
// pictures and the helpers that set these colours on widgets).
#include <QColor>

namespace pk {

// ---------------------------------------------------------------- the program's own
inline const QColor kGreen{32, 91, 71};   // captions, headings, grid headers, the splash's frame
inline const QColor kLine{166, 190, 78};  // rules, borders and the toolbar's top line
inline const QColor kHeaderDivider{63, 122, 100};    // between the sections of a green grid header
inline const QColor kGridLine{223, 229, 220};        // the lines between grid cells and under lists
inline const QColor kSelection{201, 220, 140};       // a selected grid row
inline const QColor kHoverGreen{236, 243, 214};      // an icon or button under the mouse
inline const QColor kBandGreen{241, 246, 228};       // a light strip that holds a few fields
inline const QColor kAlertText{192, 0, 0};           // a negative total, a refusal, a failed line
inline const QColor kAlertBack{253, 228, 228};       // behind a failed line or a search without a match
inline const QColor kFoundBack{255, 236, 130};       // behind the text a search found
inline const QColor kSplitBack{224, 236, 255};       // behind the rows of a split
inline const QColor kNoteText{90, 90, 90};           // notes and hints
inline const QColor kQuietText{128, 128, 128};       // what is shown but not used (lines left out)
inline const QColor kDisabledText{192, 192, 192};
inline const QColor kDisabledBorder{216, 216, 216};
inline const QColor kLinkBlue{0, 0, 255};            // a label that acts as a link
inline const QColor kPdfRed{196, 52, 46};            // the PDF badge on the save button

// The budget grid: cells still to fill in are light blue, filled ones light grey,
// the column that cannot be edited a shade darker.
inline const QColor kBudgetEmptyCell{195, 217, 255};
inline const QColor kBudgetFilledCell{241, 241, 241};
inline const QColor kBudgetFixedCell{226, 226, 226};

// ---------------------------------------------------------------- the reports
inline const QColor kHairline{217, 217, 217};        // the rule under each row of a table
inline const QColor kHeadingGrey{216, 216, 216};     // the grey heading of a report's title
inline const QColor kBarGrey{240, 240, 240};         // light grey bars behind captions
inline const QColor kReportLime{154, 217, 60};       // the income group's header cells
inline const QColor kReportRed{217, 58, 50};         // the outgoing group's header cells
inline const QColor kNegativeFigure{176, 30, 30};    // a figure below zero
inline const QColor kTooltipYellow{255, 255, 225};   // the strip under a group heading
inline const QColor kBannerGreen{0, 128, 0};         // a verdict banner: on or better than budget
inline const QColor kBannerRed{192, 0, 0};           // a verdict banner: a warning
inline const QColor kBudgetBlue{31, 95, 200};        // the budget's line in a graph
inline const QColor kActualGreen{30, 158, 60};       // the actual income's line
inline const QColor kActualRed{208, 33, 33};         // the actual spending's line
inline const QColor kPastBlue{16, 70, 200};          // figures of weeks gone by
inline const QColor kPastGround{221, 232, 250};      // and the ground under them
inline const QColor kPastBar{198, 216, 245};         // and the bar over their captions
inline const QColor kSwatchEdge{128, 128, 128};      // the edge of a legend's colour swatch
// Series of a chart that were given no colour, in turn.
inline const QColor kChartSeries[] = {{79, 129, 189}, {192, 80, 77}, {155, 187, 89}, {128, 100, 162},
                                      {75, 172, 198}, {247, 150, 70}, {31, 73, 125},  {127, 127, 127}};
// The print preview: the desk around the pages, and their shadow.
inline const QColor kPreviewDesk{154, 154, 154};
inline const QColor kPreviewShadow{80, 80, 80};

}  // namespace pk
