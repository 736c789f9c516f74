// The program's own commands: the exit question, and a hidden menu item that runs
// nothing.
#include "app/program.h"
#include "main_window/main_window.h"
#include "tests/support/test_services.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

class ExitQuestion : public ::testing::Test {
 protected:
  test::TestServices fakes;
  ProgramModel program{fakes.services()};
  const MessageBox question{QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                            Buttons::OkCancel, Icon::Information};
};

TEST_F(ExitQuestion, CancelChangesNothing) {
  fakes.prompter.expectMessage(question, Answer::Cancel);
  EXPECT_TRUE(program.run(u"MNUC(3)"));
  EXPECT_FALSE(program.hasEnded());
  EXPECT_TRUE(program.main().window().isVisible());
  EXPECT_FALSE(program.main().hasPending());
}

TEST_F(ExitQuestion, OkEndsTheProgram) {
  fakes.prompter.expectMessage(question, Answer::Ok);
  program.run(u"MNUC(3)");
  EXPECT_TRUE(program.hasEnded());
}

TEST_F(ExitQuestion, AHiddenMenuItemRunsNothing) {
  program.addCommand(QStringLiteral("MNU3"), [] { ADD_FAILURE() << "hidden item ran"; });
  EXPECT_FALSE(program.run(u"MNU3"));
}

}  // namespace
}  // namespace vemra
