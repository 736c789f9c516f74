#pragma once

#include "platform/clock.h"

#include <array>

// One tick of the running clock: from scratch, it brings the whole main window up to
// date with the clock and with the schedule cells.
namespace vemra {

class Beeper;
class Label;
class MainWindowModel;
struct SlotControls;

class ClockTick {
 public:
  // Finds the controls it writes once, so that a tick looks no name up.
  ClockTick(MainWindowModel& main, const Clock& clock, Beeper& beeper);

  void run();
  // The clock's reading the last run worked from.
  const Moment& moment() const { return now_; }

 private:
  MainWindowModel& main_;
  const Clock& clock_;
  Beeper& beeper_;
  Moment now_;
  Label& tim_;
  Label& dd1_;
  Label& dd2_;
  Label& fyy_;
  Label& fmm_;
  Label& fdd_;
  Label& tak_;
  Label& tak1_;
  Label& twelveHour_;                     // LT(0)
  Label& twentyFourHour_;                 // LT(1)
  Label& englishDate_;                    // LD(0)
  Label& japaneseDate_;                   // LD(1)
  std::array<Label*, 5> slotCountCells_;  // P1..P5
};

}  // namespace vemra
