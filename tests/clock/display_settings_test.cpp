#include "tests/support/case_name.h"
#include "tests/support/running_program.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vemra {
namespace {

using test::RunningProgram;

// The labels that take the font colour; a font choice must recolour all ten, whether they are
// visible or hidden.
const char16_t* const kCountdowns[] = {u"La1(1)", u"La2(0)", u"La11",    u"La12", u"La21",
                                       u"La22",   u"La31",   u"La32(2)", u"La41", u"La42"};

// Every label's colours and visibility, to see that a choice touches nothing else.
std::map<QString, LabelState> looks(const MainWindowModel& main) {
  // The caption is left empty on purpose: texts change with the clock and would otherwise count as
  // a changed look.
  std::map<QString, LabelState> all;
  for (const Label& l : main.labels())
    all[l.name()] = LabelState{QString(), l.isVisible(), {}, l.foreground(), l.background()};
  return all;
}

// Both snapshots must hold the same labels, since a name that is absent from the first makes at()
// throw.
std::set<QString> changedLabels(const std::map<QString, LabelState>& before,
                                const std::map<QString, LabelState>& after) {
  std::set<QString> names;
  for (const auto& [name, state] : after)
    if (state.differences(before.at(name)) != 0) names.insert(name);
  return names;
}

TEST(DisplaySettings, StartUpChoices) {
  RunningProgram p;
  for (const char16_t* item : {u"MNUE(0)", u"MNUF(0)", u"MNUBC(0)", u"MNUFC(0)"})
    EXPECT_TRUE(p.main.menuItem(item).isChecked());
  for (const char16_t* item :
       {u"MNUE(1)", u"MNUF(1)", u"MNUBC(1)", u"MNUBC(2)", u"MNUFC(1)", u"MNUFC(2)"})
    EXPECT_FALSE(p.main.menuItem(item).isChecked());
  // The indices run the same way for dates but crosswise for times: MNUE(0) shows LD(0), while
  // MNUF(0) shows LT(1).
  EXPECT_TRUE(p.label(u"LD(0)").isVisible());
  EXPECT_FALSE(p.label(u"LD(1)").isVisible());
  EXPECT_TRUE(p.label(u"LT(1)").isVisible());
  EXPECT_FALSE(p.label(u"LT(0)").isVisible());
  EXPECT_EQ(p.main.window().background(), rgb(0x00FFFF));
  for (const char16_t* name : kCountdowns) EXPECT_EQ(p.label(name).foreground(), rgb(0x800080));
}

// One menu item and everything it may change. A colour of 0 means that no change is expected, so
// black cannot be tested as a choice.
struct ChoiceCase {
  const char* name;
  const char16_t* item;
  // Needs at least two items, because the test picks a different one to run first.
  std::vector<const char16_t*> group;  // the items of its menu group
  std::vector<const char16_t*> shown;  // labels it shows
  std::vector<const char16_t*> hidden;
  quint32 background;  // 0: leaves the background alone
  quint32 fontColour;  // 0: leaves the countdowns alone
};
class DisplayChoice : public ::testing::TestWithParam<ChoiceCase> {};

const std::vector<const char16_t*> kDateItems = {u"MNUE(0)", u"MNUE(1)"};
const std::vector<const char16_t*> kTimeItems = {u"MNUF(0)", u"MNUF(1)"};
const std::vector<const char16_t*> kBackItems = {u"MNUBC(0)", u"MNUBC(1)", u"MNUBC(2)"};
const std::vector<const char16_t*> kFontItems = {u"MNUFC(0)", u"MNUFC(1)", u"MNUFC(2)"};

TEST_P(DisplayChoice, ChangesItsLabelsAndItsCheckMarksAndNothingElse) {
  const ChoiceCase& c = GetParam();
  RunningProgram p;
  p.setSlotCount(2);
  p.setTimes(1, "9", "05", "10", "00");
  p.at(QTime(9, 5));  // slot 1's start countdown has turned red and is hidden
  // At zero the tick gives slot 1's start countdown a colour and visibility of its own, so the
  // choice meets labels that are not in their initial state.
  p.tick();
  p.tick();
  // Another item of the group first, so that the check mark has to move.
  const char16_t* other = c.group.front() == c.item ? c.group.back() : c.group.front();
  ASSERT_TRUE(p.program.run(other));
  // Taken after the other item has run, so the comparison shows the effect of the tested item
  // alone.
  const auto before = looks(p.main);
  const Rgb windowBefore = p.main.window().background();

  ASSERT_TRUE(p.program.run(c.item));
  for (const char16_t* item : c.group)
    EXPECT_EQ(p.main.menuItem(item).isChecked(), item == c.item)
        << QString::fromUtf16(item).toStdString();

  // Gathers the labels that are allowed to change; those that must have a given look are checked
  // directly on the way.
  std::set<QString> expected;
  for (const char16_t* name : c.shown) {
    EXPECT_TRUE(p.label(name).isVisible());
    expected.insert(QString::fromUtf16(name));
  }
  for (const char16_t* name : c.hidden) {
    EXPECT_FALSE(p.label(name).isVisible());
    expected.insert(QString::fromUtf16(name));
  }
  if (c.background != 0) {
    EXPECT_EQ(p.main.window().background(), rgb(c.background));
    for (const char16_t* name : {u"Fr1", u"Fr2", u"Fr3", u"Fr4", u"Fr5", u"BBB"}) {
      EXPECT_EQ(p.label(name).background(), rgb(c.background));
      // A label that already had the colour is not added, since it has no change to show.
      if (before.at(QString::fromUtf16(name)).background != rgb(c.background))
        expected.insert(QString::fromUtf16(name));
    }
  } else {
    EXPECT_EQ(p.main.window().background(), windowBefore);
  }
  if (c.fontColour != 0) {
    for (const char16_t* name : kCountdowns) {
      EXPECT_EQ(p.label(name).foreground(), rgb(c.fontColour));
      if (before.at(QString::fromUtf16(name)).foreground != rgb(c.fontColour))
        expected.insert(QString::fromUtf16(name));
    }
  }
  // The clock frame, its band, the warning panel and every other label keep their looks.
  EXPECT_EQ(p.label(u"TAK").background(), rgb(0x00FFFF));
  EXPECT_EQ(p.label(u"Fra1").background(), rgb(0x0000FF));
  EXPECT_EQ(p.label(u"Label1").background(), rgb(0x0000FF));
  // Checked in one direction: a label that changed has to be an expected one. An expected label
  // need not have changed, for it may have been shown or hidden already.
  std::set<QString> changed = changedLabels(before, looks(p.main));
  for (const QString& name : changed) EXPECT_TRUE(expected.count(name)) << name.toStdString();

  // Choosing it again gives the same result.
  const auto once = looks(p.main);
  // Running the item a second time must not toggle anything back.
  ASSERT_TRUE(p.program.run(c.item));
  EXPECT_TRUE(changedLabels(once, looks(p.main)).empty());
}

// Date and time items swap a pair of labels and leave colours alone; the others set one colour and
// leave visibility alone. The menu's red, 0xFF0000, is not the red the tick uses at zero,
// 0xFF0800.
const ChoiceCase kChoices[] = {
    {"English", u"MNUE(0)", kDateItems, {u"LD(0)"}, {u"LD(1)"}, 0, 0},
    {"Japanese", u"MNUE(1)", kDateItems, {u"LD(1)"}, {u"LD(0)"}, 0, 0},
    {"TwentyFourHours", u"MNUF(0)", kTimeItems, {u"LT(1)"}, {u"LT(0)"}, 0, 0},
    {"TwelveHours", u"MNUF(1)", kTimeItems, {u"LT(0)"}, {u"LT(1)"}, 0, 0},
    {"BlueIsCyan", u"MNUBC(0)", kBackItems, {}, {}, 0x00FFFF, 0},
    {"Green", u"MNUBC(1)", kBackItems, {}, {}, 0x80FF80, 0},
    {"YellowIsF0FF0F", u"MNUBC(2)", kBackItems, {}, {}, 0xF0FF0F, 0},
    {"BlackIsPurple", u"MNUFC(0)", kFontItems, {}, {}, 0, 0x800080},
    {"Red", u"MNUFC(1)", kFontItems, {}, {}, 0, 0xFF0000},
    {"Blue", u"MNUFC(2)", kFontItems, {}, {}, 0, 0x0000FF},
};
INSTANTIATE_TEST_SUITE_P(Cases, DisplayChoice, ::testing::ValuesIn(kChoices), test::CaseName());

TEST(DisplaySettings, TheChosenFormsAreWhatTheTickWrites) {
  RunningProgram p;
  ASSERT_TRUE(p.program.run(u"MNUE(1)"));
  ASSERT_TRUE(p.program.run(u"MNUF(1)"));
  // Half past midnight and noon are the two times at which a 12-hour text is easiest to get wrong.
  p.at(QDate(1998, 4, 18), QTime(0, 30));
  p.tick();
  EXPECT_EQ(p.label(u"LD(1)").caption(), "1998年04月18日(土曜日)");
  EXPECT_EQ(p.label(u"LT(0)").caption(), "12:30:00(AM)");
  p.at(QDate(1998, 4, 18), QTime(12, 0));
  p.tick();
  EXPECT_EQ(p.label(u"LT(0)").caption(), "12:00:00(PM)");
  // The hidden pair is written all the same.
  EXPECT_EQ(p.label(u"LT(1)").caption(), "12:00:00");
  EXPECT_EQ(p.label(u"LD(0)").caption(), "1998/04/18(Saturday)");
}

// Two writers share the colour of La1(1): the menu command sets it at once, and the tick sets it
// again while the start is at zero. Their reds differ slightly, so the value shows which of them
// wrote last.
TEST(DisplaySettings, AFontColourOverridesSlotOnesRedUntilItsStartIsAtZeroAgain) {
  RunningProgram p;
  p.setTimes(1, "9", "05", "10", "00");
  p.at(QTime(9, 5));
  p.tick();
  ASSERT_EQ(p.label(u"La1(1)").foreground(), rgb(0xFF0800));
  ASSERT_TRUE(p.program.run(u"MNUFC(1)"));
  EXPECT_EQ(p.label(u"La1(1)").foreground(), rgb(0xFF0000));
  p.tick();  // still the second at zero: red again
  EXPECT_EQ(p.label(u"La1(1)").foreground(), rgb(0xFF0800));
  ASSERT_TRUE(p.program.run(u"MNUFC(0)"));
  // One second past zero the tick no longer imposes its red, so the colour chosen just before has
  // to be the one that remains.
  p.at(QTime(9, 5, 1));
  p.tick();
  EXPECT_EQ(p.label(u"La1(1)").foreground(), rgb(0x800080));
}

}  // namespace
}  // namespace vemra
