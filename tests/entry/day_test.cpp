#include "tests/support/entry_fixture.h"

namespace vemra::test {
namespace {

// A whole day typed and committed, then followed by the clock.
class Day : public EntryTest {
 protected:
  void typeTheDay(const QString& year) {
    EntryDialogModel& d = open();
    // The index counts from zero, so 4 chooses five slots.
    d.slotCount().select(4);
    const char16_t* times[5][4] = {{u"10", u"0", u"11", u"30"},
                                   {u"12", u"15", u"13", u"0"},
                                   {u"14", u"5", u"15", u"45"},
                                   {u"16", u"0", u"17", u"30"},
                                   {u"18", u"0", u"20", u"0"}};
    for (int k = 1; k <= kEntrySlotCount; ++k) {
      EntrySlot& s = d.slot(k);
      s.name.setText(QStringLiteral("予定%1").arg(k));
      s.startHour.setText(QString::fromUtf16(times[k - 1][0]));
      s.startMinute.setText(QString::fromUtf16(times[k - 1][1]));
      s.endHour.setText(QString::fromUtf16(times[k - 1][2]));
      s.endMinute.setText(QString::fromUtf16(times[k - 1][3]));
    }
    type(u"YY", year);
    type(u"MM", QStringLiteral("4"));
    type(u"DD", QStringLiteral("5"));
    // A failed ASSERT leaves only this helper; the calling test would still run on.
    ASSERT_TRUE(program.runDialog(u"C1"));
  }

  void tick() { program.tick(); }
};

TEST_F(Day, CountdownsRunAfterTheCommitAndTodaysDateShowsNoWarning) {
  fakes.clock.set(QDate(2026, 4, 5), QTime(9, 0, 0));
  typeTheDay(QStringLiteral("2026"));
  EXPECT_EQ(cell(u"DD2"), "20260405");
  tick();

  EXPECT_FALSE(main().label(u"TAK").isVisible());
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(main().slot(k).frame.isVisible()) << k;
  EXPECT_EQ(main().slot(1).frame.caption(), "予定1");
  EXPECT_TRUE(main().label(u"La1(1)").isVisible());
  // Counted from 9:00: 1:00:00 runs to the first start at 10:00, 2:30:00 to its end at 11:30, and
  // 11:00:00 to the last end at 20:00.
  EXPECT_EQ(cell(u"La1(1)"), "1:00:00");
  EXPECT_EQ(cell(u"La2(0)"), "2:30:00");
  EXPECT_EQ(cell(u"La42"), "11:00:00");
  EXPECT_EQ(cell(u"L8"), "1");

  fakes.clock.advance(1000);
  tick();
  EXPECT_EQ(cell(u"La1(1)"), "0:59:59");
  EXPECT_FALSE(main().label(u"TAK").isVisible());

  // At ten the first start is reached: its flag drops and its countdown goes.
  fakes.clock.setTime(QTime(10, 0, 0));
  tick();
  EXPECT_EQ(cell(u"L8"), "0");
  EXPECT_FALSE(main().label(u"La1(1)").isVisible());
  EXPECT_TRUE(main().label(u"La2(0)").isVisible());
}

TEST_F(Day, ATwoDigitYearNeverMatchesToday) {
  fakes.clock.set(QDate(2026, 4, 5), QTime(9, 0, 0));
  typeTheDay(QStringLiteral("26"));
  // The year stays as typed while month and day are padded: 26, 04 and 05 give 260405, which
  // cannot equal today's 20260405.
  EXPECT_EQ(cell(u"DD2"), "260405");
  tick();
  EXPECT_TRUE(main().label(u"TAK").isVisible());
}

}  // namespace
}  // namespace vemra::test
