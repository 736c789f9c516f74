#pragma once

#include "main_window/main_window.h"
#include "platform/clock.h"

#include <array>
#include <vector>

// One tick of the running clock: from scratch, it brings the whole main window up to
// date with the clock and with the schedule cells.
namespace vemra {

class Beeper;

class ClockTick {
 public:
  // Finds the controls it writes once, so that a tick looks no name up.
  ClockTick(MainWindowModel& main, const Clock& clock, Beeper& beeper);

  // A tick from one reading of the clock: its own, or `now`, read by a caller that
  // gives the same moment to what it runs around the tick.
  void run();
  void run(const Moment& now);
  // The clock's reading the last run worked from.
  const Moment& moment() const { return now_; }

  // Whether another tick within the same clock second could change anything or beep
  // differently, judged from what differs from the last push. A tick is a function of
  // the clock's second and of what it reads; the captions it writes from the clock
  // alone and that no step and no response reads (the four clock texts, the ten
  // countdowns, a minimised window's caption) are no input. So when nothing else
  // changed, a second run would read what this one read and write what it wrote.
  bool leftWorkForNextTick() const;

 private:
  // The steps of a tick, in the order run() takes them: each reads what the ones
  // before it wrote, and what the previous tick or another part left.
  void markEndedSlots();
  double writeCurrentTime(const Moment& now);
  void writeAheadFlags(double currentTime);
  void showDateWarning(const Moment& now);
  void showSlotFrames();
  void selectSlotCount();
  void writeClockTexts(const Moment& now);
  void captionMinimisedWindow(const Moment& now);
  void countDown(const Moment& now);
  void mirrorSwitches();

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
  Label& twelveHour_;                              // LT(0)
  Label& twentyFourHour_;                          // LT(1)
  Label& englishDate_;                             // LD(0)
  Label& japaneseDate_;                            // LD(1)
  std::array<Label*, kSlotCount> slotCountCells_;  // P1..P5
  std::vector<const Label*> outputsOnly_;          // captions written from the clock alone
};

}  // namespace vemra
