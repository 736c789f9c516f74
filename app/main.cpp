// Vemra: the real services and the shell, nothing else.
#include "app/view/application.h"
#include "app/view/look.h"
#include "platform/clock.h"
#include "platform/desktop/dbus_notifier.h"
#include "platform/desktop/program_icon.h"
#include "platform/desktop/sound_beeper.h"
#include "platform/posix_file_layer.h"
#include "platform/qt_timer.h"
#include "platform/widgets/message_box_prompter.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

int main(int argc, char* argv[]) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vemra"));
  QApplication::setWindowIcon(vemra::programIcon());
  vemra::applyLook(qapp);

  // The services stand before the application that uses them, so they are destroyed after it.
  vemra::SystemClock clock;
  vemra::QtTimer timer;
  vemra::DBusNotifier notifier;
  vemra::PosixFileLayer files(QDir::currentPath());
  vemra::SoundBeeper beeper([&clock] {
    const vemra::Moment now = clock.now();
    // Counting the days in keeps the seconds rising across midnight: 00:00:01 comes 2 after
    // 23:59:59, not far before it.
    return now.date.toJulianDay() * 86400 + now.time.msecsSinceStartOfDay() / 1000;
  });
  // The prompter is needed to build the application, yet wants its window; it looks through this
  // pointer at each call and gets null until the application exists.
  vemra::Application* app = nullptr;
  vemra::MessageBoxPrompter prompter([&app] { return app ? app->mainWindow() : nullptr; });

  vemra::Application application(vemra::Services{clock, prompter, beeper, notifier, files}, timer);
  app = &application;
  application.start();
  return QApplication::exec();
}
