#pragma once

#include "core/view/fonts.h"
#include "core/view/ink_meter.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>

class QPainter;

// Captions drawn so that no ink is ever clipped. The stand-in faces are wider and
// taller than the faces the boxes were made for, and the boxes keep their sizes:
// a caption wider than its box is condensed horizontally just enough, one taller
// than its box is made smaller just enough, and the text is placed by its ink (the
// pixels it really covers) rather than by its line box, so italic overhangs and
// tall digits stay inside.
namespace vemra {

// The pixels `text` covers when drawn with `font` with its pen at (0, 0) on the
// baseline, at the given device pixel ratio (the pen on a whole device pixel), in
// device-independent pixels rounded outwards. Empty for a text with no ink (spaces).
QRect inkBounds(const QString& text, const QFont& font, qreal devicePixelRatio);

struct FittedText {
  QFont font;     // the font condensed or reduced as needed
  QPoint origin;  // where the pen starts, on the baseline
  QRect ink;      // the pixels covered, within the box
  // The caption's glyphs placed from the pen, as the fitting shaped them, so that
  // drawing shapes nothing again; empty where only the text is known, and for a text
  // drawn from more than one face, which is drawn as the text (see InkMeter).
  QList<QGlyphRun> glyphs = {};
  // Each of those glyphs' ink from the pen, in their order, run after run.
  QList<QRect> glyphInks = {};
};

// The part of a box to repaint when its caption, fitted in it as `before`, is fitted
// as `after`: where the two have the same font, origin and glyph count and differ
// only in glyphs changed in place (a clock's digits), the inks of those glyphs, old
// and new (empty where every glyph is the same); else nothing, for the whole box.
// Repainting that part leaves the pixels a whole drawing of `after` gives where the
// box starts on a whole device pixel (always, at a whole pixel ratio; FittedCaption
// widens it for the others).
std::optional<QRect> changedInk(const FittedText& before, const FittedText& after);

// How far, in logical pixels, the ink of a glyph may lie from where it was measured
// when drawn at `ratio`. At a whole pixel ratio every logical pixel starts on a device
// pixel, and a glyph is drawn where it was measured. At a fractional ratio the box and
// its pen fall on a fraction of a device pixel that the measuring does not know: the
// glyph is rendered at another fraction and its ink may move by a device pixel each
// way, and repainting a logical rectangle rounds its edges to the nearest device
// pixel, half a pixel more.
int inkSlack(qreal ratio);

// Draws a fitted caption `text` with the pen at `offset` + its origin: its glyphs, or
// the text where it has none (the same pixels). Given the part of the painter's device
// that is to be painted (`within`, in its logical pixels), glyphs whose ink lies
// beyond it are left out: they would change none of its pixels.
void drawFitted(QPainter& painter, const FittedText& fitted, const QString& text,
                QPoint offset = {}, const QRegion& within = {});

enum class TextAlign { Left, Centre };

// The font a caption of this kind needs in a box of `size`, with a free pixel on
// every side: made smaller where the caption beside every digit is too tall,
// condensed where the caption with any digit at any of its digits' places is too
// wide. So a clock or a countdown keeps its font from one second to the next.
QFont fittedFont(const QString& text, const QFont& font, QSize size, qreal devicePixelRatio);

// Places `text`, drawn with a fitted font, in the box. The pen starts where the line
// box puts it (at the left; the line's top at the box's top) and moves only as far
// as the ink needs to stay inside; a centred caption is centred by the ink of the
// caption with any digit at any of its digits' places, so that a centred clock or
// countdown stands still while its digits change.
FittedText placeText(const QString& text, const QFont& fitted, QSize size, TextAlign align,
                     qreal devicePixelRatio);

// Both steps.
FittedText fitText(const QString& text, const QFont& font, QSize size, TextAlign align,
                   qreal devicePixelRatio);

// Fits the captions of one box, keeping the font the last caption's kind needed:
// finding a font renders the caption several times, placing it only once.
class TextFitter {
 public:
  FittedText fit(const QString& text, const QFont& font, QSize size, TextAlign align,
                 qreal devicePixelRatio);

 private:
  // The inks of the kind kept in key_, drawn with font_.
  void measureKind();

  struct Key {
    QString shape;  // the caption's kind: every digit made 0
    QFont font;
    QSize size;
    qreal devicePixelRatio;
    bool operator==(const Key&) const = default;
  };
  std::optional<OneFace> face_;      // the font asked for, and its face
  std::optional<QString> faceKind_;  // the kind faceFont_ was found for
  QFont faceFont_;                   // the font asked for, or its face alone
  std::optional<Key> key_;
  QFont font_;
  QRect tallInk_;   // the tallest ink of the kind, drawn with font_
  QRect wideInk_;   // the ink of the kind's shape, drawn with font_
  int ascent_ = 0;  // font_'s
  InkMeter meter_;
};

// The size a label sized to its text takes: its line box, widened to hold its ink
// with a free pixel around it.
QSize naturalTextSize(const QString& text, const QFont& font, qreal devicePixelRatio);

}  // namespace vemra
