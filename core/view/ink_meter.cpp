#include "core/view/ink_meter.h"

#include "core/view/fitted_text.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vemra {
namespace {

// Kept inks beyond this many are dropped at once: a fit tries many condensed fonts,
// each a face of its own, and a label then shows only one of them.
constexpr int kMostGlyphs = 4096;
// And so many faces: the condensed fonts a fit tries are dropped first.
constexpr int kMostFaces = 16;
// Beyond this pixel ratio (no screen has it) captions are measured on one image.
constexpr qreal kMostRatio = 8;
// A pen's fraction of a device pixel is kept in these steps: 64ths of a logical pixel
// (the layout's fixed point) at a ratio of a whole number of quarters are whole steps.
constexpr int kFractionSteps = 64 * 64;

int floorToInt(qreal v) { return static_cast<int>(std::floor(v)); }
int ceilToInt(qreal v) { return static_cast<int>(std::ceil(v)); }

// Whether the text is drawn as one line of glyphs that its layout places as
// QPainter::drawText places them: no tabs, line breaks or other controls.
bool plainLine(const QString& text) {
  return std::none_of(text.begin(), text.end(), [](QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
  });
}

// Device pixels back to logical ones, rounded outwards; empty stays empty.
QRect toLogical(const QRect& ink, qreal dpr) {
  if (ink.isEmpty()) return {};
  const int l = floorToInt(ink.left() / dpr);
  const int t = floorToInt(ink.top() / dpr);
  const int r = ceilToInt((ink.right() + 1) / dpr);
  const int b = ceilToInt((ink.bottom() + 1) / dpr);
  return QRect(l, t, r - l, b - t);
}

}  // namespace

QRect inkPixels(const QImage& image) {
  const int w = image.width();
  int left = w, top = -1, right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    int first = 0;
    while (first < w && line[first] == 0) ++first;
    if (first == w) continue;
    int last = w - 1;
    while (line[last] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

InkMeter::Face& InkMeter::faceFor(const QRawFont& font) {
  auto at =
      std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.font == font; });
  if (at == faces_.end()) {
    if (static_cast<int>(faces_.size()) >= kMostFaces) faces_.pop_back();
    faces_.insert(faces_.begin(), Face{font, {}});
  } else if (at != faces_.begin()) {
    std::rotate(faces_.begin(), at, at + 1);
  }
  return faces_.front();
}

std::optional<QRect> InkMeter::glyphInk(Face& face, const GlyphKey& key, qreal dpr) {
  const auto kept = face.glyphs.constFind(key);
  if (kept != face.glyphs.constEnd()) return *kept;
  // Room for the glyph's box and as much again for what its box leaves out (a
  // synthetic slant or weight).
  const QRectF box = face.font.boundingRect(key.glyph);
  const int pad = ceilToInt(face.font.pixelSize()) + 4;
  // The pen on a whole device pixel.
  const QPoint pen(ceilToInt((pad + std::max<qreal>(0, -box.left())) * dpr),
                   ceilToInt((pad + std::max<qreal>(0, -box.top())) * dpr));
  const int width = pen.x() + ceilToInt((std::max<qreal>(0, box.right()) + pad) * dpr);
  const int height = pen.y() + ceilToInt((std::max<qreal>(0, box.bottom()) + pad) * dpr);
  QImage image(width, height, QImage::Format_Alpha8);
  image.fill(0);
  QGlyphRun run;
  run.setRawFont(face.font);
  run.setGlyphIndexes({key.glyph});
  run.setPositions({QPointF()});
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The same fraction of a device pixel as in the text, so the same rendering.
    painter.setTransform(QTransform(dpr, 0, 0, dpr, pen.x() + qreal(key.x) / kFractionSteps,
                                    pen.y() + qreal(key.y) / kFractionSteps));
    painter.drawGlyphRun(QPointF(), run);
  }
  QRect ink = inkPixels(image);
  // Ink on the image's edge may go on beyond it.
  if (!ink.isEmpty() && !image.rect().adjusted(1, 1, -1, -1).contains(ink)) return std::nullopt;
  ink.translate(-pen);
  if (keptGlyphs_ >= kMostGlyphs) {
    for (Face& f : faces_) f.glyphs.clear();
    keptGlyphs_ = 0;
  }
  face.glyphs.insert(key, ink);
  ++keptGlyphs_;
  return ink;
}

QRect InkMeter::measure(const QString& text, const QFont& font, qreal devicePixelRatio,
                        QList<QGlyphRun>* glyphs, QList<QRect>* glyphInks) {
  if (glyphs) glyphs->clear();
  if (glyphInks) glyphInks->clear();
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  if (dpr > kMostRatio || !plainLine(text)) return inkBounds(text, font, dpr);
  if (text.trimmed().isEmpty()) return {};
  if (dpr != ratio_) {
    faces_.clear();
    keptGlyphs_ = 0;
    ratio_ = dpr;
  }
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return inkBounds(text, font, dpr);
  const qreal baseline = line.ascent();
  QRect ink;          // in device pixels, from the pen
  QList<QRect> inks;  // each glyph's, the same
  QList<QGlyphRun> runs = layout.glyphRuns();
  for (QGlyphRun& run : runs) {
    Face& face = faceFor(run.rawFont());
    const QList<quint32> indexes = run.glyphIndexes();
    QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      // From the pen, in device pixels. The layout's fixed point is 64ths of a pixel:
      // these sums and products are exact at the ratios of common screens (whole,
      // quarters and halves).
      positions[i].ry() -= baseline;
      const QPointF at = positions[i] * dpr;
      const int x = floorToInt(at.x());
      const int y = floorToInt(at.y());
      const GlyphKey key{indexes[i], static_cast<int>(std::lround((at.x() - x) * kFractionSteps)),
                         static_cast<int>(std::lround((at.y() - y) * kFractionSteps))};
      const std::optional<QRect> glyph = glyphInk(face, key, dpr);
      if (!glyph) return inkBounds(text, font, dpr);
      const QRect placed = glyph->isEmpty() ? QRect() : glyph->translated(x, y);
      ink |= placed;
      if (glyphInks) inks.push_back(placed);
    }
    run.setPositions(positions);
  }
  if (ink.isEmpty()) return {};
  // QTextLayout hands out one run a face, in an order of its own that changes from one
  // process to the next, whatever the order of the text. Where glyphs of two faces
  // cover the same pixel, the order they are blended in shows in that pixel's last
  // bit, so a text of several faces is left to QPainter::drawText, which draws it in
  // the text's order: the same pixels every time.
  if (runs.size() != 1) return toLogical(ink, dpr);
  if (glyphs) *glyphs = std::move(runs);
  if (glyphInks) {
    glyphInks->reserve(inks.size());
    for (const QRect& glyph : inks) glyphInks->push_back(toLogical(glyph, dpr));
  }
  return toLogical(ink, dpr);
}

}  // namespace vemra
