/*
 * Puts off connecting the buses until the event loop runs.
 */
#include "app/view/desktop_link.h"

#include "app/view/application.h"
#include "platform/desktop/dbus_notifier.h"
#include "platform/desktop/desktop_buses.h"

#include <QTimer>

namespace vemra {

void linkDesktop(Application& app, DesktopBuses& buses, DBusNotifier& notifier) {
  // With `buses` as context, destroying it before the timer fires cancels the call.
  QTimer::singleShot(0, &buses, [&app, &buses, &notifier] {
    buses.connect([&notifier](QDBusConnection bus) { notifier.useBus(std::move(bus)); },
                  [&app] { app.tick(); });
  });
}

}  // namespace vemra
