#include "app/calendar_follower.h"

#include "app/program.h"
#include "calendar/calendar_texts.h"
#include "entry/calendar_fill.h"
#include "entry/commit.h"
#include "entry/entry_dialog.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/settings.h"

#include <QDir>
#include <QTimeZone>

#include <algorithm>

namespace vemra {
namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
const QString kSourceKey = QStringLiteral("calendar/source");

// The record positions the ahead flags take: the tick rewrites them as times pass,
// so they tell nothing of who filled the window.
bool isFlag(int position) {
  return position >= cell::kFlagsFirst && position < cell::kFlagsFirst + 2 * kSlotCount;
}

// Every label a day writes: the record's cells, the memo and each slot's controls.
std::vector<Label*> dayLabels(MainWindowModel& main) {
  std::vector<Label*> labels;
  for (int pos = 0; pos < kCellCount; ++pos) labels.push_back(&main.cell(pos));
  labels.push_back(&main.label(u"Fra1"));
  for (int k = 1; k <= kSlotCount; ++k) {
    SlotControls& s = main.slot(k);
    for (Label* l : {&s.frame,         &s.startTitle,      &s.startHour,       &s.startHourUnit,
                     &s.startMinute,   &s.startMinuteUnit, &s.startCaption,    &s.startCountdown,
                     &s.endTitle,      &s.endHour,         &s.endHourUnit,     &s.endMinute,
                     &s.endMinuteUnit, &s.endCaption,      &s.endCountdown,    &s.endedMark,
                     &s.startFlag,     &s.endFlag,         &s.startTimeNumber, &s.endTimeNumber})
      labels.push_back(l);
  }
  return labels;
}

// A calendar's day with no timed events: the window shows the clock alone, as at
// start-up before any day. The day's labels get the captions and visibility a new
// window has, no slot count is chosen and the window has its start height; colours,
// display settings and menus stay as they are.
void showNoDay(MainWindowModel& main) {
  const MainWindowModel fresh;
  for (Label* l : dayLabels(main)) {
    const Label& start = fresh.label(l->name());
    l->setCaption(start.caption());
    l->setVisible(start.isVisible());
  }
  OptionGroup& count = main.slotCountSelection();
  if (count.selected() >= 0) count.clear(count.selected());
  main.window().setOuterHeight(layout::kMainStartHeight);
}

}  // namespace

CalendarFollower::CalendarFollower(ProgramModel& program, CalendarSource& source,
                                   CalendarDayParser& parser, std::function<void()> committed)
    : program_(program),
      source_service_(source),
      parser_(parser),
      committed_(std::move(committed)) {
  program_.onTick([this](const Moment& now) { tick(now); });
}

CalendarFollower::~CalendarFollower() { program_.onTick({}); }

QStringList CalendarFollower::shownDay() const {
  MainWindowModel& main = program_.main();
  QStringList shown;
  for (int pos = 0; pos < kCellCount; ++pos)
    if (!isFlag(pos)) shown << main.cell(pos).caption();
  shown << main.label(u"Fra1").caption();
  for (int k = 1; k <= kSlotCount; ++k)
    shown << main.slot(k).startTitle.caption() << main.slot(k).endTitle.caption();
  return shown;
}

qint64 CalendarFollower::nowMs() const {
  const Moment now = program_.services().clock.now();
  return now.date.toJulianDay() * kDayMs + now.time.msecsSinceStartOfDay();
}

void CalendarFollower::follow(const QString& source) {
  ++generation_;
  source_ = source.trimmed();
  reading_ = false;
  readAgain_ = false;
  validators_ = {};
  bytes_.clear();
  parsed_.reset();
  failureTold_ = false;
  // From now on the window is the calendar's as long as it shows what it shows now.
  taken_ = shownDay();
  takenAny_ = false;
  takenSlots_.clear();
  source_service_.watch(source_, [this] { read(); });
  if (source_.isEmpty()) return;
  read();
}

void CalendarFollower::read() {
  if (source_.isEmpty()) return;
  if (reading_) {
    readAgain_ = true;
    return;
  }
  reading_ = true;
  readDay_ = program_.services().clock.now().date;
  if (isCalendarAddress(source_))
    nextRefreshMs_ = nowMs() + std::chrono::milliseconds(kRefresh).count();
  const int generation = generation_;
  source_service_.read(source_, validators_, [this, generation](const CalendarReading& r) {
    if (generation != generation_) return;
    onReading(r);
  });
}

void CalendarFollower::onReading(const CalendarReading& reading) {
  // The day as it is now: a reading that crossed midnight is taken for the new day.
  const QDate today = program_.services().clock.now().date;
  if (!reading.ok()) {
    fail(calendarReadMessage(reading, source_));
    // The last calendar read still gives a new day its events.
    if (!bytes_.isEmpty()) return parseDay(today, false);
    return readingDone();
  }
  if (!reading.unchanged) {
    bytes_ = reading.bytes;
    validators_ = {reading.etag, reading.lastModified};
  }
  parseDay(today, true);
}

void CalendarFollower::parseDay(QDate today, bool readingOk) {
  const auto took = [this, today, readingOk](const DayEvents& events) {
    if (take(events, today) && readingOk) failureTold_ = false;
    readingDone();
  };
  if (parsed_ && parsed_->day == today && parsed_->bytes == bytes_) return took(parsed_->events);
  const int generation = generation_;
  const std::weak_ptr<const bool> alive = alive_;
  parser_.parse(bytes_, today, QTimeZone::systemTimeZone(),
                [this, alive, generation, today, took, bytes = bytes_](const DayEvents& events) {
                  if (alive.expired() || generation != generation_) return;
                  parsed_ = Parsed{bytes, today, events};
                  took(events);
                });
}

void CalendarFollower::readingDone() {
  reading_ = false;
  if (readAgain_) {
    readAgain_ = false;
    read();
  }
}

bool CalendarFollower::take(const DayEvents& events, QDate today) {
  if (events.error != CalendarReadError::None) {
    CalendarReading failed;
    failed.error = events.error;
    fail(calendarReadMessage(failed, source_));
    // No good calendar to fall back on, nor to be told is unchanged.
    bytes_.clear();
    validators_ = {};
    return false;
  }
  // The same day as last taken: nothing to write (a rewrite would turn the ahead
  // flags of times already passed).
  if (takenAny_ && takenDay_ == today && takenSlots_ == events.daySlots) return true;
  // The person's own day wins over the calendar's.
  if (shownDay() != taken_) return true;

  // The day is replaced as a whole: an event gone from the calendar leaves the window,
  // and a day left without timed events shows the clock alone.
  if (events.daySlots.empty()) {
    showNoDay(program_.main());
  } else {
    EntryDialogModel dialog(program_.main(), program_.services().clock);
    dialog.open();
    setDialogDay(dialog, today);
    fillFromCalendar(dialog, events.daySlots);
    commitEntry(dialog, program_.main(), program_.services().clock);
  }
  taken_ = shownDay();
  takenDay_ = today;
  takenSlots_ = events.daySlots;
  takenAny_ = true;
  if (committed_) committed_();
  return true;
}

void CalendarFollower::fail(const QString& why) {
  // One notice for a run of failures; the next good reading starts a new run.
  if (failureTold_) return;
  failureTold_ = true;
  program_.services().notifier.notifyText(calendar_text::notReadTitle(), why);
}

void CalendarFollower::tick(const Moment& now) {
  if (source_.isEmpty()) return;
  // A new day, whether midnight passed, the machine slept through it or the clock was
  // set to another day: read for it at once.
  if (now.date != readDay_) return read();
  if (!isCalendarAddress(source_)) return;
  const qint64 at = now.date.toJulianDay() * kDayMs + now.time.msecsSinceStartOfDay();
  const qint64 refresh = std::chrono::milliseconds(kRefresh).count();
  if (at >= nextRefreshMs_)
    read();
  else if (nextRefreshMs_ - at > refresh)
    nextRefreshMs_ = at + refresh;  // the clock was set back: a refresh from now
}

QString followedCalendar(Settings& settings, const std::optional<QString>& given,
                         const QString& directory) {
  if (given) {
    QString source = given->trimmed();
    if (!source.isEmpty() && !isCalendarAddress(source) &&
        !source.startsWith(u"file://", Qt::CaseInsensitive))
      source = QDir::cleanPath(QDir(directory).absoluteFilePath(source));
    settings.setValue(kSourceKey, source.isEmpty() ? QVariant() : QVariant(source));
    return source;
  }
  return settings.value(kSourceKey).toString();
}

}  // namespace vemra
