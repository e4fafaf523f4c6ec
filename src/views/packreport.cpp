/*
 * Builds the budget pack as one document. Each view listed by PackParts is prepared first, and a
 * running page count records where each view starts. Then a cover and a contents page are
 * prepared, put in front of the views, and everything is joined into one document. The starting
 * page numbers hold only while the cover and the contents page are one page each, because counting
 * starts at 3. WriteBudgetPackPdf prepares the pack with the data file's folder and writes it
 * straight to a PDF.
 */
#include "views/packreport.h"

#include <QDir>

#include "ui/look.h"
#include "core/budget/calendar.h"
#include "core/figures/annualbudget.h"
#include "report/standard.h"
#include "views/annualbudgetreport.h"
#include "views/forecastreport.h"
#include "views/ytdgraphreport.h"
#include "views/ytdpiereport.h"
#include "views/ytdtablereport.h"
#include "core/format/display.h"

namespace pk {

using namespace report;

namespace {

// Width shared by every band of the cover and the contents page; all rectangles below are placed
// inside it. For example, the logo is centred at 195.9 / 2 - 40 = 57.95 for its 80-wide box.
constexpr double kWidth = 195.9;

// Centred and wrapping, so long text such as a deep folder path breaks onto more lines inside its
// box instead of running past it.
TextStyle centred(double points, bool bold, const QColor& colour = Qt::black) {
  TextStyle s;
  s.font = arial(points, bold);
  s.colour = colour;
  s.alignment = Qt::AlignCenter;
  s.wrap = true;
  return s;
}

// The cover is a single band with fixed vertical positions: the logo, the title, a rule at 84, the
// budget year from BudgetStart to BudgetYearEnd, today's date, and the program folder as an
// absolute path with the platform's separators.
Report cover(const ProgramFolder& folder, DayNumber start, DayNumber today) {
  Section s;
  s.page = LetterPage();
  Band b(200);
  b.picture(QRectF(kWidth / 2 - 40, 20, 80, 30), artPixmap(QStringLiteral("logo.png"), QSize(300, 112)).toImage(),
            QStringLiteral("Logo"));
  b.text(QRectF(0, 62, kWidth, 16), QStringLiteral("Budget pack"), centred(30, true, kGreen), QStringLiteral("Title"));
  b.rule(84, kWidth, kLine, 0.8);
  const QString year = QStringLiteral("Budget year: 52 weeks from Monday %1 to Sunday %2")
                           .arg(ShortDate(start), ShortDate(BudgetYearEnd(start)));
  b.text(QRectF(0, 96, kWidth, 10), year, centred(14, false), QStringLiteral("BudgetYear"));
  b.text(QRectF(0, 108, kWidth, 10), QStringLiteral("Today's date: ") + ShortDate(today), centred(14, false),
         QStringLiteral("Today"));
  // The caption is left unnamed, while the value under it is named "Folder".
  b.text(QRectF(10, 126, kWidth - 20, 8), QStringLiteral("Program folder"), centred(10, true), QString());
  b.text(QRectF(10, 134, kWidth - 20, 14), QDir::toNativeSeparators(QDir(folder.root()).absolutePath()),
         centred(10, false), QStringLiteral("Folder"));
  Group g;
  g.rows.push_back(b);
  s.groups.push_back(std::move(g));
  s.pageFooter = PageFooterBand(kWidth, ShortDate(today));
  return Report{QStringLiteral("Budget pack"), {s}};
}

// One underlined row per entry, in the order given. The title sits in the left kWidth - 25 and
// "page N" is right-aligned in the last 25.
Report contentsPage(const std::vector<PackEntry>& entries, DayNumber today) {
  Section s;
  s.page = LetterPage();
  s.reportTitle = HeadingBand(kWidth, QStringLiteral("Contents"));
  Group g;
  for (const PackEntry& e : entries) {
    Band line(11);
    TextStyle t;
    t.font = arial(13);
    t.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    t.padding = 2;
    t.frame.bottom = true;
    t.frame.colour = kLine;
    line.text(QRectF(0, 1, kWidth - 25, 9), e.title, t, QStringLiteral("Entry"));
    // The same style is reused, so the page number keeps the title's padding and bottom frame;
    // only its alignment and weight change.
    t.alignment = Qt::AlignRight | Qt::AlignVCenter;
    t.font = arial(13, true);
    line.text(QRectF(kWidth - 25, 1, 25, 9), QStringLiteral("page %1").arg(e.firstPage), t,
              QStringLiteral("EntryPage"));
    g.rows.push_back(line);
  }
  s.groups.push_back(std::move(g));
  s.pageFooter = PageFooterBand(kWidth, ShortDate(today));
  return Report{QStringLiteral("Contents"), {s}};
}

}  // namespace

// Built once on first call and kept for the run; the order here is both the print order and the
// contents order. Each lambda adapts one view's prepare function to the common signature and
// ignores the arguments that view does not take.
const std::vector<PackPart>& PackParts() {
  static const std::vector<PackPart> parts = {
      {QStringLiteral("Annual budget"),
       [](TdmData& data, Prompter& prompter, const ProgramFolder&) {
         return PrepareAnnualBudgetDocument(data, prompter, AnnualBudgetSource::ViewPage);
       }},
      {QStringLiteral("Year to date against budget table"),
       [](TdmData& data, Prompter&, const ProgramFolder& folder) { return PrepareYearToDateTableDocument(data, folder); }},
      {QStringLiteral("Year to date against budget graphs"),
       [](TdmData& data, Prompter& prompter, const ProgramFolder&) {
         return PrepareYearToDateGraphDocument(data, prompter);
       }},
      {QStringLiteral("Year to date pie charts"),
       [](TdmData& data, Prompter& prompter, const ProgramFolder&) {
         return PrepareYearToDatePiesDocument(data, prompter);
       }},
      {QStringLiteral("Forecast to year end"),
       [](TdmData& data, Prompter& prompter, const ProgramFolder& folder) {
         return PrepareForecastDocument(data, prompter, folder);
       }},
  };
  return parts;
}

report::Document PrepareBudgetPack(TdmData& data, Prompter& prompter, const ProgramFolder& folder,
                                   std::vector<PackEntry>* contents) {
  const DayNumber today = data.clock().todayNumber();
  std::vector<Document> views;
  std::vector<PackEntry> entries;
  // Worked example: if the annual budget prepares 2 pages, it starts on page 3 and the
  // year-to-date table starts on page 5.
  int page = 3;  // after the cover and the contents
  for (const PackPart& part : PackParts()) {
    // Each view is prepared before the next entry is made, because its page count gives the next
    // view's first page.
    views.push_back(part.prepare(data, prompter, folder));
    entries.push_back({part.title, page});
    page += views.back().pageCount();
  }
  // The cover and the contents page come last in preparation and first in the document, since the
  // contents page needs the page numbers counted above.
  std::vector<Document> all{Document::prepare(cover(folder, BudgetStart(data), today)),
                            Document::prepare(contentsPage(entries, today))};
  all.insert(all.end(), views.begin(), views.end());
  // The entries are copied out only when the caller asked for them.
  if (contents) *contents = entries;
  return Document::join(QStringLiteral("Budget pack"), all);
}

bool WriteBudgetPackPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  // The pack is prepared with the data file's folder, not a folder passed in by the caller.
  return PrepareBudgetPack(data, prompter, DataFileFolder(data)).writePdf(file, error);
}

}  // namespace pk
