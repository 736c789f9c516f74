#include "platform/desktop/minutes_icon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace vemra {
namespace {

const QColor kBackground(0x1a, 0x3f, 0x8f);
const QColor kText(Qt::white);

class MinutesIconEngine final : public QIconEngine {
 public:
  explicit MinutesIconEngine(QString text) : text_(std::move(text)) {}

  QIconEngine* clone() const override { return new MinutesIconEngine(text_); }
  QString key() const override { return QStringLiteral("vemra-minutes"); }

  // The sizes trays ask for; any other is drawn as well.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {QSize(16, 16), QSize(22, 22), QSize(24, 24),
            QSize(32, 32), QSize(48, 48), QSize(64, 64)};
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    draw(*painter, QRectF(rect));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // `size` is in device pixels already (the logical size times `scale`), as QIcon asks.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
    // Drawn in device pixels: the digits' edges fall on the pixels that show them.
    const QSize device(std::max(1, size.width()), std::max(1, size.height()));
    QPixmap pixmap(device);
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      draw(painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }

 private:
  void draw(QPainter& painter, const QRectF& rect) const {
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackground);
    const qreal radius = side * 0.18;
    painter.drawRoundedRect(square, radius, radius);

    // As large as the square allows: two digits nearly fill its width; more are
    // condensed rather than made smaller, so that they stay readable at 16 px.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setPixelSize(std::max(1, qRound(side * 0.7)));
    font.setHintingPreference(QFont::PreferFullHinting);
    const qreal room = side * 0.92;
    const qreal width = QFontMetricsF(font).horizontalAdvance(text_);
    if (width > room)
      font.setStretch(std::max(50, static_cast<int>(std::floor(100 * room / width))));
    painter.setFont(font);
    painter.setPen(kText);
    painter.drawText(square, Qt::AlignCenter, text_);
    painter.restore();
  }

  QString text_;
};

}  // namespace

QIcon minutesIcon(const QString& text) { return QIcon(new MinutesIconEngine(text)); }

}  // namespace vemra
