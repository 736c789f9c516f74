// A schedule file named on the command line is opened as "ファイルの保存又は開く"
// with that name typed into its first box: the same checks, questions and messages.
#include "app/first_name_prompter.h"
#include "app/program.h"
#include "store/messages.h"
#include "store/schedule_store.h"
#include "tests/support/schedule_file.h"
#include "tests/support/test_services.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vemra::test {
namespace {

class FirstNameTest : public ::testing::Test {
 protected:
  // Starts the program as main does with `name` on the command line: the first
  // tick, then the command.
  void start(const QString& name) {
    prompter = std::make_unique<FirstNamePrompter>(fakes.prompter, name);
    program = std::make_unique<ProgramModel>(Services{fakes.clock, *prompter, fakes.beeper,
                                                      fakes.notifier, fakes.files, fakes.settings,
                                                      fakes.links});
    program->tick();
    ASSERT_TRUE(program->run(u"MNUA(0)"));
  }
  void expectName(std::optional<QString> typed) {
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle, std::move(typed));
  }
  bool fileShown() {
    return program->main().menuItem(u"MNU2").isVisible() &&
           program->main().label(u"Fo").isVisible();
  }

  TestServices fakes;
  std::unique_ptr<FirstNamePrompter> prompter;
  std::unique_ptr<ProgramModel> program;
};

TEST_F(FirstNameTest, ANewNameIsUpperCasedTrimmedAndCreatedAfterTheQuestion) {
  fakes.prompter.expectMessage(store::createFileQuestion("PLAN.DAT"), Answer::Ok);
  start("  plan.dat ");
  EXPECT_EQ(program->store().filePath(), "PLAN.DAT");
  EXPECT_NE(program->store().fileNumber(), 0);
  EXPECT_TRUE(QFile::exists(fakes.path("PLAN.DAT")));
  EXPECT_TRUE(fileShown());
  EXPECT_FALSE(prompter->pending());
}

TEST_F(FirstNameTest, AnExistingFileIsOpenedWithoutAQuestionAndItsFirstRecordShown) {
  ScheduleRecord record;
  record.setCell(0, QStringLiteral("Standup"));
  ASSERT_TRUE(writeScheduleFile(fakes.path("DAY.DAT"), {record}));
  start("day.dat");
  EXPECT_EQ(program->store().recordCount(), 1);
  EXPECT_EQ(program->store().currentRecord(), 1);
  EXPECT_EQ(program->main().cell(0).caption(), "Standup");
  EXPECT_TRUE(fileShown());
}

TEST_F(FirstNameTest, ACancelledCreationAsksTheUserForANameAgain) {
  for (const Answer refusal : {Answer::Cancel, Answer::Closed}) {
    SCOPED_TRACE(static_cast<int>(refusal));
    fakes.prompter.expectMessage(store::createFileQuestion("NEW.DAT"), refusal);
    // The box again, now the user's: a Cancel ends the command with no file.
    expectName(std::nullopt);
    start("new.dat");
    EXPECT_EQ(program->store().fileNumber(), 0);
    EXPECT_FALSE(QFile::exists(fakes.path("NEW.DAT")));
    // As after the user's own Cancel in a second box.
    EXPECT_TRUE(fileShown());
    EXPECT_EQ(fakes.prompter.remaining(), 0u);
  }
}

TEST_F(FirstNameTest, ABadNameGetsItsMessageAndTheBoxAgainWhereTheUserMayTypeAnother) {
  fakes.prompter.expectMessage(*store::fileErrorMessage(FileError::BadFileName), Answer::Ok);
  expectName(QStringLiteral("good"));
  fakes.prompter.expectMessage(store::createFileQuestion("GOOD"), Answer::Ok);
  start("a;b");
  EXPECT_EQ(program->store().filePath(), "GOOD");
  EXPECT_TRUE(QFile::exists(fakes.path("GOOD")));
}

TEST_F(FirstNameTest, OnlyTheFirstFileNameBoxIsAnswered) {
  // The name is typed once; the next command's box is the user's.
  fakes.prompter.expectMessage(store::createFileQuestion("ONE"), Answer::Ok);
  start("one");
  expectName(std::nullopt);
  program->run(u"MNUA(0)");
  EXPECT_EQ(fakes.prompter.remaining(), 0u);
  // Other input boxes pass through untouched.
  FirstNamePrompter other(fakes.prompter, "x");
  fakes.prompter.expectInput("prompt", "title", QStringLiteral("typed"));
  EXPECT_EQ(other.input("prompt", "title"), QStringLiteral("typed"));
  EXPECT_TRUE(other.pending());
}

}  // namespace
}  // namespace vemra::test
