// The record buttons, appending, deleting a record and deleting the file.
#include "tests/support/store_fixture.h"

#include <QFile>

namespace vemra::test {
namespace {

using RecordCommands = StoreTest;

TEST_F(RecordCommands, TheirBoxesCarryTheirTextsTitlesAndIcons) {
  EXPECT_EQ(store::noRecordBeforeFirst(),
            (MessageBox{QStringLiteral("1 より小さいﾚｺｰﾄﾞはありません。"), QStringLiteral("Vemra"),
                        Buttons::Ok, Icon::None}));
  // The number passed in becomes part of the text, and the leading space belongs to it.
  EXPECT_EQ(store::noRecordAfter(3).text,
            u" 3より大きいデータはありません。 新しいデータを追加できます。");
  EXPECT_EQ(store::noRecordAfter(3).title, u"Vemra");
  EXPECT_EQ(store::lastRecordNotice(),
            (MessageBox{QStringLiteral("このﾌｧｲﾙの最後のデータです。"),
                        QStringLiteral("最後のデータです。"), Buttons::Ok, Icon::None}));
  EXPECT_EQ(store::deleteRecordQuestion(),
            (MessageBox{QStringLiteral("データを削除しますか？ "), QStringLiteral("データの削除"),
                        Buttons::OkCancel, Icon::Information}));
  EXPECT_EQ(store::deleteFileQuestion(),
            (MessageBox{QStringLiteral(
                            "このﾌｧｲﾙを削除しますか？、 [OK] ﾎﾞﾀﾝを選択するとﾌｧｲﾙが削除されます。"),
                        QStringLiteral("ﾌｧｲﾙを削除"), Buttons::OkCancel, Icon::Information}));
}

// Next treats edits at the last record unlike Previous: after the message it shows the stored
// record 3 again over the typed sample 9, and the file keeps samples 1 to 3. The same step makes
// MNU1, the append item, visible.
TEST_F(RecordCommands, NextAtTheLastRecordDiscardsEditsAndOffersAppending) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(3));
  // Opening shows record 1, so two steps reach record 3 of 3.
  program.run(u"NextRecord");
  program.run(u"NextRecord");
  EXPECT_FALSE(window().menuItem(u"MNU1").isVisible());
  showInWindow(sampleRecord(9));
  prompter().expectMessage(store::noRecordAfter(3), Answer::Ok);
  program.run(u"NextRecord");
  EXPECT_EQ(windowRecord(), sampleRecord(3));
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")), sampleRecords(3));
  EXPECT_TRUE(window().menuItem(u"MNU1").isVisible());
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  3 /  3");
  // Moving back on hides it again only through "次のﾃﾞｰﾀ" below the last record.
  program.run(u"PreviousRecord");
  EXPECT_TRUE(window().menuItem(u"MNU1").isVisible());
  // This move from 2 to 3 succeeds, and a successful Next is what hides the item.
  program.run(u"NextRecord");
  EXPECT_FALSE(window().menuItem(u"MNU1").isVisible());
}

TEST_F(RecordCommands, PreviousStoresEditsFirstAndStopsAtRecordOne) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(3));
  program.run(u"NextRecord");
  showInWindow(sampleRecord(8));
  program.run(u"PreviousRecord");
  EXPECT_EQ(windowRecord(), sampleRecord(1));
  // The vector counts from 0, so index 1 is record 2, the one that was shown when Previous ran.
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")).at(1), sampleRecord(8));

  showInWindow(sampleRecord(9));
  // At record 1 the edits are stored although there is nowhere to move, so the window keeps sample
  // 9 and the file ends as 9, 8, 3.
  prompter().expectMessage(store::noRecordBeforeFirst(), Answer::Ok);
  program.run(u"PreviousRecord");
  EXPECT_EQ(windowRecord(), sampleRecord(9));
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")),
            (std::vector<ScheduleRecord>{sampleRecord(9), sampleRecord(8), sampleRecord(3)}));
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  3");
}

// The two sample numbers tell which record's content is shown; the caption tells its position
// after the deletion.
struct DeleteCase {
  const char* name;
  int shown;              // the record shown and deleted, of three
  std::vector<int> left;  // the samples the file holds afterwards
  int shownAfter;         // the sample shown afterwards
  const char16_t* caption;
};

class DeleteOfThree : public StoreTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteOfThree, KeepsTheOtherRecordsInOrder) {
  const DeleteCase& c = GetParam();
  // The file starts at 3 x 660 + 100 = 2080 bytes. Comparing all its bytes afterwards, not just
  // its records, proves that the tail went too.
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(3), QByteArray(100, 'x'));
  // Record 1 is already shown, so a case for record 3 takes two steps.
  for (int i = 1; i < c.shown; ++i) program.run(u"NextRecord");
  showInWindow(sampleRecord(9));  // edits are not stored first
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  std::vector<ScheduleRecord> left;
  for (int n : c.left) left.push_back(sampleRecord(n));
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), scheduleBytes(left)) << "1320 bytes, the tail gone";
  EXPECT_EQ(windowRecord(), sampleRecord(c.shownAfter));
  EXPECT_EQ(caption(), QString::fromUtf16(c.caption));
  EXPECT_EQ(store().recordCount(), 2);
  // The rewrite's temporary file must not stay behind under its name.
  EXPECT_FALSE(QFile::exists(path("~~Tmp~~.Tmp")));
}

// The record after the deleted one moves into its number: deleting 1 shows sample 2 as record 1.
// The last has no follower, so deleting 3 shows sample 2 as record 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteOfThree,
    ::testing::Values(DeleteCase{"first", 1, {2, 3}, 2, u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  2"},
                      DeleteCase{"middle", 2, {1, 3}, 3, u"PLAN.DAT: ﾚｺｰﾄﾞ  2 /  2"},
                      DeleteCase{"last", 3, {1, 2}, 2, u"PLAN.DAT: ﾚｺｰﾄﾞ  2 /  2"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordCommands, CancellingTheDeletionChangesNothing) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2), QByteArray(10, 'x'));
  const QByteArray before = fileBytes(path("PLAN.DAT"));
  // Closing the box counts as a refusal, like Cancel. The 10-byte tail survives as well, so no
  // rewrite took place.
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Closed);
  program.run(u"MNU2");
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), before);
  EXPECT_EQ(store().recordCount(), 2);
  EXPECT_FALSE(window().menuItem(u"MNU3").isVisible());
}

// With one record left, MNU3, which deletes the file, is offered even when the question is then
// cancelled.
TEST_F(RecordCommands, TheOnlyRecordComesWithANoticeAndOffersDeletingTheFile) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(1));
  prompter().expectMessage(store::lastRecordNotice(), Answer::Ok);
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Cancel);
  program.run(u"MNU2");
  EXPECT_TRUE(window().menuItem(u"MNU3").isVisible());
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")), sampleRecords(1));
}

TEST_F(RecordCommands, DeletingTheOnlyRecordThenAppending) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(1));
  const QString before = caption();
  prompter().expectMessage(store::lastRecordNotice(), Answer::Ok);
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  EXPECT_EQ(fileBytes(path("PLAN.DAT")).size(), 0);
  EXPECT_NE(store().fileNumber(), 0) << "the empty file stays open";
  EXPECT_EQ(store().recordCount(), 0);
  // Count and current number are both 0 now, a state the navigation below has to handle without
  // touching the file.
  EXPECT_EQ(store().currentRecord(), 0);
  EXPECT_EQ(windowRecord(), sampleRecord(1)) << "the window keeps the deleted record";
  EXPECT_EQ(caption(), before);

  // Nothing below record 1 is read or written from here.
  showInWindow(sampleRecord(6));
  program.run(u"PreviousRecord");
  // Below record 1 the number simply goes down, without a message; the next step brings it back to
  // 0.
  EXPECT_EQ(store().currentRecord(), -1);
  program.run(u"NextRecord");
  EXPECT_EQ(store().currentRecord(), 0);
  // Current 0 equals count 0, so Next takes this for the end of the file and its message names
  // record 0.
  prompter().expectMessage(store::noRecordAfter(0), Answer::Ok);
  program.run(u"NextRecord");
  EXPECT_EQ(store().currentRecord(), 0);
  EXPECT_TRUE(window().menuItem(u"MNU1").isVisible());
  // The window holds sample 6, unlike the deleted record, but with no current record the check
  // succeeds without writing.
  EXPECT_TRUE(store().saveIfChanged());
  program.run(u"MNU2");  // no notice and no question: there is no record to delete
  EXPECT_EQ(fileBytes(path("PLAN.DAT")).size(), 0);
  EXPECT_EQ(windowRecord(), sampleRecord(6));
  EXPECT_EQ(caption(), before);

  // Appending writes at count + 1, here 0 + 1, so the window's schedule becomes record 1.
  program.run(u"MNU1");
  EXPECT_EQ(readScheduleFile(path("PLAN.DAT")), (std::vector<ScheduleRecord>{sampleRecord(6)}));
  EXPECT_EQ(caption(), u"PLAN.DAT: ﾚｺｰﾄﾞ  1 /  1");
}

TEST_F(RecordCommands, ButtonsWithNoFileOpenOnlyMoveTheNumber) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  // Giving no name makes MNUA(0) close the file and open no other.
  expectName(std::nullopt);
  program.run(u"MNUA(0)");
  ASSERT_EQ(store().fileNumber(), 0);
  // Taken after the closing, since leaving a file can rewrite it.
  const QByteArray bytes = fileBytes(path("PLAN.DAT"));
  showInWindow(sampleRecord(7));
  program.run(u"NextRecord");
  // The count of 2 outlives the closing, so the number still moves between the old limits and the
  // end message still comes after 2.
  EXPECT_EQ(store().currentRecord(), 2);
  prompter().expectMessage(store::noRecordAfter(2), Answer::Ok);
  program.run(u"NextRecord");
  EXPECT_TRUE(window().menuItem(u"MNU1").isVisible());
  program.run(u"PreviousRecord");
  EXPECT_EQ(store().currentRecord(), 1);
  show(u"MNU3");
  // Append, delete record and delete file each do nothing here: the old file on disk and the
  // window stay as they were.
  program.run(u"MNU1");
  program.run(u"MNU2");
  program.run(u"MNU3");
  EXPECT_EQ(fileBytes(path("PLAN.DAT")), bytes);
  EXPECT_EQ(windowRecord(), sampleRecord(7));
  EXPECT_FALSE(program.hasEnded());
}

TEST_F(RecordCommands, DeletingTheFileEndsTheProgramWithoutStoring) {
  openFile(QStringLiteral("PLAN.DAT"), sampleRecords(2));
  show(u"MNU3");
  prompter().expectMessage(store::deleteFileQuestion(), Answer::Cancel);
  program.run(u"MNU3");
  EXPECT_TRUE(QFile::exists(path("PLAN.DAT")));
  EXPECT_FALSE(program.hasEnded());

  // These edits have no file to go to once it is deleted, so ending the program must neither store
  // them nor create the file again.
  showInWindow(sampleRecord(9));
  prompter().expectMessage(store::deleteFileQuestion(), Answer::Ok);
  program.run(u"MNU3");
  EXPECT_FALSE(QFile::exists(path("PLAN.DAT")));
  EXPECT_TRUE(program.hasEnded());
  EXPECT_FALSE(window().window().isVisible());
  EXPECT_EQ(store().fileNumber(), 0);
}

TEST_F(RecordCommands, DeletesFromAFileBeyondSixteenBitRecordNumbers) {
  // A signed 16-bit number ends at 32767; 33000 lies beyond it, both as a count and as a record
  // number.
  constexpr int kCount = 33000;
  {
    QFile file(path("BIG.DAT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // All records are sample 1 except the last, which marks the end of the file.
    ASSERT_TRUE(file.write(encodeRecord(sampleRecord(1)).repeated(kCount - 1) +
                           encodeRecord(sampleRecord(2))));
  }
  expectName(QStringLiteral("big.dat"));
  program.run(u"MNUA(0)");
  EXPECT_EQ(store().recordCount(), kCount);
  prompter().expectMessage(store::deleteRecordQuestion(), Answer::Ok);
  program.run(u"MNU2");
  const QByteArray bytes = fileBytes(path("BIG.DAT"));
  ASSERT_EQ(bytes.size(), qint64{kCount - 1} * kRecordBytes);
  // The marker must still be last: deleting record 1 moved all 32999 others, not just those within
  // 16 bits.
  EXPECT_EQ(bytes.right(kRecordBytes), encodeRecord(sampleRecord(2)));
  EXPECT_EQ(caption(), u"BIG.DAT: ﾚｺｰﾄﾞ  1 /  32999");
  show(u"MNU1");
  // The new record's number is 32999 + 1, again past the 16-bit limit.
  program.run(u"MNU1");
  EXPECT_EQ(caption(), u"BIG.DAT: ﾚｺｰﾄﾞ  33000 /  33000");
}

}  // namespace
}  // namespace vemra::test
