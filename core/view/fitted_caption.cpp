#include "core/view/fitted_caption.h"

namespace vemra {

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
