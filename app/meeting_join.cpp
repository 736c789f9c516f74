#include "app/meeting_join.h"

#include "app/program.h"
#include "calendar/day_events.h"
#include "clock/day_state.h"
#include "clock/time_left.h"
#include "main_window/main_window.h"
#include "platform/link_opener.h"

#include <QStringList>

#include <array>
#include <vector>

namespace vemra {
namespace {

const QString kJoinItem = QStringLiteral("MNUKJ");

std::optional<int> slotToJoin(MainWindowModel& main, const std::vector<SlotTimes>& shownSlots,
                              QTime now, const std::function<QUrl(int slot)>& linkOf) {
  std::optional<int> next;
  qint64 nextLeft = 0;
  for (const SlotTimes& shown : shownSlots) {
    if (shown.start.isEmpty() || !isOpenableLink(linkOf(shown.slot))) continue;
    const SlotControls& s = main.slot(shown.slot);
    const qint64 startLeft = timeLeft(s.startHour.caption(), s.startMinute.caption(), now);
    if (startLeft > 0) {
      if (!next || startLeft < nextLeft) {
        next = shown.slot;
        nextLeft = startLeft;
      }
      continue;
    }
    if (!shown.end.isEmpty() && timeLeft(s.endHour.caption(), s.endMinute.caption(), now) > 0)
      return shown.slot;
  }
  return next;
}

QUrl linkOfSlot(const ProgramModel& program, int slot) {
  const std::optional<SlotDetails> details = program.slotDetails(slot);
  return details ? details->meetingLink : QUrl();
}

// What the program shows of the slots' events at `now`: the join item's state and
// the frames' tool tips.
void showMeetings(ProgramModel& program, QTime now) {
  MainWindowModel& main = program.main();
  std::array<QString, kSlotCount> tips;
  bool joinable = false;
  if (program.hasSlotDetails()) {
    const DayState& day = program.dayAfterTick();
    for (const SlotTimes& shown : day.slotTimes)
      if (const std::optional<SlotDetails> details = program.slotDetails(shown.slot))
        tips.at(static_cast<std::size_t>(shown.slot - 1)) =
            slotToolTip(*details, shown.start, shown.end);
    joinable = slotToJoin(main, day.slotTimes, now, [&program](int slot) {
                 return linkOfSlot(program, slot);
               }).has_value();
  }
  for (int n = 1; n <= kSlotCount; ++n)
    main.slot(n).frame.setToolTip(tips.at(static_cast<std::size_t>(n - 1)));
  main.menuItem(kJoinItem).setEnabled(joinable);
}

}  // namespace

std::optional<int> slotToJoin(MainWindowModel& main, QTime now,
                              const std::function<QUrl(int slot)>& linkOf) {
  return slotToJoin(main, dayState(main, now).slotTimes, now, linkOf);
}

QString slotToolTip(const SlotDetails& details, const QString& start, const QString& end) {
  QStringList lines;
  if (!details.summary.isEmpty()) lines << details.summary;
  if (!start.isEmpty() && !end.isEmpty() && start != end)
    lines << start + QStringLiteral("〜") + end;
  else if (!start.isEmpty() || !end.isEmpty())
    lines << (start.isEmpty() ? end : start);
  if (!details.location.isEmpty()) lines << details.location;
  if (!details.meetingLink.host().isEmpty()) lines << details.meetingLink.host();
  return lines.join(QLatin1Char('\n'));
}

void addMeetingJoin(ProgramModel& program) {
  // The link is looked up again on the user's choice, at that moment, so that what is
  // opened is the meeting as it stands then.
  program.addCommand(kJoinItem, [&program] {
    const QTime now = program.services().clock.now().time;
    const auto linkOf = [&program](int slot) { return linkOfSlot(program, slot); };
    if (const std::optional<int> slot = slotToJoin(program.main(), now, linkOf))
      program.services().links.open(linkOf(*slot));
  });
  program.afterEachTick([&program](const Moment& now) { showMeetings(program, now.time); });
}

}  // namespace vemra
