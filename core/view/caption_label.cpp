#include "core/view/caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

namespace vemra {
namespace {

// What assistive software reads of a caption label: a label, named by its caption
// unless the label has a name of its own.
class CaptionLabelAccessible : public QAccessibleWidget {
 public:
  explicit CaptionLabelAccessible(CaptionLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const CaptionLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* captionLabelAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(CaptionLabel::staticMetaObject.className()) &&
      object->isWidgetType())
    return new CaptionLabelAccessible(static_cast<CaptionLabel*>(object));
  return nullptr;
}

}  // namespace

CaptionLabel::CaptionLabel(TextAlign align, bool autoSize, QWidget* parent)
    : QWidget(parent), align_(align), autoSize_(autoSize) {
  static const bool installed = [] {
    QAccessible::installFactory(captionLabelAccessible);
    return true;
  }();
  (void)installed;
}

void CaptionLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  // What the box shows now, where it has been drawn and stays as it is.
  std::optional<FittedText> shown;
  if (!autoSize_ && isVisible() && fittedRatio_ == devicePixelRatioF()) shown = fitted_;
  caption_ = caption;
  if (accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (!shown) {
    refit();
    return;
  }
  fitted_.reset();
  // Fitted now rather than at the paint, which then finds it done.
  if (const std::optional<QRect> changed = changedInk(*shown, fitted())) {
    if (!changed->isEmpty()) update(*changed);
  } else {
    update();
  }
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
    fitted_ = fitter_.fit(caption_, font(), size(), align_, fittedRatio_);
  }
  return *fitted_;
}

void CaptionLabel::refit() {
  fitted_.reset();
  if (autoSize_) resize(naturalTextSize(caption_, font(), devicePixelRatioF()));
  update();
}

void CaptionLabel::paintEvent(QPaintEvent* /*event*/) {
  const FittedText& f = fitted();
  if (f.ink.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  drawFitted(painter, f, caption_);
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
  fitted_.reset();
  QWidget::resizeEvent(event);
}

void CaptionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) refit();
  QWidget::changeEvent(event);
}

void placeHeld(QWidget& widget, const QRect& rect) {
  widget.setFixedSize(rect.size());
  widget.move(rect.topLeft());
}

}  // namespace vemra
