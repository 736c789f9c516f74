#include "slots/slot_responses.h"
#include "slots/switch_responses.h"

#include "tests/support/case_name.h"
#include "tests/support/running_program.h"

#include <gtest/gtest.h>

namespace vemra {
namespace {

using test::allVisible;
using test::endRow;
using test::noneVisible;
using test::RunningProgram;
using test::startRow;

class SlotResponses : public ::testing::Test, public RunningProgram {
 protected:
  void setFlags(int n, const char* start, const char* end) {
    main.slot(n).startFlag.setCaption(QString::fromUtf8(start));
    main.slot(n).endFlag.setCaption(QString::fromUtf8(end));
  }
};

TEST_F(SlotResponses, TheSlotCountSetsTheWindowHeight) {
  const int heights[] = {3150, 4350, 5550, 6750, 8000};
  OptionGroup& selection = main.slotCountSelection();
  for (int k = 0; k < kSlotCount; ++k) {
    selection.select(k);
    EXPECT_EQ(main.window().outerHeight(), heights[k]) << k;
    EXPECT_EQ(selection.selected(), k);
  }
  // Clearing raises nothing: the window keeps its height.
  selection.clear(4);
  EXPECT_EQ(selection.selected(), -1);
  EXPECT_EQ(main.window().outerHeight(), 8000);
  // Nor does the response touch flags or frames.
  EXPECT_EQ(main.slot(1).startFlag.caption(), "1");
  EXPECT_FALSE(main.slot(1).frame.isVisible());
}

TEST_F(SlotResponses, NoTrueSlotCountCellKeepsTheStartUpHeight) {
  setSlotCount(0);
  tick();
  tick();
  EXPECT_EQ(main.slotCountSelection().selected(), -1);
  EXPECT_EQ(main.window().outerHeight(), 1308);
}

TEST_F(SlotResponses, OneSwitchLaysOutAllFiveSlotsFromTheirOwnSwitches) {
  // Switch values as the tick would have left them, placed without raising anything.
  setFlags(1, "1", "1");
  setFlags(2, "0", "1");
  setFlags(3, "1", "0");
  setFlags(4, "0", "0");
  setFlags(5, "1", "1");
  // Slot 3's start switch is the one that changes; slots 2 and 4 are off already in
  // the state each would be after its own change, but their rows were never laid out.
  main.startSwitch(1).onChange({});
  main.startSwitch(3).onChange({});
  main.startSwitch(1).setValue(0);
  main.startSwitch(3).setValue(0);
  attachSlotResponses(main);
  main.startSwitch(2).setValue(0);  // slot 3 off
  main.startSwitch(2).setValue(1);  // and on again: all five laid out from their switches

  for (int n : {1, 3, 5}) {
    SCOPED_TRACE(n);
    SlotControls& s = main.slot(n);
    EXPECT_TRUE(allVisible(startRow(s)));
    EXPECT_EQ(s.endTitle.rect().top, 720);
    EXPECT_EQ(s.endCountdown.rect().top, 720);
    EXPECT_EQ(s.endHourUnit.rect().top, 840);
  }
  for (int n : {2, 4}) {
    SCOPED_TRACE(n);
    SlotControls& s = main.slot(n);
    EXPECT_TRUE(noneVisible(startRow(s)));
    for (const Label* l : {&s.endTitle, &s.endHour, &s.endMinute, &s.endCountdown})
      EXPECT_EQ(l->rect().top, 360);
    for (const Label* l : {&s.endHourUnit, &s.endMinuteUnit, &s.endCaption})
      EXPECT_EQ(l->rect().top, 480);
    EXPECT_TRUE(allVisible(endRow(s)));  // the end rows are the end switches' business
  }
  // Frame heights from the flags: only a sum of 2 is a full frame.
  const int heights[] = {1212, 850, 850, 850, 1212};
  for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(main.slot(n).frame.rect().height, heights[n - 1]);
}

TEST_F(SlotResponses, TurningAnEndSwitchOffHidesEndRowsAndMovesNothing) {
  // Slot 2's end flag reached: the tick turns CH2(0) off.
  setTimes(2, "10", "00", "8", "00");
  at(QTime(9, 0));
  setTimes(1, "10", "00", "11", "00");
  for (int n = 3; n <= kSlotCount; ++n) setTimes(n, "10", "00", "11", "00");
  tick();
  EXPECT_FALSE(main.endSwitch(0).isOn());
  EXPECT_TRUE(main.endSwitch(1).isOn());
  SlotControls& two = main.slot(2);
  EXPECT_TRUE(noneVisible(endRow(two)));
  EXPECT_TRUE(allVisible(startRow(two)));
  EXPECT_EQ(two.endTitle.rect().top, 800);  // where the layout put it
  EXPECT_EQ(two.frame.rect().height, 850);
  for (int n : {1, 3, 4, 5}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(allVisible(endRow(main.slot(n))));
    EXPECT_TRUE(allVisible(startRow(main.slot(n))));
    EXPECT_EQ(main.slot(n).frame.rect().height, 1212);
  }
}

TEST_F(SlotResponses, TheStartSwitchLeavesTheEndRowsVisibilityAlone) {
  main.slot(3).endTitle.setVisible(false);  // as an end switch would have left it
  main.startSwitch(2).setValue(0);
  EXPECT_FALSE(main.slot(3).endTitle.isVisible());
  EXPECT_TRUE(main.slot(3).endHour.isVisible());
  EXPECT_EQ(main.slot(3).endTitle.rect().top, 360);
}

TEST_F(SlotResponses, TheFrameHeightAddsTheFlagsNotTheSwitches) {
  struct Row {
    const char* start;
    const char* end;
    int height;
  };
  const Row rows[] = {{"1", "1", 1212}, {"0", "1", 850},      {"x", "1", 850},
                      {"", "", 850},    {"1.5", "0.5", 1212}, {"2", "", 1212}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.start) + "+" + r.end);
    main.slot(4).frame.setHeight(999);
    setFlags(4, r.start, r.end);
    frameHeightStep(main);
    EXPECT_EQ(main.slot(4).frame.rect().height, r.height);
  }
  // The switches stay on throughout; a shrunk frame grows back at the next response.
  setFlags(4, "0", "0");
  frameHeightStep(main);
  setFlags(4, "1", "1");
  main.endSwitch(0).setValue(0);
  EXPECT_EQ(main.slot(4).frame.rect().height, 1212);
}

TEST_F(SlotResponses, ASlotWhoseStartHasPassedShowsItsEndRowAlone) {
  setTimes(3, "8", "00", "17", "00");
  at(QTime(9, 0));
  tick();
  SlotControls& s = main.slot(3);
  EXPECT_TRUE(noneVisible(startRow(s)));
  EXPECT_TRUE(allVisible(endRow(s)));
  EXPECT_EQ(s.endTitle.rect().top, 360);
  EXPECT_EQ(s.endCaption.rect().top, 480);
  EXPECT_EQ(s.frame.rect().height, 850);
  // A later record puts the start ahead again: the rows return, the frame grows back.
  setTimes(3, "10", "00", "17", "00");
  tick();
  EXPECT_TRUE(allVisible(startRow(s)));
  EXPECT_EQ(s.endTitle.rect().top, 720);
  EXPECT_EQ(s.frame.rect().height, 1212);
}

}  // namespace
}  // namespace vemra
