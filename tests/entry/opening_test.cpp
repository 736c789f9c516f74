#include "tests/support/entry_fixture.h"

namespace vemra::test {
namespace {

TEST_F(EntryTest, FirstOpeningFillsFromAFreshMainWindow) {
  EXPECT_EQ(program.dialog(), nullptr);
  EntryDialogModel& d = open();
  EXPECT_TRUE(d.window().isVisible());
  EXPECT_EQ(d.window().caption(), "項目設定");
  EXPECT_EQ(d.window().outerHeight(), 624);
  // -1 means that no slot count is chosen, which is why the frames, the date frame and its menu
  // item are still hidden.
  EXPECT_EQ(d.slotCount().selected(), -1);
  for (int k = 1; k <= kEntrySlotCount; ++k) EXPECT_FALSE(d.slot(k).frame.isVisible()) << k;
  EXPECT_FALSE(d.dateFrame().isVisible());
  EXPECT_FALSE(d.dateMenu().isVisible());
  // No date on the main window: today's, year in four digits, month and day in two.
  EXPECT_EQ(box(u"YY"), "2026");
  EXPECT_EQ(box(u"MM"), "04");
  EXPECT_EQ(box(u"DD"), "05");
  EXPECT_EQ(box(u"YY1"), "2026");
  EXPECT_EQ(box(u"MM1"), "04");
  EXPECT_EQ(box(u"DD1"), "05");
  EXPECT_EQ(box(u"Mem"), "現在日時");
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    SCOPED_TRACE(k);
    EntrySlot& s = d.slot(k);
    EXPECT_EQ(s.startText.text(), "開始時刻");
    EXPECT_EQ(s.endText.text(), "終了時刻");
    EXPECT_EQ(s.name.text(), "");
    EXPECT_EQ(s.startHour.text(), "");
    EXPECT_EQ(s.startMinute.text(), "");
    // The main window's switches are all on until the first tick.
    EXPECT_TRUE(s.startCheck.isOn());
    EXPECT_TRUE(s.endCheck.isOn());
  }
  // Only read: nothing of the main window changes.
  EXPECT_FALSE(main().menuItem(u"MNUB(2)").isVisible());
  // Today's date was filled into the dialog alone; the main window's year stays empty.
  EXPECT_EQ(cell(u"FYY"), "");
}

// The year decides for all three parts. With 0 or -5 the stored 12 and 24 are ignored and the
// whole date is today's. 12345 does count as a year, so month and day are taken; the year rule
// then empties the box, and the copies hold 2026, 12 and 24.
TEST_F(EntryTest, OpeningTakesTheDateFromTheMainWindowWhenItHasAYear) {
  struct Case {
    const char* name;
    const char16_t *fyy, *fmm, *fdd;
    const char16_t *yy, *mm, *dd, *yy1, *mm1, *dd1;
  };
  // clang-format off
  const Case cases[] = {
      {"StoredDate", u"1998", u"04", u"18", u"1998", u"04", u"18", u"1998", u"04", u"18"},
      {"CurrentYearStays", u"2026", u"12", u"24", u"2026", u"12", u"24", u"2026", u"12", u"24"},
      {"TwoDigitYear", u"98", u"7", u"1", u"98", u"7", u"1", u"98", u"07", u"01"},
      {"ZeroYearIsToday", u"0", u"12", u"24", u"2026", u"04", u"05", u"2026", u"04", u"05"},
      {"NegativeYearIsToday", u"-5", u"12", u"24", u"2026", u"04", u"05", u"2026", u"04", u"05"},
      {"YearAboveFourDigitsEmpties", u"12345", u"12", u"24", u"", u"12", u"24", u"2026", u"12", u"24"},
      {"EmptyMonthIsTodaysInTheCopy", u"1998", u"", u"18", u"1998", u"", u"18", u"1998", u"04", u"18"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The captions have to be in place before open(), which reads them once.
    main().label(u"FYY").setCaption(QString::fromUtf16(c.fyy));
    main().label(u"FMM").setCaption(QString::fromUtf16(c.fmm));
    main().label(u"FDD").setCaption(QString::fromUtf16(c.fdd));
    open();
    EXPECT_EQ(box(u"YY"), QString::fromUtf16(c.yy));
    EXPECT_EQ(box(u"MM"), QString::fromUtf16(c.mm));
    EXPECT_EQ(box(u"DD"), QString::fromUtf16(c.dd));
    EXPECT_EQ(box(u"YY1"), QString::fromUtf16(c.yy1));
    EXPECT_EQ(box(u"MM1"), QString::fromUtf16(c.mm1));
    EXPECT_EQ(box(u"DD1"), QString::fromUtf16(c.dd1));
    // Each case gets a newly created dialog, with nothing left from the case before.
    program.closeDialog();
  }
}

TEST_F(EntryTest, OpeningFillsTheSlotsFromTheMainWindow) {
  SlotControls& m1 = main().slot(1);
  m1.frame.setCaption(QStringLiteral("朝会"));
  m1.startHour.setCaption(QStringLiteral("9"));
  m1.startMinute.setCaption(QStringLiteral("05"));
  m1.endHour.setCaption(QStringLiteral("0"));  // no time: the minute is not looked at
  m1.endMinute.setCaption(QStringLiteral("30"));
  SlotControls& m3 = main().slot(3);
  m3.startTitle.setCaption(QStringLiteral("出発"));
  m3.endTitle.setCaption(QStringLiteral("到着"));
  m3.startHour.setCaption(QStringLiteral("12"));
  m3.startMinute.setCaption(QStringLiteral("30"));
  m3.endHour.setCaption(QStringLiteral("24"));
  m3.endMinute.setCaption(QStringLiteral("00"));
  main().label(u"Fra1").setCaption(QStringLiteral("出張の日"));

  EntryDialogModel& d = open();
  EXPECT_EQ(d.slot(1).name.text(), "朝会");
  EXPECT_EQ(d.slot(1).startHour.text(), "9");
  // The minute is carried over as a number, so 05 loses its leading zero.
  EXPECT_EQ(d.slot(1).startMinute.text(), "5");
  // An hour of 0 counts as no time set, so the stored minute 30 is dropped along with it.
  EXPECT_EQ(d.slot(1).endHour.text(), "");
  EXPECT_EQ(d.slot(1).endMinute.text(), "");
  EXPECT_EQ(d.slot(3).startText.text(), "出発");
  EXPECT_EQ(d.slot(3).endText.text(), "到着");
  EXPECT_EQ(d.slot(3).startHour.text(), "12");
  EXPECT_EQ(d.slot(3).startMinute.text(), "30");
  EXPECT_EQ(d.slot(3).endHour.text(), "24");
  // Hour 24 is a time, so its minute 00 is taken over and shows as 0, not as an empty box.
  EXPECT_EQ(d.slot(3).endMinute.text(), "0");
  EXPECT_EQ(box(u"Mem"), "出張の日");
}

TEST_F(EntryTest, RecordBoxesFollowTheSwitchesWithSlotTwoOnCH2Zero) {
  // Slot 1's end is CH2(1) and slot 2's is CH2(0); the dialog's CH1 array holds
  // start and end of slot k at 2(k-1) and 2(k-1)+1.
  main().endSwitch(0).setValue(0);    // slot 2's end
  main().startSwitch(2).setValue(0);  // slot 3's start
  main().endSwitch(4).setValue(0);    // slot 5's end
  EntryDialogModel& d = open();
  // The zeros follow from the index rule above: slot 2's end is 2 * 1 + 1 = 3, slot 3's start is 2
  // * 2 = 4, and slot 5's end is 2 * 4 + 1 = 9.
  const int expected[] = {1, 1, 1, 0, 0, 1, 1, 1, 1, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.check(i).value(), expected[i]) << "CH1(" << i << ")";
  EXPECT_EQ(d.check(3).name(), "CH1(3)");

  program.closeDialog();
  // The first two end switches now change places. If they were read in plain order, the zero would
  // turn up in CH1(3) instead of CH1(1).
  main().endSwitch(0).setValue(1);
  main().endSwitch(1).setValue(0);  // slot 1's end
  EntryDialogModel& again = open();
  EXPECT_EQ(again.check(1).value(), 0);
  EXPECT_EQ(again.check(3).value(), 1);
}

TEST_F(EntryTest, SlotCountActionShowsFramesAndSetsTheHeight) {
  // Indexed like the slot count options. The steps between them are uneven (1374, 1374, 1392,
  // 1384), so the heights cannot be derived from the count.
  const Twips heights[] = {2576, 3950, 5324, 6716, 8100};
  EntryDialogModel& d = open();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    d.slotCount().select(i);
    EXPECT_EQ(d.window().outerHeight(), heights[i]);
    // Option i stands for i + 1 slots: at i = 2 the frames 1 to 3 show and 4 and 5 do not.
    for (int k = 1; k <= kEntrySlotCount; ++k) EXPECT_EQ(d.slot(k).frame.isVisible(), k <= i + 1);
    EXPECT_TRUE(d.dateMenu().isVisible());
  }
  // Back down: frames beyond the count hide again, their contents kept.
  d.slot(5).name.setText(QStringLiteral("残業"));
  d.slotCount().select(2);
  EXPECT_FALSE(d.slot(5).frame.isVisible());
  EXPECT_EQ(d.slot(5).name.text(), "残業");
  EXPECT_EQ(d.window().outerHeight(), 5324);
}

// A count taken from the main window must have the same effect as choosing it in the dialog:
// height, frames and menu item all follow, not just the selected option.
TEST_F(EntryTest, OpeningTakesTheMainWindowsSlotCount) {
  main().slotCountSelection().select(4);
  EntryDialogModel& d = open();
  EXPECT_EQ(d.slotCount().selected(), 4);
  EXPECT_EQ(d.window().outerHeight(), 8100);
  for (int k = 1; k <= kEntrySlotCount; ++k) EXPECT_TRUE(d.slot(k).frame.isVisible()) << k;
  EXPECT_TRUE(d.dateMenu().isVisible());
}

TEST_F(EntryTest, OpeningAgainRefillsTheOneDialog) {
  EntryDialogModel& d = open();
  d.slotCount().select(2);
  d.slot(1).name.setText(QStringLiteral("打ち合わせ"));
  d.slot(1).startHour.setText(QStringLiteral("8"));
  // Taking the request also clears it. Both checks are needed here, since a request left over from
  // the first opening would make the later one pass by itself.
  ASSERT_TRUE(d.takeRaiseRequest());
  ASSERT_FALSE(d.takeRaiseRequest());

  main().slot(2).frame.setCaption(QStringLiteral("昼食"));
  EntryDialogModel& again = open();
  EXPECT_EQ(&again, &d);
  EXPECT_TRUE(again.takeRaiseRequest());  // brought up
  // Text that was typed but not committed is lost, because the refill overwrites each slot from
  // the main window.
  EXPECT_EQ(again.slot(1).name.text(), "");
  EXPECT_EQ(again.slot(1).startHour.text(), "");
  EXPECT_EQ(again.slot(2).name.text(), "昼食");
  // No slot count on the main window: the dialog keeps its own.
  EXPECT_EQ(again.slotCount().selected(), 2);
  EXPECT_EQ(again.window().outerHeight(), 5324);
  EXPECT_TRUE(again.slot(3).frame.isVisible());
}

TEST_F(EntryTest, CancelAndCloseBoxDiscardTheDialog) {
  // Both ways out run through the same checks, and the second pass also shows that the first left
  // nothing behind.
  for (const bool byCloseBox : {false, true}) {
    SCOPED_TRACE(byCloseBox ? "close box" : "キャンセル");
    EntryDialogModel& d = open();
    // Everything changed from here on differs from a new dialog's state, so that anything
    // surviving the discard is seen below. The count comes first because the date menu item
    // answers only once it is shown.
    d.slotCount().select(3);
    d.run(u"mnua(1)");
    d.check(0).setValue(0);
    d.slot(1).startText.setText(QStringLiteral("集合"));
    d.slot(1).name.setText(QStringLiteral("遠足"));
    if (byCloseBox)
      program.closeDialog();
    else
      EXPECT_TRUE(program.runDialog(u"Command1"));
    EXPECT_EQ(program.dialog(), nullptr);
    // From here on d must not be used: the program has let go of the dialog it refers to.
    EXPECT_EQ(main().slot(1).frame.caption(), "");  // nothing written

    // The next opening starts from the creation state.
    EntryDialogModel& fresh = open();
    // Unlike opening again over an open dialog, which keeps the chosen count, a discard loses it.
    EXPECT_EQ(fresh.slotCount().selected(), -1);
    EXPECT_EQ(fresh.window().outerHeight(), 624);
    EXPECT_FALSE(fresh.dateFrame().isVisible());
    EXPECT_FALSE(fresh.dateMenu().isVisible());
    EXPECT_FALSE(fresh.slot(4).frame.isVisible());
    EXPECT_TRUE(fresh.check(0).isOn());
    EXPECT_EQ(fresh.slot(1).startText.text(), "開始時刻");
    EXPECT_EQ(fresh.slot(1).name.text(), "");
    program.closeDialog();
  }
}

TEST_F(EntryTest, EndingTheProgramDiscardsTheDialog) {
  open();
  // The answer has to be prepared before the command runs, since the question is asked during it.
  // Answering Cancel must leave the program and its dialog as they were.
  fakes.prompter.expectMessage({QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                                Buttons::OkCancel, Icon::Information},
                               Answer::Cancel);
  program.run(u"MNUC(3)");
  EXPECT_NE(program.dialog(), nullptr);
  fakes.prompter.expectMessage({QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                                Buttons::OkCancel, Icon::Information},
                               Answer::Ok);
  program.run(u"MNUC(3)");
  EXPECT_EQ(program.dialog(), nullptr);
  EXPECT_TRUE(program.hasEnded());

  // The first program has ended, so closing the main window directly is tried on a second one that
  // shares the same fakes.
  ProgramModel other{fakes.services()};
  other.run(u"MNUI(1)");
  other.closeMainWindow();
  EXPECT_EQ(other.dialog(), nullptr);
}

TEST_F(EntryTest, OnlyTheLabelsThatActAnswerClicks) {
  EntryDialogModel& d = open();
  for (const char16_t* name : {u"Label3", u"Label15", u"Label17", u"YYA", u"DDA", u"C1", u"OK"})
    EXPECT_TRUE(d.hasCommand(name)) << QString::fromUtf16(name).toStdString();
  // A name without a command is simply refused with false; it does not stop the program as an
  // unknown name does in label() or textBox().
  for (const char16_t* name : {u"Label18", u"Label19", u"Label1(0)", u"Label25", u"Fr1", u"Te1"}) {
    EXPECT_FALSE(d.hasCommand(name)) << QString::fromUtf16(name).toStdString();
    EXPECT_FALSE(d.run(name));
  }
}

using EntryDeathTest = EntryTest;

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process writes to stderr. The test itself survives, so two deaths can be checked in a row.
// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias.
TEST_F(EntryDeathTest, AnUnknownControlNameStopsTheProgramNamingIt) {
  EntryDialogModel& d = open();
  EXPECT_DEATH(d.label(u"Label99"), "EntryDialogModel::label: no control named \"Label99\"");
  EXPECT_DEATH(d.textBox(u"T99"), "EntryDialogModel::textBox: no control named \"T99\"");
}

// Both calls must be harmless with no dialog open: the commit is refused with false, closing does
// nothing, and the main window's menu item stays hidden.
TEST_F(EntryTest, DialogCommandsDoNothingWithoutADialog) {
  EXPECT_FALSE(program.runDialog(u"C1"));
  program.closeDialog();
  EXPECT_FALSE(main().menuItem(u"MNUB(2)").isVisible());
}

}  // namespace
}  // namespace vemra::test
