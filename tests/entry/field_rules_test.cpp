#include "tests/support/case_name.h"
#include "tests/support/entry_fixture.h"

namespace vemra::test {
namespace {

struct TypedCase {
  const char* name;
  const char16_t* box;
  const char16_t* typed;
  const char16_t* kept;  // what the box holds afterwards
};

class TimeRule : public EntryTest, public ::testing::WithParamInterface<TypedCase> {};

// Only a number above the limit is replaced, and by a single space rather than an empty text.
// Negative numbers and text that is no number stay as typed. The limits themselves are allowed:
// hour 24 and minute 59 stay, 25 and 60 do not.
TEST_P(TimeRule, HoldsTheBoxFromAboveOnly) {
  open();
  type(GetParam().box, QString::fromUtf16(GetParam().typed));
  EXPECT_EQ(box(GetParam().box), QString::fromUtf16(GetParam().kept));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, TimeRule, ::testing::Values(
    TypedCase{"Hour24Stays", u"T2", u"24", u"24"},
    TypedCase{"Hour25Clears", u"T2", u"25", u" "},
    TypedCase{"HourWithSpaceInsideReadsAs25", u"T5", u"2 5", u" "},
    TypedCase{"FullWidthHour25Clears", u"T12", u"２５", u" "},
    TypedCase{"HourOfLettersStays", u"T2", u"ab", u"ab"},
    TypedCase{"NegativeHourStays", u"T2", u"-3", u"-3"},
    TypedCase{"FractionalHourStays", u"T2", u"9.5", u"9.5"},
    TypedCase{"FractionAbove24Clears", u"T2", u"24.5", u" "},
    TypedCase{"Minute59Stays", u"T3", u"59", u"59"},
    TypedCase{"Minute60Clears", u"T3", u"60", u" "},
    TypedCase{"FullWidthMinute60Clears", u"T46", u"６０", u" "},
    TypedCase{"NegativeMinuteStays", u"T6", u"-3", u"-3"},
    TypedCase{"TextAfterNumberCounts", u"T3", u"61分", u" "}),
    CaseName{});
// clang-format on

TEST_F(EntryTest, TimeRuleHoldsAllTwentyBoxes) {
  EntryDialogModel& d = open();
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    EntrySlot& s = d.slot(k);
    for (TextBox* hour : {&s.startHour, &s.endHour}) {
      SCOPED_TRACE(hour->name().toStdString());
      hour->setText(QStringLiteral("25"));
      EXPECT_EQ(hour->text(), " ");
      // A box that was just blanked accepts a valid value again.
      hour->setText(QStringLiteral("24"));
      EXPECT_EQ(hour->text(), "24");
    }
    for (TextBox* minute : {&s.startMinute, &s.endMinute}) {
      SCOPED_TRACE(minute->name().toStdString());
      minute->setText(QStringLiteral("60"));
      EXPECT_EQ(minute->text(), " ");
      minute->setText(QStringLiteral("59"));
      EXPECT_EQ(minute->text(), "59");
    }
    // The name and caption boxes take any text.
    s.name.setText(QStringLiteral("99"));
    // 99 is above both the hour and the minute limit, so a time rule attached to this box would
    // show.
    EXPECT_EQ(s.name.text(), "99");
  }
}

TEST_F(EntryTest, ClearLabelsBlankTheirRowInEverySlot) {
  EntryDialogModel& d = open();
  struct Labels {
    const char16_t *name, *start, *end;
  };
  // Row k - 1 belongs to slot k. The numbers follow no single pattern: slot 1 has start 3, end 4
  // and name 5, while slot 2 has end 6, start 7 and name 8. That is why they are listed and not
  // computed.
  const Labels labels[] = {{u"Label5", u"Label3", u"Label4"},
                           {u"Label8", u"Label7", u"Label6"},
                           {u"Label11", u"Label10", u"Label9"},
                           {u"Label14", u"Label13", u"Label12"},
                           {u"Label17", u"Label16", u"Label15"}};
  for (int k = 1; k <= kEntrySlotCount; ++k) {
    SCOPED_TRACE(k);
    EntrySlot& s = d.slot(k);
    s.name.setText(QStringLiteral("会議"));
    s.startHour.setText(QStringLiteral("9"));
    s.startMinute.setText(QStringLiteral("30"));
    s.endHour.setText(QStringLiteral("10"));
    s.endMinute.setText(QStringLiteral("15"));

    EXPECT_TRUE(d.run(labels[k - 1].start));
    EXPECT_EQ(s.startText.text(), " ");
    EXPECT_EQ(s.startHour.text(), " ");
    EXPECT_EQ(s.startMinute.text(), "");  // the minute is emptied, not blanked
    // The other two rows must survive: the start label clears its caption, hour and minute, and
    // nothing of the end or the name.
    EXPECT_EQ(s.endText.text(), "終了時刻");
    EXPECT_EQ(s.endHour.text(), "10");
    EXPECT_EQ(s.name.text(), "会議");

    EXPECT_TRUE(d.run(labels[k - 1].end));
    EXPECT_EQ(s.endText.text(), " ");
    EXPECT_EQ(s.endHour.text(), " ");
    EXPECT_EQ(s.endMinute.text(), "");

    EXPECT_TRUE(d.run(labels[k - 1].name));
    EXPECT_EQ(s.name.text(), " ");
  }
}

// Text typed into box must leave kept there and copied in the hidden box named by copy. Month 13,
// for example, leaves an empty box and 04 in the copy, today's month.
struct DateCase {
  const char* name;
  const char16_t* box;
  const char16_t* typed;
  const char16_t* kept;
  const char16_t* copy;
  const char16_t* copied;
};

class DateRule : public EntryTest, public ::testing::WithParamInterface<DateCase> {};

// The box and its copy can differ on purpose. A month of 0 stays visible while the copy falls back
// to today's 04, and a year typed as 0998 stays so while the copy holds the plain number 998. A
// one-digit month or day gets a zero put in front of its number, so 7 becomes 07; that this is not
// padding to a width shows in -3, already two characters long, which becomes 0-3.
TEST_P(DateRule, KeepsTheBoxAndItsHiddenCopy) {
  open();
  const DateCase& c = GetParam();
  type(c.box, QString::fromUtf16(c.typed));
  EXPECT_EQ(box(c.box), QString::fromUtf16(c.kept));
  EXPECT_EQ(box(c.copy), QString::fromUtf16(c.copied));
}

// Today is 2026-04-05.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, DateRule, ::testing::Values(
    DateCase{"Month7", u"MM", u"7", u"7", u"MM1", u"07"},
    DateCase{"Month12", u"MM", u"12", u"12", u"MM1", u"12"},
    DateCase{"Month13EmptiesToToday", u"MM", u"13", u"", u"MM1", u"04"},
    DateCase{"EmptyMonthIsToday", u"MM", u"", u"", u"MM1", u"04"},
    DateCase{"MonthZeroIsToday", u"MM", u"0", u"0", u"MM1", u"04"},
    DateCase{"NegativeMonthGetsItsZero", u"MM", u"-3", u"-3", u"MM1", u"0-3"},
    DateCase{"FullWidthMonth", u"MM", u"１１", u"１１", u"MM1", u"11"},
    DateCase{"Day31", u"DD", u"31", u"31", u"DD1", u"31"},
    DateCase{"Day9", u"DD", u"9", u"9", u"DD1", u"09"},
    DateCase{"Day32EmptiesToToday", u"DD", u"32", u"", u"DD1", u"05"},
    DateCase{"Year2026", u"YY", u"2026", u"2026", u"YY1", u"2026"},
    DateCase{"Year2000", u"YY", u"2000", u"2000", u"YY1", u"2000"},
    DateCase{"Year2001", u"YY", u"2001", u"2001", u"YY1", u"2001"},
    DateCase{"Year9999", u"YY", u"9999", u"9999", u"YY1", u"9999"},
    DateCase{"Year10000EmptiesToToday", u"YY", u"10000", u"", u"YY1", u"2026"},
    DateCase{"Year98WithoutCentury", u"YY", u"98", u"98", u"YY1", u"98"},
    DateCase{"YearWithLeadingZeros", u"YY", u"0998", u"0998", u"YY1", u"998"},
    DateCase{"YearWithLeadingSpace", u"YY", u" 1998", u" 1998", u"YY1", u"1998"},
    DateCase{"EmptyYearIsToday", u"YY", u"", u"", u"YY1", u"2026"},
    DateCase{"NegativeYearPasses", u"YY", u"-5", u"-5", u"YY1", u"-5"}),
    CaseName{});
// clang-format on

TEST_F(EntryTest, DayRuleKnowsNoCalendar) {
  open();
  type(u"MM", QStringLiteral("02"));
  // Each box is checked on its own against a fixed limit, so day 31 passes although the month is
  // February.
  type(u"DD", QStringLiteral("31"));
  EXPECT_EQ(box(u"MM1"), "02");
  EXPECT_EQ(box(u"DD1"), "31");
}

// Opening already fills in today's date, so other values are typed first; otherwise labels that
// did nothing would pass too. Unlike typing 4, which leaves the box as it is, the label writes the
// two-digit 04 into the visible box as well.
TEST_F(EntryTest, DateLabelsPutTodayIntoTheirBoxes) {
  EntryDialogModel& d = open();
  type(u"YY", QStringLiteral("1998"));
  type(u"MM", QStringLiteral("7"));
  type(u"DD", QStringLiteral("18"));
  EXPECT_TRUE(d.run(u"YYA"));
  EXPECT_TRUE(d.run(u"MMA"));
  EXPECT_TRUE(d.run(u"DDA"));
  EXPECT_EQ(box(u"YY"), "2026");
  EXPECT_EQ(box(u"YY1"), "2026");
  EXPECT_EQ(box(u"MM"), "04");
  EXPECT_EQ(box(u"MM1"), "04");
  EXPECT_EQ(box(u"DD"), "05");
  EXPECT_EQ(box(u"DD1"), "05");
}

TEST_F(EntryTest, DateFrameShowsFromTheMenuItemOnceItIsShown) {
  EntryDialogModel& d = open();
  EXPECT_FALSE(d.dateMenu().isVisible());
  EXPECT_FALSE(d.run(u"mnua(1)"));  // a hidden item does not answer
  EXPECT_FALSE(d.dateFrame().isVisible());
  // Choosing a slot count, even the smallest, is what reveals the menu item.
  d.slotCount().select(0);
  EXPECT_TRUE(d.dateMenu().isVisible());
  EXPECT_TRUE(d.run(u"mnua(1)"));
  EXPECT_TRUE(d.dateFrame().isVisible());
}

TEST_F(EntryTest, DateFrameOkThenCancelChangesOnlyTheThreeDateCells) {
  // Captured before the dialog opens, so a change made by the opening itself would be noticed too.
  std::vector<QString> before;
  for (int pos = 0; pos < kCellCount; ++pos) before.push_back(main().cell(pos).caption());
  const QString memo = cell(u"Fra1");

  EntryDialogModel& d = open();
  // Without a slot count the menu item stays hidden and the next line would not show the date
  // frame.
  d.slotCount().select(1);
  d.run(u"mnua(1)");
  type(u"YY", QStringLiteral("1998"));
  type(u"MM", QStringLiteral("7"));
  type(u"DD", QStringLiteral("18"));
  // The memo and the slot name are typed only to prove that neither OK nor the cancel carries them
  // over.
  type(u"Mem", QStringLiteral("出張"));
  d.slot(1).name.setText(QStringLiteral("会議"));
  EXPECT_TRUE(d.run(u"OK"));
  EXPECT_FALSE(d.dateFrame().isVisible());
  // Written at once, while the dialog is still open.
  EXPECT_EQ(cell(u"FYY"), "1998");
  // Typed as 7, the month arrives in two digits, as its hidden copy holds it.
  EXPECT_EQ(cell(u"FMM"), "07");
  EXPECT_EQ(cell(u"FDD"), "18");

  EXPECT_TRUE(program.runDialog(u"Command1"));
  EXPECT_EQ(program.dialog(), nullptr);
  for (int pos = 0; pos < kCellCount; ++pos) {
    SCOPED_TRACE(main().cell(pos).name().toStdString());
    // Before a scope operator C++ looks up only namespaces, types and templates, so cell here is
    // not the fixture's method of that name. The three positions skipped are the ones OK has
    // written.
    if (pos == cell::kYear || pos == cell::kMonth || pos == cell::kDay) continue;
    EXPECT_EQ(main().cell(pos).caption(), before.at(static_cast<size_t>(pos)));
  }
  EXPECT_EQ(cell(u"FYY"), "1998");
  EXPECT_EQ(cell(u"Fra1"), memo);
  // The joined date is left to the commit; OK fills only its three parts.
  EXPECT_EQ(cell(u"DD2"), "");
}

}  // namespace
}  // namespace vemra::test
