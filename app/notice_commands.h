#pragma once

namespace vemra {

class NoticeBeeper;
class ProgramModel;

// Registers the items of "通知(&N)" with the program: MNUNT turns the notices of the
// times on and off, MNUNR(0..3) choose the reminder (none, 1, 5 or 10 minutes before a
// start). The check marks start from the choices remembered and follow each change.
void addNoticeCommands(ProgramModel& program, NoticeBeeper& notices);

}  // namespace vemra
