#include "slots/switch_responses.h"

#include "core/cell_text.h"
#include "main_window/main_window.h"

namespace vemra {
namespace {

// Tops of the end row inside a slot frame: its caption, hour, minute and countdown
// stand on one line, the small unit labels and "設定時刻まで" 120 twips lower. With
// the start row gone, the end row moves up into its place.
constexpr Twips kEndRowTop = 720;
constexpr Twips kEndUnitsTop = 840;
constexpr Twips kEndRowTopAlone = 360;
constexpr Twips kEndUnitsTopAlone = 480;

constexpr Twips kFullFrameHeight = 1212;
constexpr Twips kShrunkFrameHeight = 850;

void showStartRow(SlotControls& s, bool shown) {
  for (Label* l : {&s.startTitle, &s.startHour, &s.startHourUnit, &s.startMinute,
                   &s.startMinuteUnit, &s.startCaption, &s.startCountdown})
    l->setVisible(shown);
}

void showEndRow(SlotControls& s, bool shown) {
  for (Label* l : {&s.endTitle, &s.endHour, &s.endMinute, &s.endCaption, &s.endMinuteUnit,
                   &s.endHourUnit, &s.endCountdown})
    l->setVisible(shown);
}

void placeEndRow(SlotControls& s, Twips rowTop, Twips unitsTop) {
  for (Label* l : {&s.endTitle, &s.endHour, &s.endMinute, &s.endCountdown}) l->setTop(rowTop);
  for (Label* l : {&s.endHourUnit, &s.endMinuteUnit, &s.endCaption}) l->setTop(unitsTop);
}

}  // namespace

void startSwitchResponse(MainWindowModel& main) {
  // Every slot, from its own switch: which switch changed does not matter. The end
  // row's visibility belongs to the end switch and is left alone here.
  for (int n = 1; n <= kSlotCount; ++n) {
    SlotControls& s = main.slot(n);
    const bool on = s.startSwitch.isOn();
    showStartRow(s, on);
    if (on)
      placeEndRow(s, kEndRowTop, kEndUnitsTop);
    else
      placeEndRow(s, kEndRowTopAlone, kEndUnitsTopAlone);
  }
  frameHeightStep(main);
}

void endSwitchResponse(MainWindowModel& main) {
  // Visibility only: positions and the start rows stay as they are.
  for (int n = 1; n <= kSlotCount; ++n) {
    SlotControls& s = main.slot(n);
    showEndRow(s, s.endSwitch.isOn());
  }
  frameHeightStep(main);
}

void frameHeightStep(MainWindowModel& main) {
  // The flags, not the switches: a flag that is no number counts as 0. A sum above 2
  // can come only from a file's flags before the next tick rewrites them; the frame
  // then keeps the height it has.
  for (int n = 1; n <= kSlotCount; ++n) {
    SlotControls& s = main.slot(n);
    const double sum = numericValue(s.startFlag.caption()) + numericValue(s.endFlag.caption());
    if (sum == 2.0)
      s.frame.setHeight(kFullFrameHeight);
    else if (sum < 2.0)
      s.frame.setHeight(kShrunkFrameHeight);
  }
}

}  // namespace vemra
