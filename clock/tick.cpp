#include "clock/tick.h"

#include "clock/cell_value.h"
#include "clock/clock_texts.h"
#include "clock/time_left.h"
#include "core/cell_text.h"
#include "platform/beeper.h"
#include "platform/clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vemra {
namespace {

// The text colour slot 1's start countdown takes when it reaches zero; it keeps it
// until a font colour is chosen again.
constexpr Rgb kStartReachedColour = rgb(0xFF0800);

QString flagText(bool ahead) { return ahead ? QStringLiteral("1") : QStringLiteral("0"); }

// One of the ten schedule times of a slot, by role.
struct ScheduleTime {
  Label& hour;
  Label& minute;
  Label& timeNumber;
  Label& flag;
  Label& countdown;
};

ScheduleTime startOf(SlotControls& s) {
  return {s.startHour, s.startMinute, s.startTimeNumber, s.startFlag, s.startCountdown};
}
ScheduleTime endOf(SlotControls& s) {
  return {s.endHour, s.endMinute, s.endTimeNumber, s.endFlag, s.endCountdown};
}

// A switch mirrors its flag as a whole number; a negative flag leaves it unchanged.
void mirror(CheckBox& box, const Label& flag) {
  const double value = cellValue(flag.caption());
  if (value < 0) return;
  box.setValue(static_cast<int>(std::min(std::trunc(value), double{INT_MAX})));
}

}  // namespace

ClockTick::ClockTick(MainWindowModel& main, const Clock& clock, Beeper& beeper)
    : main_(main),
      clock_(clock),
      beeper_(beeper),
      tim_(main.label(u"TIM")),
      dd1_(main.label(u"DD1")),
      dd2_(main.label(u"DD2")),
      fyy_(main.label(u"FYY")),
      fmm_(main.label(u"FMM")),
      fdd_(main.label(u"FDD")),
      tak_(main.label(u"TAK")),
      tak1_(main.label(u"tak1")),
      twelveHour_(main.label(u"LT(0)")),
      twentyFourHour_(main.label(u"LT(1)")),
      englishDate_(main.label(u"LD(0)")),
      japaneseDate_(main.label(u"LD(1)")),
      slotCountCells_{&main.label(u"P1"), &main.label(u"P2"), &main.label(u"P3"),
                      &main.label(u"P4"), &main.label(u"P5")} {
  outputsOnly_ = {&twelveHour_, &twentyFourHour_, &englishDate_, &japaneseDate_};
  for (int n = 1; n <= kSlotCount; ++n) {
    outputsOnly_.push_back(&main.slot(n).startCountdown);
    outputsOnly_.push_back(&main.slot(n).endCountdown);
  }
}

bool ClockTick::leftWorkForNextTick() const {
  return main_.hasPendingBesides(outputsOnly_, /*windowCaption=*/true);
}

void ClockTick::run() { run(clock_.now()); }

void ClockTick::run(const Moment& reading) {
  // One reading of the clock serves the whole tick, so that every label, flag and
  // countdown of one tick agrees on the second, even when the tick straddles one.
  now_ = reading;
  const Moment& now = now_;
  markEndedSlots();
  const double currentTime = writeCurrentTime(now);
  writeAheadFlags(currentTime);
  showDateWarning(now);
  showSlotFrames();
  selectSlotCount();
  writeClockTexts(now);
  captionMinimisedWindow(now);
  countDown(now);
  mirrorSwitches();
}

// The ended marks, from the flags as the previous tick or another part left them.
void ClockTick::markEndedSlots() {
  SlotControls& first = main_.slot(1);
  // Slot 1's mark keeps its visibility; its caption says instead whether it ended.
  if (cellValue(first.startFlag.caption()) != 0)
    first.endedMark.setCaption(QStringLiteral(" "));
  else if (cellValue(first.endFlag.caption()) != 0)
    first.endedMark.setCaption(QString());
  else
    first.endedMark.setCaption(QStringLiteral("終了"));
  for (int n = 2; n <= kSlotCount; ++n) {
    SlotControls& s = main_.slot(n);
    s.endedMark.setVisible(cellValue(s.startFlag.caption()) == 0 &&
                           cellValue(s.endFlag.caption()) == 0);
  }
}

// The current time as four digits, and its value, which the flags compare with.
double ClockTick::writeCurrentTime(const Moment& now) {
  tim_.setCaption(hourMinuteDigits(now.time));
  return cellValue(tim_.caption());
}

// The ahead flags of the ten times, in slot order, start before end.
void ClockTick::writeAheadFlags(double currentTime) {
  for (int n = 1; n <= kSlotCount; ++n) {
    SlotControls& s = main_.slot(n);
    for (const ScheduleTime& t : {startOf(s), endOf(s)}) {
      t.timeNumber.setCaption(timeNumberText(t.hour.caption(), t.minute.caption()));
      const bool ahead = cellValue(t.timeNumber.caption()) > currentTime;
      // Slot 1's start minute cell comes and goes with its countdown.
      const bool withMinute = n == 1 && &t.countdown == &s.startCountdown;
      t.countdown.setVisible(ahead);
      if (withMinute) s.startMinute.setVisible(ahead);
      t.flag.setCaption(flagText(ahead));
    }
  }
}

// The warning panel, shown while the schedule's date key is not today.
void ClockTick::showDateWarning(const Moment& now) {
  tak1_.setCaption(fyy_.caption() + QLatin1Char('/') + fmm_.caption() + QLatin1Char('/') +
                   fdd_.caption());
  dd1_.setCaption(dateDigits(now.date));
  tak_.setVisible(cellValue(dd2_.caption()) != cellValue(dd1_.caption()));
}

// The slot frames, by the selection the previous tick (or another part) left: the
// selection lags the slot-count cells by one tick. Fr5 is never touched; the frames
// beyond the count are never hidden here, they lie below the window's edge.
void ClockTick::showSlotFrames() {
  const OptionGroup& selection = main_.slotCountSelection();
  for (int k = 1; k <= kSlotCount; ++k) {
    if (!selection.isSelected(k - 1)) continue;
    const bool shown = isTrueText(slotCountCells_.at(static_cast<size_t>(k - 1))->caption());
    for (int n = 1; n <= std::min(k, kSlotCount - 1); ++n) main_.slot(n).frame.setVisible(shown);
  }
}

// The selection from the slot-count cells; an option that becomes selected raises
// the slot-count response at once.
void ClockTick::selectSlotCount() {
  OptionGroup& selection = main_.slotCountSelection();
  for (int k = 0; k < kSlotCount; ++k)
    selection.set(k, isTrueText(slotCountCells_.at(static_cast<size_t>(k))->caption()));
}

// All four clock labels, whichever of them the display settings show.
void ClockTick::writeClockTexts(const Moment& now) {
  twelveHour_.setCaption(twelveHourTime(now.time));
  twentyFourHour_.setCaption(twentyFourHourTime(now.time));
  englishDate_.setCaption(englishDate(now.date));
  japaneseDate_.setCaption(japaneseDate(now.date));
}

// A minimised window carries the date and time in its caption; restoring it keeps
// the last such text.
void ClockTick::captionMinimisedWindow(const Moment& now) {
  if (main_.window().isMinimised()) main_.window().setCaption(minimisedCaption(now));
}

// The countdowns. The text is written on every tick, also while its label is hidden.
// Every tick of the second at zero beeps once for each time at zero, unset times at
// midnight included; the beep carries the time's number so that the alert a person
// hears can leave out a time number of 0, which is no time at all.
void ClockTick::countDown(const Moment& now) {
  int timeIndex = 0;
  for (int n = 1; n <= kSlotCount; ++n) {
    SlotControls& s = main_.slot(n);
    for (const ScheduleTime& t : {startOf(s), endOf(s)}) {
      const qint64 left = timeLeft(t.hour.caption(), t.minute.caption(), now.time);
      t.countdown.setCaption(countdownText(left));
      if (left == 0) {
        beeper_.beep(timeIndex, cellValue(t.timeNumber.caption()));
        t.flag.setCaption(flagText(false));
        const bool isEnd = &t.countdown == &s.endCountdown;
        if (n == 1 && !isEnd) s.startCountdown.setForeground(kStartReachedColour);
        if (isEnd) s.endedMark.setVisible(true);
      }
      ++timeIndex;
    }
  }
}

// The switches from the flags, slot by slot, start before end (slot 1's end switch
// is CH2(1), slot 2's CH2(0)); each change lays the rows out at once.
void ClockTick::mirrorSwitches() {
  for (int n = 1; n <= kSlotCount; ++n) {
    SlotControls& s = main_.slot(n);
    mirror(s.startSwitch, s.startFlag);
    mirror(s.endSwitch, s.endFlag);
  }
}

}  // namespace vemra
