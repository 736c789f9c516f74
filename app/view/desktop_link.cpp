#include "app/view/desktop_link.h"

#include "app/view/application.h"
#include "platform/desktop/dbus_notifier.h"
#include "platform/desktop/desktop_buses.h"

#include <QTimer>

namespace vemra {

void linkDesktop(Application& app, DesktopBuses& buses, DBusNotifier& notifier,
                 std::function<void(QDBusConnection)> onSession) {
  QTimer::singleShot(0, &buses, [&app, &buses, &notifier, onSession = std::move(onSession)] {
    buses.connect(
        [&notifier, onSession](QDBusConnection bus) {
          if (onSession) onSession(bus);
          notifier.useBus(std::move(bus));
        },
        [&app] { app.tick(); });
  });
}

}  // namespace vemra
