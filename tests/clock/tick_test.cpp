#include "clock/tick.h"

#include "tests/support/case_name.h"
#include "tests/support/running_program.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

using test::RunningProgram;
using Call = test::FakeBeeper::Call;

// Inheriting RunningProgram lets a test body use at(), tick() and main directly. Each test gets
// its own instance, so it begins with empty cells and start-up flags, untouched by ticks in other
// tests.
class Tick : public ::testing::Test, public RunningProgram {};

TEST_F(Tick, FirstTwoTicksAfterStartUp) {
  at(QTime(9, 0));
  tick();
  for (int n = 1; n <= kSlotCount; ++n) {
    SCOPED_TRACE(n);
    SlotControls& s = main.slot(n);
    EXPECT_EQ(s.startFlag.caption(), "0");
    EXPECT_EQ(s.endFlag.caption(), "0");
    // Empty hour and minute cells make the number 0. At 0900 that is already past, which is why an
    // unset slot gets "0" flags and hides both rows.
    EXPECT_EQ(s.startTimeNumber.caption(), "0");
    EXPECT_FALSE(s.startSwitch.isOn());
    EXPECT_FALSE(s.endSwitch.isOn());
    EXPECT_TRUE(test::noneVisible(test::startRow(s)));
    EXPECT_TRUE(test::noneVisible(test::endRow(s)));
    EXPECT_EQ(s.frame.rect().height, 850);
    // The ended marks read the flags as start-up left them: "1".
    if (n > 1) {
      EXPECT_FALSE(s.endedMark.isVisible());
    }
  }
  EXPECT_EQ(main.slot(1).endedMark.caption(), " ");
  EXPECT_TRUE(label(u"TAK").isVisible());
  EXPECT_EQ(label(u"TIM").caption(), "0900");
  EXPECT_EQ(label(u"DD1").caption(), "20240305");
  // The three date cells are still empty, so only the separators between them remain.
  EXPECT_EQ(label(u"tak1").caption(), "//");
  EXPECT_EQ(label(u"LT(1)").caption(), "09:00:00");
  EXPECT_EQ(label(u"LD(0)").caption(), "2024/03/05(Tuesday)");
  EXPECT_EQ(main.window().outerHeight(), 1308);
  EXPECT_EQ(main.slotCountSelection().selected(), -1);
  // An unset time stands at 0:00, nine hours back at this moment, so it has no second zero here to
  // beep in.
  EXPECT_TRUE(takeBeeps().empty());

  fakes.clock.advance(10);
  tick();
  for (int n = 2; n <= kSlotCount; ++n) EXPECT_TRUE(main.slot(n).endedMark.isVisible()) << n;
  EXPECT_EQ(main.slot(1).endedMark.caption(), "終了");
  EXPECT_TRUE(main.slot(1).endedMark.isVisible());
}

TEST_F(Tick, AStartTimeIsReachedAtItsSecondZero) {
  setSlotCount(1);
  setDate(today());
  setTimes(1, "9", "05", "10", "00");
  SlotControls& s = main.slot(1);

  // A hundred ticks from 9:04:59.000 run to 9:04:59.990 and leave the clock at exactly 9:05:00.000
  // for the single tick that follows.
  at(QTime(9, 4, 59));
  tickEvery10ms(100);
  EXPECT_EQ(s.startTimeNumber.caption(), "905");
  EXPECT_EQ(s.endTimeNumber.caption(), "1000");
  EXPECT_EQ(s.startFlag.caption(), "1");
  EXPECT_EQ(s.startCountdown.caption(), "0:00:01");
  EXPECT_TRUE(s.startCountdown.isVisible());
  EXPECT_TRUE(test::allVisible(test::startRow(s)));
  // With both rows showing, the end row sits below the start row. Once the start is reached it
  // moves up by 360 (720 to 360, 840 to 480) and the frame shrinks from 1212 to 850.
  EXPECT_EQ(s.endTitle.rect().top, 720);
  EXPECT_EQ(s.endCaption.rect().top, 840);
  EXPECT_EQ(s.frame.rect().height, 1212);
  EXPECT_TRUE(s.frame.isVisible());
  EXPECT_FALSE(label(u"TAK").isVisible());
  EXPECT_TRUE(takeBeeps().empty());

  // 9:05:00.000: reached, and every tick of this second beeps once.
  tick();
  EXPECT_EQ(s.startFlag.caption(), "0");
  EXPECT_EQ(s.startCountdown.caption(), "0:00:00");
  EXPECT_FALSE(s.startCountdown.isVisible());
  EXPECT_FALSE(s.startMinute.isVisible());
  EXPECT_FALSE(s.startSwitch.isOn());
  EXPECT_TRUE(s.endSwitch.isOn());
  EXPECT_TRUE(test::noneVisible(test::startRow(s)));
  EXPECT_TRUE(test::allVisible(test::endRow(s)));
  for (const Label* l : {&s.endTitle, &s.endHour, &s.endMinute, &s.endCountdown})
    EXPECT_EQ(l->rect().top, 360) << l->name().toStdString();
  for (const Label* l : {&s.endHourUnit, &s.endMinuteUnit, &s.endCaption})
    EXPECT_EQ(l->rect().top, 480) << l->name().toStdString();
  EXPECT_EQ(s.frame.rect().height, 850);
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0xFF0800));
  EXPECT_EQ(s.endCountdown.foreground(), rgb(0x800080));
  // tick() did not move the clock, so it is advanced by hand. The 99 ticks from .010 to .990 and
  // the one at .000 make the hundred beeps expected, each with time index 0 and time number 905.
  fakes.clock.advance(10);
  tickEvery10ms(99);
  EXPECT_EQ(takeBeeps(), std::vector<Call>(100, Call{0, 905}));

  // 9:05:01: silent from here on.
  tickEvery10ms(100);
  EXPECT_TRUE(takeBeeps().empty());
  // The last of these ticks is at 9:05:01.990. Milliseconds do not count: the start is one second
  // past, and 10:00:00 less 9:05:01 leaves 0:54:59.
  EXPECT_EQ(s.startCountdown.caption(), "-0:00:01");
  EXPECT_EQ(s.endCountdown.caption(), "0:54:59");
}

TEST_F(Tick, EndedMarksOfSlotsTwoToFiveFollowTheirFlagsATickLater) {
  for (int n = 2; n <= kSlotCount; ++n) {
    SCOPED_TRACE(n);
    // A new program per slot brings back the start-up flags of "1". Reusing one would carry over
    // "0" flags, and the mark would show on the first tick already.
    RunningProgram p;
    p.setTimes(n, "8", "00", "8", "30");
    p.setTimes(1, "23", "00", "23", "30");  // slot 1 ahead, so only slot n has ended
    p.at(QTime(9, 0));
    p.tick();
    SlotControls& s = p.main.slot(n);
    EXPECT_EQ(s.startFlag.caption(), "0");
    EXPECT_FALSE(s.endedMark.isVisible());
    p.fakes.clock.advance(10);
    p.tick();
    EXPECT_TRUE(s.endedMark.isVisible());
    EXPECT_EQ(s.endedMark.caption(), "終了");
    // An end time still ahead hides it again from the tick after the flags change.
    s.endHour.setCaption(QStringLiteral("10"));
    p.tick();
    EXPECT_TRUE(s.endedMark.isVisible());
    p.tick();
    EXPECT_FALSE(s.endedMark.isVisible());
  }
}

// Slot 1's mark has three captions: a space while both times are ahead, empty between start and
// end, and 終了 after the end. Its visibility is separate, so a hidden mark can still have its
// caption rewritten.
TEST_F(Tick, SlotOnesEndedMarkShowsItsStateInItsCaption) {
  setTimes(1, "9", "05", "10", "00");
  Label& mark = main.slot(1).endedMark;
  at(QTime(9, 0));
  tick();
  EXPECT_EQ(mark.caption(), " ");
  mark.setVisible(false);  // as the dialog's commit leaves it
  at(QTime(9, 5));
  tick();
  EXPECT_EQ(mark.caption(), " ");  // the flags as the previous tick left them
  tick();
  EXPECT_EQ(mark.caption(), "");
  at(QTime(9, 59, 59));
  tick();
  EXPECT_FALSE(mark.isVisible());
  at(QTime(10, 0));
  tick();
  // This tick still reads the end flag as "1" and so writes the empty caption, although the same
  // tick makes the mark visible. The next one finds both flags at "0" and writes 終了.
  EXPECT_EQ(mark.caption(), "");
  EXPECT_TRUE(mark.isVisible());  // only the end's second zero shows it again
  tick();
  EXPECT_EQ(mark.caption(), "終了");
  at(QTime(10, 0, 1));
  tick();
  EXPECT_EQ(mark.caption(), "終了");
  EXPECT_TRUE(mark.isVisible());
}

TEST_F(Tick, MidnightBringsTheTimesBackAndBeepsForTheUnsetOnes) {
  const QDate yesterday = today().addDays(-1);
  setSlotCount(1);
  setDate(yesterday);
  setTimes(1, "9", "00", "17", "00");
  SlotControls& s = main.slot(1);
  at(yesterday, QTime(23, 59, 59, 990));
  // Two ticks settle the flags and what follows from them before midnight, so the changes checked
  // below come from the new day.
  tick();
  tick();
  EXPECT_EQ(s.startFlag.caption(), "0");
  EXPECT_EQ(s.endFlag.caption(), "0");
  EXPECT_FALSE(label(u"TAK").isVisible());
  EXPECT_TRUE(takeBeeps().empty());

  // Moves from 23:59:59.990 to 0:00:00.000 of the next day. The number 900 is now greater than
  // 0000, so the slot's start flag returns to "1" and its row shows again; the end does the same
  // with 1700.
  fakes.clock.advance(10);
  tickEvery10ms(100);
  EXPECT_EQ(label(u"TIM").caption(), "0000");
  EXPECT_EQ(s.startFlag.caption(), "1");
  EXPECT_EQ(s.endFlag.caption(), "1");
  EXPECT_TRUE(test::allVisible(test::startRow(s)));
  EXPECT_TRUE(test::allVisible(test::endRow(s)));
  EXPECT_EQ(s.frame.rect().height, 1212);
  EXPECT_EQ(s.startCountdown.caption(), "9:00:00");
  EXPECT_TRUE(label(u"TAK").isVisible());  // the date key is yesterday's now
  // The eight unset times of slots 2 to 5 are at zero: every tick beeps for each of
  // them, with the time number 0 that tells the alert to stay quiet.
  const std::vector<Call> beeps = takeBeeps();
  EXPECT_EQ(beeps.size(), 800u);
  for (size_t i = 0; i < beeps.size(); ++i) {
    // Time indexes run start then end, slot by slot: 0 and 1 belong to slot 1, 2 and 3 to slot 2,
    // up to 9 for slot 5's end. Eight unset times over 100 ticks give the 800 calls, in this order
    // within each tick.
    EXPECT_EQ(beeps[i].timeIndex, 2 + static_cast<int>(i % 8));
    EXPECT_EQ(beeps[i].timeNumber, 0.0);
  }
  for (int n = 2; n <= kSlotCount; ++n) {
    EXPECT_EQ(main.slot(n).startFlag.caption(), "0");
    EXPECT_TRUE(main.slot(n).endedMark.isVisible());
  }
  tickEvery10ms(10);
  EXPECT_TRUE(takeBeeps().empty());
}

// The largest hhmm is 2359, so 2400 always compares as ahead and the flag stays "1". The countdown
// falls to 0:00:01 and then jumps to 24:00:00 at midnight without passing zero, so slot 1 adds no
// beep.
TEST_F(Tick, AnHourOf24IsNeverReachedAndCountsTheWholeDay) {
  setTimes(1, "24", "00", "25", "10");
  SlotControls& s = main.slot(1);
  at(QTime(23, 0));
  tick();
  EXPECT_EQ(s.startTimeNumber.caption(), "2400");
  EXPECT_EQ(s.startFlag.caption(), "1");
  EXPECT_EQ(s.startCountdown.caption(), "1:00:00");
  at(QTime(23, 59, 59));
  tick();
  EXPECT_EQ(s.startCountdown.caption(), "0:00:01");
  EXPECT_EQ(s.startFlag.caption(), "1");
  at(today().addDays(1), QTime(0, 0));
  tick();
  // A day or more shows its hours in full.
  EXPECT_EQ(s.startCountdown.caption(), "24:00:00");
  EXPECT_EQ(s.endCountdown.caption(), "25:10:00");
  EXPECT_TRUE(s.startCountdown.isVisible());
  EXPECT_EQ(takeBeeps().size(), 8u);  // only the unset times
}

// The texts are joined without padding: "9" and "5" give 95, not 905. That is ahead of 0059 but
// behind 0100, so the flag drops at 1:00, about eight hours before the time the countdown uses.
TEST_F(Tick, AOneDigitMinuteComparesAsWritten) {
  setTimes(1, "9", "5", "23", "00");
  SlotControls& s = main.slot(1);
  at(QTime(0, 59));
  tick();
  EXPECT_EQ(s.startTimeNumber.caption(), "95");
  EXPECT_EQ(s.startFlag.caption(), "1");
  at(QTime(1, 0));
  tick();
  EXPECT_EQ(s.startFlag.caption(), "0");
  EXPECT_FALSE(s.startCountdown.isVisible());
  // The countdown itself counts to 9:05, written while hidden.
  EXPECT_EQ(s.startCountdown.caption(), "8:05:00");
}

// One date key and whether the warning panel shows for it at noon on 5 March 2024.
struct WarningCase {
  const char* name;
  const char* dateKey;
  bool shown;
};
class WarningPanel : public ::testing::TestWithParam<WarningCase>, public RunningProgram {};

TEST_P(WarningPanel, IsShownUnlessTheDateKeyIsToday) {
  // The date cells stay the same in every case and supply tak1's text. Only DD2 varies, which
  // shows that the panel depends on the key and not on these cells.
  main.label(u"FYY").setCaption(QStringLiteral("2024"));
  main.label(u"FMM").setCaption(QStringLiteral("03"));
  main.label(u"FDD").setCaption(QStringLiteral("05"));
  main.label(u"DD2").setCaption(QString::fromUtf8(GetParam().dateKey));
  at(QTime(12, 0));
  tick();
  EXPECT_EQ(label(u"TAK").isVisible(), GetParam().shown);
  EXPECT_EQ(label(u"tak1").caption(), "2024/03/05");
  EXPECT_EQ(label(u"DD1").caption(), "20240305");
}

// Spaces inside the key are ignored, so " 2024 0305" still matches 20240305. An empty key or one
// that is not a number cannot match and shows the panel.
const WarningCase kWarningCases[] = {
    {"Empty", "", true},          {"Yesterday", "20240304", true},
    {"Today", "20240305", false}, {"TodayWithSpaces", " 2024 0305", false},
    {"NoNumber", "today", true},
};
INSTANTIATE_TEST_SUITE_P(Cases, WarningPanel, ::testing::ValuesIn(kWarningCases), test::CaseName());

TEST_F(Tick, SlotFramesFollowTheSlotCountATickAfterTheSelection) {
  at(QTime(9, 0));
  tick();
  setSlotCount(3);
  tick();
  // The selection index is zero-based, so three slots select 2. It and the window height change in
  // this tick, but the frames were handled with the earlier selection, which was none.
  EXPECT_EQ(main.slotCountSelection().selected(), 2);
  EXPECT_EQ(main.window().outerHeight(), 5550);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(main.slot(n).frame.isVisible()) << n;
  tick();
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(main.slot(n).frame.isVisible()) << n;
  EXPECT_FALSE(main.slot(4).frame.isVisible());
  // Slot 5's frame is visible with three slots selected, so a visible frame alone does not mean
  // that its slot is in use.
  EXPECT_TRUE(main.slot(5).frame.isVisible());

  // Down to two: the old selection, now false, first hides its three frames.
  setSlotCount(2);
  tick();
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(main.slot(n).frame.isVisible()) << n;
  EXPECT_EQ(main.window().outerHeight(), 4350);
  tick();
  EXPECT_TRUE(main.slot(1).frame.isVisible());
  EXPECT_TRUE(main.slot(2).frame.isVisible());
  EXPECT_FALSE(main.slot(3).frame.isVisible());  // below the window's edge, as left

  // None true: the selection clears, the height stays, the frames stay as they are.
  setSlotCount(0);
  tick();
  tick();
  EXPECT_EQ(main.slotCountSelection().selected(), -1);
  EXPECT_EQ(main.window().outerHeight(), 4350);
  EXPECT_FALSE(main.slot(1).frame.isVisible());  // hidden by the tick that still saw Op1(1)
}

TEST_F(Tick, FiveSlotsMakeTheWindow8000High) {
  setSlotCount(5);
  tick();
  EXPECT_EQ(main.window().outerHeight(), 8000);
  tick();
  for (int n = 1; n <= kSlotCount; ++n) EXPECT_TRUE(main.slot(n).frame.isVisible()) << n;
}

// Each true cell makes its own selection in turn, so the later P2 wins and the height is that of
// two slots. The comparison ignores case: "True" and "TRUE" both count.
TEST_F(Tick, TwoTrueSlotCountCellsSettleOnTheLast) {
  main.label(u"P1").setCaption(QStringLiteral("True"));
  main.label(u"P2").setCaption(QStringLiteral("TRUE"));
  tick();
  EXPECT_EQ(main.slotCountSelection().selected(), 1);
  EXPECT_EQ(main.window().outerHeight(), 4350);
  tick();  // shows the two frames
  // Takes the present state as already drawn, so hasPending() below reports only what the next two
  // ticks change.
  main.markPushed();
  tick();
  tick();
  EXPECT_FALSE(main.hasPending());  // re-selecting raises, but leaves nothing to draw
}

TEST_F(Tick, TheMinimisedCaptionShowsDateAndTimeAndStaysAfterRestoring) {
  at(QTime(13, 5, 7));
  tick();
  EXPECT_EQ(main.window().caption(), "Vemra");
  main.window().setMinimised(true);
  tick();
  EXPECT_EQ(main.window().caption(), "2024/03/05/13:05:07");
  at(QTime(13, 5, 8));
  tick();
  EXPECT_EQ(main.window().caption(), "2024/03/05/13:05:08");
  main.window().setMinimised(false);
  at(QTime(13, 5, 9));
  tick();
  // A tick writes the caption only while the window is minimised, so the text of 13:05:08 remains
  // and the program's name does not come back.
  EXPECT_EQ(main.window().caption(), "2024/03/05/13:05:08");
}

TEST_F(Tick, SlotOnesStartCountdownTurnsRedAtZeroUntilAFontColourIsChosen) {
  setTimes(1, "9", "05", "10", "00");
  SlotControls& s = main.slot(1);
  at(QTime(9, 4));
  tick();
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0x800080));
  at(QTime(9, 5));
  tick();
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0xFF0800));
  at(QTime(9, 5, 1));
  tick();
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0xFF0800));
  ASSERT_TRUE(program.run(u"MNUFC(2)"));
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0x0000FF));
  // The end's zero leaves the colour alone; a start at zero again takes it back.
  at(QTime(10, 0));
  tick();
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0x0000FF));
  // The clock still stands at 10:00:00, so moving the start to 10:00 puts it at zero on the next
  // tick, which overrides the chosen colour.
  s.startMinute.setCaption(QStringLiteral("00"));
  s.startHour.setCaption(QStringLiteral("10"));
  tick();
  EXPECT_EQ(s.startCountdown.foreground(), rgb(0xFF0800));
}

TEST_F(Tick, FarAndOddCellsNeitherOverflowNorCrash) {
  // Four hundred nines exceed the range of a double, so these cells try values that no ordinary
  // number can hold.
  const QString hundreds(400, QLatin1Char('9'));
  setTimes(1, "99999", "00", "-3", "00");
  main.slot(2).startHour.setCaption(hundreds);
  main.slot(2).startMinute.setCaption(QStringLiteral("-") + hundreds);
  main.slot(2).endHour.setCaption(QStringLiteral("-") + hundreds);
  main.slot(3).startHour.setCaption(QStringLiteral("9.5"));
  main.slot(3).endHour.setCaption(QStringLiteral("9.5"));
  at(QTime(9, 0));
  tick();
  // The hours are subtracted as they stand: 99999 less 9 is 99990, and -3 less 9 is -12.
  EXPECT_EQ(main.slot(1).startCountdown.caption(), "99990:00:00");
  EXPECT_EQ(main.slot(1).startFlag.caption(), "1");
  EXPECT_EQ(main.slot(1).endCountdown.caption(), "-12:00:00");
  EXPECT_EQ(main.slot(1).endFlag.caption(), "0");
  EXPECT_EQ(main.slot(2).startFlag.caption(), "1");
  EXPECT_EQ(main.slot(2).endFlag.caption(), "0");
  // Truncated after the subtraction: 9.5 at 9 o'clock is 0.5 hours, so 0.
  EXPECT_EQ(main.slot(3).startCountdown.caption(), "0:00:00");
  // Slot 3's countdowns read zero at 9:00:00, so both times beep, with indexes 4 and 5. Its minute
  // cells are empty, which leaves the hour text 9.5 as the whole time number.
  EXPECT_EQ(takeBeeps(), (std::vector<Call>{{4, 9.5}, {5, 9.5}}));
  // For slot 2 only the presence of some text is required; its exact form is left open.
  for (const Label* l : {&main.slot(2).startCountdown, &main.slot(2).endCountdown})
    EXPECT_FALSE(l->caption().isEmpty());
}

// A clock that moves on a second at every reading: a tick that read it twice would
// write two seconds into one display.
class SteppingClock final : public Clock {
 public:
  Moment now() const override {
    // The first reading gives 9:00:00 and the second would give 9:00:01. The counter is mutable
    // because now() is const.
    ++readings;
    return {QDate(2024, 3, 5), QTime(9, 0).addSecs(readings - 1)};
  }
  mutable int readings = 0;
};

TEST(OneTick, ReadsTheClockOnce) {
  SteppingClock clock;
  test::FakeBeeper beeper;
  MainWindowModel main;
  // The tick is built directly on a window model, without the program model, so every reading
  // counted is its own.
  ClockTick tick(main, clock, beeper);
  main.window().setMinimised(true);
  tick.run();
  EXPECT_EQ(clock.readings, 1);
  EXPECT_EQ(main.label(u"LT(1)").caption(), "09:00:00");
  EXPECT_EQ(main.window().caption(), "2024/03/05/9:00:00");
  // An unset end time is 0:00, so the countdown is exactly nine hours past. A second reading of
  // the clock for the last slot would make it -9:00:01.
  EXPECT_EQ(main.slot(5).endCountdown.caption(), "-9:00:00");
}

}  // namespace
}  // namespace vemra
