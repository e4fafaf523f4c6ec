/*
 * Lays out the forecast report as sections: a summary of every item's forecast, budget and
 * difference, then eleven weekly sections of five budget weeks each, with the weeks marked past
 * shaded. Item name widths are measured once and shared by each section's RowStyles, which decide
 * row by row whether a name wraps and lets its band grow. Both kinds of section shrink row height
 * and font so that the groups fit one printed page where they can. The public writers get the
 * Forecast through forecastFigures, which also warns of items with no frequency. They pass it to
 * the report for PDF, with icons from the data file's folder, or to the CSV builders.
 */
#include "views/forecastreport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "core/figures/annualbudget.h"
#include "core/format/csv.h"
#include "core/store/tdmdata.h"
#include "report/standard.h"
#include "core/format/display.h"

namespace pk {

using namespace report;

namespace {

constexpr double kWidth = 195.9;  // between the margins of a Letter page

// A non-bold body cell whose only border is a 0.15-wide hairline along its bottom.
TextStyle rowStyle(double points, Qt::Alignment horizontal, bool wrap = false) {
  TextStyle s = CellText(points, false, horizontal);
  s.wrap = wrap;
  s.frame.bottom = true;
  s.frame.colour = kHairline;
  s.frame.width = 0.15;
  return s;
}

QString groupName(bool income) { return income ? QStringLiteral("Income") : QStringLiteral("Outgoing"); }
QString groupTotalName(bool income) { return income ? QStringLiteral("Income total") : QStringLiteral("Outgoing total"); }
const QString kIncomingOutgoing = QStringLiteral("Incoming \u2013 outgoing");
const QString kBalance = QStringLiteral("Balance of all accounts");

// The group heading and its two coloured cells, lime for income, red for outgoings.
void groupHeading(Band& b, bool income, const Column& icon, const Column& name, const QString& itemName,
                  const QString& headingName, const QString& cellSuffix) {
  // The heading takes y 0 to 8.5 and the two coloured cells y 9 to 15, so the band must be at
  // least 15 high; both callers give 16.
  TextStyle h = CellText(14, true, Qt::AlignLeft);
  h.colour = kGreen;
  h.padding = 0;
  b.text(QRectF(0, 0, kWidth, 8.5), groupName(income), h, headingName);
  TextStyle cell = CellText(9, true, Qt::AlignLeft);
  cell.fill = income ? kReportLime : kReportRed;
  cell.colour = income ? Qt::black : Qt::white;
  cell.padding = 1;
  // cellSuffix keeps the cell names of each section apart: "1" on the summary, and the page index
  // plus 2 ("2" to "12") on the weekly pages.
  b.text(icon.at(9, 6), QStringLiteral("Item"), cell, QStringLiteral("sh1") + cellSuffix);
  b.text(name.at(9, 6), itemName, cell, QStringLiteral("sh2") + cellSuffix);
}

// ---- the summary page ----

const Column kSIcon{0, 11}, kSName{11, 77}, kSF{88, 35.9}, kSB{123.9, 36}, kST{159.9, 36};

Band summaryHeader(const Forecast& fc, const QLocale& locale) {
  // It is 27 high: two caption lines (0–5.5 and 5–9.5), then two bars at 11 and 18.5, each 6.5
  // tall, ending at 25.
  Band b(27);
  const TextStyle caption = CellText(10, true, Qt::AlignRight);
  b.text(kSF.at(0, 5.5), QStringLiteral("Forecast"), caption);
  b.text(kSB.at(0, 5.5), QStringLiteral("Budget"), caption);
  b.text(kST.at(0, 5.5), QStringLiteral("Forecast-Budget"), caption);
  b.text(kSF.at(5, 4.5), QStringLiteral("to year end"), CellText(8, false, Qt::AlignRight));
  // The Forecast and Budget columns show the same week count and year-end date; the difference
  // column stays empty in these bars.
  const QString weeks = QString::number(kForecastWeeks), end = ShortDate(fc.year.end, locale);
  const struct { double y; QString caption, value; const char* f; const char* bName; } bars[] = {
      {11, QStringLiteral("To week number"), weeks, "mweekF1", "mweekB1"},
      {18.5, QStringLiteral("Week ending Sunday"), end, "mendF1", "mendB1"}};
  for (const auto& bar : bars) {
    // A rule 6.5 thick makes the grey bar behind the caption and the values.
    b.rule(bar.y, kWidth, kBarGrey, 6.5);
    b.text(QRectF(0, bar.y, kSF.x, 6.5), bar.caption, CellText(9.5, true, Qt::AlignLeft));
    const TextStyle v = CellText(9.5, false, Qt::AlignRight);
    b.text(kSF.at(bar.y, 6.5), bar.value, v, QString::fromLatin1(bar.f));
    b.text(kSB.at(bar.y, 6.5), bar.value, v, QString::fromLatin1(bar.bName));
  }
  return b;
}

// Item names measured once at 10 points; a name wider than its cell wraps.
using NameWidths = QHash<QString, double>;

// Each distinct name is measured once, even when it appears in both groups.
NameWidths measureNames(const Forecast& fc) {
  NameWidths widths;
  const QFont font = arial(10);
  for (const auto* rows : {&fc.income, &fc.outgoing}) {
    for (const ForecastRow& r : *rows) {
      if (!widths.contains(r.name)) widths.insert(r.name, TextWidth(font, r.name));
    }
  }
  return widths;
}

// The looks of an item row's cells, made once for all rows of a group.
struct RowStyles {
  TextStyle name, wrappedName, future, past;
  double points;
  const NameWidths& widths;
  RowStyles(double points, const NameWidths& widths)
      : name(rowStyle(points, Qt::AlignLeft)),
        wrappedName(rowStyle(points, Qt::AlignLeft, true)),
        future(rowStyle(points, Qt::AlignRight)),
        past(future),
        points(points),
        widths(widths) {
    past.colour = kPastBlue;
    past.fill = kPastGround;
  }
  // Whether the name stands on one line in a cell this wide (with a little to spare).
  bool oneLine(const QString& text, double cellWidth) const {
    // The 10-point width is scaled to the row's points, with 4% to spare. For example, a name 60
    // wide in 8-point text needs 60 × 0.8 × 1.04 = 49.92, which fits a cell 52 wide with a padding
    // of 1 (50 free). A name that was never measured counts as 1e9 wide and always wraps.
    return widths.value(text, 1e9) * points / 10 * 1.04 <= cellWidth - 2 * name.padding;
  }
  // Puts the name in the band; a name that needs more lines lets the band grow.
  void putName(Band& b, const QRectF& cell, const QString& text, const QString& cellName) const {
    const bool single = oneLine(text, cell.width());
    // stretch is set on each band, so only the rows whose name wraps may grow past the height h.
    b.stretch = !single;
    b.text(cell, text, single ? name : wrappedName, cellName);
  }
};

// These are the heights set aside when working out how much room is left for item rows on one
// page.
constexpr double kSummaryTitle = 27, kSummaryHeader = 27, kSummaryGroupHead = 16, kSummaryGroupFoot = 11,
                 kSummaryEnd = 20;
constexpr double kSummaryRow = 6.5, kSummarySmallestRow = 5.0;

Band summaryRow(const ForecastRow& r, const QImage& icon, double h, const RowStyles& styles, const QLocale& locale) {
  Band b(h);
  // The icon square is at most 5.3, and 1.2 less than the row, centred vertically. For example, h
  // = 5.0 gives a side of 3.8 at y 0.6.
  const double side = std::min(5.3, h - 1.2);
  b.picture(QRectF(kSIcon.x + 2, (h - side) / 2, side, side), icon, QStringLiteral("P1"));
  styles.putName(b, kSName.at(0, h), r.name, QStringLiteral("mName1"));
  b.text(kSF.at(0, h), MoneyText(r.forecast, locale), styles.future, QStringLiteral("mitemF1"));
  b.text(kSB.at(0, h), MoneyText(r.budgetTotal, locale), styles.future, QStringLiteral("mItemB1"));
  b.text(kST.at(0, h), MoneyText(r.difference, locale), styles.future, QStringLiteral("mitemT1"));
  return b;
}

Band totalsLine(const QString& caption, const QString& captionName, const QStringList& values,
                const QStringList& names, double points) {
  // The caption spans from the left edge to the Forecast column. The three values take the
  // Forecast, Budget and difference columns at y 1, so values and names must each hold at least
  // three entries.
  Band b(8);
  b.text(QRectF(0, 1, kSF.x, 6.5), caption, CellText(points, true, Qt::AlignLeft), captionName);
  const Column cols[] = {kSF, kSB, kST};
  for (int i = 0; i < 3; ++i) b.text(cols[i].at(1, 6.5), values[i], CellText(points, true, Qt::AlignRight), names[i]);
  return b;
}

Section summarySection(const Forecast& fc, const IconLookup& icons, const NameWidths& widths, const QLocale& locale) {
  Section s;
  s.page = LetterPage();
  Band title = HeadingBand(kWidth, QStringLiteral("Forecast to year end"),
                           QStringLiteral("For 52 weeks, starting Monday ") + ShortDate(fc.year.start, locale) +
                               QStringLiteral(" :: Today's date ") + ShortDate(fc.year.today, locale));
  title.height += 2;
  s.reportTitle = title;
  s.pageHeader = summaryHeader(fc, locale);
  s.pageFooter = PageFooterBand(kWidth, ShortDate(fc.year.today, locale));
  auto money = [&locale](double v) { return MoneyText(v, locale); };
  // The summary keeps to one printed page when its rows can be made a little
  // smaller for it; otherwise each group is kept together as far as it can be.
  const int groups = !fc.income.empty() + !fc.outgoing.empty();
  const int n = int(fc.income.size() + fc.outgoing.size());
  const double room = s.page.contentRect().height() - kSummaryTitle - kSummaryHeader - BandHeight(*s.pageFooter) -
                      kSummaryEnd - groups * (kSummaryGroupHead + kSummaryGroupFoot) - 2;
  // For example, 300 of room and 50 items give 6.0 per row. That leaves h at 6.0 and the font at 8
  // + 1.5 × 1.0 / 1.5 = 9.0 points. With 100 items h would be 3.0, below 5.0, so the rows go back
  // to 6.5 at 9.5 points and the summary runs over more than one page.
  double h = n > 0 ? std::min(kSummaryRow, room / n) : kSummaryRow;
  if (h < kSummarySmallestRow) h = kSummaryRow;
  const double points = 8.0 + 1.5 * (h - kSummarySmallestRow) / (kSummaryRow - kSummarySmallestRow);
  for (const bool income : {true, false}) {
    const auto& rows = income ? fc.income : fc.outgoing;
    if (rows.empty()) continue;  // a group appears only with items, as a group header does
    const ForecastGroupTotal& t = income ? fc.incomeTotal : fc.outgoingTotal;
    Group g;
    Band head(16);
    groupHeading(head, income, kSIcon, kSName, QStringLiteral("Item name"), QStringLiteral("mheader1"),
                 QStringLiteral("1"));
    g.header = head;
    g.continuedHeader = head;
    const RowStyles styles(points, widths);
    for (const ForecastRow& r : rows) {
      // Without an icon lookup, each row gets a null image.
      g.rows.push_back(summaryRow(r, icons ? icons(r.icon) : QImage(), h, styles, locale));
    }
    Band foot = totalsLine(groupTotalName(income), QStringLiteral("txtTotal0"),
                           {money(t.forecast), money(t.budget), money(t.difference())},
                           {QStringLiteral("mtotalF1"), QStringLiteral("mtotalB1"), QStringLiteral("mtotalT1")}, 10);
    // A 0.4 rule at y 0.5 above the totals. The extra 3 makes the footer 11, the kSummaryGroupFoot
    // that was set aside for it.
    foot.rule(0.5, kWidth, kLine, 0.4);
    foot.height += 3;
    g.footer = foot;
    s.groups.push_back(std::move(g));
  }
  const double net = fc.netForecast - fc.netBudget;
  Band sum(20);
  sum.rule(1, kWidth, kGreen, 0.8);
  Band less = totalsLine(kIncomingOutgoing, QStringLiteral("txtincomeout"),
                         {money(fc.netForecast), money(fc.netBudget), money(net)},
                         {QStringLiteral("mlessF1"), QStringLiteral("mlessB1"), QStringLiteral("mlessT1")}, 11);
  // Both balances add the opening figure, which cancels in their difference, so the third column
  // repeats net.
  Band all = totalsLine(kBalance, QStringLiteral("txtBalance"),
                        {money(fc.netForecast + fc.opening), money(fc.netBudget + fc.opening), money(net)},
                        {QStringLiteral("mallF1"), QStringLiteral("mallB1"), QStringLiteral("mallT1")}, 11);
  // Each text of the two totals lines is moved down into the 20-high summary band, at 2.5 and
  // 10.5. std::get throws unless the object is a TextCell, and totalsLine adds only text.
  for (auto [band, y] : {std::pair{&less, 2.5}, std::pair{&all, 10.5}}) {
    for (Object o : band->objects) {
      std::get<TextCell>(o).rect.translate(0, y);
      sum.objects.push_back(o);
    }
  }
  s.summary = sum;
  return s;
}

// ---- the weekly pages ----

constexpr int kWeeksPerPage = 5;
// (52 + 4) / 5 = 11, and the last page holds only budget weeks 50 and 51.
constexpr int kWeeklyPages = (kForecastWeeks + kWeeksPerPage - 1) / kWeeksPerPage;  // 11
const Column kWIcon{0, 9}, kWName{9, 52};
// Each week column is (195.9 − 61) / 5 = 26.98 wide.
constexpr double kWeekX = 61, kWeekWidth = (kWidth - kWeekX) / kWeeksPerPage;
Column weekColumn(int i) { return {kWeekX + i * kWeekWidth, kWeekWidth}; }

constexpr double kNormalRow = 6.0, kSmallestRow = 4.3;
constexpr double kFitMargin = 2;  // kept free when rows are fitted to a page
constexpr double kWeeklyHeader = 15, kWeeklyGroupHead = 16, kWeeklyGroupFoot = 9, kWeeklySummary = 17,
                 kWeeklyTitle = 15;

// The week columns of one weekly page and how their cells look.
struct WeekPage {
  int first = 0;  // budget week (from 0) of the first column
  int count = 0;
  const Forecast* fc = nullptr;
  // i counts columns on this page; first + i must index an existing week in fc->weeks.
  bool past(int i) const { return fc->weeks[size_t(first + i)].past; }
  // Lays the blue ground of the past weeks' columns across a band.
  void ground(Band& b, double y, double h, const QColor& colour = kPastGround) const {
    for (int i = 0; i < count; ++i) {
      if (!past(i)) continue;
      Shape s;
      s.rect = weekColumn(i).at(y, h);
      s.penWidth = 0;
      s.fill = colour;
      b.shape(s);
    }
  }
};

Band weeklyTitle() {
  Band b(kWeeklyTitle);
  TextStyle s = CellText(11, true, Qt::AlignCenter);
  s.fill = kHeadingGrey;
  s.wrap = true;
  b.text(QRectF(0, 0, kWidth, 12),
         QStringLiteral("FORECAST = ACTUAL FIGURES TO DATE IN BLUE SHADED AREA PLUS \nBUDGET FIGURE TO THE END OF THE YEAR"),
         s, QStringLiteral("WeeklyTitle"));
  return b;
}

Band weeklyHeader(const WeekPage& p, const QLocale& locale) {
  Band b(kWeeklyHeader);
  const struct { double y; QString caption; bool dates; } bars[] = {
      {0, QStringLiteral("To week number"), false}, {7, QStringLiteral("Week ending Sunday"), true}};
  for (const auto& bar : bars) {
    b.rule(bar.y, kWidth, kBarGrey, 6.5);
    // The header bars shade the past weeks with kPastBar, not the ground colour the body uses.
    p.ground(b, bar.y, 6.5, kPastBar);
    b.text(QRectF(0, bar.y, kWeekX, 6.5), bar.caption, CellText(9.5, true, Qt::AlignLeft));
    for (int i = 0; i < p.count; ++i) {
      const ForecastWeek& w = p.fc->weeks[size_t(p.first + i)];
      const QString text = bar.dates ? ShortDate(w.ending, locale) : QString::number(w.number);
      // Header cells are named by column (1 to 5); week numbers are bold and dates are not.
      b.text(weekColumn(i).at(bar.y, 6.5), text, CellText(9.5, !bar.dates, Qt::AlignRight),
             (bar.dates ? QStringLiteral("edate") : QStringLiteral("NWeek")) + QString::number(i + 1));
    }
  }
  return b;
}

Band weeklyRow(const WeekPage& p, const ForecastRow& r, const QImage& icon, double h, const RowStyles& styles,
               const QLocale& locale) {
  Band b(h);
  b.picture(QRectF(kWIcon.x + 1.5, 0.5, kWIcon.width - 3, h - 1), icon, QStringLiteral("Picture"));
  styles.putName(b, kWName.at(0, h), r.name, QStringLiteral("mName"));
  for (int i = 0; i < p.count; ++i) {
    const int week = p.first + i;
    // Value cells are named by the absolute budget week, unlike the header and totals cells, which
    // use the column number.
    b.text(weekColumn(i).at(0, h), MoneyText(r.weekValue(week, p.fc->year), locale),
           p.past(i) ? styles.past : styles.future, QStringLiteral("weekv") + QString::number(week));
  }
  return b;
}

Band weeklyLine(const WeekPage& p, const QString& caption, const QString& captionName,
                const std::function<double(const ForecastWeek&)>& value, const QString& valueName, double y,
                double height, const QLocale& locale) {
  // The band is y + height high, so its line sits at y with the space above it left empty.
  Band b(y + height);
  p.ground(b, y, height);
  b.text(QRectF(0, y, kWeekX, height), caption, CellText(9.5, true, Qt::AlignLeft), captionName);
  for (int i = 0; i < p.count; ++i) {
    b.text(weekColumn(i).at(y, height), MoneyText(value(p.fc->weeks[size_t(p.first + i)]), locale),
           CellText(9, true, Qt::AlignRight), valueName + QString::number(i + 1));
  }
  return b;
}

// Row height and font that let a group of n rows fill at most the room given.
std::pair<double, double> rowSize(int n, double room) {
  // For example, 120 of room for 25 rows gives 4.8 per row and 7 + 2 × 0.5 / 1.7 ≈ 7.59 points.
  // Below 4.3 the height is held at 4.3, so the group no longer fits the room given.
  const double h = n > 0 ? std::clamp(room / n, kSmallestRow, kNormalRow) : kNormalRow;
  const double points = 7.0 + 2.0 * (h - kSmallestRow) / (kNormalRow - kSmallestRow);
  return {h, points};
}

Section weeklySection(const Forecast& fc, int q, const IconLookup& icons, const NameWidths& widths,
                      const QLocale& locale) {
  WeekPage p;
  p.fc = &fc;
  p.first = q * kWeeksPerPage;
  // The last page (q = 10) gets 52 − 50 = 2 columns.
  p.count = std::min(kWeeksPerPage, kForecastWeeks - p.first);
  Section s;
  s.page = LetterPage();
  if (q == 0) s.reportTitle = weeklyTitle();
  s.pageHeader = weeklyHeader(p, locale);
  s.pageFooter = PageFooterBand(kWidth, ShortDate(fc.year.today, locale));

  // A weekly page fits one printed page: both groups together, their rows made
  // smaller as needed; when there are too many items for that, each group has a
  // printed page of its own, again with its rows fitted to it.
  const double room = s.page.contentRect().height() - kWeeklyHeader - BandHeight(*s.pageFooter) -
                      (q == 0 ? kWeeklyTitle : 0) - kFitMargin;
  const double fixed = kWeeklyGroupHead + kWeeklyGroupFoot;
  const int nIncome = int(fc.income.size()), nOutgoing = int(fc.outgoing.size());
  const int groups = (nIncome > 0) + (nOutgoing > 0);
  // std::max(1, …) keeps a report with no items from dividing by zero.
  const double together = (room - groups * fixed - kWeeklySummary) / std::max(1, nIncome + nOutgoing);
  const bool onePage = together >= kSmallestRow;
  const QString suffix = QString::number(q + 2);
  for (const bool income : {true, false}) {
    const auto& rows = income ? fc.income : fc.outgoing;
    if (rows.empty()) continue;
    // The last group is the one the summary band follows, so a group on a page of its own sets
    // aside kWeeklySummary only when it is last.
    const bool last = !income || fc.outgoing.empty();
    const auto [h, points] = onePage ? rowSize(nIncome + nOutgoing, room - groups * fixed - kWeeklySummary)
                                     : rowSize(int(rows.size()), room - fixed - (last ? kWeeklySummary : 0));
    Group g;
    // When the groups cannot share one page, each group starts a new one.
    g.newPage = !onePage;
    Band head(kWeeklyGroupHead);
    // Shades the past weeks under the group's coloured cells, y 9 for 6.
    p.ground(head, 9, 6);
    // Only the fifth weekly page (q == 4) writes this caption in capitals.
    groupHeading(head, income, kWIcon, kWName, q == 4 ? QStringLiteral("ITEM NAME") : QStringLiteral("Item name"),
                 QStringLiteral("header"), suffix);
    g.header = head;
    g.continuedHeader = head;
    const RowStyles styles(points, widths);
    for (const ForecastRow& r : rows) {
      g.rows.push_back(weeklyRow(p, r, icons ? icons(r.icon) : QImage(), h, styles, locale));
    }
    Band foot = weeklyLine(
        p, groupTotalName(income), QStringLiteral("txtTotal") + QString::number(q + 1),
        [income](const ForecastWeek& w) { return income ? w.income : w.outgoing; }, QStringLiteral("total"), 1, 7,
        locale);
    foot.rule(0.5, kWidth, kLine, 0.4);
    // weeklyLine gave 1 + 7 = 8; the footer is set to the 9 that was set aside for it.
    foot.height = kWeeklyGroupFoot;
    g.footer = foot;
    s.groups.push_back(std::move(g));
  }
  Band sum = weeklyLine(p, kIncomingOutgoing, QStringLiteral("txtincomeout"),
                        [](const ForecastWeek& w) { return w.minus; }, QStringLiteral("minus"), 2, 7, locale);
  Band balance = weeklyLine(p, kBalance, QStringLiteral("txtBalance"),
                            [](const ForecastWeek& w) { return w.balance; }, QStringLiteral("balance"), 9.5, 7, locale);
  // The balance line's cells and shading join the incoming-minus-outgoing line, making one summary
  // band 17 high.
  sum.objects.insert(sum.objects.end(), balance.objects.begin(), balance.objects.end());
  sum.rule(1, kWidth, kGreen, 0.8);
  sum.height = kWeeklySummary;
  s.summary = sum;
  return s;
}

}  // namespace

IconLookup FolderIcons(const ProgramFolder& folder) {
  // Decoded pictures are kept for the run and read again only when their file changes.
  struct Kept {
    QDateTime modified;
    qint64 size = -1;
    QImage image;
  };
  // A cache shared by every lookup FolderIcons returns and kept for the whole run, keyed by
  // absolute path.
  static QHash<QString, Kept> kept;
  return [folder](const QString& icon) -> QImage {
    if (icon.isEmpty()) return {};
    const QFileInfo file(folder.imageFile(icon));
    if (!file.isFile()) return {};  // a missing file leaves no picture
    // operator[] adds an empty entry with size −1, so the first lookup of a file always reads it.
    Kept& k = kept[file.absoluteFilePath()];
    if (k.size != file.size() || k.modified != file.lastModified()) {
      // Size and modification time are stored even for a null image, so an unreadable file is not
      // read again until it changes.
      k.image = QImage(file.absoluteFilePath());  // an unreadable file gives a null picture
      k.size = file.size();
      k.modified = file.lastModified();
    }
    return k.image;
  };
}

report::Report BuildForecastReport(const Forecast& fc, const IconLookup& icons, const QLocale& locale) {
  Report r;
  r.title = QStringLiteral("Forecast to year end");
  const NameWidths widths = measureNames(fc);
  r.sections.push_back(summarySection(fc, icons, widths, locale));
  // Weekly section q shows budget weeks 5q to 5q + 4.
  for (int q = 0; q < kWeeklyPages; ++q) r.sections.push_back(weeklySection(fc, q, icons, widths, locale));
  return r;
}

namespace {

Forecast forecastFigures(TdmData& data, Prompter& prompter) {
  Forecast figures = BuildForecastRows(data);
  // The warning does not stop the build; the figures are returned as computed.
  if (figures.missingFrequency) prompter.message(MessageKind::Plain, FillAllBudgetMessage());
  return figures;
}

}  // namespace

report::Document PrepareForecastDocument(TdmData& data, Prompter& prompter, const ProgramFolder& folder) {
  return Document::prepare(BuildForecastReport(forecastFigures(data, prompter), FolderIcons(folder)));
}

// Icons for the exported report come from the folder that holds the database file.
ProgramFolder DataFileFolder(const TdmData& data) { return ProgramFolder(QFileInfo(data.DatabasePath).absolutePath()); }

bool WriteForecastPdf(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return PrepareForecastDocument(data, prompter, DataFileFolder(data)).writePdf(file, error);
}

bool WriteForecastCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return ForecastCsv(forecastFigures(data, prompter)).writeTo(file, error);
}

bool WriteForecastWeeksCsv(TdmData& data, Prompter& prompter, const QString& file, QString* error) {
  return ForecastWeeksCsv(forecastFigures(data, prompter)).writeTo(file, error);
}

}  // namespace pk
