// The widget tests draw with the program's own look: style, palette, fonts and
// translation, as the program sets them at start-up.
#include "app/view/look.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class LookEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vemra::applyLook(*qApp); }
};

[[maybe_unused]] ::testing::Environment* const kLook =
    ::testing::AddGlobalTestEnvironment(new LookEnvironment);

}  // namespace
