#pragma once

#include <QDBusConnection>

#include <functional>

namespace vemra {

class Application;
class DBusNotifier;
class DesktopBuses;

// Once the window is shown: from the event loop's idle queue, the buses are connected
// (off the user-interface thread), the notices go out on the session bus, and each
// resume from a suspend ticks at once, so the display and the late alerts follow the
// resume rather than the next scheduled tick. `onSession` also gets the session bus.
void linkDesktop(Application& app, DesktopBuses& buses, DBusNotifier& notifier,
                 std::function<void(QDBusConnection)> onSession = {});

}  // namespace vemra
