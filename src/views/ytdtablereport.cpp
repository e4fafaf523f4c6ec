/*
 * Builds the year-to-date table as one A4 portrait section. It has the heading with the budget
 * start, a page header with the column captions and the week bars, an Income and an Outgoing group
 * of item rows each ending in its total, and a summary of the net and the balance. Every cell sits
 * in one of the fixed columns defined here. Item icons are loaded once per name through a small
 * cache. The PDF writer looks for icons beside the data file, and the CSV writer writes the
 * figures without building pages.
 */
#include "views/ytdtablereport.h"

#include <QFileInfo>
#include <QHash>

#include "core/store/tdmdata.h"
#include "report/standard.h"
#include "core/format/display.h"

namespace pk {

using namespace report;

namespace {

// Columns across the 190 mm between the margins of an A4 page.
constexpr double kWidth = 190;
// Each column is an x and a width; they run end to end from 0 to 190, for example kName's 12 + 58
// reaching kActual's 70.
const Column kIcon{0, 12}, kName{12, 58}, kActual{70, 38}, kBudget{108, 38}, kDifference{146, 44};
constexpr double kRowHeight = 7;

// A money cell: right-aligned, a negative figure in dark red.
void money(Band& b, const Column& c, double y, double h, double value, const TextStyle& base, const QLocale& locale,
           const QString& name) {
  TextStyle s = base;
  s.alignment = Qt::AlignRight | Qt::AlignVCenter;
  // -0.005 and below turn dark red, while -0.004 keeps the base colour.
  if (value <= -0.005) s.colour = kNegativeFigure;
  b.text(c.at(y, h), MoneyText(value, locale), s, name);
}

// Three figures side by side in the three money columns.
void figures(Band& b, double y, double h, const ActualBudget& v, double difference, const TextStyle& s,
             const QLocale& locale, const QString& suffix) {
  // The suffix goes between m and the column letter F, B or T, so "item" gives the cell names
  // mitemF1, mitemB1 and mitemT1.
  money(b, kActual, y, h, v.actual, s, locale, QStringLiteral("m%1F1").arg(suffix));
  money(b, kBudget, y, h, v.budget, s, locale, QStringLiteral("m%1B1").arg(suffix));
  money(b, kDifference, y, h, difference, s, locale, QStringLiteral("m%1T1").arg(suffix));
}

Band pageHeader(const YearToDate& t, const QLocale& locale) {
  Band b(32);
  const TextStyle caption = CellText(16, true, Qt::AlignRight);
  b.text(kActual.at(0, 8), QStringLiteral("Actual"), caption);
  b.text(kBudget.at(0, 8), QStringLiteral("Budget"), caption);
  b.text(kDifference.at(0, 8), QStringLiteral("Actual-Budget"), caption);
  const TextStyle under = CellText(9.5, false, Qt::AlignRight);
  b.text(kActual.at(7.5, 5), QStringLiteral("year to date"), under);
  b.text(kBudget.at(7.5, 5), QStringLiteral("year to date"), under);

  const TextStyle barText = CellText(10.5, true, Qt::AlignLeft);
  const TextStyle barValue = CellText(10.5, false, Qt::AlignRight);
  // Two grey bars, at 14 and 22, each 7 high, with the caption at the left and the same value
  // under both Actual and Budget; names such as mweekF1 and mweekB1 tell the cells apart.
  const struct { double y; const char* caption; QString value; const char* name; } bars[] = {
      {14, "To week number", QString::number(t.year.week), "mweek"},
      {22, "Week ending Sunday", ShortDate(t.year.weekEnding, locale), "mend"}};
  for (const auto& bar : bars) {
    b.rule(bar.y, kWidth, kBarGrey, 7);
    b.text(QRectF(0, bar.y, kActual.x, 7), QString::fromLatin1(bar.caption), barText);
    b.text(kActual.at(bar.y, 7), bar.value, barValue, QString::fromLatin1(bar.name) + QStringLiteral("F1"));
    b.text(kBudget.at(bar.y, 7), bar.value, barValue, QString::fromLatin1(bar.name) + QStringLiteral("B1"));
  }
  return b;
}

Band groupHeader(const QString& title, bool income) {
  Band b(19);
  TextStyle h = CellText(16, true, Qt::AlignLeft);
  h.padding = 0;
  h.colour = kGreen;
  b.text(QRectF(0, 1, kWidth, 9), title, h, QStringLiteral("mheader1"));
  TextStyle cell = CellText(10, true, Qt::AlignLeft);
  cell.fill = income ? kReportLime : kReportRed;
  cell.colour = income ? Qt::black : Qt::white;
  b.text(kIcon.at(11, 7), QStringLiteral("Item"), cell, QStringLiteral("sh11"));
  b.text(kName.at(11, 7), QStringLiteral("Item name"), cell, QStringLiteral("sh21"));
  return b;
}

// The group's continued header: the title followed by "(continued)", without the Item captions.
Band continuedHeader(const QString& title) {
  Band b(8);
  TextStyle s = CellText(10, true, Qt::AlignLeft);
  s.colour = kGreen;
  s.padding = 0;
  b.text(QRectF(0, 1, kWidth, 6), title + QStringLiteral(" (continued)"), s);
  return b;
}

// Caches images by icon name, so each file is checked and loaded only once even when many rows
// share it. A missing file is cached as a null image; an empty name returns a null image without
// touching the cache.
class Icons {
 public:
  explicit Icons(const ProgramFolder& folder) : folder_(folder) {}
  QImage get(const QString& icon) {
    if (icon.isEmpty()) return {};
    auto it = cache_.find(icon);
    if (it == cache_.end()) {
      const QString path = folder_.imageFile(icon);
      it = cache_.insert(icon, QFileInfo::exists(path) ? QImage(path) : QImage());
    }
    return *it;
  }

 private:
  // Held by reference, so the folder must outlive the cache, as it does inside
  // BuildYearToDateTableReport.
  const ProgramFolder& folder_;
  QHash<QString, QImage> cache_;
};

Band itemRow(const YearToDateRow& row, Icons& icons, const QLocale& locale) {
  Band b(kRowHeight);
  TextStyle s = CellText(10, false, Qt::AlignLeft);
  s.frame.bottom = true;
  s.frame.colour = kHairline;
  s.frame.width = 0.15;
  // The empty framed cell gives the icon column its bottom rule; the picture is drawn over it
  // afterwards.
  b.text(kIcon.at(0, kRowHeight), QString(), s);
  b.text(kName.at(0, kRowHeight), row.name, s, QStringLiteral("mitem1"));
  figures(b, 0, kRowHeight, row, row.difference(), s, locale, QStringLiteral("item"));
  // The 5.5 square sits 3 in from the icon column and 0.75 down, centred top to bottom in the
  // 7-high row.
  b.picture(QRectF(kIcon.x + 3, 0.75, 5.5, 5.5), icons.get(row.icon), QStringLiteral("P1"));
  return b;
}

Band groupFooter(const QString& caption, const ActualBudget& total, const QLocale& locale) {
  Band b(13);
  b.rule(1, kWidth, kBarGrey, 8);
  const TextStyle s = CellText(11, true, Qt::AlignLeft);
  b.text(QRectF(0, 1, kActual.x, 8), caption, s, QStringLiteral("txtTotal0"));
  figures(b, 1, 8, total, total.difference(), s, locale, QStringLiteral("total"));
  return b;
}

Group itemGroup(const QString& title, const std::vector<YearToDateRow>& rows, const ActualBudget& total,
                bool income, Icons& icons, const QLocale& locale) {
  Group g;
  g.header = groupHeader(title, income);
  g.continuedHeader = continuedHeader(title);
  for (const YearToDateRow& r : rows) g.rows.push_back(itemRow(r, icons, locale));
  // The footer caption is the title plus " total", for example "Income total".
  g.footer = groupFooter(title + QStringLiteral(" total"), total, locale);
  return g;
}

Band summary(const YearToDate& t, const QLocale& locale) {
  Band b(22);
  b.rule(1, kWidth, kLine, 0.5);
  const TextStyle plain = CellText(11, false, Qt::AlignLeft);
  b.text(QRectF(0, 3, kActual.x, 8), QStringLiteral("Income - outgoing"), plain);
  figures(b, 3, 8, t.net, t.net.difference(), plain, locale, QStringLiteral("less"));
  b.rule(12, kWidth, kBarGrey, 9);
  const TextStyle bold = CellText(12, true, Qt::AlignLeft);
  b.text(QRectF(0, 12, kActual.x, 9), QStringLiteral("Balance of all accounts"), bold);
  figures(b, 12, 9, t.balance, t.net.difference(), bold, locale, QStringLiteral("all"));
  return b;
}

}  // namespace

report::Report BuildYearToDateTableReport(const YearToDate& t, const ProgramFolder& folder, const QLocale& locale) {
  Section s;
  s.page.paper = Paper::A4;
  s.page.orientation = QPageLayout::Portrait;
  Band title = HeadingBand(kWidth, QStringLiteral("Year to date against budget table"),
                           QStringLiteral("For  your budget start date of ") + ShortDate(t.year.start, locale));
  title.height += 2;
  s.reportTitle = title;
  s.pageHeader = pageHeader(t, locale);
  Icons icons(folder);
  // A group appears only when it has items; its name follows its type.
  if (!t.income.empty()) {
    s.groups.push_back(itemGroup(QStringLiteral("Income"), t.income, t.incomeTotal, true, icons, locale));
  }
  if (!t.outgoing.empty()) {
    s.groups.push_back(itemGroup(QStringLiteral("Outgoing"), t.outgoing, t.outgoingTotal, false, icons, locale));
  }
  s.summary = summary(t, locale);
  s.pageFooter = PageFooterBand(kWidth, ShortDate(t.year.today, locale));
  return Report{QStringLiteral("Year to date against budget table"), {s}};
}

report::Document PrepareYearToDateTableDocument(TdmData& data, const ProgramFolder& folder) {
  return Document::prepare(BuildYearToDateTableReport(BuildYearToDateRows(data), folder));
}

// Neither writer uses the prompter.
bool WriteYearToDateTablePdf(TdmData& data, Prompter&, const QString& file, QString* error) {
  // The program folder is the one that holds the data file.
  const ProgramFolder folder(QFileInfo(data.DatabasePath).absolutePath());
  return PrepareYearToDateTableDocument(data, folder).writePdf(file, error);
}

bool WriteYearToDateTableCsv(TdmData& data, Prompter&, const QString& file, QString* error) {
  return YearToDateCsv(BuildYearToDateRows(data)).writeTo(file, error);
}

}  // namespace pk
