// The main of the widget tests: an offscreen QApplication with the program's own look
// (style, palette, fonts, translation) around GoogleTest. Test discovery runs the
// binary without the tests' environment and only lists the tests, so the platform is
// set here and no QApplication starts for a listing.
#include "app/view/look.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  vemra::applyLook(app);
  return RUN_ALL_TESTS();
}
