#pragma once

#include "platform/clock.h"

#include <QString>
#include <QStringList>

#include <chrono>

// What the tray icon shows at a moment, worked out from the main window's model: the
// icon's text, its tool tip and the rows of today's slots in its menu.
namespace vemra {

class MainWindowModel;

struct TrayState {
  // The minutes to the next time, begun ("12" from 11:00.001 to 12:00 left), or for
  // 100 minutes and more the whole hours ("2h"); empty where nothing is still to come
  // today, for the program's own icon.
  QString iconText;
  // "朝会 9:05 まで 12分", "朝会 終了 10:00 まで 1時間5分", or what the day holds.
  QString toolTip;
  // One row a slot of today's within the slot count: "朝会 9:05〜10:00", with
  // "（終了）" once both its times have passed; one row saying so for no day.
  QStringList slotRows;
  friend bool operator==(const TrayState&, const TrayState&) = default;
};

TrayState trayStateOf(MainWindowModel& main, const Moment& now);

// How long from `now` until the state may next differ: 1 ms past the moment the
// minutes begun drop by one (at the next time itself the next one takes over), so that
// it falls with the clock's own tick at the start of that second; or, with nothing
// still to come, a second past midnight, when the clock's tick may have shown or hidden
// the warning panel. Never more than kMostTrayWait: what the clock cannot tell ahead
// (a day that changes at no time of its own) is looked at again within it.
std::chrono::milliseconds untilTrayChange(MainWindowModel& main, const Moment& now);
inline constexpr std::chrono::milliseconds kMostTrayWait = std::chrono::minutes(15);

}  // namespace vemra
