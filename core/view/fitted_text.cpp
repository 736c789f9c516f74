#include "core/view/fitted_text.h"

#include "core/view/fonts.h"
#include "core/view/ink_meter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vemra {
namespace {

// The free margin between the ink and the box's edges, in pixels.
constexpr int kMargin = 1;

int ceilToInt(qreal v) { return static_cast<int>(std::ceil(v)); }

QRect roomIn(QSize size) {
  return QRect(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
}

// The ink as the meter measures it, or as inkBounds does without one.
QRect measure(InkMeter* meter, const QString& text, const QFont& font, qreal devicePixelRatio,
              QList<QGlyphRun>* glyphs = nullptr, QList<QRect>* glyphInks = nullptr) {
  return meter ? meter->measure(text, font, devicePixelRatio, glyphs, glyphInks)
               : inkBounds(text, font, devicePixelRatio);
}

// The caption with every digit beside it: the tallest ink a caption of its kind has.
QString tallProbe(const QString& text) { return text + QStringLiteral("0123456789"); }

// The union of the inks of `shape` with every digit made each digit in turn: the
// widest ink a caption of its kind has, at each place (digits share one advance in
// most faces, but not one ink). The ink of `shape` where it has no digit.
QRect everyDigitInk(const QString& shape, const QFont& font, qreal devicePixelRatio,
                    InkMeter* meter) {
  if (std::none_of(shape.begin(), shape.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return measure(meter, shape, font, devicePixelRatio);
  QRect ink;
  for (char16_t d = u'0'; d <= u'9'; ++d)
    ink |= measure(meter, withEveryDigit(shape, QChar(d)), font, devicePixelRatio);
  return ink;
}

// Condenses `font` until `inkOf(font)` is at most `width` wide.
template <typename InkOf>
void condense(InkOf inkOf, QFont& font, int width) {
  QRect ink = inkOf(font);
  if (ink.width() <= width) return;
  int stretch = font.stretch() > 0 ? font.stretch() : 100;
  stretch = std::clamp(stretch * width / ink.width(), 1, 100);
  for (int i = 0; i < 100; ++i) {
    font.setStretch(stretch);
    ink = inkOf(font);
    if (ink.width() <= width || stretch == 1) return;
    stretch = std::max(1, stretch - 1);
  }
}

// `value` moved into [low, high]; `low` wins where the range is empty.
int place(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The caption's kind: the caption with every digit made 0. Captions of one kind
// differ only in their digits, and share their font and place.
QString kindOf(const QString& text) { return withEveryDigit(text, u'0'); }

}  // namespace

QRect inkBounds(const QString& text, const QFont& font, qreal devicePixelRatio) {
  if (text.trimmed().isEmpty()) return {};
  const QFontMetrics fm(font);
  // Room for overhangs: italic slant, synthetic bold, bearings beyond the advance.
  const int pad = fm.height() / 2 + 4;
  const int width = std::max(fm.horizontalAdvance(text), 1) + 2 * pad;
  const int height = fm.height() + 2 * pad;
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // Coverage only: one byte a pixel keeps the scan below cheap. In device pixels, the
  // pen on a whole one (at a fractional ratio a whole logical pixel is not).
  QImage image(ceilToInt(width * dpr), ceilToInt(height * dpr), QImage::Format_Alpha8);
  image.fill(0);
  const QPoint pen(ceilToInt(pad * dpr), ceilToInt((pad + fm.ascent()) * dpr));
  {
    QPainter painter(&image);
    painter.setTransform(QTransform(dpr, 0, 0, dpr, pen.x(), pen.y()));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(), text);
  }
  const QRect ink = inkPixels(image);
  if (ink.isEmpty()) return {};
  const int left = ink.left() - pen.x(), top = ink.top() - pen.y();
  const int right = ink.right() - pen.x(), bottom = ink.bottom() - pen.y();
  // Device pixels back to logical ones, rounded outwards.
  const int l = static_cast<int>(std::floor(left / dpr));
  const int t = static_cast<int>(std::floor(top / dpr));
  const int r = ceilToInt((right + 1) / dpr);
  const int b = ceilToInt((bottom + 1) / dpr);
  return QRect(l, t, r - l, b - t);
}

namespace {

QFont fitFont(const QString& text, const QFont& font, const QString& shape, QSize size,
              qreal devicePixelRatio, InkMeter* meter) {
  const QRect room = roomIn(size);
  QFont fitted = font;
  if (room.width() <= 0 || room.height() <= 0 ||
      measure(meter, text, font, devicePixelRatio).isEmpty())
    return fitted;

  // Too tall: the largest size, to a tenth of a point, whose ink fits (glyphs do not
  // scale exactly with the size). Measured with every digit beside the caption, so
  // that a clock or a countdown keeps its size and baseline while its digits change.
  const QString tall = tallProbe(text);
  const int tallHeight = measure(meter, tall, fitted, devicePixelRatio).height();
  if (tallHeight > room.height()) {
    qreal fits = 0;
    qreal tooTall = font.pointSizeF();
    qreal guess = tooTall * room.height() / tallHeight;
    for (int i = 0; i < 12 && (fits == 0 || tooTall - fits > 0.1); ++i) {
      fitted.setPointSizeF(guess);
      if (measure(meter, tall, fitted, devicePixelRatio).height() <= room.height())
        fits = guess;
      else
        tooTall = guess;
      guess = fits > 0 ? (fits + tooTall) / 2 : guess * 0.9;
    }
    fitted.setPointSizeF(fits > 0 ? fits : guess);
  }

  // Too wide: condensed just enough for every digit at every place, so that the
  // condensing stays put from one second to the next.
  condense([&](const QFont& f) { return everyDigitInk(shape, f, devicePixelRatio, meter); }, fitted,
           room.width());
  return fitted;
}

}  // namespace

QFont fittedFont(const QString& text, const QFont& font, QSize size, qreal devicePixelRatio) {
  return fitFont(text, font, kindOf(text), size, devicePixelRatio, nullptr);
}

namespace {

// The inks of a caption's kind drawn with its fitted font: the tallest (the caption
// beside every digit), which places it vertically, and the widest (the union of the
// caption's inks with every digit made each digit in turn), by which a centred caption
// is centred.
struct KindInks {
  QRect tall;
  QRect wide;
};

KindInks kindInks(const QString& shape, const QFont& font, qreal devicePixelRatio,
                  InkMeter* meter) {
  return {measure(meter, tallProbe(shape), font, devicePixelRatio),
          everyDigitInk(shape, font, devicePixelRatio, meter)};
}

// Places `text` of the kind `shape` given the inks of that kind. A caption whose own
// ink is wider than the box (bearings differ from digit to digit) is condensed a little
// more; `condensed` tells.
// `ascent` is the fitted font's.
FittedText placeWith(const QString& text, const QString& shape, const QFont& fitted, int ascent,
                     KindInks kind, QSize size, TextAlign align, qreal devicePixelRatio,
                     InkMeter* meter, bool* condensed = nullptr) {
  const QRect room = roomIn(size);
  FittedText placed{fitted, QPoint(0, ascent), {}};
  QRect ink =
      measure(meter, text, placed.font, devicePixelRatio, &placed.glyphs, &placed.glyphInks);
  if (ink.isEmpty() || room.width() <= 0 || room.height() <= 0) return placed;
  if (ink.width() > room.width()) {
    condense([&](const QFont& f) { return measure(meter, text, f, devicePixelRatio); }, placed.font,
             room.width());
    ink = measure(meter, text, placed.font, devicePixelRatio, &placed.glyphs, &placed.glyphInks);
    kind = kindInks(shape, placed.font, devicePixelRatio, meter);
    placed.origin.setY(QFontMetrics(placed.font).ascent());
    if (condensed) *condensed = true;
  }
  QPoint& origin = placed.origin;
  if (align == TextAlign::Centre) {
    // Centred by the ink of its kind, as far as whole pixels allow: a centred clock
    // stands still from one second to the next.
    const QRect& wide = kind.wide.isEmpty() ? ink : kind.wide;
    origin.setX(room.left() + (room.width() - wide.width()) / 2 - wide.left());
  }
  // Moved only as far as its own ink needs to stay inside.
  origin.setX(place(origin.x(), room.left() - ink.left(), room.right() - ink.right()));
  // The line box's top at the box's top, moved only as far as the tallest ink needs.
  origin.setY(place(origin.y(), room.top() - kind.tall.top(), room.bottom() - kind.tall.bottom()));
  placed.ink = ink.translated(origin);
  return placed;
}

}  // namespace

FittedText placeText(const QString& text, const QFont& fitted, QSize size, TextAlign align,
                     qreal devicePixelRatio) {
  const QString shape = kindOf(text);
  return placeWith(text, shape, fitted, QFontMetrics(fitted).ascent(),
                   kindInks(shape, fitted, devicePixelRatio, nullptr), size, align,
                   devicePixelRatio, nullptr);
}

FittedText fitText(const QString& text, const QFont& font, QSize size, TextAlign align,
                   qreal devicePixelRatio) {
  return placeText(text, fittedFont(text, font, size, devicePixelRatio), size, align,
                   devicePixelRatio);
}

FittedText TextFitter::fit(const QString& text, const QFont& requested, QSize size, TextAlign align,
                           qreal devicePixelRatio) {
  QString shape = kindOf(text);
  // The fitting measures the digits too. The face's lookups are done once for the font
  // asked for, and whether its face has every character once for each kind: captions
  // of one kind have the same characters but for their digits.
  if (!face_ || !(face_->font() == requested)) {
    face_.emplace(requested);
    faceKind_.reset();
  }
  if (faceKind_ != shape) {
    faceFont_ = face_->forText(shape + QStringLiteral("0123456789"));
    faceKind_ = shape;
  }
  Key key{std::move(shape), faceFont_, size, devicePixelRatio};
  if (!key_ || !(*key_ == key)) {
    font_ = fitFont(text, faceFont_, key.shape, size, devicePixelRatio, &meter_);
    key_ = std::move(key);
    measureKind();
  }
  bool condensed = false;
  FittedText placed = placeWith(text, key_->shape, font_, ascent_, {tallInk_, wideInk_}, size,
                                align, devicePixelRatio, &meter_, &condensed);
  if (condensed) {
    // Kept for the kind from now on, so that it does not widen again next second.
    font_ = placed.font;
    measureKind();
  }
  return placed;
}

void TextFitter::measureKind() {
  // Learnt first: the kind's inks are then measured from it too.
  meter_.learnDigits(key_->shape, font_, key_->devicePixelRatio);
  const KindInks kind = kindInks(key_->shape, font_, key_->devicePixelRatio, &meter_);
  tallInk_ = kind.tall;
  wideInk_ = kind.wide;
  ascent_ = QFontMetrics(font_).ascent();
}

std::optional<QRect> changedInk(const FittedText& before, const FittedText& after) {
  if (before.glyphs.isEmpty() || after.glyphs.isEmpty() || before.origin != after.origin ||
      before.glyphs.size() != after.glyphs.size() ||
      before.glyphInks.size() != after.glyphInks.size() || !(before.font == after.font))
    return std::nullopt;
  QRect changed;
  qsizetype at = 0;  // the glyph's place in the inks, run after run
  for (qsizetype r = 0; r < before.glyphs.size(); ++r) {
    const QGlyphRun& was = before.glyphs[r];
    const QGlyphRun& is = after.glyphs[r];
    const QList<quint32> wasGlyphs = was.glyphIndexes(), isGlyphs = is.glyphIndexes();
    const QList<QPointF> wasAt = was.positions(), isAt = is.positions();
    if (wasGlyphs.size() != isGlyphs.size() || !(was.rawFont() == is.rawFont()) ||
        at + wasGlyphs.size() > before.glyphInks.size())
      return std::nullopt;
    for (qsizetype i = 0; i < wasGlyphs.size(); ++i, ++at) {
      if (wasGlyphs[i] == isGlyphs[i] && wasAt[i] == isAt[i]) continue;
      changed |= before.glyphInks[at];
      changed |= after.glyphInks[at];
    }
  }
  if (at != before.glyphInks.size()) return std::nullopt;
  return changed.isEmpty() ? QRect() : changed.translated(after.origin);
}

int inkSlack(qreal ratio) {
  if (ratio <= 0 || ratio == std::floor(ratio)) return 0;
  return static_cast<int>(std::ceil(2.5 / ratio));
}

void drawFitted(QPainter& painter, const FittedText& fitted, const QString& text, QPoint offset,
                const QRegion& within) {
  const QPoint pen = fitted.origin + offset;
  if (fitted.glyphs.isEmpty()) {
    painter.setFont(fitted.font);
    painter.drawText(pen, text);
    return;
  }
  const bool every = within.isEmpty() || fitted.glyphInks.isEmpty();
  const int slack = inkSlack(painter.device()->devicePixelRatio());
  qsizetype at = 0;  // the glyph's place in the inks, run after run
  for (const QGlyphRun& run : fitted.glyphs) {
    const qsizetype count = run.glyphIndexes().size();
    if (every || at + count > fitted.glyphInks.size()) {
      painter.drawGlyphRun(pen, run);
      at += count;
      continue;
    }
    // Only the glyphs whose ink reaches the part asked for: the others would change
    // none of its pixels.
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QList<quint32> shownGlyphs;
    QList<QPointF> shownPositions;
    for (qsizetype i = 0; i < count; ++i, ++at) {
      const QRect ink = fitted.glyphInks[at].translated(pen);
      if (ink.isEmpty() || !within.intersects(ink.adjusted(-slack, -slack, slack, slack))) continue;
      shownGlyphs.push_back(glyphs[i]);
      shownPositions.push_back(positions[i]);
    }
    if (shownGlyphs.size() == count) {
      painter.drawGlyphRun(pen, run);
    } else if (!shownGlyphs.isEmpty()) {
      QGlyphRun shown = run;
      shown.setGlyphIndexes(shownGlyphs);
      shown.setPositions(shownPositions);
      painter.drawGlyphRun(pen, shown);
    }
  }
}

QSize naturalTextSize(const QString& text, const QFont& font, qreal devicePixelRatio) {
  const QFontMetrics fm(font);
  QSize size(fm.horizontalAdvance(text), fm.height());
  const QRect ink = inkBounds(text, font, devicePixelRatio);
  if (ink.isEmpty()) return size;
  // The ink where the line box puts it (pen at the left, line top at the top), moved
  // in by the margin where it would touch an edge.
  const QRect placed = ink.translated(0, fm.ascent());
  const int shiftX = std::max(0, kMargin - placed.left());
  const int shiftY = std::max(0, kMargin - placed.top());
  size.setWidth(std::max(size.width(), placed.right() + 1 + shiftX + kMargin));
  size.setHeight(std::max(size.height(), placed.bottom() + 1 + shiftY + kMargin));
  return size;
}

}  // namespace vemra
