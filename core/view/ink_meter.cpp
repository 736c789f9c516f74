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

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
int digitOf(QChar c) { return c.unicode() - u'0'; }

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

QString withEveryDigit(const QString& text, QChar digit) {
  QString out = text;
  for (QChar& c : out)
    if (isDigit(c)) c = digit;
  return out;
}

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

std::optional<QList<QGlyphRun>> InkMeter::layOut(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return std::nullopt;
  const qreal baseline = line.ascent();
  QList<QGlyphRun> runs = layout.glyphRuns();
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& at : positions) at.ry() -= baseline;
    run.setPositions(positions);
  }
  return runs;
}

std::optional<QRect> InkMeter::inkOf(const QList<QGlyphRun>& runs, qreal dpr,
                                     QList<QRect>* glyphInks) {
  QRect ink;
  for (const QGlyphRun& run : runs) {
    Face& face = faceFor(run.rawFont());
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      // In device pixels. The layout's fixed point is 64ths of a pixel: these sums and
      // products are exact at the ratios of common screens (whole, quarters and halves).
      const QPointF at = positions[i] * dpr;
      const int x = floorToInt(at.x());
      const int y = floorToInt(at.y());
      const GlyphKey key{indexes[i], static_cast<int>(std::lround((at.x() - x) * kFractionSteps)),
                         static_cast<int>(std::lround((at.y() - y) * kFractionSteps))};
      const std::optional<QRect> glyph = glyphInk(face, key, dpr);
      if (!glyph) return std::nullopt;
      const QRect placed = glyph->isEmpty() ? QRect() : glyph->translated(x, y);
      ink |= placed;
      if (glyphInks) glyphInks->push_back(placed);
    }
  }
  return ink;
}

namespace {

// What measure() hands out for a text laid out as `runs`, whose ink is `ink` and whose
// glyphs' inks are `inks`, in device pixels.
QRect handOut(QList<QGlyphRun>&& runs, const QRect& ink, const QList<QRect>& inks, qreal dpr,
              QList<QGlyphRun>* glyphs, QList<QRect>* glyphInks) {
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

}  // namespace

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
  if (digits_ && digits_->covers(text, font, dpr))
    if (const std::optional<QRect> ink = measureLearnt(text, glyphs, glyphInks)) return *ink;
  std::optional<QList<QGlyphRun>> runs = layOut(text, font);
  if (!runs) return inkBounds(text, font, dpr);
  QList<QRect> inks;
  const std::optional<QRect> ink = inkOf(*runs, dpr, glyphInks ? &inks : nullptr);
  if (!ink) return inkBounds(text, font, dpr);
  return handOut(std::move(*runs), *ink, inks, dpr, glyphs, glyphInks);
}

bool InkMeter::DigitKind::covers(const QString& text, const QFont& f, qreal r) const {
  if (r != ratio || text.size() != shape.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (isDigit(text[i]) ? shape[i] != u'0' : text[i] != shape[i]) return false;
  return f == font;
}

qreal InkMeter::DigitKind::step(const QString& text, qsizetype i) const {
  const bool here = isDigit(text[i]), next = isDigit(text[i + 1]);
  if (here && next) return pairSteps[digitOf(text[i])][digitOf(text[i + 1])];
  return steps[i][here ? digitOf(text[i]) : next ? digitOf(text[i + 1]) : 0];
}

std::optional<QRect> InkMeter::measureLearnt(const QString& text, QList<QGlyphRun>* glyphs,
                                             QList<QRect>* glyphInks) {
  const DigitKind& kind = *digits_;
  QList<quint32> indexes = kind.glyphs;
  QList<QPointF> positions = kind.run.positions();
  for (qsizetype i = 0; i < indexes.size(); ++i) {
    if (isDigit(text[i])) indexes[i] = kind.digitGlyphs[digitOf(text[i])];
    if (i > 0) positions[i].setX(positions[i - 1].x() + kind.step(text, i - 1));
  }
  QGlyphRun run = kind.run;
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  QList<QGlyphRun> runs{run};
  QList<QRect> inks;
  const std::optional<QRect> ink = inkOf(runs, kind.ratio, glyphInks ? &inks : nullptr);
  if (!ink) return std::nullopt;
  return handOut(std::move(runs), *ink, inks, kind.ratio, glyphs, glyphInks);
}

void InkMeter::learnDigits(const QString& shape, const QFont& font, qreal devicePixelRatio) {
  digits_.reset();
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const QString kindShape = withEveryDigit(shape, u'0');
  const qsizetype length = kindShape.size();
  const qsizetype firstDigit = kindShape.indexOf(u'0');
  if (firstDigit < 0 || dpr > kMostRatio || !plainLine(kindShape)) return;
  DigitKind kind{kindShape, font, dpr, {}, {}, {}, {}, {}};

  // Every pair of digits side by side: each digit's one glyph, and how far each digit
  // moves the pen before every other one (faces kern some pairs, such as 11), on one
  // baseline.
  QString pairs;
  for (char16_t a = u'0'; a <= u'9'; ++a)
    for (char16_t b = u'0'; b <= u'9'; ++b) {
      pairs.append(QChar(a));
      pairs.append(QChar(b));
    }
  const std::optional<QList<QGlyphRun>> pairRuns = layOut(pairs, font);
  if (!pairRuns || pairRuns->size() != 1 ||
      pairRuns->front().flags().testFlag(QGlyphRun::RightToLeft))
    return;
  const QList<quint32> pairGlyphs = pairRuns->front().glyphIndexes();
  const QList<QPointF> pairAt = pairRuns->front().positions();
  if (pairGlyphs.size() != pairs.size()) return;
  std::array<bool, 10> glyphKnown{};
  std::array<std::array<bool, 10>, 10> stepKnown{};
  for (qsizetype i = 0; i < pairs.size(); ++i) {
    const int digit = digitOf(pairs[i]);
    if (glyphKnown[digit] && pairGlyphs[i] != kind.digitGlyphs[digit]) return;
    if (pairAt[i].y() != pairAt[0].y()) return;
    kind.digitGlyphs[digit] = pairGlyphs[i];
    glyphKnown[digit] = true;
    if (i + 1 == pairs.size()) break;
    const int next = digitOf(pairs[i + 1]);
    const qreal step = pairAt[i + 1].x() - pairAt[i].x();
    if (stepKnown[digit][next] && step != kind.pairSteps[digit][next]) return;
    kind.pairSteps[digit][next] = step;
    stepKnown[digit][next] = true;
  }

  // The kind with every digit made each digit in turn: one run of a glyph a character,
  // in the text's order, from the face of the digits, the same glyphs but for the
  // digits, on the same baseline; and how far each glyph moves the pen before the next,
  // by the digit beside it.
  kind.steps.resize(length);
  QList<QPointF> first;
  for (int digit = 0; digit < 10; ++digit) {
    const std::optional<QList<QGlyphRun>> runs =
        layOut(withEveryDigit(kindShape, QChar(u'0' + digit)), font);
    if (!runs || runs->size() != 1) return;
    const QGlyphRun& run = runs->front();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    if (glyphs.size() != length || !(run.rawFont() == pairRuns->front().rawFont()) ||
        run.flags().testFlag(QGlyphRun::RightToLeft))
      return;
    if (digit == 0) {
      kind.run = run;
      kind.glyphs = glyphs;
      first = at;
    }
    for (qsizetype i = 0; i < length; ++i) {
      const bool here = isDigit(kindShape[i]);
      if (glyphs[i] != (here ? kind.digitGlyphs[digit] : kind.glyphs[i])) return;
      if (at[i].y() != first[i].y()) return;
      if (i == 0) {
        if (at[0].x() != first[0].x()) return;
        continue;
      }
      const qreal step = at[i].x() - at[i - 1].x();
      const bool before = isDigit(kindShape[i - 1]);
      if (before && here) {
        if (step != kind.pairSteps[digit][digit]) return;
      } else if (before || here) {
        kind.steps[i - 1][digit] = step;
      } else if (digit == 0) {
        kind.steps[i - 1].fill(step);
      } else if (step != kind.steps[i - 1][0]) {
        return;
      }
    }
  }
  digits_ = std::move(kind);
}

}  // namespace vemra
