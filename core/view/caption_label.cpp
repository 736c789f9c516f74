#include "core/view/caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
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
    : QWidget(parent), caption_(align), autoSize_(autoSize) {
  static const bool installed = [] {
    QAccessible::installFactory(captionLabelAccessible);
    return true;
  }();
  (void)installed;
}

void CaptionLabel::setCaption(const QString& caption) {
  if (caption == caption_.text()) return;
  // Where the box has been drawn and stays as it is, only what changes is repainted.
  const bool inPlace = !autoSize_ && isVisible();
  std::optional<QRect> changed;
  if (inPlace)
    changed = caption_.setTextInPlace(caption, font(), size(), devicePixelRatioF());
  else
    caption_.setText(caption);
  // Only while assistive software listens: the event looks up (and first makes) the
  // label's accessible interface, every second for a clock, even with none.
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (!inPlace) {
    refit();
  } else if (!changed) {
    update();
  } else if (!changed->isEmpty()) {
    update(*changed);
  }
}

void CaptionLabel::setColours(QColor foreground, std::optional<QColor> background) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, foreground);
  if (background) p.setColor(QPalette::Window, *background);
  setPalette(p);
  setAutoFillBackground(background.has_value());
}

FittedText CaptionLabel::fitted() { return fittedNow(); }

// Fitted anew where the font, the size or the pixel ratio (another screen) changed.
const FittedText& CaptionLabel::fittedNow() {
  return caption_.fitted(font(), size(), devicePixelRatioF());
}

void CaptionLabel::refit() {
  if (autoSize_) resize(naturalTextSize(caption_.text(), font(), devicePixelRatioF()));
  update();
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
  const FittedText& f = fittedNow();
  const int slack = inkSlack(devicePixelRatioF());
  if (f.ink.isEmpty() || !event->region().intersects(f.ink.adjusted(-slack, -slack, slack, slack)))
    return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  drawFitted(painter, f, caption_.text(), {}, event->region());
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
