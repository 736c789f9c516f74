#include "core/view/caption_label.h"

#include <QEvent>
#include <QPainter>

namespace vemra {

CaptionLabel::CaptionLabel(TextAlign align, bool autoSize, QWidget* parent)
    : QLabel(parent), align_(align), autoSize_(autoSize) {}

void CaptionLabel::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  refit();
}

void CaptionLabel::setColours(QColor foreground, std::optional<QColor> background) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, foreground);
  if (background) p.setColor(QPalette::Window, *background);
  setPalette(p);
  setAutoFillBackground(background.has_value());
}

FittedText CaptionLabel::fitted() {
  // Moved to a screen of another pixel ratio: the ink is measured anew.
  if (!fitted_ || fittedRatio_ != devicePixelRatioF()) {
    fittedRatio_ = devicePixelRatioF();
    fitted_ = fitter_.fit(text(), font(), size(), align_, fittedRatio_);
  }
  return *fitted_;
}

void CaptionLabel::refit() {
  fitted_.reset();
  if (autoSize_) resize(naturalTextSize(text(), font(), devicePixelRatioF()));
  update();
}

void CaptionLabel::paintEvent(QPaintEvent* /*event*/) {
  const FittedText& f = fitted();
  if (f.ink.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  drawFitted(painter, f, text());
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
  fitted_.reset();
  QLabel::resizeEvent(event);
}

void CaptionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) refit();
  QLabel::changeEvent(event);
}

}  // namespace vemra
