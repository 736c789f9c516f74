/*
 * Paints the same clock face at five pixel sizes and gathers them in one icon, with strokes and
 * positions scaled from the size.
 */
#include "app/view/window_icon.h"

#include <QPainter>
#include <QPixmap>

namespace vemra {
namespace {

QPixmap clockFace(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(QPen(QColor(0x00, 0x00, 0xFF), s / 12));
  p.setBrush(QColor(0x00, 0xFF, 0xFF));
  // The inset leaves room for half the outline: at 48 pixels it is 3 and the half pen 2.
  p.drawEllipse(QRectF(s / 16, s / 16, s * 7 / 8, s * 7 / 8));
  // The hands at ten past nine, the hour of the working day's first slot.
  const QPointF centre(s / 2, s / 2);
  p.setPen(QPen(QColor(0x00, 0x00, 0x80), s / 10, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(-s * 0.24, 0));
  p.setPen(QPen(QColor(0x80, 0x00, 0x80), s / 14, Qt::SolidLine, Qt::RoundCap));
  // The negative y points up, since y grows downwards.
  p.drawLine(centre, centre + QPointF(s * 0.2, -s * 0.26));
  return pixmap;
}

}  // namespace

QIcon windowIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(clockFace(size));
  return icon;
}

}  // namespace vemra
