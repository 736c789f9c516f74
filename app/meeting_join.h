#pragma once

#include <QString>
#include <QTime>
#include <QUrl>

#include <functional>
#include <optional>

// Joining the meeting of the day from the main window: "次の会議に参加(&J)" (MNUKJ,
// Ctrl+J) opens the link of the event now running, else of the next one to come, and
// each slot's frame tells its event in a tool tip. Both come from the slots' details
// (ProgramModel::setSlotDetails); a slot without details has neither.
namespace vemra {

class MainWindowModel;
class ProgramModel;
struct SlotDetails;

// The slot whose meeting is joined at `now`, of the slots the window shows for today:
// the first in the window's order whose event is running (its start has come, its end
// not yet) and has an openable link; else, of those whose start is still to come and
// have one, the one that starts first (the earlier slot of two at the same minute).
// None when there is no such slot.
std::optional<int> slotToJoin(MainWindowModel& main, QTime now,
                              const std::function<QUrl(int slot)>& linkOf);

// The tool tip of a slot whose event has `details`, shown from `start` to `end`
// ("9:00", empty for a time not set): the whole summary, the time, the location and
// the link's host, one a line, each left out when empty.
QString slotToolTip(const SlotDetails& details, const QString& start, const QString& end);

// Registers MNUKJ with the program and, after each tick, greys it while there is no
// meeting to join and writes the slots' tool tips; a control changes only when its
// value does.
void addMeetingJoin(ProgramModel& program);

}  // namespace vemra
