// The rewrite through the temporary file: crashes and failures at each of its steps,
// a full disk, leftovers, symbolic links.
#include "tests/store/mounts.h"
#include "tests/support/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemra::test {
namespace {

using Step = FaultyFileLayer::Step;

// The schedule names are typed in lower case and still found, but the checks for a leftover look
// for exactly this spelling.
const QString kTemporary = QStringLiteral("~~Tmp~~.Tmp");
// 100 bytes are less than one 660-byte record, so the tail never adds to a record count.
const QByteArray kTail(100, 'x');

// Three records and an incomplete one, record 2 shown: deleting it must leave
// records 1 and 3, and the tail is dropped.
QByteArray oldBytes() { return scheduleBytes(sampleRecords(3), kTail); }
// With the tail the old file has 3 * 660 + 100 = 2080 bytes and this one 2 * 660 = 1320, so the
// size alone tells them apart.
QByteArray newBytes() { return scheduleBytes({sampleRecord(1), sampleRecord(3)}); }

// It returns void because the ASSERT macros need that. A failed one leaves this helper but does
// not stop the test that called it.
void openPlanAtRecordTwo(TestServices& fakes, ProgramModel& program) {
  ASSERT_TRUE(writeScheduleFile(fakes.path("PLAN.DAT"), sampleRecords(3), kTail));
  fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle,
                             QStringLiteral("plan.dat"));
  program.run(u"MNUA(0)");
  program.run(u"NextRecord");
  ASSERT_EQ(program.store().currentRecord(), 2);
}

// The calls of the file layer that one deletion makes.
std::vector<Step> stepsOfADeletion() {
  TestServices fakes;
  ProgramModel program(fakes.services());
  openPlanAtRecordTwo(fakes, program);
  fakes.prompter.expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  // Counting starts after the file is open, so the list begins with the deletion's own first call.
  fakes.files.startCounting();
  program.run(u"MNU2");
  EXPECT_EQ(fileBytes(fakes.path("PLAN.DAT")), newBytes());
  // The list is copied out before the program is destroyed, so nothing its destruction calls gets
  // into it.
  return fakes.files.steps();
}

// The steps as words, so that a difference reads as one.
std::string namesOf(const std::vector<Step>& steps) {
  // Indexed by the numeric value of Step, so the words must stay in the order of the enum. A step
  // added there needs its word at the same place here.
  static const char* const kNames[] = {
      "Open",  "CreateTemporary", "Read",          "Write",  "Sync", "Length", "CopyOwnerAndMode",
      "Close", "Rename",          "SyncDirectory", "Remove", "Kind", "List",   "Target",
  };
  std::string names;
  for (const Step step : steps) {
    if (!names.empty()) names += ' ';
    names += kNames[static_cast<int>(step)];
  }
  return names;
}

// The order of the file layer's calls is what keeps the file whole, and it is pinned
// here rather than taken from the code: the new file is flushed before it takes the
// name, and the directory after, before the store goes on with it; an appended record
// is flushed before it is counted and shown.
TEST(StoreSteps, ARewriteFlushesBeforeAndAfterTheRenameAndAnAppendFlushesAtOnce) {
  // The first Read and Write copy record 1, the last pair before Sync copies record 3, and %1 is
  // the place of record 2: nothing when it is deleted, a Write without a Read when its new text
  // comes from the window.
  const char* const kRewrite =
      "Target CreateTemporary CopyOwnerAndMode Read Write %1 Read Write Sync Rename Close "
      "SyncDirectory Read";
  struct Row {
    const char* what;
    const char16_t* command;
    bool edit;
    QString steps;
  };
  // An empty %1 leaves two blanks in a row. simplified() folds them into one, as namesOf joins the
  // words with single blanks.
  const Row rows[] = {
      {"deleting record 2", u"MNU2", false, QString::fromLatin1(kRewrite).arg("").simplified()},
      {"an edit of record 2 stored by the previous-record button", u"PreviousRecord", true,
       QString::fromLatin1(kRewrite).arg("Write")},
      {"appending the window as record 4", u"MNU1", false, QStringLiteral("Write Sync Read")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestServices fakes;
    ProgramModel program(fakes.services());
    openPlanAtRecordTwo(fakes, program);
    if (row.edit) program.main().cell(0).setCaption(QStringLiteral("変更"));
    // The deletion is the one command here that asks, so a question scripted for another row would
    // be left unanswered.
    if (QStringView(row.command) == u"MNU2")
      fakes.prompter.expectMessage(store::deleteRecordQuestion(), Answer::Ok);
    program.main().menuItem(u"MNU1").setVisible(true);
    fakes.files.startCounting();
    ASSERT_TRUE(program.run(row.command));
    EXPECT_EQ(namesOf(fakes.files.steps()), row.steps.toStdString());
  }
}

// Leaving a file through "ファイルの保存又は開く" stores it with at most one rewrite,
// and leaves the bytes that the change check followed by the rewrite to the record
// count gave: the edit in, and no byte past the last whole record counted.
TEST(LeavingAFile, TakesOneRewriteAtMostAndGivesTheBytesOfTheCheckThenTheTrim) {
  struct Row {
    const char* what;
    bool edit;
    QByteArray addedLater;  // written by another program once the file is open
    int rewrites;
  };
  const Row rows[] = {
      {"an edit, an incomplete record at the end", true, kTail, 1},
      {"an edit, whole records only", true, {}, 1},
      {"no edit, an incomplete record at the end", false, kTail, 1},
      {"no edit, whole records only", false, {}, 0},
      {"no edit, a whole record past the count", false, encodeRecord(sampleRecord(7)), 1},
  };
  const auto openAndTouch = [](TestServices& fakes, ProgramModel& program, const Row& row) {
    openPlanAtRecordTwo(fakes, program);
    QFile file(fakes.path("PLAN.DAT"));
    // Cuts off the tail the file was opened with, leaving 3 * 660 = 1980 bytes, so that the row
    // alone decides how the file ends.
    ASSERT_TRUE(file.resize(3 * kRecordBytes));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Written through QFile and not the store, so the store still counts three records whatever is
    // added.
    ASSERT_EQ(file.write(row.addedLater), row.addedLater.size());
    file.close();
    if (row.edit) program.main().cell(0).setCaption(QStringLiteral("変更"));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The two steps one after the other, as the store once ran them.
    TestServices twoSteps;
    ProgramModel before(twoSteps.services());
    openAndTouch(twoSteps, before, row);
    // The order matters: the edit has to be in the file before the trim copies the counted
    // records.
    ASSERT_TRUE(before.store().saveIfChanged());
    ASSERT_TRUE(before.store().rewriteThroughTempFile());
    const QByteArray expected = fileBytes(twoSteps.path("PLAN.DAT"));
    std::vector<ScheduleRecord> records = sampleRecords(3);
    if (row.edit) records[1].setCell(0, QStringLiteral("変更"));
    // The reference is itself checked against plain records, so the two ways of leaving cannot
    // agree on the same wrong bytes.
    EXPECT_EQ(expected, scheduleBytes(records));

    TestServices fakes;
    ProgramModel program(fakes.services());
    openAndTouch(fakes, program, row);
    fakes.files.startCounting();
    // Cancel in the name box: the open file is left and no other takes its place, so the steps
    // counted belong to the leaving.
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle, std::nullopt);
    program.run(u"MNUA(0)");
    EXPECT_EQ(fileBytes(fakes.path("PLAN.DAT")), expected);
    const std::vector<Step>& steps = fakes.files.steps();
    // Both ends of a rewrite are counted, so one that was begun and given up would show as a
    // difference between the two.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::CreateTemporary), row.rewrites);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), Step::Rename), row.rewrites);
  }
}

// Calls are numbered from 1, which leaves 0 free to choose the crash by bytes. writtenBytes is
// read in that case alone.
struct CrashPoint {
  int beforeCall;       // 0: inside the copy's write instead
  qint64 writtenBytes;  // for a crash inside the write
};

TEST(RewriteCrash, AtEveryMomentTheFileHoldsItsOldOrItsNewRecords) {
  // The fast style forks without starting the binary again, so the child has the program and the
  // open file just as the parent prepared them.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::vector<Step> steps = stepsOfADeletion();
  // Guards against an empty or cut-off recording, with which the loop below would test next to
  // nothing.
  ASSERT_GT(steps.size(), 8u);
  std::vector<CrashPoint> points;
  // Rename is call 9 of the 12 pinned above: a crash before calls 1 to 9 leaves the old file,
  // before calls 10 to 12 the new one.
  for (int call = 1; call <= static_cast<int>(steps.size()); ++call) points.push_back({call, 0});
  // The first write takes 660 of the 700 bytes, and the second stops after 40.
  points.push_back({0, 700});  // a record and a part of the next in the temporary file

  // Without these two a run whose crashes all fell on the same side of the rename would pass as
  // well.
  bool sawOld = false;
  bool sawNew = false;
  for (const CrashPoint& point : points) {
    SCOPED_TRACE(point.beforeCall ? "crash before call " + std::to_string(point.beforeCall)
                                  : "crash inside the copy");
    TestServices fakes;
    {
      // The inner block ends the parent's program before the next one opens the same file.
      ProgramModel program(fakes.services());
      openPlanAtRecordTwo(fakes, program);
      // The script and the crash are set in the child, so the parent's prompter and file layer
      // stay unchanged. Reaching _Exit(0) means that no crash came, and the exit code then fails
      // the test.
      EXPECT_EXIT(
          {
            fakes.prompter.expectMessage(store::deleteRecordQuestion(), Answer::Ok);
            if (point.beforeCall)
              fakes.files.crashBeforeCall(point.beforeCall);
            else
              fakes.files.crashInWriteAfter(point.writtenBytes);
            program.run(u"MNU2");
            std::_Exit(0);
          },
          ::testing::ExitedWithCode(FaultyFileLayer::kCrashExitCode), "");
    }
    const QByteArray bytes = fileBytes(fakes.path("PLAN.DAT"));
    const bool isOld = bytes == oldBytes();
    const bool isNew = bytes == newBytes();
    EXPECT_TRUE(isOld || isNew) << bytes.size() << " bytes";
    sawOld = sawOld || isOld;
    sawNew = sawNew || isNew;

    // The next Vemra opens it, and its rewrite takes no record from a leftover.
    ProgramModel next(fakes.services());
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle,
                               QStringLiteral("plan.dat"));
    next.run(u"MNUA(0)");
    // The old file still has its 100 bytes at the end, and they do not count as a fourth record.
    EXPECT_EQ(next.store().recordCount(), isOld ? 3 : 2);
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle, std::nullopt);
    next.run(u"MNUA(0)");
    // Leaving the old file rewrites it because of the tail, here with whatever temporary file the
    // crash left lying. The new file has whole records only and stays as it is.
    EXPECT_EQ(fileBytes(fakes.path("PLAN.DAT")),
              isOld ? scheduleBytes(sampleRecords(3)) : newBytes());
    EXPECT_FALSE(QFileInfo::exists(fakes.path(kTemporary)));
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

// A record written in place is one write of the whole record: a kill in the middle
// of an append leaves at most an incomplete record at the end, which counts nothing.
TEST(AppendCrash, LeavesTheRecordsThatWereThere) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // Nothing, a part and the whole of a 660-byte record. A limit of 660 lets the write through, so
  // the last case does not crash and the child exits with 0.
  for (const qint64 written : {qint64{0}, qint64{300}, qint64{660}}) {
    SCOPED_TRACE(std::to_string(written) + " bytes written");
    TestServices fakes;
    {
      ProgramModel program(fakes.services());
      openPlanAtRecordTwo(fakes, program);
      program.main().menuItem(u"MNU1").setVisible(true);
      EXPECT_EXIT(
          {
            fakes.files.crashInWriteAfter(written);
            program.run(u"MNU1");
            std::_Exit(0);
          },
          ::testing::ExitedWithCode(written < 660 ? FaultyFileLayer::kCrashExitCode : 0), "");
    }
    ProgramModel next(fakes.services());
    fakes.prompter.expectInput(store::kFileNamePrompt, store::kFileNameTitle,
                               QStringLiteral("plan.dat"));
    next.run(u"MNUA(0)");
    // The file counts a fourth record once all 660 bytes are in it. With 0 or 300 the count stays
    // at 3.
    EXPECT_EQ(next.store().recordCount(), written < 660 ? 3 : 4);
    // Index 2 is the third record, the one just before the place of the append, where a wrong
    // offset would do its damage.
    EXPECT_EQ(readScheduleFile(fakes.path("PLAN.DAT")).at(2), sampleRecord(3));
  }
}

TEST(RewriteFailure, AtEveryStepIsReportedAndLosesNoRecord) {
  // The list comes from a deletion without faults, and each call in it is then made to fail in a
  // program of its own.
  const std::vector<Step> steps = stepsOfADeletion();
  const auto renamed = std::find(steps.begin(), steps.end(), Step::Rename);
  ASSERT_NE(renamed, steps.end());
  for (size_t at = 0; at < steps.size(); ++at) {
    const Step step = steps[at];
    if (step == Step::Close || step == Step::Kind) continue;  // these cannot fail
    SCOPED_TRACE("failing call " + std::to_string(at + 1));
    // failAt counts calls of one step, not of all steps. For call 6, the second Read, this gives
    // 2.
    const int occurrence = static_cast<int>(
        std::count(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at) + 1, step));
    TestServices fakes;
    ProgramModel program(fakes.services());
    openPlanAtRecordTwo(fakes, program);
    fakes.prompter.expectMessage(store::deleteRecordQuestion(), Answer::Ok);
    fakes.prompter.expectMessage(*store::fileErrorMessage(FileError::DiskFull), Answer::Ok);
    // Set after the file is open, so the reads of the opening do not use up the count. The fault
    // fires once and leaves the append below alone.
    fakes.files.failAt(step, occurrence, FileError::DiskFull);
    program.run(u"MNU2");

    // Strictly after: when the rename itself fails, the old file still has the name.
    const bool afterRename = steps.begin() + static_cast<std::ptrdiff_t>(at) > renamed;
    EXPECT_EQ(fileBytes(fakes.path("PLAN.DAT")), afterRename ? newBytes() : oldBytes());
    EXPECT_EQ(program.store().recordCount(), afterRename ? 2 : 3);
    EXPECT_NE(program.store().fileNumber(), 0);
    EXPECT_FALSE(QFileInfo::exists(fakes.path(kTemporary)));
    // The handle is the schedule file's: a record appended lands in it.
    program.main().menuItem(u"MNU1").setVisible(true);
    program.run(u"MNU1");
    // One record more than the count above: 2 + 1 after the rename, 3 + 1 before it.
    EXPECT_EQ(readScheduleFile(fakes.path("PLAN.DAT")).size(), afterRename ? 3u : 4u);
  }
}

using Rewrite = StoreTest;

TEST_F(Rewrite, KeepsThePermissionBits) {
  ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), sampleRecords(2)));
  ASSERT_EQ(::chmod(QFile::encodeName(path("PLAN.DAT")).constData(), 0640), 0);
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  // Changed while the file is open, so bits remembered from the opening would be the wrong ones. A
  // new file under the usual umask of 022 would not come out as 0604 either.
  ASSERT_EQ(::chmod(QFile::encodeName(path("PLAN.DAT")).constData(), 0604), 0);
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path("PLAN.DAT")).constData(), &st), 0);
  // The mask takes away the file type, which st_mode holds beside the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")), (std::vector<ScheduleRecord>{sampleRecord(2)}));
}

TEST_F(Rewrite, KeepsTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give the file to another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "there is no user nobody to give the file to";
  // Copied at once, because getpwnam returns a pointer to storage that a later call may overwrite.
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  ASSERT_EQ(::chown(QFile::encodeName(path("PLAN.DAT")).constData(), uid, gid), 0);
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path("PLAN.DAT")).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_gid, gid);
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")), (std::vector<ScheduleRecord>{sampleRecord(2)}));
}

TEST_F(Rewrite, ALeftoverTemporaryFileContributesNothing) {
  // Ten records are longer than the one record the rewrite writes, so a leftover opened without
  // being emptied would show at the end of the result.
  ASSERT_TRUE(writeScheduleFile(path(kTemporary), sampleRecords(10)));
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), scheduleBytes({sampleRecord(2)}));
  EXPECT_FALSE(QFileInfo::exists(path(kTemporary)));
}

TEST_F(Rewrite, ATemporaryFileAnotherVemraWritesMakesItFail) {
  PosixFileLayer other(fakes.dir.path());
  FileLayer::Handle held = 0;
  // A second file layer on the same directory plays the other program. It holds the file open
  // through the whole deletion.
  ASSERT_EQ(other.open(kTemporary, true, &held), FileError::None);
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  expectFileError(FileError::AlreadyOpen);
  program.run(u"MNU2");
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), scheduleBytes(sampleRecords(2)));
  EXPECT_EQ(store().recordCount(), 2);
  EXPECT_TRUE(QFileInfo::exists(path(kTemporary))) << "another's file is not removed";
  other.close(held);
}

TEST_F(Rewrite, AScheduleFileNamedLikeTheTemporaryFileIsNotRewrittenThroughItself) {
  // The tail gives the store a reason to rewrite when the file is left, which the second half of
  // the test needs.
  ASSERT_TRUE(writeScheduleFile(path(kTemporary), sampleRecords(2), kTail));
  expectName(QStringLiteral("~~tmp~~.tmp"));
  program.run(u"MNUA(0)");
  ASSERT_EQ(store().openPath(), path(kTemporary));
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  expectFileError(FileError::BadFileName);
  program.run(u"MNU2");
  EXPECT_EQ(fileBytes(path(kTemporary)), scheduleBytes(sampleRecords(2), kTail));
  EXPECT_EQ(store().recordCount(), 2);
  // Leaving it: the rewrite is refused again, the file is closed all the same.
  expectFileError(FileError::BadFileName);
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  // A refused rewrite must not keep the file open, or the user could never leave it.
  EXPECT_EQ(store().fileNumber(), 0);
  EXPECT_EQ(fileBytes(path(kTemporary)), scheduleBytes(sampleRecords(2), kTail));
}

TEST_F(Rewrite, ASymbolicLinkStaysALinkAndItsTargetIsRewritten) {
  ASSERT_TRUE(QDir(fakes.dir.path()).mkdir("real"));
  ASSERT_TRUE(writeScheduleFile(path("real/TARGET.DAT"), sampleRecords(3)));
  // The link is relative, so it is resolved from the folder the link is in.
  ASSERT_TRUE(QFile::link(QStringLiteral("real/TARGET.DAT"), path("LINK.DAT")));
  expectName(QStringLiteral("link.dat"));
  program.run(u"MNUA(0)");
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  // A rename onto LINK.DAT itself would put a plain file in place of the link and leave the target
  // with its old records.
  EXPECT_TRUE(QFileInfo(path("LINK.DAT")).isSymLink());
  EXPECT_EQ(readScheduleFile(path("real/TARGET.DAT")),
            (std::vector<ScheduleRecord>{sampleRecord(2), sampleRecord(3)}));
  // The caption keeps the name that was opened, not the target's.
  EXPECT_EQ(caption(), u"LINK.DAT: ﾚｺｰﾄﾞ  1 /  2");
  // Neither the target's folder nor the link's may keep a temporary file.
  EXPECT_FALSE(QFileInfo::exists(path("real/" + kTemporary)));
  EXPECT_FALSE(QFileInfo::exists(path(kTemporary)));
}

TEST_F(Rewrite, AFullDiskLosesNothing) {
  TmpfsMount mount(path("small"), "size=64k");
  if (mount.refused()) GTEST_SKIP() << "a full disk needs a tiny tmpfs: " << *mount.refused();
  // 37 records fill six pages all but a part of a record.
  ASSERT_TRUE(writeScheduleFile(path("small/PLAN.DAT"), sampleRecords(37)));
  {
    QFile filler(path("small/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray page(4096, 'f');
    // QFile buffers what it writes, so the flush is what makes the full disk show and ends the
    // loop.
    while (filler.write(page) == page.size() && filler.flush()) {
    }
  }
  expectName(QStringLiteral("small/plan.dat"));
  program.run(u"MNUA(0)");
  ASSERT_EQ(store().recordCount(), 37);

  // 37 * 660 = 24420 bytes leave 156 free in the sixth page of 4096. The append can write that
  // much and then needs a page the disk does not have.
  showInWindow(sampleRecord(99));
  show(u"MNU1");
  expectFileError(FileError::DiskFull);
  program.run(u"MNU1");
  EXPECT_EQ(store().recordCount(), 37);
  EXPECT_EQ(caption(), u"SMALL/PLAN.DAT: ﾚｺｰﾄﾞ  1 /  37");
  EXPECT_EQ(readScheduleFile(path("small/PLAN.DAT")), sampleRecords(37));

  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  expectFileError(FileError::DiskFull);
  program.run(u"MNU2");
  // The rewrite fails while it fills the temporary file, before the rename, so the schedule file
  // is not touched.
  EXPECT_EQ(readScheduleFile(path("small/PLAN.DAT")), sampleRecords(37));
  EXPECT_EQ(store().recordCount(), 37);
  EXPECT_FALSE(QFileInfo::exists(path("small/" + kTemporary)));

  // Room again: the same deletion goes through.
  ASSERT_TRUE(QFile::remove(path("small/filler")));
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  EXPECT_EQ(readScheduleFile(path("small/PLAN.DAT")).size(), 36u);
  EXPECT_EQ(fileBytes(path("small/PLAN.DAT")).size(), 36 * 660) << "the torn append is gone too";
}

}  // namespace
}  // namespace vemra::test
