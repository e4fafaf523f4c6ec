/*
 * Draws the program's bitmap artwork with QPainter (logo, splash, start-page banners, hub headers,
 * buttons, manual pictures and desktop icons) and passes each image to a caller-supplied put with
 * a group name and a relative path. All text uses one sans family and is measured at 200 px, then
 * scaled linearly to the wanted size. The banner pieces share bandBackground's vertical profile so
 * they join side by side. Each scene paints into its own image between begin and end on a local
 * painter, and writeScenes calls them in turn.
 */
#include "scenes.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

#include "compose.h"
#include "glyphs.h"

namespace art {

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QColor kDarkLime(112, 146, 36);  // the line green, dark enough for text on white

// Paints text with its left end at x; returns the advance.
double drawText(QPainter& p, const QString& t, double x, double baseline, double size, const QColor& c,
                bool bold = true) {
  // The path is built at the requested size, but the advance is measured at 200 px and scaled; an
  // advance of 400 at 200 px gives 40 at size 20. The painter is left with no pen and brush c.
  QPainterPath path = textPath(t, kSans, size, bold, x, baseline);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(path);
  QFont f(kSans);
  f.setPixelSize(200);
  f.setBold(bold);
  return QFontMetricsF(f).horizontalAdvance(t) * size / 200.0;
}

// Gives the same width drawText would return, without drawing, so text can be centred or fitted
// first; with size 1 it is the width per pixel of font size.
double textWidth(const QString& t, double size, bool bold = true) {
  QFont f(kSans);
  f.setPixelSize(200);
  f.setBold(bold);
  return QFontMetricsF(f).horizontalAdvance(t) * size / 200.0;
}

// Draws a glyph into a square box of an existing painter's image.
void drawGlyph(QPainter& p, QSize canvas, const Glyph& g, const QRectF& box, const Ink& ink) {
  // The layer spans the whole canvas with the glyph already placed in box, so it is drawn at the
  // origin, not at box's corner.
  p.drawImage(0, 0, glyphLayer(g, canvas, box, ink));
}

// "Pursekeep" in the two greens.
void wordmark(QPainter& p, double x, double baseline, double size, const QColor& first, const QColor& second) {
  // "keep" starts where the advance of "Purse" ends.
  x += drawText(p, QStringLiteral("Purse"), x, baseline, size, first);
  drawText(p, QStringLiteral("keep"), x, baseline, size, second);
}

QImage logo() {
  QImage img = blank(150, 56);
  QPainter p;
  begin(p, img);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::green);
  p.drawEllipse(QPointF(24, 28), 21, 21);
  drawGlyph(p, img.size(), gLeafPurse, QRectF(10, 14, 28, 28), {Qt::white, pal::line});
  // Fits the word into 96 px, capped at 22; if it is 4.8 wide per pixel of size, 96 / 4.8 gives
  // 20.
  const double size = std::min(22.0, 96.0 / textWidth(QStringLiteral("Pursekeep"), 1));
  // The baseline drops below y = 28 in proportion to the size, e.g. to 35.2 for size 20.
  wordmark(p, 51, 28 + size * 0.36, size, pal::green, kDarkLime);
  p.end();
  return img;
}

QImage splash() {
  // Filled white before any drawing, so every pixel starts opaque.
  QImage img(624, 174, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p;
  begin(p, img);
  // a calm mint field behind the picture on the right, kept above the progress strip
  QRadialGradient glow(QPointF(530, 64), 120);
  glow.setColorAt(0, pal::mint);
  glow.setColorAt(1, withAlpha(pal::mint, 0));
  p.fillRect(QRectF(380, 0, 244, 132), glow);

  p.setPen(Qt::NoPen);
  p.setBrush(pal::green);
  // The green disc has radius 50 and the 4 px ring sits at 56, so the ring's inner edge at 54
  // leaves a 4 px white gap.
  p.drawEllipse(QPointF(78, 66), 50, 50);
  p.setPen(QPen(pal::line, 4));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(78, 66), 56, 56);
  drawGlyph(p, img.size(), gLeafPurse, QRectF(46, 34, 64, 64), {Qt::white, pal::line});

  wordmark(p, 152, 72, 50, pal::green, kDarkLime);
  drawText(p, QStringLiteral("Household budgeting"), 155, 104, 20, pal::grey, false);

  // piggy bank with coins
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The same circle is drawn twice, filled white with no pen and then outlined with no brush, so
  // fill and outline use different colours.
  p.drawEllipse(QPointF(530, 66), 52, 52);
  p.setPen(QPen(lighter(pal::line, 0.3), 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(530, 66), 52, 52);
  drawGlyph(p, img.size(), gPiggy, QRectF(492, 26, 78, 78), {pal::green, pal::gold});
  // Each coin glyph fills a 2r square centred on (cx, cy); coinAt(462, 34, 10) covers x 452 to 472
  // and y 24 to 44.
  auto coinAt = [&](double cx, double cy, double r) {
    drawGlyph(p, img.size(), [](G& g) { coin(g, 50, 50, 46, true); }, QRectF(cx - r, cy - r, 2 * r, 2 * r),
              {pal::gold, pal::gold});
  };
  coinAt(462, 34, 10);
  coinAt(598, 28, 8);
  coinAt(604, 104, 11);
  // a thin line above the progress strip
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(pal::line, 140));
  // Starts at x = 24 and runs 576 px to 600, leaving a 24 px margin on each side of the 624 px
  // width.
  p.drawRect(QRectF(24, 124, 576, 1.5));
  p.end();
  return img;
}

QImage gate() {
  QImage img = blank(96, 96);
  QPainter p;
  begin(p, img);
  // Only the shape matters for the shadow, so the glyph is rendered all black.
  QImage sh = glyphLayer(gShieldLock, img.size(), QRectF(6, 4, 84, 84), {Qt::black, Qt::black});
  shadow(p, sh, 0, 3, 6, QColor(20, 40, 30, 70));
  // The whole shield is filled white, then tinted line green, forming a rim around the smaller
  // inner shield drawn next.
  QImage layer = glyphLayer(
      [](G& g) { g.fill(shieldPath()); }, img.size(), QRectF(6, 4, 84, 84), {Qt::white, Qt::white});
  QImage lime = tint(layer, pal::line);
  p.drawImage(0, 0, lime);
  // The inner shield is inset 6 px on every side of the rim's box.
  QImage inner = glyphLayer(gShieldLock, img.size(), QRectF(12, 10, 72, 72), {Qt::black, Qt::black});
  QImage green = inner;
  {
    // The block ends gp, so painting on green is finished before green is drawn onto img.
    QPainter gp(&green);
    // SourceIn keeps the layer's alpha and takes colour from the gradient; the gradient spans y 10
    // to 82, the inner box's top and bottom.
    gp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QLinearGradient grad(0, 10, 0, 82);
    grad.setColorAt(0, lighter(pal::green, 0.18));
    grad.setColorAt(1, pal::green);
    gp.fillRect(green.rect(), grad);
  }
  p.drawImage(0, 0, green);
  p.end();
  return img;
}

// A picture drawn for a window region cut out by its magenta background:
// edges are blended against white (the lists behind it) and every pixel less
// than half covered becomes pure magenta.
QImage onMagenta(const QImage& art) {
  QImage out(art.size(), QImage::Format_RGB32);
  // Non-premultiplied ARGB32 means qRed and the others read straight colour, which over expects.
  const QImage a = art.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int al = qAlpha(src[x]);
      if (al < 128) {
        dst[x] = qRgb(255, 0, 255);
        continue;
      }
      // Blends a channel against white by alpha: red 100 at alpha 200 gives (100·200 + 255·55) /
      // 255 = 133.
      auto over = [al](int c) { return (c * al + 255 * (255 - al)) / 255; };
      int r = over(qRed(src[x])), g = over(qGreen(src[x])), b = over(qBlue(src[x]));
      // A blended pixel that lands exactly on the key colour has its green raised to 1 so it is
      // not cut out.
      if (r == 255 && g == 0 && b == 255) g = 1;
      dst[x] = qRgb(r, g, b);
    }
  }
  return out;
}

QImage dropHint() {
  QImage img = blank(260, 120);
  QPainter p;
  begin(p, img);
  QPainterPath box;
  box.addRoundedRect(QRectF(3, 3, 254, 114), 20, 20);
  p.setPen(QPen(pal::line, 3));
  p.setBrush(QColor(244, 249, 238));
  p.drawPath(box);
  const QString words = QStringLiteral("Drag items across");
  const double w = textWidth(words, 21);
  // Centres the words on x = 130, half the 260 px width.
  drawText(p, words, 130 - w / 2, 44, 21, pal::green);
  QPainterPath curve;
  curve.moveTo(40, 70);
  curve.cubicTo(90, 100, 160, 100, 204, 78);
  p.setPen(QPen(pal::orange, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  // The arrow head is drawn with the same round-capped pen near the curve's end at (204, 78).
  p.drawPolyline(QPolygonF({QPointF(184, 66), QPointF(206, 77), QPointF(194, 98)}));
  p.setPen(Qt::NoPen);
  p.setBrush(pal::orange);
  p.drawEllipse(QPointF(40, 70), 8, 8);
  p.end();
  // The result is opaque RGB32 with magenta where the art was mostly transparent.
  return onMagenta(img);
}

// The green band of the start page's banner: every piece shares its
// vertical profile so the pieces join in any order.
void bandBackground(QPainter& p, int w, int h) {
  QLinearGradient grad(0, 0, 0, h);
  grad.setColorAt(0, lighter(pal::green, 0.12));
  grad.setColorAt(1, darker(pal::green, 0.08));
  // The gradient covers all but the bottom 4 px, which become a solid rule; at h = 76 the gradient
  // is 72 px, the height the callers' softCircles clips stop at.
  p.fillRect(QRectF(0, 0, w, h - 4), grad);
  p.fillRect(QRectF(0, h - 4, w, 4), pal::line);
}

void softCircles(QPainter& p, const QRectF& clip, std::initializer_list<QPointF> centres, double r) {
  // save and restore keep the clip, pen and brush from reaching later drawing; the clip keeps the
  // faint circles off the bottom rule.
  p.save();
  p.setClipRect(clip);
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(Qt::white, 18));
  for (QPointF c : centres) p.drawEllipse(c, r, r);
  p.restore();
}

QImage bannerLeft() {
  QImage img = blank(360, 76);
  QPainter p;
  begin(p, img);
  bandBackground(p, img.width(), img.height());
  softCircles(p, QRectF(0, 0, 360, 72), {QPointF(40, 70)}, 46);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(42, 36), 24, 24);
  drawGlyph(p, img.size(), gLeafPurse, QRectF(26, 20, 32, 32), {pal::green, pal::line});
  wordmark(p, 78, 40, 30, Qt::white, lighter(pal::line, 0.25));
  drawText(p, QStringLiteral("Household budgeting"), 80, 60, 13, withAlpha(Qt::white, 200), false);
  p.end();
  return img;
}

QImage bannerIcons(int width, std::initializer_list<void (*)(G&)> glyphs) {
  QImage img = blank(width, 76);
  QPainter p;
  begin(p, img);
  bandBackground(p, img.width(), img.height());
  softCircles(p, QRectF(0, 0, width, 72), {QPointF(width * 0.7, 8)}, 40);
  const int n = int(glyphs.size());
  int i = 0;
  for (auto g : glyphs) {
    // Centres each glyph in an equal slot; width 240 with three glyphs puts centres at 40, 120 and
    // 200. An empty list draws only the band.
    const double cx = width * (i + 0.5) / n, cy = 36;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 34));
    p.drawEllipse(QPointF(cx, cy), 24, 24);
    drawGlyph(p, img.size(), g, QRectF(cx - 15, cy - 15, 30, 30), {withAlpha(Qt::white, 220), pal::gold});
    ++i;
  }
  p.end();
  return img;
}

QImage bannerStrip() {
  // A 16 px slice of the bare band, with no decoration.
  QImage img = blank(16, 76);
  QPainter p;
  begin(p, img);
  bandBackground(p, img.width(), img.height());
  p.end();
  return img;
}

// A plain green band with a little decoration on the right, for strips that
// draw their own white text (the account register's name line).
QImage darkBanner() {
  QImage img = blank(900, 70);
  QPainter p;
  begin(p, img);
  bandBackground(p, img.width(), img.height());
  // The clip stops at 66, so these circles leave the 4 px rule of the 70 px band untouched.
  softCircles(p, QRectF(0, 0, 900, 66), {QPointF(850, 8), QPointF(770, 70)}, 52);
  p.end();
  return img;
}

QImage hubBanner(const Glyph& g, const QColor& colour, const QString& title, const QString& subtitle) {
  QImage img = blank(900, 70);
  QPainter p;
  begin(p, img);
  QLinearGradient grad(0, 0, 900, 0);
  grad.setColorAt(0, Qt::white);
  grad.setColorAt(0.45, QColor(246, 250, 242));
  grad.setColorAt(1, pal::mint);
  // A 67 px horizontal gradient plus a 3 px rule make up the 70 px height.
  p.fillRect(QRectF(0, 0, 900, 67), grad);
  p.fillRect(QRectF(0, 67, 900, 3), pal::line);
  p.save();
  // The circles reach past the image edges; the clip also keeps them off the bottom rule.
  p.setClipRect(QRectF(0, 0, 900, 67));
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(pal::line, 40));
  p.drawEllipse(QPointF(840, 10), 60, 60);
  p.setBrush(withAlpha(pal::green, 16));
  p.drawEllipse(QPointF(760, 74), 44, 44);
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QPointF(96, 34), 25, 25);
  drawGlyph(p, img.size(), g, QRectF(80, 18, 32, 32), {Qt::white, pal::gold});
  drawText(p, title, 134, 36, 24, pal::green);
  drawText(p, subtitle, 135, 56, 13, pal::grey, false);
  p.end();
  return img;
}

QImage reminder() {
  QImage img = blank(64, 64);
  QPainter p;
  begin(p, img);
  // As in gate, a black rendering of the glyph serves only as the shadow's shape.
  QImage sh = glyphLayer(gAttention, img.size(), QRectF(4, 2, 56, 56), {Qt::black, Qt::black});
  shadow(p, sh, 0, 2, 4, QColor(80, 40, 0, 70));
  drawGlyph(p, img.size(), gAttention, QRectF(4, 2, 56, 56), {pal::amber, pal::amber});
  p.end();
  return img;
}

QImage startHere() {
  QImage img = blank(120, 80);
  QPainter p;
  begin(p, img);
  const QString t = QStringLiteral("Start here");
  // Centres the words on x = 60, half the 120 px width.
  drawText(p, t, 60 - textWidth(t, 17) / 2, 22, 17, pal::orange);
  QPainterPath curve;
  curve.moveTo(14, 36);
  curve.cubicTo(20, 66, 70, 70, 108, 58);
  p.setPen(QPen(pal::orange, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
  p.drawPolyline(QPolygonF({QPointF(94, 46), QPointF(110, 57), QPointF(96, 72)}));
  p.end();
  return img;
}

QImage panel() {
  QImage img = blank(344, 185);
  QPainter p;
  begin(p, img);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::mint);
  // Both ellipses are centred below the 185 px bottom, so only their tops show: 250 − 100 = 150
  // and 240 − 74 = 166.
  p.drawEllipse(QPointF(160, 250), 230, 100);
  p.setBrush(lighter(pal::mint, 0.4));
  p.drawEllipse(QPointF(300, 240), 120, 74);
  // house
  drawGlyph(p, img.size(), gHome, QRectF(40, 44, 118, 118), {lighter(pal::green, 0.55), pal::line});
  // tree
  p.setBrush(lighter(pal::green, 0.62));
  p.drawRoundedRect(QRectF(188, 110, 9, 50), 4, 4);
  p.setBrush(lighter(pal::leaf, 0.45));
  p.drawEllipse(QPointF(192, 96), 26, 30);
  // coins
  for (int i = 0; i < 4; ++i) {
    p.setBrush(lighter(pal::gold, 0.2));
    // Four coins stack upward 12 px apart, from y = 140 for i = 0 to 104 for i = 3; each has a
    // lighter 4 px stripe inset 4 px.
    p.drawRoundedRect(QRectF(232, 140 - i * 12, 50, 13), 6.5, 6.5);
    p.setBrush(lighter(pal::gold, 0.45));
    p.drawRoundedRect(QRectF(236, 142 - i * 12, 42, 4), 2, 2);
  }
  drawGlyph(p, img.size(), [](G& g) { coin(g, 50, 50, 46); }, QRectF(288, 118, 30, 30),
            {lighter(pal::gold, 0.15), pal::gold});
  // sun
  p.setBrush(lighter(pal::gold, 0.55));
  p.drawEllipse(QPointF(292, 42), 20, 20);
  p.end();
  return img;
}

QImage setupPicture(bool over) {
  QImage img = blank(124, 60);
  QPainter p;
  begin(p, img);
  p.drawImage(2, 4, roundButton(gGear, over, 52));
  // Fits "Set-up" into 62 px capped at 19, as logo fits its word into 96.
  const double size = std::min(19.0, 62.0 / textWidth(QStringLiteral("Set-up"), 1));
  // The hovered picture swaps only the text colour; the button comes from roundButton with over.
  drawText(p, QStringLiteral("Set-up"), 59, 30 + size * 0.36, size, over ? kDarkLime : pal::green);
  p.end();
  return img;
}

QImage manualPicture(const Glyph& g, bool hover) { return roundButton(g, hover, 28, 0.6); }

// The application icon of the desktop (menu, task bar, window): the leaf purse
// of the logo on a rounded green square with a line-green rim. Drawn in a 256
// unit box and scaled, so each size is drawn afresh rather than shrunk; the
// hand-written resources/desktop/pursekeep.svg draws the same shapes.
QImage programIcon(int size) {
  QImage img = blank(size, size);
  QPainter p;
  begin(p, img);
  p.scale(size / 256.0, size / 256.0);
  const QRectF card(16, 16, 224, 224);
  if (size >= 128) {  // a soft shadow under the card, lost in the small sizes
    // Six translucent passes of alpha 7, each wider and lower, build up darker where they overlap;
    // i = 6 spreads the card by 3 units sideways and 5.4 to 7.2 down, with radius 54.
    for (int i = 6; i >= 1; --i) {
      p.setPen(Qt::NoPen);
      p.setBrush(withAlpha(Qt::black, 7));
      p.drawRoundedRect(card.adjusted(-i * 0.5, i * 0.9, i * 0.5, i * 1.2), 48 + i, 48 + i);
    }
  }
  QLinearGradient body(0, 16, 0, 240);
  body.setColorAt(0, QColor(46, 122, 94));
  body.setColorAt(1, pal::green);
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(card, 48, 48);
  p.setBrush(Qt::NoBrush);
  // A thicker rim at small sizes: 8 units at size 48 scales by 0.1875 to 1.5 px.
  p.setPen(QPen(pal::line, size >= 128 ? 5 : 8));
  p.drawRoundedRect(card.adjusted(11, 11, -11, -11), 38, 38);
  p.end();
  // The glyph's cut-outs show the card behind them.
  const double k = size / 256.0;
  // Beginning the painter again resets its transform, so the glyph box is scaled by k by hand;
  // size 48 gives k = 0.1875 and a 27 px box at (10.5, 9.75).
  begin(p, img);
  drawGlyph(p, img.size(), gLeafPurse, QRectF(56 * k, 52 * k, 144 * k, 144 * k), {Qt::white, pal::line});
  p.end();
  return img;
}

}  // namespace

void writeScenes(const Put& put) {
  const QString misc = QStringLiteral("misc");
  put(misc, QStringLiteral("art/logo.png"), logo());
  put(misc, QStringLiteral("art/splash.png"), splash());
  put(misc, QStringLiteral("art/gate.png"), gate());
  put(misc, QStringLiteral("art/default_icon.png"), listIcon(gTag, QColor(146, 156, 162), 48));
  put(misc, QStringLiteral("art/drophint.png"), dropHint());
  // Each desktop size is drawn afresh, giving pursekeep-48.png, -128.png and -256.png under the
  // "appicon" group.
  for (int size : {48, 128, 256}) put(QStringLiteral("appicon"), QStringLiteral("desktop/pursekeep-%1.png").arg(size), programIcon(size));
  put(misc, QStringLiteral("art/start/banner4.png"), bannerLeft());
  put(misc, QStringLiteral("art/start/banner5.png"), bannerIcons(240, {gPiggy, gReports, gCalendar}));
  put(misc, QStringLiteral("art/start/banner6.png"), bannerIcons(160, {gHome, gLedgerPencil}));
  put(misc, QStringLiteral("art/start/banner7.png"), bannerStrip());
  put(misc, QStringLiteral("art/start/reminder.png"), reminder());
  put(misc, QStringLiteral("art/start/starthere.png"), startHere());
  put(misc, QStringLiteral("art/start/panel1.png"), panel());
  put(misc, QStringLiteral("art/hub/back_normal.png"), roundButton(gArrowBack, false, 48));
  put(misc, QStringLiteral("art/hub/back_over.png"), roundButton(gArrowBack, true, 48));
  put(misc, QStringLiteral("art/hub/banner_setup.png"),
      hubBanner(gGears, pal::green, QStringLiteral("Set-up"),
                QStringLiteral("Your accounts, income and outgoing items, and the annual budget")));
  put(misc, QStringLiteral("art/hub/banner_enter.png"),
      hubBanner(gLedgerPencil, pal::blue, QStringLiteral("Enter Info"),
                QStringLiteral("Choose an account to enter its transactions")));
  put(misc, QStringLiteral("art/hub/banner_view.png"),
      hubBanner(gReports, pal::orange, QStringLiteral("View reports and graphs"),
                QStringLiteral("See how your year compares with your budget")));

  put(misc, QStringLiteral("art/hub/banner_dark.png"), darkBanner());

  const QString btn = QStringLiteral("btn");
  put(btn, QStringLiteral("btn/setup_normal.png"), setupPicture(false));
  put(btn, QStringLiteral("btn/setup_over.png"), setupPicture(true));
  struct B {
    const char* name;
    void (*glyph)(G&);
  };
  for (const B& b : {B{"back", gArrowBack}, B{"btn_account", gBank}, B{"btn_income", gIncome},
                     B{"btn_outgoing", gOutgoing}, B{"btn_budget", gCalendar}}) {
    const QString n = QLatin1String(b.name);
    // "back" keeps the back_normal and back_over names; every other entry gets name.png and
    // name_over.png, such as btn_income.png and btn_income_over.png.
    const QString normal = n == QLatin1String("back") ? QStringLiteral("btn/back_normal.png") : QStringLiteral("btn/%1.png").arg(n);
    const QString over = n == QLatin1String("back") ? QStringLiteral("btn/back_over.png") : QStringLiteral("btn/%1_over.png").arg(n);
    put(btn, normal, roundButton(b.glyph, false, 64));
    put(btn, over, roundButton(b.glyph, true, 64));
  }

  const QString man = QStringLiteral("manual");
  struct M {
    const char* name;
    void (*glyph)(G&);
  };
  for (const M& m : {M{"home", gHome}, M{"setup", gGear}, M{"enter", gLedgerPencil}, M{"view", gBarChart},
                     M{"back", gArrowBack}, M{"forward", gArrowForward}, M{"help", gHelp}, M{"trash", gTrash},
                     M{"print", gPrinter}, M{"import", gImport}, M{"search", gSearch}, M{"lock", gPadlockClosed},
                     M{"unlock", gPadlockOpen}, M{"backup", gBackup}})
    put(man, QStringLiteral("manual/pics/%1.png").arg(QLatin1String(m.name)), manualPicture(m.glyph, false));
}

}  // namespace art
