#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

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

  // The faces last used first: a caption is drawn from one face, found at once.
  std::vector<Face> faces_;
  qsizetype keptGlyphs_ = 0;
  qreal ratio_ = 0;  // the device pixel ratio the kept inks were rendered at
};

}  // namespace vemra
