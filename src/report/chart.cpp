/*
 * Draws a report chart into any painter by building a short-lived Qt Charts scene. PaintChart sets
 * up a QChart, adds every pie series when any is present and otherwise the line series with their
 * axes, then styles the legend. It lays the chart out at its paper size in 96-dpi pixels and
 * renders the scene scaled into the target rectangle. addPie and addLines only add to the chart
 * they are handed; the stack-held scene takes ownership of the chart and everything in it and
 * deletes them when PaintChart returns. ColourFromBgr unpacks a blue-green-red integer into a
 * colour.
 */
#include "report/chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadialGradient>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "report/report.h"
#include "ui/lookpalette.h"

namespace pk::report {

namespace {

// The chart is laid out as if on a 96-dpi screen and then scaled into the target.
constexpr double kChartDpi = 96.0;

// With shading, a radial gradient in the slice's own bounding box runs from a 15% lighter centre
// to the plain colour at the rim.
QBrush sliceBrush(const QColor& colour, bool shaded) {
  if (!shaded) return QBrush(colour);
  QRadialGradient g(QPointF(0.5, 0.5), 0.5);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0, colour.lighter(115));
  g.setColorAt(1, colour);
  return QBrush(g);
}

void addPie(QChart* chart, const ChartSeries& s, const ChartContent& content) {
  auto* pie = new QPieSeries();
  pie->setName(s.title);
  pie->setHoleSize(content.pieHole);
  // Labels outside the pie need room around it.
  pie->setPieSize(s.marks ? 0.62 : 0.8);
  // Labels are optional: a pie whose legend is drawn elsewhere needs none.
  const int n = int(s.values.size());
  // Only positive values count toward the total, which serves just to pick the slices big enough
  // for a label; with values 50, 49 and 1 the total is 100 and the 1% slice stays unlabelled.
  double total = 0;
  for (int i = 0; i < n; ++i) total += std::max(0.0, s.values.at(i));
  for (int i = 0; i < n; ++i) {
    auto* slice = pie->append(i < s.labels.size() ? s.labels.at(i) : QString(), s.values.at(i));
    // A valid colour given at the slice's index wins; otherwise the palette is cycled by index, so
    // slices past the palette's end reuse its colours from the start.
    const QColor colour = i < s.colours.size() && s.colours.at(i).isValid()
                              ? s.colours.at(i)
                              : kChartSeries[size_t(i) % std::size(kChartSeries)];
    slice->setBrush(sliceBrush(colour, content.pieShaded));
    slice->setPen(QPen(Qt::white, 1));
    // A slice too thin to hold its label apart from its neighbours' goes without.
    slice->setLabelVisible(s.marks && total > 0 && s.values.at(i) / total >= 0.025);
    slice->setLabelFont(arial(content.textPoints));
    if (s.marks) slice->setLabelArmLengthFactor(0.12);
  }
  chart->addSeries(pie);
}

// Adds one QLineSeries per line series and tracks the value range over all their points. It then
// picks the X axis: category labels from the first series that has labels, or else a plain numeric
// axis. It adds a numeric Y axis and attaches every line to both axes. widthMm is the chart's
// width on paper, used only to thin the X labels.
void addLines(QChart* chart, const ChartContent& content, double widthMm) {
  auto* yAxis = new QValueAxis();
  yAxis->setLabelsFont(arial(content.textPoints));
  yAxis->setGridLineVisible(content.gridLines);
  yAxis->setLabelFormat(QStringLiteral("%.0f"));
  if (!content.leftTitle.isEmpty()) {
    yAxis->setTitleText(content.leftTitle);
    yAxis->setTitleFont(arial(content.textPoints + 1, true));
  }

  double lo = 0, hi = 0, xlo = 0, xhi = 0;
  bool any = false;
  const ChartSeries* labelled = nullptr;
  std::vector<QLineSeries*> lines;
  for (const ChartSeries& s : content.series) {
    if (s.kind != ChartSeries::Kind::Line) continue;
    if (!labelled && !s.labels.isEmpty()) labelled = &s;
    auto* line = new QLineSeries();
    line->setName(s.title);
    QPen pen(s.colour, s.lineWidth);
    line->setPen(pen);
    line->setPointLabelsVisible(s.marks);
    line->setPointLabelsFont(arial(7));
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    for (int i = 0; i < s.values.size(); ++i) {
      const double x = i < s.xValues.size() ? s.xValues.at(i) : double(i);
      const double y = s.values.at(i);
      line->append(x, y);
      // The first point seeds both ranges, so they are not pulled toward zero.
      if (!any) { lo = hi = y; xlo = xhi = x; any = true; }
      lo = std::min(lo, y); hi = std::max(hi, y);
      xlo = std::min(xlo, x); xhi = std::max(xhi, x);
    }
    chart->addSeries(line);
    lines.push_back(line);
  }

  QAbstractAxis* xAxis = nullptr;
  // Given bottom bounds win; otherwise the data's X range is used, kept at least one unit wide, so
  // points all at x=3 give 3..4 and no points give 0..1.
  const double xmin = content.bottomMin.value_or(xlo);
  const double xmax = content.bottomMax.value_or(std::max(xhi, xmin + 1));
  if (content.bottomShowsLabels && labelled) {
    auto* cat = new QCategoryAxis();
    cat->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A label stands at its series' xValues entry or at its index, the same rule the points
    // follow.
    auto xOf = [labelled](int i) { return i < labelled->xValues.size() ? labelled->xValues.at(i) : double(i); };
    int shown = 0;
    for (int i = 0; i < labelled->labels.size(); ++i) shown += xOf(i) >= xmin && xOf(i) <= xmax ? 1 : 0;
    // Labels stand at least twice their height apart; when too many, every k-th is shown.
    const double spacingMm = content.textPoints * 25.4 / 72.0 * 2.0;
    // With 8-point text the labels need about 5.64 mm each; 60 labels in range across a 100 mm
    // chart (90 mm usable) give ceil(338.7 / 90) = 4, so every fourth label is shown.
    const int step = std::max(1, int(std::ceil(shown * spacingMm / std::max(1.0, widthMm * 0.9))));
    int seen = 0;
    for (int i = 0; i < labelled->labels.size(); ++i) {
      const double x = xOf(i);
      if (x < xmin || x > xmax) continue;
      // Only labels inside the range are counted, so the first visible label is always shown and
      // the step runs from it.
      if (seen++ % step == 0) cat->append(labelled->labels.at(i), x);
    }
    cat->setRange(xmin, xmax);
    cat->setStartValue(xmin);
    xAxis = cat;
  } else {
    auto* val = new QValueAxis();
    val->setRange(xmin, xmax);
    val->setLabelFormat(QStringLiteral("%.0f"));
    xAxis = val;
  }
  xAxis->setLabelsFont(arial(content.textPoints));
  xAxis->setLabelsAngle(-content.bottomLabelAngle);  // Qt turns clockwise
  xAxis->setGridLineVisible(content.gridLines);
  if (!content.bottomTitle.isEmpty()) {
    xAxis->setTitleText(content.bottomTitle);
    xAxis->setTitleFont(arial(content.textPoints + 1, content.bottomTitleBold));
  }

  // If either Y bound is given, or there are no points, the given bounds are used and the other is
  // filled from the data, or from 0..1 without data. Otherwise the axis reaches down to zero or
  // below, is widened by one when all values are equal, and is rounded to nice numbers; values 120
  // to 480 start as 0..480.
  if (content.leftMin || content.leftMax || !any) {
    yAxis->setRange(content.leftMin.value_or(any ? lo : 0), content.leftMax.value_or(any ? hi : 1));
  } else {
    if (hi == lo) hi = lo + 1;
    yAxis->setRange(std::min(0.0, lo), hi);
    yAxis->applyNiceNumbers();
  }
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  // The series are attached only after both axes have been added to the chart, because Qt Charts
  // attaches a series only to axes the chart already holds.
  for (QLineSeries* line : lines) {
    line->attachAxis(xAxis);
    line->attachAxis(yAxis);
  }
}

}  // namespace

void PaintChart(QPainter& painter, const QRectF& target, const QSizeF& sizeMm, const ChartContent& content) {
  if (target.isEmpty() || sizeMm.isEmpty()) return;
  // The paper size in 96-dpi pixels, so a chart 100 mm wide is laid out about 378 px wide.
  // Rendering then stretches it into the target, so point-sized texts keep their size on paper.
  const QSizeF logical = sizeMm * (kChartDpi / 25.4);

  QGraphicsScene scene;
  auto* chart = new QChart();  // the scene owns it
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundVisible(false);
  chart->setDropShadowEnabled(false);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  // Axis numbers in the user's format, with thousands separators.
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale());
  if (!content.title.isEmpty()) {
    chart->setTitle(content.title);
    chart->setTitleFont(arial(11, true));
  }
  // Pies take precedence: as soon as any series is a pie, no line series or axes are drawn.
  bool pies = false;
  for (const ChartSeries& s : content.series) {
    if (s.kind == ChartSeries::Kind::Pie) {
      addPie(chart, s, content);
      pies = true;
    }
  }
  if (!pies) addLines(chart, content, sizeMm.width());

  QLegend* legend = chart->legend();
  legend->setVisible(content.legend);
  legend->setAlignment(content.legendAlignment);
  legend->setFont(arial(content.textPoints));
  // Legend markers exist only once the series have been added. Each marker's label takes the brush
  // of its series or slice.
  if (content.legendInSeriesColours) {
    for (QLegendMarker* m : legend->markers()) m->setLabelBrush(m->brush());
  }

  // The geometry is set and the layout activated before rendering, so the axes and legend are
  // placed at the logical size. The scene rect matches it, so exactly that area is mapped onto the
  // target, stretched without keeping its aspect ratio.
  scene.addItem(chart);
  chart->setGeometry(QRectF(QPointF(0, 0), logical));
  chart->layout()->activate();
  scene.setSceneRect(QRectF(QPointF(0, 0), logical));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, target, QRectF(QPointF(0, 0), logical), Qt::IgnoreAspectRatio);
  painter.restore();
}

QColor ColourFromBgr(qint64 value) {
  // The low byte is red, the next green and the third blue; bits above the 24th are ignored, so
  // 65280 gives pure green.
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace pk::report
