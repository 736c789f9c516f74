#pragma once

#include "clock/day_state.h"

#include <QString>

#include <optional>

// What `vemra --status` prints: one line from the running program's day, as text or
// in the JSON form of a panel's custom module.
namespace vemra {

// --status's exit status when no Vemra answers on the session bus (after printing
// the line that says so): apart from 0 (it answered) and 2 (a wrong command line).
inline constexpr int kNoVemraExitStatus = 3;

enum class StatusForm { Text, Json };

// `day` is the running program's day, or none when no Vemra answers. The text:
//   "朝会 9:05 まで 12分"        the next time is a start (an hour or more: "1時間5分")
//   "朝会 9:30 終了まで 12分"    the next time is an end
//   "9:05 まで 12分"             a slot without a name
//   "本日の予定は終了"            every time of the day has come
//   "予定なし"                    no schedule of today in the window
//   "Vemra 未起動"                no Vemra
// The JSON form is one object on one line: "text" as above; "tooltip", the day's
// slots one a line ("朝会 9:05〜9:30", "（終了）" after an ended one), or the text when
// there are none; "class", one of "soon" (5 minutes or less to the next time),
// "start" or "end" (what the next time is, further off), "done", "none", "absent";
// "percentage", how near the next time is within its last hour (0 an hour or more
// before it, 98 in its last minute), 0 without a next time.
QString statusLine(const std::optional<DayState>& day, StatusForm form);

}  // namespace vemra
