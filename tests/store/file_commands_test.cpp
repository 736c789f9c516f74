// "ファイルの保存又は開く", "名前を付けて保存" and the open routine.
#include "tests/store/mounts.h"
#include "tests/support/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vemra::test {
namespace {

using FileCommands = StoreTest;

// The box put up when MNUB(2) gets an empty name while no record is loaded. Both answers are tried
// below: Cancel keeps the program running, Ok ends it.
const MessageBox kExitQuestion{QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                               Buttons::OkCancel, Icon::Information};

// The answers are queued before the command runs, in the order they will be asked for: the bad
// name, the error box, then an empty name, which ends the asking.
TEST_F(FileCommands, ANameWithAForbiddenCharacterIsAskedForAgain) {
  for (const char16_t c : u" ;<=>?[*]") {
    // A range-for over a string literal also visits its terminating null, which is not one of the
    // characters under test.
    if (c == 0) break;
    const QString name = QStringLiteral("A") + QChar(c) + QStringLiteral("B.DAT");
    SCOPED_TRACE(name.toStdString());
    expectName(name);
    expectFileError(FileError::BadFileName);
    expectName(std::nullopt);
    program.run(u"MNUA(0)");
    EXPECT_EQ(store().fileNumber(), 0);
    // A refused name must be turned down before anything is created, so the directory stays empty.
    EXPECT_EQ(QDir(fakes.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
  }
  // Letters, digits, ".", ":" and "\" pass the check: this name is merely missing.
  expectName(QStringLiteral("a:\\b.dat"));
  // The name is upper-cased before it is looked up or shown: a:\b.dat is asked about as A:\B.DAT.
  // Cancel leads back to the name prompt, so one more answer has to be queued.
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("A:\\B.DAT")), Answer::Cancel);
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
}

// Closing the question counts as Cancel. Either way the name is asked for again, and only the
// empty name ends the command.
TEST_F(FileCommands, AMissingFileIsAskedAboutAndCancelCreatesNothing) {
  expectName(QStringLiteral("new.dat"));
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("NEW.DAT")), Answer::Cancel);
  expectName(QStringLiteral("new.dat"));
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("NEW.DAT")), Answer::Closed);
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  EXPECT_FALSE(QFile::exists(path("NEW.DAT")));
}

// Spells out the whole box. The other tests build their expected question with this same function,
// so a change in its wording would show up here alone.
TEST_F(FileCommands, TheCreateQuestionNamesTheFileAsTyped) {
  EXPECT_EQ(store::createFileQuestion(QStringLiteral("PLAN.DAT")),
            (MessageBox{QStringLiteral("PLAN.DATというﾌｧｲﾙは存在しません。新たに作成しますか ?"),
                        QStringLiteral("ﾌｧｲﾙの作成 ?"), Buttons::OkCancel, Icon::None}));
}

// The question comes first because the file is missing, whatever the reason. Only after Ok is
// creation tried, and the missing directory then makes it fail.
TEST_F(FileCommands, AMissingDirectoryIsReportedAfterTheQuestion) {
  expectName(QStringLiteral("nodir/plan.dat"));
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("NODIR/PLAN.DAT")), Answer::Ok);
  expectFileError(FileError::PathNotFound);
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  EXPECT_EQ(store().fileNumber(), 0);
  // Creating a file must not create the directories leading to it.
  EXPECT_FALSE(QFileInfo::exists(path("NODIR")));
}

TEST_F(FileCommands, WhatIsNoScheduleFileGetsTheAccessModeMessage) {
  ASSERT_TRUE(QDir(fakes.dir.path()).mkdir("sub"));
  // No one opens the other end of this pipe, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("PIPE")).constData(), 0644), 0);
  // A directory exists, so no question comes first; a pipe is refused before any
  // read could block the clock.
  for (const char* name : {"sub", "pipe"}) {
    SCOPED_TRACE(name);
    expectName(QString::fromLatin1(name));
    expectFileError(FileError::AccessMode);
    expectName(std::nullopt);
    program.run(u"MNUA(0)");
    EXPECT_EQ(store().fileNumber(), 0);
  }
}

// Clearing the file's write permission would not be enough: root may write regardless, while a
// read-only mount refuses root too.
TEST_F(FileCommands, AReadOnlyFileGetsTheAccessModeMessage) {
  TmpfsMount mount(path("ro"), "size=64k");
  if (mount.refused())
    GTEST_SKIP() << "a read-only file needs a read-only mount: " << *mount.refused();
  // The order matters: the file has to be written while the mount still takes writes, and the
  // mount made read-only before the program opens it.
  ASSERT_TRUE(writeScheduleFile(path("ro/PLAN.DAT"), sampleRecords(2)));
  ASSERT_TRUE(mount.makeReadOnly()) << "remounting read-only was refused";
  expectName(QStringLiteral("ro/plan.dat"));
  expectFileError(FileError::AccessMode);
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  EXPECT_EQ(store().fileNumber(), 0);
  EXPECT_EQ(readScheduleFile(path("ro/PLAN.DAT")), sampleRecords(2));
}

TEST_F(FileCommands, ASecondVemraIsRefusedWhileTheFirstHoldsTheFile) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(3));
  // Both programs take their services from the same fakes, so they see the same directory, and the
  // answers queued on the fixture also serve the second one.
  ProgramModel second(fakes.services());
  const auto tryOpen = [&] {
    expectName(QStringLiteral("plan.dat"));
    expectFileError(FileError::AlreadyOpen);
    expectName(std::nullopt);
    second.run(u"MNUA(0)");
    EXPECT_EQ(second.store().fileNumber(), 0);
  };
  tryOpen();
  // Still refused after the first has replaced the file by a rewrite.
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  // Deleting a record rewrites the file, here from three records to two. A lock held on the
  // replaced file alone would not guard the new one under the same name, so the refusal is tried
  // again.
  program.run(u"MNU2");
  ASSERT_EQ(readScheduleFile(path("PLAN.DAT")).size(), 2u);
  tryOpen();
  // And free once the first has left it.
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  expectName(QStringLiteral("plan.dat"));
  second.run(u"MNUA(0)");
  EXPECT_NE(second.store().fileNumber(), 0);
  EXPECT_EQ(second.main().window().caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  2");
}

TEST_F(FileCommands, EachPartOfThePathIsFoundWithoutRegardToCase) {
  QDir dir(fakes.dir.path());
  ASSERT_TRUE(dir.mkdir("Data"));
  ASSERT_TRUE(writeScheduleFile(path("Data/Plan.dat"), sampleRecords(2)));
  // The two files differ only in the case of their names, and hold 2 and 1 records so that the
  // count tells which was opened. "P" (0x50) sorts before "p" (0x70), so Plan.dat is taken.
  ASSERT_TRUE(writeScheduleFile(path("Data/plan.dat"), sampleRecords(1)));
  // The whole path typed, upper-cased: every directory of the temporary path is
  // found in its real spelling; of two variants the first in byte order is taken.
  expectName(path("data/plan.dat").toLower());
  program.run(u"MNUA(0)");
  EXPECT_EQ(store().openPath(), path("Data/Plan.dat"));
  EXPECT_EQ(store().recordCount(), 2);
  // The caption keeps the upper-cased name as typed, while openPath() gives the spelling found on
  // disk.
  EXPECT_EQ(caption(), path("DATA/PLAN.DAT").toUpper() + QStringLiteral(": ﾚｺｰﾄﾞ  1 /  2"));

  // The rewrite and the deletion keep to the file found.
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  EXPECT_EQ(readScheduleFile(path("Data/Plan.dat")),
            (std::vector<ScheduleRecord>{sampleRecord(2)}));
  EXPECT_EQ(readScheduleFile(path("Data/plan.dat")), sampleRecords(1));
  // A rewrite that used the typed spelling would have left a second directory, DATA, beside this
  // one.
  EXPECT_EQ(dir.entryList({"*"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{"Data"});
  QStringList names = QDir(path("Data")).entryList(QDir::Files);
  // QDir sorts without regard to case by default, which leaves the order of these two names open.
  // Sorting by case fixes it.
  names.sort(Qt::CaseSensitive);
  EXPECT_EQ(names, (QStringList{"Plan.dat", "plan.dat"}));

  // The exact spelling comes first.
  ASSERT_TRUE(writeScheduleFile(path("Data/PLAN.DAT"), sampleRecords(3)));
  expectName(QStringLiteral("data/plan.dat"));
  program.run(u"MNUA(0)");
  EXPECT_EQ(store().openPath(), path("Data/PLAN.DAT"));
  EXPECT_EQ(store().recordCount(), 3);
}

// Only the missing last part takes the upper-cased spelling: DATA/NEW.DAT becomes data/NEW.DAT,
// since the directory exists as "data".
TEST_F(FileCommands, AMissingFinalNameIsCreatedUpperCasedInTheDirectoryFound) {
  ASSERT_TRUE(QDir(fakes.dir.path()).mkdir("data"));
  expectName(QStringLiteral("data/new.dat"));
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("DATA/NEW.DAT")), Answer::Ok);
  program.run(u"MNUA(0)");
  EXPECT_TRUE(QFileInfo(path("data/NEW.DAT")).isFile());
  // A newly created file is not left empty: it is already 660 bytes long when the command returns.
  EXPECT_EQ(fileBytes(path("data/NEW.DAT")).size(), 660);
}

TEST_F(FileCommands, AnEmptyNameLeavesNoFileOpenAndTheWindowAsItWas) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(3));
  program.run(u"NextRecord");
  showInWindow(sampleRecord(8));  // edits to record 2: stored on leaving
  const QString before = caption();
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  // Leaving the file clears its number and path but keeps the records in memory, so the count, the
  // position and the window stay as they were.
  EXPECT_EQ(store().fileNumber(), 0);
  EXPECT_EQ(store().filePath(), "");
  EXPECT_EQ(store().recordCount(), 3);
  EXPECT_EQ(store().currentRecord(), 2);
  EXPECT_EQ(caption(), before);
  EXPECT_EQ(windowRecord(), sampleRecord(8));
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")),
            (std::vector<ScheduleRecord>{sampleRecord(1), sampleRecord(8), sampleRecord(3)}));
}

TEST_F(FileCommands, OpenShowsTheRecordControlsEvenWhenNothingWasOpened) {
  expectName(QStringLiteral("new.dat"));
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("NEW.DAT")), Answer::Cancel);
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  // The controls appear although both the file and the name were declined. The plain caption below
  // confirms that nothing is open.
  EXPECT_TRUE(window().menuItem(u"MNU2").isVisible());
  EXPECT_TRUE(window().label(u"Fo").isVisible());
  EXPECT_EQ(caption(), u"Vemra");
}

TEST_F(FileCommands, SaveAsShowsNoRecordControls) {
  show(u"MNUB(2)");
  ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), sampleRecords(2)));
  expectName(QStringLiteral("plan.dat"));
  // On an existing file this command loads its records, as MNUA(0) does, but leaves the record
  // controls hidden.
  program.run(u"MNUB(2)");
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  2");
  EXPECT_FALSE(window().menuItem(u"MNU2").isVisible());
  EXPECT_FALSE(window().label(u"Fo").isVisible());
  // With a record loaded, an empty name only leaves the file.
  expectName(std::nullopt);
  // No exit question is queued here: it belongs to the case where no record is loaded, which the
  // next test covers.
  program.run(u"MNUB(2)");
  EXPECT_FALSE(program.hasEnded());
  EXPECT_EQ(store().fileNumber(), 0);
}

TEST_F(FileCommands, SaveAsWithNothingLoadedAsksBeforeEndingTheProgram) {
  show(u"MNUB(2)");
  showInWindow(sampleRecord(5));  // the schedule just typed
  expectName(std::nullopt);
  prompter().expectMessage(kExitQuestion, Answer::Cancel);
  program.run(u"MNUB(2)");
  EXPECT_FALSE(program.hasEnded());
  EXPECT_EQ(windowRecord(), sampleRecord(5));
  EXPECT_EQ(store().recordCount(), 0);
  EXPECT_EQ(store().currentRecord(), 0);
  EXPECT_EQ(caption(), u"Vemra");

  // Cancel left everything as it was, so the same command asks the same two things again.
  expectName(std::nullopt);
  prompter().expectMessage(kExitQuestion, Answer::Ok);
  program.run(u"MNUB(2)");
  EXPECT_TRUE(program.hasEnded());
  // Ending with Ok drops the typed schedule: no file is written for it.
  EXPECT_EQ(QDir(fakes.dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList());
}

TEST_F(FileCommands, LeavingAFileForAnotherStoresItsEditsFirst) {
  openFile(QStringLiteral("A.DAT"), sampleRecords(2));
  ASSERT_TRUE(writeScheduleFile(path("B.DAT"), {sampleRecord(20)}));
  // The edit is made to record 1 of A.DAT. It has to be stored before B.DAT is loaded, because
  // loading replaces what the window shows.
  showInWindow(sampleRecord(9));
  expectName(QStringLiteral("b.dat"));
  program.run(u"MNUA(0)");
  EXPECT_EQ(readScheduleFile(path("A.DAT")),
            (std::vector<ScheduleRecord>{sampleRecord(9), sampleRecord(2)}));
  EXPECT_EQ(windowRecord(), sampleRecord(20));
  EXPECT_EQ(caption(), u"B.DAT: ﾚｺｰﾄﾞ  1 /  1");
}

TEST_F(FileCommands, EditsThatCannotBeStoredKeepTheFileOpen) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  showInWindow(sampleRecord(9));
  // Only one write fails, so the second attempt further down can store the edits and go on to ask
  // for a name.
  fakes.files.failAt(FaultyFileLayer::Step::Write, 1, FileError::DiskFull);
  expectFileError(FileError::DiskFull);
  program.run(u"MNUA(0)");  // no name is asked: leaving would lose the edits
  EXPECT_NE(store().fileNumber(), 0);
  EXPECT_EQ(windowRecord(), sampleRecord(9));
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  EXPECT_EQ(store().fileNumber(), 0) << "a second try, with room, goes through";
}

// The two names are queued with no error box between them, which is how the test states that
// nothing is shown. Only the first open fails, so the same name then works.
TEST_F(FileCommands, AFailureOutsideTheTableShowsNothingAndAsksAgain) {
  ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), sampleRecords(1)));
  fakes.files.failAt(FaultyFileLayer::Step::Open, 1, FileError::Unlisted);
  expectName(QStringLiteral("plan.dat"));
  expectName(QStringLiteral("plan.dat"));
  program.run(u"MNUA(0)");
  EXPECT_NE(store().fileNumber(), 0);
}

// Retry opens the same name again without asking for it; Cancel goes back to the name prompt. So
// open 1 fails and is retried, open 2 fails and is given up, and open 3, after the name is typed
// again, succeeds.
TEST_F(FileCommands, RetryOpensADeviceThatWasNotReady) {
  ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), sampleRecords(1)));
  fakes.files.failAt(FaultyFileLayer::Step::Open, 1, FileError::DeviceUnavailable);
  fakes.files.failAt(FaultyFileLayer::Step::Open, 2, FileError::DeviceUnavailable);
  expectName(QStringLiteral("plan.dat"));
  expectFileError(FileError::DeviceUnavailable, Answer::Retry);
  expectFileError(FileError::DeviceUnavailable, Answer::Cancel);
  expectName(QStringLiteral("plan.dat"));
  program.run(u"MNUA(0)");
  EXPECT_NE(store().fileNumber(), 0);
}

TEST_F(FileCommands, TheFileErrorBoxHasAMessageForEveryListedCondition) {
  using Outcome = ScheduleStore::ErrorOutcome;
  struct Row {
    FileError condition;
    const char16_t* text;
    Buttons buttons;
    Answer answer;
    Outcome result;
  };
  // DeviceUnavailable has two rows because it alone offers Retry, and the answer decides the
  // result. The other conditions end in GaveUp, also when the box is closed, as the DiskFull row
  // shows.
  const Row rows[] = {
      {FileError::DeviceUnavailable, u"ﾃﾞﾊﾞｲｽが準備されていません。", Buttons::RetryCancel,
       Answer::Retry, Outcome::Retry},
      {FileError::DeviceUnavailable, u"ﾃﾞﾊﾞｲｽが準備されていません。", Buttons::RetryCancel,
       Answer::Cancel, Outcome::GaveUp},
      {FileError::DiskNotReady, u"ﾃﾞｨｽｸが準備されていません。", Buttons::Ok, Answer::Ok,
       Outcome::GaveUp},
      {FileError::DiskFull, u"ﾃﾞｨｽｸがいっぱいです。", Buttons::Ok, Answer::Closed, Outcome::GaveUp},
      {FileError::BadFileName, u"ﾌｧｲﾙ名が正しくありません。", Buttons::Ok, Answer::Ok,
       Outcome::GaveUp},
      {FileError::PathNotFound, u"指定されたﾊﾟｽが存在しません。", Buttons::Ok, Answer::Ok,
       Outcome::GaveUp},
      {FileError::AccessMode, u"このｱｸｾｽ ﾓｰﾄﾞではﾌｧｲﾙを開けません。", Buttons::Ok, Answer::Ok,
       Outcome::GaveUp},
      {FileError::AlreadyOpen, u"ﾌｧｲﾙは既に開いています。", Buttons::Ok, Answer::Ok,
       Outcome::GaveUp},
      {FileError::ReadPastEnd,
       u"このﾌｧｲﾙの EOF 記号が標準と異なります。または EOF "
       u"記号を越えてﾃﾞｰﾀを読み込もうとしました。",
       Buttons::Ok, Answer::Ok, Outcome::GaveUp},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
    prompter().expectMessage(
        {QString::fromUtf16(row.text), QStringLiteral("ﾌｧｲﾙ ｴﾗｰ"), row.buttons, Icon::Exclamation},
        row.answer);
    EXPECT_EQ(store().reportFileError(row.condition), row.result);
  }
  // No box is queued for this call. NotListed tells the caller that the condition has no message,
  // apart from GaveUp, where one was shown.
  EXPECT_EQ(store().reportFileError(FileError::Unlisted), Outcome::NotListed);
}

}  // namespace
}  // namespace vemra::test
