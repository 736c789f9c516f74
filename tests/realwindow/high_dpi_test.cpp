// At a scale factor of 2 the windows keep their layout: the same sizes in
// device-independent pixels, drawn with twice the device pixels, fonts with them.
#include "app/view/look.h"
#include "core/view/caption_label.h"
#include "core/view/twips.h"
#include "main_window/main_layout.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_fonts.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vemra {
namespace {

using HighDpi = test::ViewFixture;

TEST_F(HighDpi, TheMainWindowKeepsItsSizeInDeviceIndependentPixels) {
  ASSERT_DOUBLE_EQ(window()->devicePixelRatioF(), 2.0);
  for (const Twips height :
       {Twips{1308}, Twips{3150}, Twips{4350}, Twips{5550}, Twips{6750}, Twips{8000}}) {
    SCOPED_TRACE(height);
    model.window().setOuterHeight(height);
    view.push();
    const QSize client(twipsToPixels(layout::kMainWidth), mainClientHeightPixels(height));
    EXPECT_EQ(this->client()->size(), client);
    EXPECT_EQ(window()->size(),
              QSize(client.width(),
                    client.height() + window()->findChild<QMenuBar*>()->sizeHint().height()));
    // Drawn with twice the pixels each way.
    EXPECT_EQ(window()->grab().size(), window()->size() * 2);
  }
}

TEST_F(HighDpi, CaptionsAreDrawnWithTheirFontsAtTwiceThePixels) {
  model.window().setOuterHeight(8000);
  model.label(u"LT(1)").setCaption(QStringLiteral("23:59:59"));
  view.push();
  auto* label = widget<CaptionLabel>(QStringLiteral("LT(1)"));
  ASSERT_TRUE(label);
  const QImage drawn = label->grab().toImage();
  EXPECT_EQ(drawn.size(), label->size() * 2);
  EXPECT_DOUBLE_EQ(drawn.devicePixelRatioF(), 2.0);
}

}  // namespace
}  // namespace vemra

// As the widget tests' main, with the scale factor set before the application starts.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  setenv("QT_SCALE_FACTOR", "2", 1);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vemra::test::useTestFonts();
  QApplication app(argc, argv);
  vemra::applyLook(app);
  return RUN_ALL_TESTS();
}
