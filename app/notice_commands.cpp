/*
 * Ties the notice menu to the NoticeBeeper, which holds the choices. Each command changes the
 * beeper first and then sets the check marks from what it holds, so the menu and the beeper cannot
 * drift apart.
 */
#include "app/notice_commands.h"

#include "app/notices.h"
#include "app/program.h"
#include "main_window/main_window.h"

namespace vemra {
namespace {

QString reminderItem(size_t choice) { return QStringLiteral("MNUNR(%1)").arg(choice); }

void showChoices(MainWindowModel& main, const NoticeBeeper& notices) {
  main.menuItem(u"MNUNT").setChecked(notices.timesNoticed());
  // Goes through all the items, since checking the new choice must also clear the old one.
  for (size_t i = 0; i < NoticeBeeper::kReminderChoices.size(); ++i)
    main.menuItem(reminderItem(i))
        .setChecked(NoticeBeeper::kReminderChoices.at(i) == notices.reminderMinutes());
}

}  // namespace

void addNoticeCommands(ProgramModel& program, NoticeBeeper& notices) {
  MainWindowModel& main = program.main();
  showChoices(main, notices);
  program.addCommand(QStringLiteral("MNUNT"), [&main, &notices] {
    notices.setTimesNoticed(!notices.timesNoticed());
    showChoices(main, notices);
  });
  for (size_t i = 0; i < NoticeBeeper::kReminderChoices.size(); ++i) {
    program.addCommand(reminderItem(i), [&main, &notices, i] {
      notices.setReminderMinutes(NoticeBeeper::kReminderChoices.at(i));
      showChoices(main, notices);
    });
  }
}

}  // namespace vemra
