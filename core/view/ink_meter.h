#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <optional>

class QFont;
class QImage;

namespace vemra {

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

 private:
  struct GlyphKey {
    QRawFont font;
    quint32 glyph;
    // The pen's fraction of a device pixel, in steps (see ink_meter.cpp).
    int x;
    int y;
    bool operator==(const GlyphKey&) const = default;
    friend size_t qHash(const GlyphKey& k, size_t seed) {
      return qHashMulti(seed, k.font, k.glyph, k.x, k.y);
    }
  };
  // A glyph's ink in device pixels, relative to the whole device pixel its pen is in
  // (the text's pen on a whole device pixel); nothing where the glyph could not be
  // measured alone.
  std::optional<QRect> glyphInk(const GlyphKey& key, qreal devicePixelRatio);

  QHash<GlyphKey, QRect> glyphs_;
  qreal ratio_ = 0;  // the device pixel ratio the kept inks were rendered at
};

}  // namespace vemra
