#include "app/calendar_follower.h"

#include "app/calendar_preferences.h"
#include "app/program.h"
#include "calendar/calendar_texts.h"
#include "calendar/day_merge.h"
#include "calendar/day_window.h"
#include "calendar/event_concern.h"
#include "entry/calendar_fill.h"
#include "entry/commit.h"
#include "entry/entry_dialog.h"
#include "main_window/main_layout.h"
#include "main_window/main_window.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/settings.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QTimeZone>

#include <algorithm>

namespace vemra {
namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
const QString kSourcesKey = QStringLiteral("calendar/sources");
// The one calendar of earlier versions, carried over into the list once.
const QString kOldSourceKey = QStringLiteral("calendar/source");

qint64 msOf(const Moment& now) {
  return now.date.toJulianDay() * kDayMs + now.time.msecsSinceStartOfDay();
}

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

// One calendar followed.
struct CalendarFollower::Followed {
  int id = 0;
  QString source;
  CalendarState state;
  bool reading = false;    // a reading, or the parse of what it read, is under way
  bool readAgain = false;  // asked to read while a reading ran
  CalendarValidators validators;
  QByteArray bytes;  // the last calendar read whole
  // The last parse and what it gave: the same bytes give the same day, so an answer
  // that says nothing changed, a file saved unchanged or a calendar refused before
  // costs no parse again on the same day.
  struct Parsed {
    QByteArray bytes;
    QDate day;
    DayEvents events;
  };
  std::optional<Parsed> parsed;
  // Its last good day, for the merge: the events of `dayOf`.
  DayEvents day;
  QDate dayOf;
  QDate readDay;             // the day of the last reading
  qint64 nextRefreshMs = 0;  // addresses only
  bool failureTold = false;
};

CalendarFollower::CalendarFollower(ProgramModel& program, CalendarSource& source,
                                   CalendarDayParser& parser, std::function<void()> committed)
    : program_(program),
      source_service_(source),
      parser_(parser),
      committed_(std::move(committed)) {
  // The program keeps its observers as long as it lives: one that outlives the
  // follower finds it gone.
  program_.beforeEachTick([this, alive = std::weak_ptr<const bool>(alive_)](const Moment& now) {
    if (!alive.expired()) tick(now);
  });
  // The shown slots' events, for their tool tips, the join item and the notices' join.
  program_.setSlotDetails([this](int slot) -> std::optional<SlotDetails> {
    const auto index = static_cast<std::size_t>(slot - 1);
    if (!ours_ || slot < 1 || index >= takenDetails_.size()) return std::nullopt;
    return takenDetails_[index];
  });
}

CalendarFollower::~CalendarFollower() {
  program_.setSlotDetails({});
  if (preferences_) preferences_->onChanged({});
}

void CalendarFollower::usePreferences(CalendarPreferences& preferences) {
  preferences_ = &preferences;
  // Also before any day was taken: a day of free events alone shows once they may be.
  preferences_->onChanged([this] { takeMerged(program_.services().clock.now().date); });
}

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

CalendarFollower::Followed* CalendarFollower::find(int id) const {
  for (const auto& f : followed_)
    if (f->id == id) return f.get();
  return nullptr;
}

CalendarFollower::Followed* CalendarFollower::findSource(const QString& source) const {
  for (const auto& f : followed_)
    if (f->source == source) return f.get();
  return nullptr;
}

CalendarFollower::Followed& CalendarFollower::append(const QString& source) {
  auto f = std::make_unique<Followed>();
  f->id = ++lastId_;
  f->source = source;
  f->state.source = source;
  followed_.push_back(std::move(f));
  return *followed_.back();
}

QStringList CalendarFollower::sources() const {
  QStringList list;
  for (const auto& f : followed_) list << f->source;
  return list;
}

void CalendarFollower::watch() {
  source_service_.watch(sources(), [this](const QString& source) {
    if (Followed* f = findSource(source)) read(*f);
  });
}

void CalendarFollower::remember() {
  const QStringList list = sources();
  program_.services().settings.setValue(kSourcesKey, list.isEmpty() ? QVariant() : QVariant(list));
}

void CalendarFollower::follow(const QStringList& sources) {
  followed_.clear();
  for (const QString& given : sources) {
    const QString source = given.trimmed();
    if (!source.isEmpty() && !findSource(source)) append(source);
  }
  // From now on the window is the calendars' as long as it shows what it shows now.
  taken_ = shownDay();
  takenAny_ = false;
  takenSlots_.clear();
  watch();
  for (std::size_t i = 0; i < followed_.size(); ++i) read(*followed_[i]);
  // Told once each reading has started: a listener that ticks then finds nothing due.
  changed();
}

std::vector<CalendarState> CalendarFollower::calendars() const {
  std::vector<CalendarState> states;
  for (const auto& f : followed_) states.push_back(f->state);
  return states;
}

void CalendarFollower::add(const QString& given) {
  const QString source = given.trimmed();
  if (source.isEmpty() || findSource(source)) return;
  // The first calendar takes the window as follow() does; one more leaves the
  // person's own day alone.
  if (followed_.empty()) {
    taken_ = shownDay();
    takenAny_ = false;
    takenSlots_.clear();
  }
  Followed& f = append(source);
  remember();
  watch();
  read(f);
  changed();
}

void CalendarFollower::remove(int index) {
  if (index < 0 || index >= static_cast<int>(followed_.size())) return;
  followed_.erase(followed_.begin() + index);
  remember();
  watch();
  // Its events leave the day at once.
  takeMerged(program_.services().clock.now().date);
  changed();
}

void CalendarFollower::readAll() {
  for (std::size_t i = 0; i < followed_.size(); ++i) read(*followed_[i]);
}

void CalendarFollower::onChanged(std::function<void()> listener) { changed_ = std::move(listener); }

void CalendarFollower::changed() {
  if (changed_) changed_();
}

void CalendarFollower::read(Followed& f) {
  if (f.reading) {
    f.readAgain = true;
    return;
  }
  f.reading = true;
  const Moment now = program_.services().clock.now();
  f.readDay = now.date;
  if (isCalendarAddress(f.source))
    f.nextRefreshMs = msOf(now) + std::chrono::milliseconds(kRefresh).count();
  const int id = f.id;
  source_service_.read(f.source, f.validators,
                       [this, id](const CalendarReading& r) { onReading(id, r); });
}

void CalendarFollower::onReading(int id, const CalendarReading& reading) {
  Followed* f = find(id);
  if (!f) return;  // no longer followed
  // The day as it is now: a reading that crossed midnight is taken for the new day.
  const QDate today = program_.services().clock.now().date;
  if (!reading.ok()) {
    fail(*f, calendarReadMessage(reading, f->source));
    f = find(id);  // the listeners told may have removed it
    if (!f) return;
    // The last calendar read still gives a new day its events.
    if (!f->bytes.isEmpty()) return parseDay(*f, today, false);
    return readingDone(*f);
  }
  if (!reading.unchanged) {
    f->bytes = reading.bytes;
    f->validators = {reading.etag, reading.lastModified};
  }
  parseDay(*f, today, true);
}

void CalendarFollower::parseDay(Followed& f, QDate today, bool readingOk) {
  if (f.parsed && f.parsed->day == today && f.parsed->bytes == f.bytes)
    return took(f, f.parsed->events, today, readingOk);
  const int id = f.id;
  const std::weak_ptr<const bool> alive = alive_;
  parser_.parse(f.bytes, today, QTimeZone::systemTimeZone(),
                [this, alive, id, today, readingOk, bytes = f.bytes](const DayEvents& events) {
                  if (alive.expired()) return;
                  Followed* again = find(id);
                  if (!again) return;
                  again->parsed = Followed::Parsed{bytes, today, events};
                  took(*again, events, today, readingOk);
                });
}

void CalendarFollower::took(Followed& f, const DayEvents& events, QDate today, bool readingOk) {
  const int id = f.id;
  if (events.error != CalendarReadError::None) {
    CalendarReading failed;
    failed.error = events.error;
    // No good calendar to fall back on, nor to be told is unchanged; the last good
    // day stays in the merge.
    f.bytes.clear();
    f.validators = {};
    fail(f, calendarReadMessage(failed, f.source));
  } else {
    f.day = events;
    f.dayOf = today;
    f.state.eventsToday = static_cast<int>(events.daySlots.size()) + events.leftOut;
    if (readingOk) {
      // A good reading ends a run of failures.
      f.failureTold = false;
      const Moment now = program_.services().clock.now();
      f.state.kind = CalendarState::Kind::Read;
      f.state.readAt = QDateTime(now.date, now.time);
      f.state.failure.clear();
      f.state.failingSince = {};
    }
    changed();
    takeMerged(today);
  }
  // The listeners told may have removed it.
  if (Followed* still = find(id)) readingDone(*still);
}

void CalendarFollower::readingDone(Followed& f) {
  f.reading = false;
  if (f.readAgain) {
    f.readAgain = false;
    read(f);
  }
}

void CalendarFollower::takeMerged(QDate today, bool draw) {
  // Telling the preferences of the owners may change them, which takes the day again.
  if (taking_) return;
  const QScopedValueRollback<bool> taking(taking_, true);
  std::vector<DayEvents> days;
  for (const auto& f : followed_)
    if (f->dayOf == today) days.push_back(f->day);
  const DayEvents merged = mergeDays(days);
  if (preferences_) preferences_->offerOwnerAddresses(merged.ownerAddresses);

  // The events that concern the user, then the five of them the window shows now.
  const DayConcern concern =
      preferences_ ? concernOfDay(merged, preferences_->addresses(), preferences_->options())
                   : concernOfDay(merged, {}, ConcernOptions{true, true});
  std::vector<CalendarSlot> concerned;
  std::vector<SlotDetails> concernedDetails;
  for (const int i : concern.shown) {
    const auto at = static_cast<std::size_t>(i);
    concerned.push_back(merged.daySlots[at]);
    concernedDetails.push_back(at < merged.details.size() ? merged.details[at] : SlotDetails{});
  }
  const DayWindow window = dayWindowAt(concerned, program_.services().clock.now().time);
  std::vector<CalendarSlot> shown;
  std::vector<SlotDetails> shownDetails;
  for (const int i : window.shown) {
    shown.push_back(concerned[static_cast<std::size_t>(i)]);
    shownDetails.push_back(concernedDetails[static_cast<std::size_t>(i)]);
  }

  // The same day as last taken: nothing to write (a rewrite would turn the ahead
  // flags of times already passed).
  if (takenAny_ && takenDay_ == today && takenSlots_ == shown) {
    nextChange_ = window.nextChange;
    takenDetails_ = shownDetails;
    return;
  }
  // Nothing taken yet and nothing to take: the window stays as it was.
  if (!takenAny_ && shown.empty()) return;
  // The person's own day wins over the calendars'.
  if (shownDay() != taken_) return;

  // The day is replaced as a whole: an event gone from the calendars leaves the
  // window, and a day left without timed events shows the clock alone.
  if (shown.empty()) {
    showNoDay(program_.main());
  } else {
    EntryDialogModel dialog(program_.main(), program_.services().clock);
    dialog.open();
    setDialogDay(dialog, today);
    fillFromCalendar(dialog, shown);
    commitEntry(dialog, program_.main(), program_.services().clock);
  }
  taken_ = shownDay();
  takenDay_ = today;
  takenSlots_ = shown;
  takenDetails_ = shownDetails;
  takenAny_ = true;
  ours_ = true;
  nextChange_ = window.nextChange;
  if (draw && committed_) committed_();
}

void CalendarFollower::fail(Followed& f, const QString& why) {
  const Moment now = program_.services().clock.now();
  if (f.state.kind != CalendarState::Kind::Failed)
    f.state.failingSince = QDateTime(now.date, now.time);
  f.state.kind = CalendarState::Kind::Failed;
  f.state.failure = why;
  // One notice for a run of failures; the next good reading starts a new run.
  if (!f.failureTold) {
    f.failureTold = true;
    program_.services().notifier.notifyText(calendar_text::notReadTitle(), why);
  }
  changed();
}

void CalendarFollower::tick(const Moment& now) {
  ours_ = takenAny_ && shownDay() == taken_;
  // A day of more than five: an event ended a minute ago makes room for the next.
  if (ours_ && nextChange_ && now.date == takenDay_ && now.time >= *nextChange_)
    takeMerged(now.date, false);
  const qint64 at = msOf(now);
  const qint64 refresh = std::chrono::milliseconds(kRefresh).count();
  for (std::size_t i = 0; i < followed_.size(); ++i) {
    Followed& f = *followed_[i];
    // A new day, whether midnight passed, the machine slept through it or the clock
    // was set to another day: read for it at once.
    if (now.date != f.readDay) {
      read(f);
      continue;
    }
    if (!isCalendarAddress(f.source)) continue;
    if (at >= f.nextRefreshMs)
      read(f);
    else if (f.nextRefreshMs - at > refresh)
      f.nextRefreshMs = at + refresh;  // the clock was set back: a refresh from now
  }
}

QStringList followedCalendars(Settings& settings, const std::optional<QStringList>& given,
                              const QString& directory) {
  QStringList list;
  if (given) {
    for (const QString& one : *given) {
      QString source = one.trimmed();
      if (source.isEmpty()) continue;
      if (!isCalendarAddress(source) && !source.startsWith(u"file://", Qt::CaseInsensitive))
        source = QDir::cleanPath(QDir(directory).absoluteFilePath(source));
      if (!list.contains(source)) list << source;
    }
    settings.setValue(kSourcesKey, list.isEmpty() ? QVariant() : QVariant(list));
    settings.setValue(kOldSourceKey, QVariant());
    return list;
  }
  const QVariant old = settings.value(kOldSourceKey);
  if (old.isValid()) {
    list = settings.value(kSourcesKey).toStringList();
    const QString source = old.toString().trimmed();
    if (!source.isEmpty() && !list.contains(source)) list.prepend(source);
    settings.setValue(kSourcesKey, list.isEmpty() ? QVariant() : QVariant(list));
    settings.setValue(kOldSourceKey, QVariant());
    return list;
  }
  for (const QString& one : settings.value(kSourcesKey).toStringList())
    if (!one.trimmed().isEmpty() && !list.contains(one.trimmed())) list << one.trimmed();
  return list;
}

}  // namespace vemra
