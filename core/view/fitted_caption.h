#pragma once

#include "core/view/fitted_text.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace vemra {

// One box's caption and its fit (see fitted_text.h), kept until the caption, the font,
// the box or the pixel ratio changes: what caption labels and frames draw from. A new
// caption that changes only some glyphs in place (a clock's or a countdown's digits)
// tells which part of the box its pixels change in.
class FittedCaption {
 public:
  explicit FittedCaption(TextAlign align) : align_(align) {}

  const QString& text() const { return text_; }

  // A new caption, fitted when it is next asked for.
  void setText(const QString& text);

  // A new caption in a box that shows the current one with `font`, `box` and `ratio`:
  // fitted at once where the kept fit is for those, and the part of the box to repaint
  // then returned (empty where no pixel changes; at a fractional ratio, with room for
  // the box starting on a fraction of a device pixel); nothing, for the whole box, where
  // the caption was not fitted for them or changed more than glyphs in place.
  std::optional<QRect> setTextInPlace(const QString& text, const QFont& font, QSize box,
                                      qreal ratio);

  // The caption fitted with `font` in `box` at `ratio`: the kept fit while those and the
  // caption stay.
  const FittedText& fitted(const QFont& font, QSize box, qreal ratio);

 private:
  struct Fit {
    FittedText text;
    QFont font;
    QSize box;
    qreal ratio;
    bool isFor(const QFont& f, QSize b, qreal r) const {
      return ratio == r && box == b && font == f;
    }
  };

  QString text_;
  TextAlign align_;
  TextFitter fitter_;
  std::optional<Fit> fit_;
};

}  // namespace vemra
