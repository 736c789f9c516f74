#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QImage;

namespace vemra {

// `text` with each of its digits (0 to 9) made `digit`.
QString withEveryDigit(const QString& text, QChar digit);

// The device pixels of `image` (one byte of coverage a pixel) that hold any ink; empty
// for none.
QRect inkPixels(const QImage& image);

// Measures the ink of captions as `inkBounds` does (fitted_text.h), to the pixel, but
// glyph by glyph: a text's ink is the union of the inks of its glyphs where the text's
// layout puts them, and the ink of each glyph at each sub-pixel position is rendered
// once and kept. A caption that changes every second (a clock, a countdown) then costs
// its shaping, not a rendering and a scan of an image.
class InkMeter {
 public:
  // The ink from the pen; with `glyphs`, also the text's glyphs placed from the pen,
  // which QPainter::drawGlyphRun draws as QPainter::drawText draws the text (left
  // empty where the text was measured as a whole, or is drawn from more than one
  // face); with `glyphInks`, each of those glyphs' ink from the pen, in logical pixels
  // rounded outwards.
  QRect measure(const QString& text, const QFont& font, qreal devicePixelRatio,
                QList<QGlyphRun>* glyphs = nullptr, QList<QRect>* glyphInks = nullptr);

  // Learns the captions of the kind `shape` (a caption with every digit made 0) drawn
  // with `font`, forgetting the kind learnt before: where the face draws each digit as
  // one glyph with one advance of its own, in every place of the kind and beside every
  // other digit (no kerning, no ligature, no contextual form), measure() then lays out
  // a caption of that kind from those glyphs and advances instead of shaping it, with
  // the same glyphs, places and ink. A clock's or a countdown's second then costs no
  // shaping. Where the face does not, nothing is learnt.
  void learnDigits(const QString& shape, const QFont& font, qreal devicePixelRatio);
  // Whether measure() finds `text` drawn with `font` at that ratio from the kind learnt.
  bool hasLearnt(const QString& text, const QFont& font, qreal devicePixelRatio) const {
    return digits_ && digits_->covers(text, font, devicePixelRatio > 0 ? devicePixelRatio : 1.0);
  }

 private:
  struct GlyphKey {
    quint32 glyph;
    // The pen's fraction of a device pixel, in steps (see ink_meter.cpp).
    int x;
    int y;
    bool operator==(const GlyphKey&) const = default;
    friend size_t qHash(const GlyphKey& k, size_t seed) {
      return qHashMulti(seed, k.glyph, k.x, k.y);
    }
  };
  // The kept inks of one face's glyphs: the face is found once a run of glyphs, and
  // each glyph then by numbers alone.
  struct Face {
    QRawFont font;
    QHash<GlyphKey, QRect> glyphs;
  };
  // The kept inks of `font`'s glyphs, made where there are none.
  Face& faceFor(const QRawFont& font);
  // A glyph's ink in device pixels, relative to the whole device pixel its pen is in
  // (the text's pen on a whole device pixel); nothing where the glyph could not be
  // measured alone.
  std::optional<QRect> glyphInk(Face& face, const GlyphKey& key, qreal devicePixelRatio);

  // A text's glyphs laid out by QTextLayout, placed from the pen; nothing where the
  // layout makes no line.
  static std::optional<QList<QGlyphRun>> layOut(const QString& text, const QFont& font);
  // The ink of `runs` placed from the pen, in device pixels, and each glyph's, the
  // same; nothing where a glyph could not be measured alone.
  std::optional<QRect> inkOf(const QList<QGlyphRun>& runs, qreal devicePixelRatio,
                             QList<QRect>* glyphInks);

  // A learnt kind (see learnDigits).
  struct DigitKind {
    QString shape;
    QFont font;
    qreal ratio = 0;
    QGlyphRun run;          // the shape's one run, from the pen
    QList<quint32> glyphs;  // the shape's glyphs, a glyph a character
    std::array<quint32, 10> digitGlyphs{};
    // How far each glyph moves the pen before the next: by the digit of the two where
    // one is a digit, the same for every digit where neither is (for each glyph but the
    // last); and from a digit before each digit.
    QList<std::array<qreal, 10>> steps;
    std::array<std::array<qreal, 10>, 10> pairSteps{};
    // Whether `text` is of this kind, drawn with `font` at `ratio`.
    bool covers(const QString& text, const QFont& font, qreal ratio) const;
    // How far the glyph of `text`'s character `i` moves the pen before the next.
    qreal step(const QString& text, qsizetype i) const;
  };
  // The kind learnt, where its face allowed.
  std::optional<DigitKind> digits_;
  // A caption of the learnt kind measured from it: the ink from the pen, in logical
  // pixels, as measure() gives it; nothing where a glyph could not be measured alone.
  std::optional<QRect> measureLearnt(const QString& text, QList<QGlyphRun>* glyphs,
                                     QList<QRect>* glyphInks);

  // The faces last used first: a caption is drawn from one face, found at once.
  std::vector<Face> faces_;
  qsizetype keptGlyphs_ = 0;
  qreal ratio_ = 0;  // the device pixel ratio the kept inks were rendered at
};

}  // namespace vemra
