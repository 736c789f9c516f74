#include "main_window/main_window.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

TEST(MainWindowModel, StartsWithTheClockFrameAlone) {
  MainWindowModel m;
  EXPECT_EQ(m.window().caption(), "Vemra");
  EXPECT_EQ(m.window().outerHeight(), 1308);
  for (int pos = 0; pos < 5; ++pos) EXPECT_EQ(m.cell(pos).caption(), "FALSE");
  for (int pos = 5; pos < 15; ++pos) EXPECT_EQ(m.cell(pos).caption(), "1");
  // The position is printed on failure, as the loop would otherwise not tell which cell held text.
  for (int pos = 15; pos < kCellCount; ++pos) EXPECT_EQ(m.cell(pos).caption(), "") << pos;
  EXPECT_EQ(m.slotCountSelection().selected(), -1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(m.startSwitch(i).isOn());
    EXPECT_TRUE(m.endSwitch(i).isOn());
  }
  // These are the controls' own flags, not what fits in the window: TAK counts as visible although
  // the starting height leaves little room for it.
  EXPECT_TRUE(m.slot(5).frame.isVisible());
  EXPECT_FALSE(m.slot(1).frame.isVisible());
  EXPECT_TRUE(m.slot(1).endedMark.isVisible());
  EXPECT_FALSE(m.slot(2).endedMark.isVisible());
  EXPECT_TRUE(m.label(u"TAK").isVisible());
  EXPECT_FALSE(m.label(u"Fo").isVisible());
  EXPECT_EQ(m.label(u"TAKU").caption(), u" 今日の日付ではありません！");
}

TEST(MainWindowModel, NamesTheSlotControlsAsTheLayoutsDo) {
  MainWindowModel m;
  // The index does not follow the slot number: slots 1, 2 and 3 have indexes 1, 0 and 2, so
  // computing slot - 1 would swap the first two.
  EXPECT_EQ(m.slot(1).endSwitch.name(), "CH2(1)");
  EXPECT_EQ(m.slot(2).endSwitch.name(), "CH2(0)");
  EXPECT_EQ(m.slot(3).endSwitch.name(), "CH2(2)");
  // One control array can serve two roles: La2 holds slot 1's start minute unit at 1 and its end
  // countdown at 0.
  EXPECT_EQ(m.slot(1).startMinuteUnit.name(), "La2(1)");
  EXPECT_EQ(m.slot(1).endCountdown.name(), "La2(0)");
  EXPECT_EQ(m.slot(1).endHourUnit.name(), "Lab1(1)");
  EXPECT_EQ(m.slot(2).endHourUnit.name(), "Lab1(0)");
  EXPECT_EQ(m.slot(4).endCountdown.name(), "La32(2)");
  EXPECT_EQ(m.slot(4).startTitle.rect(), (Rect{600, 240, 1332, 372}));
  EXPECT_EQ(m.slot(2).endTitle.rect(), (Rect{600, 800, 1452, 372}));
  EXPECT_EQ(m.slot(4).endedMark.rect(), (Rect{3360, 240, 972, 492}));
  EXPECT_EQ(m.cell(25).name(), "Fr1");
  EXPECT_EQ(m.cell(43).name(), "DD2");
}

TEST(MainWindowModelDeathTest, AnUnknownControlNameStopsTheProgramNamingIt) {
  MainWindowModel m;
  // The statement runs in a child process, so the test survives its death and can try the second
  // name; the text is matched as a pattern against the child's standard error.
  EXPECT_DEATH(m.label(u"L99"), "MainWindowModel::label: no control named \"L99\"");
  EXPECT_DEATH(m.menuItem(u"MNUZ"), "MainWindowModel::menuItem: no control named \"MNUZ\"");
}

TEST(MainWindowModel, StartsWithTheFileMenuOfferingOpenAndExitOnly) {
  MainWindowModel m;
  for (const char16_t* name : {u"MNUA(0)", u"MNUC(3)"}) EXPECT_TRUE(m.menuItem(name).isVisible());
  // Hidden means more than unseen: run() refuses a hidden item, as the last test here shows.
  for (const char16_t* name : {u"MNUB(2)", u"MNU1", u"MNU2", u"MNU3"})
    EXPECT_FALSE(m.menuItem(name).isVisible());
  for (const char16_t* name : {u"MNUE(0)", u"MNUF(0)", u"MNUBC(0)", u"MNUFC(0)"})
    EXPECT_TRUE(m.menuItem(name).isChecked());
}

}  // namespace
}  // namespace vemra
