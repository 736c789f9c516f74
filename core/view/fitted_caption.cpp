#include "core/view/fitted_caption.h"

#include <cmath>

namespace vemra {
namespace {

// How far the ink of a glyph may lie from where it was measured, in logical pixels.
// At a whole pixel ratio every logical pixel starts on a device pixel, and a glyph is
// drawn where it was measured. At a fractional ratio the box and its pen fall on a
// fraction of a device pixel that the measuring does not know: the glyph is rendered
// at another fraction and its ink may move by a device pixel each way, and repainting a
// logical rectangle rounds its edges to the nearest device pixel, half a pixel more.
int inkSlack(qreal ratio) {
  if (ratio <= 0 || ratio == std::floor(ratio)) return 0;
  return static_cast<int>(std::ceil(2.5 / ratio));
}

}  // namespace

void FittedCaption::setText(const QString& text) {
  text_ = text;
  fit_.reset();
}

std::optional<QRect> FittedCaption::setTextInPlace(const QString& text, const QFont& font,
                                                   QSize box, qreal ratio) {
  std::optional<Fit> shown;
  if (fit_ && fit_->isFor(font, box, ratio)) shown = std::move(fit_);
  setText(text);
  if (!shown) return std::nullopt;
  // Fitted now rather than at the paint, which then finds it done.
  const std::optional<QRect> changed = changedInk(shown->text, fitted(font, box, ratio));
  if (!changed || changed->isEmpty()) return changed;
  const int slack = inkSlack(ratio);
  return changed->adjusted(-slack, -slack, slack, slack) & QRect(QPoint(), box);
}

const FittedText& FittedCaption::fitted(const QFont& font, QSize box, qreal ratio) {
  if (!fit_ || !fit_->isFor(font, box, ratio))
    fit_ = Fit{fitter_.fit(text_, font, box, align_, ratio), font, box, ratio};
  return fit_->text;
}

}  // namespace vemra
