#include "platform/desktop/minutes_icon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vemra {
namespace {

struct Drawn {
  int size;
  qreal scale;
};

class MinutesIconSizes : public ::testing::TestWithParam<Drawn> {};

// At every size a tray asks for, and at scale 2, the icon is drawn in the device's own
// pixels, and its characters stand whole inside the square, large enough to read.
TEST_P(MinutesIconSizes, DrawsTheTextWholeInDevicePixels) {
  const Drawn d = GetParam();
  for (const char* text : {"1", "12", "99", "2h"}) {
    SCOPED_TRACE(text);
    const QPixmap pixmap =
        minutesIcon(QString::fromLatin1(text)).pixmap(QSize(d.size, d.size), d.scale);
    const int device = qRound(d.size * d.scale);
    ASSERT_EQ(pixmap.size(), QSize(device, device));
    EXPECT_EQ(pixmap.devicePixelRatio(), d.scale);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int left = device, right = -1, top = device, bottom = -1;
    for (int y = 0; y < device; ++y)
      for (int x = 0; x < device; ++x) {
        const QRgb p = image.pixel(x, y);
        // Nearer the text's white than the square's colour.
        if (qAlpha(p) < 255 || qGray(p) < 160) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GT(left, 0);
    EXPECT_LT(right, device - 1);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, device - 1);
    EXPECT_GE(bottom - top + 1, device * 2 / 5) << "too small to read";
    if (std::string(text).size() == 2) {
      EXPECT_GE(right - left + 1, device / 2);
    }
    // The corners lie outside the rounded square.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 64);
  }
}

INSTANTIATE_TEST_SUITE_P(Tray, MinutesIconSizes,
                         ::testing::Values(Drawn{16, 1}, Drawn{22, 1}, Drawn{24, 1}, Drawn{32, 1},
                                           Drawn{48, 1}, Drawn{64, 1}, Drawn{16, 2}, Drawn{22, 2},
                                           Drawn{32, 2}, Drawn{64, 2}, Drawn{24, 1.5}),
                         [](const ::testing::TestParamInfo<Drawn>& row) {
                           return std::to_string(row.param.size) + "px_x" +
                                  std::to_string(qRound(row.param.scale * 10));
                         });

}  // namespace
}  // namespace vemra
