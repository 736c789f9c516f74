// The main of the widget tests: an offscreen QApplication with the program's own look
// (style, palette, fonts, translation) around GoogleTest, drawing with the tests' own
// fonts. Test discovery runs the binary without the tests' environment and only lists
// the tests, so the platform and the fonts are set here and no QApplication starts
// for a listing.
//
// VEMRA_TEST_NEEDS_FAMILY names a font family the run needs (a run on the machine's
// whole font set, which must hold it): without it the run is skipped, exit 77.
#include "app/view/look.h"
#include "tests/support/test_fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vemra::test::useTestFonts();
  QApplication app(argc, argv);
  if (const char* family = std::getenv("VEMRA_TEST_NEEDS_FAMILY")) {
    if (!QFontDatabase::families().contains(QString::fromUtf8(family))) {
      std::printf("skipped: the font family %s is not installed (FONTCONFIG_FILE=%s)\n", family,
                  std::getenv("FONTCONFIG_FILE"));
      return 77;
    }
  }
  vemra::applyLook(app);
  return RUN_ALL_TESTS();
}
