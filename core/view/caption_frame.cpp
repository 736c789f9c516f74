#include "core/view/caption_frame.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vemra {
namespace {

// The caption starts this far from the frame's left edge, with a gap in the border
// line on either side of it.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionGap = 2;

}  // namespace

CaptionFrame::CaptionFrame(QWidget* parent) : QFrame(parent) { setAutoFillBackground(true); }

void CaptionFrame::setCaption(const QString& caption) {
  if (caption == caption_.text()) return;
  caption_.setText(caption);
  // It paints its caption itself: a screen reader learns it from here.
  setAccessibleName(caption.trimmed());
  update();
}

void CaptionFrame::setColours(QColor foreground, QColor background) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, foreground);
  p.setColor(QPalette::Window, background);
  setPalette(p);
}

QRect CaptionFrame::captionBox() const {
  const int height = QFontMetrics(font()).height();
  return QRect(kCaptionIndent, 0, std::max(0, width() - 2 * kCaptionIndent), height);
}

FittedText CaptionFrame::fitted() { return fittedNow(); }

// Fitted anew where the font, the width or the pixel ratio (another screen) changed.
const FittedText& CaptionFrame::fittedNow() {
  return caption_.fitted(font(), captionBox().size(), devicePixelRatioF());
}

void CaptionFrame::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const FittedText& f = fittedNow();
  const QRect box = captionBox();
  const int lineY = box.height() / 2;
  const QColor background = palette().color(QPalette::Window);
  const QColor dark = background.darker(160);
  const QColor light = background.lighter(150);
  // The etched border: a dark line with a light one inside, as raised edges look.
  const QRect outer(0, lineY, width() - 2, height() - lineY - 2);
  // Only where the border runs: not under a control inside the frame that alone is
  // repainted.
  const QRect inside = outer.adjusted(2, 2, -1, -1);
  if (!inside.contains(event->rect())) {
    painter.setPen(dark);
    painter.drawRect(outer);
    painter.setPen(light);
    painter.drawRect(outer.translated(1, 1));
  }
  if (f.ink.isEmpty()) return;
  // The border is broken where the caption stands.
  const QRect ink = f.ink.translated(box.topLeft());
  const QRect gap(ink.left() - kCaptionGap, 0, ink.width() + 2 * kCaptionGap, box.height());
  // A control inside the frame repainted (a transparent countdown every second) leaves
  // the caption as it was: it is shaped and drawn only where it is to be painted.
  if (!event->region().intersects(gap)) return;
  painter.fillRect(gap, background);
  painter.setPen(palette().color(QPalette::WindowText));
  drawFitted(painter, f, caption_.text(), box.topLeft());
}

}  // namespace vemra
