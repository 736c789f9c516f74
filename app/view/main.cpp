// Vemra: the command line, the real services and the shell, nothing else.
#include "app/calendar_follower.h"
#include "app/command_line.h"
#include "app/first_name_prompter.h"
#include "app/view/application.h"
#include "app/view/desktop_link.h"
#include "app/view/look.h"
#include "app/view/status_bus.h"
#include "app/view/tray_view.h"
#include "calendar/day_child.h"
#include "calendar/process_day_parser.h"
#include "platform/application_id.h"
#include "platform/clock.h"
#include "platform/desktop/dbus_notifier.h"
#include "platform/desktop/desktop_buses.h"
#include "platform/desktop/desktop_link_opener.h"
#include "platform/desktop/program_icon.h"
#include "platform/desktop/sound_beeper.h"
#include "platform/desktop/sound_module.h"
#include "platform/file_settings.h"
#include "platform/network/calendar_fetcher.h"
#include "platform/posix_file_layer.h"
#include "platform/qt_timer.h"
#include "platform/widgets/file_dialog_chooser.h"
#include "platform/widgets/message_box_prompter.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <thread>

namespace {

// The buses' object whose connecting thread was still waiting at the end.
vemra::DesktopBuses* abandonedBuses = nullptr;

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// The program, from its application object to the end of its event loop.
int run(int& argc, char** argv, const vemra::CommandLine& command) {
  // Fontconfig reads its configuration and font caches at the first use of a font,
  // which the window needs before it can be shown; the application object's connection
  // to the display needs none. The two are done side by side (fontconfig's start is
  // safe on any thread, and Qt's later use of it finds it done).
  std::thread fonts([] { (void)FcInit(); });
  // On X11, Qt hands each repaint to the server in shared memory, and the server
  // answers each with a completion event, which wakes Qt's event reader thread and
  // then the main thread. The clock's repaints are a few digits a second, a few
  // kilobytes, which cost less written to the connection: at rest the program then
  // wakes once a second rather than three times. Read by Qt as it connects to the
  // display, and kept from any program started from here; a choice of the user's own
  // is left as it is.
  const bool socketImages = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
  if (socketImages) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication qapp(argc, argv);
  if (socketImages) qunsetenv("QT_XCB_NO_MITSHM");
  fonts.join();
  QApplication::setApplicationName(QStringLiteral("Vemra"));
  // The launcher's name: the window's application id on Wayland, and on X11 the hint
  // by which a dock finds the launcher and its icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(vemra::kApplicationId));
  // A calendar file named on the command line is found from where the program was
  // started, as the shell that started it sees it.
  const QString startDirectory = QDir::currentPath();
  // Bare schedule file names are taken from the working directory.
  QDir::setCurrent(vemra::workingDirectoryFor(QDir::currentPath(), QDir::homePath()));

  vemra::applyLook(qapp);

  vemra::SystemClock clock;
  vemra::QtTimer timer;
  vemra::DBusNotifier notifier;
  vemra::PosixFileLayer files(QDir::currentPath());
  vemra::FileSettings settings;
  vemra::DesktopLinkOpener links;
  vemra::SoundBeeper beeper([&clock] {
    const vemra::Moment now = clock.now();
    return now.date.toJulianDay() * 86400 + now.time.msecsSinceStartOfDay() / 1000;
  });
  // The message boxes stand over the main window, which the application builds; yet
  // the application is built from the services, this prompter among them. So the
  // prompter finds its parent through this pointer, set once the application exists:
  // a box shown before that (none is) would have no parent, and none is shown after
  // the event loop has ended.
  vemra::Application* app = nullptr;
  vemra::MessageBoxPrompter boxes([&app] { return app ? app->mainWindow() : nullptr; });
  vemra::FirstNamePrompter prompter(boxes, command.fileName);
  // Calendars are read from files and addresses on a thread of their own, and each
  // day's events by the program started again as a child with its own limits (see the
  // top of main), killed at its budget: no calendar holds the clock.
  vemra::CalendarFetcher calendars;
  vemra::ProcessDayParser dayParser(vemra::ProcessDayParser::runningProgram(),
                                    {QString::fromLatin1(vemra::kDayChildArgument)});
  // The file dialogs stand over the window they were asked from: the entry dialog's
  // calendar menu or the calendars dialog, whichever is active.
  vemra::FileDialogChooser fileDialogs([&app]() -> QWidget* {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (!app) return nullptr;
    return app->entryDialog() ? app->entryDialog() : app->mainWindow();
  });

  vemra::Services services{clock, prompter, beeper, notifier, files, settings, links};
  services.calendars = &calendars;
  services.dayParser = &dayParser;
  services.fileChooser = &fileDialogs;
  vemra::Application application(services, timer);
  app = &application;
  // Destroyed before the notifier and the application that its callbacks reach.
  auto buses = std::make_unique<vemra::DesktopBuses>();
  // The tray icon, where chosen: it asks the desktop for a tray once the window is up.
  vemra::TrayView tray(application);
  // The day for panels (`vemra --status`), offered on the session bus. Built after the
  // tray, it hands its messages of a tick over after the tray's: the tray's two small
  // signals are on their way while the day's larger ones are being put together.
  vemra::StatusService panels(application);
  // Once the window has been painted: its icon (a lookup in the icon theme, seven
  // drawings decoded, a few hundred kilobytes sent to the X server, nothing drawn
  // inside the window), then "ファイルの保存又は開く" with the name from the command
  // line, whose message boxes then have the icon too.
  // Then, from the idle queue, the buses: the notices' session bus, and the system
  // bus whose resume signal ticks at once.
  application.start([&application, &command, buses = buses.get(), &notifier, &panels, &tray] {
    QApplication::setWindowIcon(vemra::programIcon());
    vemra::linkDesktop(application, *buses, notifier,
                       [&panels](QDBusConnection bus) { panels.publish(std::move(bus)); });
    tray.start();
    if (!command.fileName.isEmpty()) application.run(u"MNUA(0)");
  });
  // The calendars followed, from the command line or as remembered: their first
  // readings are answered from the event loop, and each day put in is drawn at once.
  application.follower()->follow(
      vemra::followedCalendars(settings, command.calendars, startDirectory));
  // The first tick at once, as a timer firing early: the window's first picture
  // already shows the date and time.
  application.tick();
  const int status = QApplication::exec();
  // A bus that never answered still holds the thread connecting to it, which can be
  // neither stopped nor waited for in good time (the bus library's timeout). That
  // thread keeps its object; everything else is destroyed as usual, and main then
  // ends the process without waiting for it.
  if (buses->isConnecting()) abandonedBuses = buses.release();
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The program started again by itself to read a calendar's day (calendar/day_child.h):
  // before anything of Qt starts, with its limits, from its standard input to its
  // standard output, and nothing else.
  if (vemra::isDayChild(argc, argv)) return vemra::runDayChild();
  // The command line first, with no display: --help and --version print and end
  // also where no window can be shown.
  vemra::CommandLine command;
  {
    QCoreApplication parsing(argc, argv);
    command = vemra::parseCommandLine(QCoreApplication::arguments());
  }
  // The address is now the program's own; from here on no other user sees it among
  // the process's arguments (nor does the toolkit, which reads them again).
  vemra::hideCalendarAddresses(argc, argv);
  switch (command.action) {
    case vemra::CommandLine::Action::Help:
    case vemra::CommandLine::Action::Version:
      print(stdout, command.text);
      return 0;
    case vemra::CommandLine::Action::Error:
      print(stderr, command.text);
      return 2;
    case vemra::CommandLine::Action::Status:
      return vemra::runStatus(argc, argv, command.json, command.follow);
    case vemra::CommandLine::Action::Run:
      break;
  }

  // Everything of the program's own is gone when run returns, but for buses left
  // connecting: the process then ends without the exit-time destructors, among which
  // the bus library's would wait for them.
  const int status = run(argc, argv, command);
  if (abandonedBuses) vemra::endAtOnce(status);
  return vemra::endAfterSound(status);
}
