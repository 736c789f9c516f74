#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

// Captions drawn so that no ink is ever clipped. The stand-in faces are wider and
// taller than the faces the boxes were made for, and the boxes keep their sizes:
// a caption wider than its box is condensed horizontally just enough, one taller
// than its box is made smaller just enough, and the text is placed by its ink (the
// pixels it really covers) rather than by its line box, so italic overhangs and
// tall digits stay inside.
namespace vemra {

// The pixels `text` covers when drawn with `font` with its pen at (0, 0) on the
// baseline, at the given device pixel ratio, in device-independent pixels. Empty for
// a text with no ink (spaces).
QRect inkBounds(const QString& text, const QFont& font, qreal devicePixelRatio);

struct FittedText {
  QFont font;     // the font condensed or reduced as needed
  QPoint origin;  // where the pen starts, on the baseline
  QRect ink;      // the pixels covered, within the box
};

enum class TextAlign { Left, Centre };

// Fits `text` into a box of `size` with a free pixel on every side. The pen starts
// where the line box puts it (at the left, or centred by its advance; the line's top
// at the box's top) and moves only as far as the ink needs to stay inside; a centred
// caption is centred by its ink.
FittedText fitText(const QString& text, const QFont& font, QSize size, TextAlign align,
                   qreal devicePixelRatio);

// The size a label sized to its text takes: its line box, widened to hold its ink
// with a free pixel around it.
QSize naturalTextSize(const QString& text, const QFont& font, qreal devicePixelRatio);

}  // namespace vemra
