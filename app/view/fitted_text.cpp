#include "app/view/fitted_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vemra {
namespace {

// The free margin between the ink and the box's edges, in pixels.
constexpr int kMargin = 1;

int ceilToInt(qreal v) { return static_cast<int>(std::ceil(v)); }

// `value` moved into [low, high]; `low` wins where the range is empty.
int place(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The caption with each digit replaced by the font's widest digit.
QString widestDigits(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  QChar widest = u'0';
  for (char16_t d = u'0'; d <= u'9'; ++d)
    if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widest)) widest = QChar(d);
  QString out = text;
  for (QChar& c : out)
    if (c >= u'0' && c <= u'9') c = widest;
  return out;
}

}  // namespace

QRect inkBounds(const QString& text, const QFont& font, qreal devicePixelRatio) {
  if (text.trimmed().isEmpty()) return {};
  const QFontMetrics fm(font);
  // Room for overhangs: italic slant, synthetic bold, bearings beyond the advance.
  const int pad = fm.height() + 4;
  const int width = std::max(fm.horizontalAdvance(text), 1) + 2 * pad;
  const int height = fm.height() + 2 * pad;
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  QImage image(ceilToInt(width * dpr), ceilToInt(height * dpr),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  const QPoint pen(pad, pad + fm.ascent());
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pen, text);
  }
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  // Device pixels back to logical ones, rounded outwards.
  const int l = static_cast<int>(std::floor(left / dpr));
  const int t = static_cast<int>(std::floor(top / dpr));
  const int r = ceilToInt((right + 1) / dpr);
  const int b = ceilToInt((bottom + 1) / dpr);
  return QRect(l - pen.x(), t - pen.y(), r - l, b - t);
}

FittedText fitText(const QString& text, const QFont& font, QSize size, TextAlign align,
                   qreal devicePixelRatio) {
  const QRect room(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
  FittedText fitted{font, {}, {}};
  if (inkBounds(text, font, devicePixelRatio).isEmpty() || room.width() <= 0 ||
      room.height() <= 0) {
    fitted.origin = QPoint(0, QFontMetrics(font).ascent());
    return fitted;
  }

  // Too tall: the largest size, to a tenth of a point, whose ink fits (glyphs do not
  // scale exactly with the size). Measured with every digit beside the caption, so
  // that a clock or a countdown keeps its size and baseline while its digits change.
  const QString tall = text + QStringLiteral("0123456789");
  const int tallHeight = inkBounds(tall, fitted.font, devicePixelRatio).height();
  if (tallHeight > room.height()) {
    qreal fits = 0;
    qreal tooTall = font.pointSizeF();
    qreal guess = tooTall * room.height() / tallHeight;
    for (int i = 0; i < 16 && (fits == 0 || tooTall - fits > 0.1); ++i) {
      fitted.font.setPointSizeF(guess);
      if (inkBounds(tall, fitted.font, devicePixelRatio).height() <= room.height())
        fits = guess;
      else
        tooTall = guess;
      guess = fits > 0 ? (fits + tooTall) / 2 : guess * 0.9;
    }
    fitted.font.setPointSizeF(fits > 0 ? fits : guess);
  }

  // Too wide: condensed just enough for the caption with every digit made the widest
  // digit, so that the condensing stays put from one second to the next; then just
  // enough for the caption itself, should its own ink still be wider.
  const QString wide = widestDigits(text, fitted.font);
  for (const QString& probe : {wide, text}) {
    QRect ink = inkBounds(probe, fitted.font, devicePixelRatio);
    if (ink.width() <= room.width()) continue;
    int stretch = fitted.font.stretch() > 0 ? fitted.font.stretch() : 100;
    stretch = std::clamp(stretch * room.width() / ink.width(), 1, 100);
    for (int i = 0; i < 100; ++i) {
      fitted.font.setStretch(stretch);
      ink = inkBounds(probe, fitted.font, devicePixelRatio);
      if (ink.width() <= room.width() || stretch == 1) break;
      stretch = std::max(1, stretch - 1);
    }
  }

  const QRect ink = inkBounds(text, fitted.font, devicePixelRatio);
  const QRect tallInk = inkBounds(tall, fitted.font, devicePixelRatio);
  QPoint origin(0, QFontMetrics(fitted.font).ascent());
  if (align == TextAlign::Centre) {
    // Centred by the ink, as far as whole pixels allow.
    origin.setX(room.left() + (room.width() - ink.width()) / 2 - ink.left());
  } else {
    origin.setX(place(origin.x(), room.left() - ink.left(), room.right() - ink.right()));
  }
  // The line box's top at the box's top, moved only as far as the tallest ink needs.
  origin.setY(place(origin.y(), room.top() - tallInk.top(), room.bottom() - tallInk.bottom()));
  fitted.origin = origin;
  fitted.ink = ink.translated(origin);
  return fitted;
}

QSize naturalTextSize(const QString& text, const QFont& font, qreal devicePixelRatio) {
  const QFontMetrics fm(font);
  QSize size(fm.horizontalAdvance(text), fm.height());
  const QRect ink = inkBounds(text, font, devicePixelRatio);
  if (ink.isEmpty()) return size;
  // The ink where the line box puts it (pen at the left, line top at the top), moved
  // in by the margin where it would touch an edge.
  const QRect placed = ink.translated(0, fm.ascent());
  const int shiftX = std::max(0, kMargin - placed.left());
  const int shiftY = std::max(0, kMargin - placed.top());
  size.setWidth(std::max(size.width(), placed.right() + 1 + shiftX + kMargin));
  size.setHeight(std::max(size.height(), placed.bottom() + 1 + shiftY + kMargin));
  return size;
}

}  // namespace vemra
