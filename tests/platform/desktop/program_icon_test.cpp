#include "platform/desktop/program_icon.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

// Without the installed theme icon (the test runs from the build folder), the window
// icon comes from the drawings built into the program, at every size.
TEST(ProgramIconTest, TheBuiltInDrawingsServeEverySize) {
  const QIcon icon = programIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size));
  }
  EXPECT_GE(icon.availableSizes().size(), 7);
}

}  // namespace
}  // namespace vemra
