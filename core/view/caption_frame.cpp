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
  const FittedText& f = fittedNow();
  const QRect box = captionBox();
  const int lineY = box.height() / 2;
  // The etched border: a dark line with a light one inside, as raised edges look.
  const QRect outer(0, lineY, width() - 2, height() - lineY - 2);
  // Only where the border runs: not under a control inside the frame that alone is
  // repainted (a transparent countdown, every second), which leaves the frame nothing
  // to draw beyond the background Qt fills.
  const bool border = !outer.adjusted(2, 2, -1, -1).contains(event->rect());
  // The border is broken where the caption stands, which is shaped and drawn only where
  // it is to be painted.
  const QRect ink = f.ink.translated(box.topLeft());
  const QRect gap(ink.left() - kCaptionGap, 0, ink.width() + 2 * kCaptionGap, box.height());
  const bool caption = !f.ink.isEmpty() && event->region().intersects(gap);
  if (!border && !caption) return;
  QPainter painter(this);
  const QColor background = palette().color(QPalette::Window);
  if (border) {
    painter.setPen(background.darker(160));
    painter.drawRect(outer);
    painter.setPen(background.lighter(150));
    painter.drawRect(outer.translated(1, 1));
  }
  if (!caption) return;
  painter.fillRect(gap, background);
  painter.setPen(palette().color(QPalette::WindowText));
  drawFitted(painter, f, caption_.text(), box.topLeft(), event->region());
}

}  // namespace vemra
