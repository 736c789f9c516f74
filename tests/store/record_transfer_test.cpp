// The record transfer between the window and the file, and the change check.
#include "tests/support/store_fixture.h"

namespace vemra::test {
namespace {

using RecordTransfer = StoreTest;

// The typed name loses its outer spaces and is put in capitals before the question is asked and
// the file made.
TEST_F(RecordTransfer, ANewFileTakesTheWindowAsRecordOne) {
  const ScheduleRecord typed = sampleRecord(7);
  showInWindow(typed);
  expectName(QStringLiteral("  plan.dat "));
  prompter().expectMessage(store::createFileQuestion(QStringLiteral("PLAN.DAT")), Answer::Ok);
  program.run(u"MNUA(0)");

  // The file is the encoded record and nothing else, with no header before it.
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), encodeRecord(typed));
  EXPECT_EQ(store().recordCount(), 1);
  EXPECT_EQ(store().currentRecord(), 1);
  EXPECT_EQ(store().filePath(), "PLAN.DAT");
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  1");
  // The loaded record follows the write, so that a change check right afterwards finds nothing to
  // store.
  EXPECT_EQ(store().loadedRecord(), typed);
}

TEST_F(RecordTransfer, AnExistingFileShowsRecordOneInPlaceOfTheWindow) {
  showInWindow(sampleRecord(99));
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(5));
  EXPECT_EQ(windowRecord(), sampleRecord(1));
  // Sample 99 in the window belongs to no file and must not be stored into the one being opened.
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), scheduleBytes(sampleRecords(5)));
  program.run(u"NextRecord");
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  2 /  5");
  EXPECT_EQ(windowRecord(), sampleRecord(2));
}

TEST_F(RecordTransfer, AnIncompleteRecordAtTheEndIsNotCountedAndGoesOnTheNextRewrite) {
  const QByteArray tail(340, 'x');  // a 1000-byte file
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(1), tail);
  // 660 + 340 = 1000 bytes hold one whole record; the remaining 340 are not counted as a second.
  EXPECT_EQ(store().recordCount(), 1);
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  1");

  expectName(std::nullopt);  // leave the file for none: stored, rewritten, closed
  program.run(u"MNUA(0)");
  // Leaving the file rewrites it from its whole records, which is when the tail disappears.
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), scheduleBytes(sampleRecords(1)));
  EXPECT_EQ(store().fileNumber(), 0);
}

TEST_F(RecordTransfer, ACaptionKeepsFifteenCharactersWithoutItsOuterSpaces) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  // Cut after the 15th character, so O is the last one kept.
  window().cell(cell::kNamesFirst).setCaption(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));  // 20
  window().cell(cell::kNamesFirst + 1).setCaption(QStringLiteral("  padded  "));
  window().cell(cell::kNamesFirst + 2).setCaption(QStringLiteral(" "));
  window()
      .cell(cell::kNamesFirst + 3)
      .setCaption(QStringLiteral("一二三四五六七八九十"));  // 20 bytes
  // Previous at record 1 has nowhere to go, which makes it a way to store the window and read the
  // same record back.
  prompter().expectMessage(store::noRecordBeforeFirst(), Answer::Ok);
  program.run(u"PreviousRecord");  // stores the edits and shows record 1 again

  EXPECT_EQ(window().cell(cell::kNamesFirst).caption(), u"ABCDEFGHIJKLMNO");
  EXPECT_EQ(window().cell(cell::kNamesFirst + 1).caption(), u"padded");
  EXPECT_EQ(window().cell(cell::kNamesFirst + 2).caption(), u"");
  // A field is 15 bytes: seven double-byte characters fit.
  EXPECT_EQ(window().cell(cell::kNamesFirst + 3).caption(), u"一二三四五六七");
  // The cut and trimmed text must reach the window, the file and the loaded record alike;
  // otherwise the next change check would see a difference nobody typed.
  EXPECT_EQ(store().loadedRecord(), windowRecord());
  const ScheduleRecord stored = readScheduleFile(path("PLAN.DAT")).at(0);
  for (int pos = 0; pos < kCellCount; ++pos)
    EXPECT_EQ(stored.shownCell(pos), window().cell(pos).caption()) << pos;
}

// A change check that writes must write exactly the window, and one that finds no
// change must leave the file's bytes alone: the file is made to differ from the
// window behind the store's back, so that a needless write shows.
class ChangeCheck : public StoreTest {
 protected:
  // The store has loaded sample 1, while the file now holds sample 50 in its place.
  void SetUp() override {
    openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
    ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), {sampleRecord(50), sampleRecord(2)}));
  }
  // Sample 50 serves as the mark: any write of record 1 replaces it. A test must therefore never
  // put sample 50 in the window.
  bool wrote() { return readScheduleFile(path("PLAN.DAT")).at(0) != sampleRecord(50); }
};

TEST_F(ChangeCheck, RightAfterShowingWritesNothing) {
  EXPECT_TRUE(store().saveIfChanged());
  EXPECT_FALSE(wrote());
}

TEST_F(ChangeCheck, EveryCellOfTheFortyFourIsAChange) {
  for (int pos = 0; pos < kCellCount; ++pos) {
    SCOPED_TRACE(QString::fromUtf16(kCellNames.at(static_cast<size_t>(pos))).toStdString());
    // The previous pass overwrote the mark, so it is set again for each cell.
    ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), {sampleRecord(50), sampleRecord(2)}));
    Label& cell = window().cell(pos);
    const QString before = cell.caption();
    // The added letter has to fall within the field's 15 bytes, or it would be cut off and count
    // as no change.
    cell.setCaption(before + u'Z');
    EXPECT_TRUE(store().saveIfChanged());
    EXPECT_TRUE(wrote());
    EXPECT_EQ(readScheduleFile(path("PLAN.DAT")).at(0), windowRecord());
    // Putting the caption back leaves one differing cell per pass. This works because the loaded
    // record stays sample 1 even after a write.
    cell.setCaption(before);
    EXPECT_EQ(store().loadedRecord(), sampleRecord(1)) << "the change check refreshes nothing";
  }
}

TEST_F(ChangeCheck, WhatIsNoChangeAndWhatIs) {
  struct Case {
    const char* name;
    int position;
    QString text;  // the cell's new caption
    bool change;
  };
  const QString fifteen = QStringLiteral("ABCDEFGHIJKLMNO");
  ScheduleRecord stored = sampleRecord(1);
  // The field is filled to exactly 15 characters, so PQR added behind it is cut away and the cell
  // compares equal. The comparison uses what would be stored, not the raw caption.
  stored.setCell(cell::kNamesFirst + 4, fifteen);
  const Case cases[] = {
      {"changed and changed back", cell::kNamesFirst, stored.shownCell(cell::kNamesFirst), false},
      {"letter case of a slot count", cell::kSlotCountFirst + 1, QStringLiteral("TRUE"), true},
      {"a flag the tick turned to 0", cell::kFlagsFirst, QStringLiteral("0"), true},
      {"only after the 15th character", cell::kNamesFirst + 4, fifteen + QStringLiteral("PQR"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), {stored, sampleRecord(2)}));
    // Loading between the two writes makes `stored` the record compared against, while the file
    // gets the mark back.
    ASSERT_TRUE(store().loadCurrentRecord());
    ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), {sampleRecord(50), sampleRecord(2)}));
    // Passing through another text first shows that the check compares contents and does not
    // merely note that a caption was set.
    window().cell(c.position).setCaption(QStringLiteral("something else"));
    window().cell(c.position).setCaption(c.text);
    EXPECT_TRUE(store().saveIfChanged());
    EXPECT_EQ(wrote(), c.change);
  }
}

TEST_F(RecordTransfer, AppendingLeavesTheRecordShownBeforeAsStored) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  // Appending skips the change check that Previous makes, so record 1 stays sample 1 in the file.
  showInWindow(sampleRecord(9));  // edits to record 1 go into the new record only
  show(u"MNU1");
  program.run(u"MNU1");
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")),
            (std::vector<ScheduleRecord>{sampleRecord(1), sampleRecord(2), sampleRecord(9)}));
  // Three records of 660 bytes.
  EXPECT_EQ(fileBytes(path("PLAN.DAT")).size(), 1980);
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  3 /  3");
  EXPECT_EQ(store().loadedRecord(), sampleRecord(9));
}

// Count, current number, caption and loaded record may move only after the write has succeeded.
// Moving any of them earlier would leave the store describing a record that is not in the file.
TEST_F(RecordTransfer, AFailedWriteMovesNoCountCaptionOrLoadedRecord) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  const QString before = caption();
  showInWindow(sampleRecord(9));
  show(u"MNU1");
  fakes.files.failAt(test::FaultyFileLayer::Step::Write, 1, FileError::DiskFull);
  expectFileError(FileError::DiskFull);
  program.run(u"MNU1");
  EXPECT_EQ(store().recordCount(), 2);
  EXPECT_EQ(store().currentRecord(), 1);
  EXPECT_EQ(caption(), before);
  EXPECT_EQ(store().loadedRecord(), sampleRecord(1));
  EXPECT_EQ(windowRecord(), sampleRecord(9)) << "the typed schedule stays in the window";
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")), sampleRecords(2));

  // A failed flush of the change check is a failed write too: nothing moves.
  fakes.files.failAt(test::FaultyFileLayer::Step::Sync, 1, FileError::DeviceUnavailable);
  expectFileError(FileError::DeviceUnavailable, Answer::Cancel);
  // Previous stores sample 9 first. As that fails, the step ends there, and the message about
  // record 1 is not expected.
  program.run(u"PreviousRecord");
  EXPECT_EQ(store().currentRecord(), 1);
  EXPECT_EQ(windowRecord(), sampleRecord(9));
  EXPECT_EQ(caption(), before);
}

TEST_F(RecordTransfer, RetryRepeatsTheStepOfADeviceThatWasNotReady) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(1));
  showInWindow(sampleRecord(4));
  show(u"MNU1");
  fakes.files.failAt(test::FaultyFileLayer::Step::Write, 1, FileError::DeviceUnavailable);
  // The fault is set for one write, so the repeated step succeeds. The new record must appear
  // once, giving 2 records and not 3.
  expectFileError(FileError::DeviceUnavailable, Answer::Retry);
  program.run(u"MNU1");
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")),
            (std::vector<ScheduleRecord>{sampleRecord(1), sampleRecord(4)}));
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  2 /  2");
}

TEST_F(RecordTransfer, ARecordCutShortByAnotherProgramGivesTheEndOfFileMessage) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(3));
  // The file shrinks to 660 + 100 = 760 bytes, while the store still counts three records.
  ASSERT_TRUE(writeScheduleFile(path("PLAN.DAT"), sampleRecords(1), QByteArray(100, ' ')));
  expectFileError(FileError::ReadPastEnd);
  // Record 2 would fill bytes 660 to 1319, but only 100 of them exist. The count of 3 lets the
  // move begin, and the read then fails.
  program.run(u"NextRecord");
  EXPECT_EQ(store().currentRecord(), 1) << "the record shown is still the current one";
  EXPECT_EQ(windowRecord(), sampleRecord(1));
  // The failed read does not count the records again, so the total stays 3.
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  3");
}

}  // namespace
}  // namespace vemra::test
