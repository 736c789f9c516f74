#include "core/cell_text.h"
#include "tests/support/case_name.h"
#include "tests/support/entry_fixture.h"

namespace vemra::test {
namespace {

class Commit : public EntryTest {
 protected:
  // Runs the dialog's C1 and expects the dialog to be gone afterwards. The tests don't use the
  // reference from open() after this call; the next open() supplies a new one. The ASSERT returns
  // only from this helper, not from the test that called it.
  void commit() {
    ASSERT_NE(program.dialog(), nullptr);
    EXPECT_TRUE(program.runDialog(u"C1"));
    EXPECT_EQ(program.dialog(), nullptr);
  }
};

struct FormCase {
  const char* name;
  const char16_t *hour, *minute;          // typed into the boxes
  const char16_t *hourCell, *minuteCell;  // committed
};

// The fixture already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test.
class NumberForms : public Commit, public ::testing::WithParamInterface<FormCase> {};

// Uses the end time of slot 3, whose cells are L25 and L26. The hour is written as a plain number,
// so "09" becomes "9". The minute cases fit a "0" put before a value below 10, not padding to two
// characters: "5" gives "05", but "0.5" gives "00.5" and "-3" gives "0-3". An hour of 25 and a
// minute of 60 end up like empty boxes, while 24 and 59 are kept.
TEST_P(NumberForms, HourWithoutAndMinuteWithALeadingZero) {
  const FormCase& c = GetParam();
  EntryDialogModel& d = open();
  d.slot(3).endHour.setText(QString::fromUtf16(c.hour));
  d.slot(3).endMinute.setText(QString::fromUtf16(c.minute));
  commit();
  EXPECT_EQ(cell(u"L25"), QString::fromUtf16(c.hourCell));
  EXPECT_EQ(cell(u"L26"), QString::fromUtf16(c.minuteCell));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, NumberForms, ::testing::Values(
    FormCase{"EmptyBoxes", u"", u"", u"0", u"00"},
    FormCase{"BlankedByTheTimeRule", u"25", u"60", u"0", u"00"},
    FormCase{"SevenFive", u"7", u"5", u"7", u"05"},
    FormCase{"TwelveTen", u"12", u"10", u"12", u"10"},
    FormCase{"HourNine", u"9", u"0", u"9", u"00"},
    FormCase{"HourZeroNine", u"09", u"09", u"9", u"09"},
    FormCase{"Letters", u"abc", u"x", u"0", u"00"},
    FormCase{"FullWidthDigits", u"０９", u"５", u"9", u"05"},
    FormCase{"Midnight24", u"24", u"59", u"24", u"59"},
    FormCase{"NegativeMinute", u"9", u"-3", u"9", u"0-3"},
    FormCase{"Fractions", u"9.5", u"0.5", u"9.5", u"00.5"},
    FormCase{"NegativeHour", u"-1", u"30", u"-1", u"30"},
    FormCase{"SpacesInside", u" 1 0", u"3 0", u"10", u"30"}),
    CaseName{});
// clang-format on

TEST_F(Commit, WritesEachBoxToItsOwnCell) {
  // Slot k's boxes are Te<10(k-1)+1> and T<10(k-1)+1..6>; its cells are the frame's
  // caption and L<10(k-1)+1..6>.
  open();
  // The numbers are chosen to come back exactly as typed: the hours run from 2 to 11 without
  // leading zeros, and the minutes from 11 to 15 and 21 to 25 already have two digits.
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    const int base = 10 * (k - 1);
    type(QStringLiteral("Te%1").arg(base + 1), QStringLiteral("予定%1").arg(k));
    type(QStringLiteral("T%1").arg(base + 1), QStringLiteral("始%1").arg(k));
    type(QStringLiteral("T%1").arg(base + 2), QString::number(2 * k));
    type(QStringLiteral("T%1").arg(base + 3), QString::number(10 + k));
    type(QStringLiteral("T%1").arg(base + 4), QStringLiteral("終%1").arg(k));
    type(QStringLiteral("T%1").arg(base + 5), QString::number(2 * k + 1));
    type(QStringLiteral("T%1").arg(base + 6), QString::number(20 + k));
  }
  commit();
  // Read only after all the slots were filled and committed together, so a slot that wrote into
  // another slot's cells would show up. The countdowns are visible because no hour is 0.
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    SCOPED_TRACE(k);
    const int base = 10 * (k - 1);
    EXPECT_EQ(cell(QStringLiteral("Fr%1").arg(k)), QStringLiteral("予定%1").arg(k));
    EXPECT_EQ(cell(QStringLiteral("L%1").arg(base + 1)), QStringLiteral("始%1").arg(k));
    EXPECT_EQ(cell(QStringLiteral("L%1").arg(base + 2)), QString::number(2 * k));
    EXPECT_EQ(cell(QStringLiteral("L%1").arg(base + 3)), QString::number(10 + k));
    EXPECT_EQ(cell(QStringLiteral("L%1").arg(base + 4)), QStringLiteral("終%1").arg(k));
    EXPECT_EQ(cell(QStringLiteral("L%1").arg(base + 5)), QString::number(2 * k + 1));
    EXPECT_EQ(cell(QStringLiteral("L%1").arg(base + 6)), QString::number(20 + k));
    EXPECT_TRUE(main().slot(k).startCountdown.isVisible());
    EXPECT_TRUE(main().slot(k).endCountdown.isVisible());
  }
}

// The key and the three date cells follow different rules. The key joins the year as typed, even
// with its leading space, to a two-digit month and day, so "98" gives only six digits. With the
// year empty, 0, negative or 10000, the whole key is today's, and the typed month and day are left
// out of it though their cells still get them. An empty month or day is filled from today on its
// own.
TEST_F(Commit, DateKeyAndDateCells) {
  struct Case {
    const char* name;
    const char16_t *yy, *mm, *dd;
    const char16_t *key, *fyy, *fmm, *fdd;
  };
  // Today is 2026-04-05.
  // clang-format off
  const Case cases[] = {
      {"AsTyped", u"1998", u"4", u"18", u"19980418", u"1998", u"04", u"18"},
      {"ThisYear", u"2026", u"12", u"24", u"20261224", u"2026", u"12", u"24"},
      {"TwoDigitYearGivesSixDigits", u"98", u"04", u"18", u"980418", u"98", u"04", u"18"},
      {"LeadingSpaceStaysInTheKey", u" 1998", u"04", u"18", u" 19980418", u"1998", u"04", u"18"},
      {"EmptyYearIsToday", u"", u"12", u"24", u"20260405", u"2026", u"12", u"24"},
      {"TooLargeYearIsToday", u"10000", u"12", u"24", u"20260405", u"2026", u"12", u"24"},
      {"ZeroYearIsToday", u"0", u"12", u"24", u"20260405", u"2026", u"12", u"24"},
      {"NegativeYearIsToday", u"-5", u"12", u"24", u"20260405", u"-5", u"12", u"24"},
      {"EmptyMonthAndDayAreToday", u"1998", u"", u"", u"19980405", u"1998", u"04", u"05"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    type(u"YY", QString::fromUtf16(c.yy));
    type(u"MM", QString::fromUtf16(c.mm));
    type(u"DD", QString::fromUtf16(c.dd));
    commit();
    EXPECT_EQ(cell(u"DD2"), QString::fromUtf16(c.key));
    EXPECT_EQ(cell(u"FYY"), QString::fromUtf16(c.fyy));
    EXPECT_EQ(cell(u"FMM"), QString::fromUtf16(c.fmm));
    EXPECT_EQ(cell(u"FDD"), QString::fromUtf16(c.fdd));
    // Clear the date for the next opening, which would take it otherwise.
    main().label(u"FYY").setCaption(QString());
  }
}

TEST_F(Commit, MemoCaptionsNamesAndFlags) {
  // Both marks are shown beforehand so that the commit has something to act on: slot 3's start box
  // is unchecked below, while slot 4's stays checked.
  main().slot(3).endedMark.setVisible(true);
  main().slot(4).endedMark.setVisible(true);
  EntryDialogModel& d = open();
  type(u"Mem", QStringLiteral("出張"));
  d.slot(1).startText.setText(QStringLiteral("出社"));
  d.slot(2).endText.setText(QStringLiteral("退社"));
  // Longer than the fifteen characters a ScheduleRecord cell holds; that limit does not apply to
  // the caption on the main window.
  d.slot(5).name.setText(QStringLiteral("とても長い名前の予定が十五文字を超える"));
  d.check(0).setValue(0);  // slot 1 start
  d.check(2).setValue(0);  // slot 2 start
  d.check(3).setValue(0);  // slot 2 end
  d.check(4).setValue(0);  // slot 3 start
  commit();

  EXPECT_EQ(cell(u"Fra1"), "出張");
  EXPECT_EQ(cell(u"L1"), "出社");
  EXPECT_EQ(cell(u"L14"), "退社");
  EXPECT_EQ(cell(u"Fr5"), "とても長い名前の予定が十五文字を超える");  // in full
  // Start and end flags alternate slot by slot, in the order of the dialog's check indexes: check
  // i lands in flags[i], so checks 0, 2, 3 and 4 give the four zeros.
  const char16_t* flags[] = {u"L8",  u"L9",  u"L18", u"L19", u"L28",
                             u"L29", u"L38", u"L39", u"L48", u"L49"};
  const char* expected[] = {"0", "1", "0", "0", "0", "1", "1", "1", "1", "1"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(cell(flags[i]), expected[i]) << i;
  // An unchecked start box hides the start caption in slots 3-5 only.
  EXPECT_TRUE(main().label(u"L1").isVisible());
  EXPECT_TRUE(main().label(u"L11").isVisible());
  EXPECT_FALSE(main().label(u"L21").isVisible());
  // A checked start box hides the ended mark at once; an unchecked one leaves it.
  EXPECT_FALSE(main().slot(4).endedMark.isVisible());
  EXPECT_TRUE(main().slot(3).endedMark.isVisible());
  EXPECT_FALSE(main().slot(2).endedMark.isVisible());
  // The switches and the slot frames are the tick's: left alone.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(main().startSwitch(i).isOn());
    EXPECT_TRUE(main().endSwitch(i).isOn());
  }
  // Slot 1 was given a start text and slot 5 a name, yet neither frame changes its visibility in
  // the commit.
  EXPECT_FALSE(main().slot(1).frame.isVisible());
  EXPECT_TRUE(main().slot(5).frame.isVisible());
  EXPECT_TRUE(main().menuItem(u"MNUB(2)").isVisible());
}

// The handler on the main selection takes a snapshot in the middle of the commit, which is how the
// order of the writes is seen: times first, then the selection with its response, then the count
// cells and the height.
TEST_F(Commit, SlotCountSelectsTheMainOptionRaisingItsResponseBeforeTheHeight) {
  // Indexed by option, in twips. The steps are 1200 except for the last, which is 1250, so the
  // heights can't be worked out from one step size.
  const Twips heights[] = {3150, 4350, 5550, 6750, 8000};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    struct Seen {
      int index = -1;
      QString hourCell, countCell;
    } seen;
    // The handler refers to this pass's seen, so each pass registers its own before anything is
    // selected.
    main().slotCountSelection().onSelect([&](int index) {
      seen = {index, cell(u"L2"), cell(QStringLiteral("P%1").arg(index + 1))};
      main().window().setOuterHeight(1);  // the commit's own height comes after
    });
    // Option i must not be selected already, or choosing it would be no change and would raise no
    // response.
    for (int j = 0; j < 5; ++j) main().slotCountSelection().clear(j);
    // The commit writes "True" or "False", so the capitals tell a cell that is still untouched
    // from one already written.
    main().label(QStringLiteral("P%1").arg(i + 1)).setCaption(QStringLiteral("FALSE"));

    EntryDialogModel& d = open();
    d.slotCount().select(i);
    d.slot(1).startHour.setText(QStringLiteral("7"));
    commit();
    EXPECT_EQ(seen.index, i);
    EXPECT_EQ(seen.hourCell, "7");       // the times are written before
    EXPECT_EQ(seen.countCell, "FALSE");  // the cells after
    EXPECT_EQ(main().slotCountSelection().selected(), i);
    EXPECT_EQ(main().window().outerHeight(), heights[i]);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(main().cell(cell::kSlotCountFirst + k).caption(), k == i ? "True" : "False");
    // Without this, a "7" left from the previous pass would satisfy the check on the hour even if
    // the time were written too late.
    main().label(u"L2").setCaption(QString());
  }
}

TEST_F(Commit, NoSlotCountKeepsTheMainSelectionAndHeightAndWritesFalse) {
  open();
  // Chosen on the main window while the dialog is open, with none in the dialog.
  main().slotCountSelection().select(3);
  main().window().setOuterHeight(6750);
  // Set to "True" first, so that the "False" expected below has to come from the commit.
  main().label(u"P4").setCaption(QStringLiteral("True"));
  commit();
  EXPECT_EQ(main().slotCountSelection().selected(), 3);
  EXPECT_EQ(main().window().outerHeight(), 6750);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(main().cell(cell::kSlotCountFirst + k).caption(), "False");
}

// An hour of 0 means no time. The first commit still writes the minute "30", but opening again
// shows both start boxes empty, so the second commit replaces it with "00". The end time has an
// hour and survives: "05" is shown as "5" and written as "05" again.
TEST_F(Commit, ZeroHourHidesItsCountdownAndRoundTripsAsEmpty) {
  EntryDialogModel& d = open();
  d.slot(2).startHour.setText(QStringLiteral("0"));
  d.slot(2).startMinute.setText(QStringLiteral("30"));
  d.slot(2).endHour.setText(QStringLiteral("17"));
  d.slot(2).endMinute.setText(QStringLiteral("5"));
  commit();
  EXPECT_EQ(cell(u"L12"), "0");
  EXPECT_EQ(cell(u"L13"), "30");
  EXPECT_FALSE(main().label(u"La11").isVisible());
  EXPECT_TRUE(main().label(u"La12").isVisible());

  EntryDialogModel& again = open();
  EXPECT_EQ(again.slot(2).startHour.text(), "");
  EXPECT_EQ(again.slot(2).startMinute.text(), "");
  EXPECT_EQ(again.slot(2).endHour.text(), "17");
  EXPECT_EQ(again.slot(2).endMinute.text(), "5");
  commit();
  EXPECT_EQ(cell(u"L12"), "0");
  EXPECT_EQ(cell(u"L13"), "00");
  EXPECT_EQ(cell(u"L16"), "05");
}

// Only the first option is chosen, yet slot 5 goes through the dialog and back. The minute shows
// that it was really written and not just left alone: "0" before, "00" after.
TEST_F(Commit, SlotsBeyondTheCountAreWrittenToo) {
  main().slot(5).frame.setCaption(QStringLiteral("夜"));
  main().slot(5).startHour.setCaption(QStringLiteral("21"));
  main().slot(5).startMinute.setCaption(QStringLiteral("0"));
  EntryDialogModel& d = open();
  d.slotCount().select(0);
  commit();
  EXPECT_EQ(cell(u"Fr5"), "夜");
  EXPECT_EQ(cell(u"L42"), "21");
  EXPECT_EQ(cell(u"L43"), "00");
}

}  // namespace
}  // namespace vemra::test
