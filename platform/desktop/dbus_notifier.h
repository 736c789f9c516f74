#pragma once

#include "platform/notifier.h"

#include <QDBusConnection>

#include <optional>

namespace vemra {

// Desktop notifications through the freedesktop notification service on the session
// bus. The call is sent without waiting for its reply, so a slow notification daemon
// never blocks the tick; where the session has no bus or no such service, nothing is
// shown and nothing fails.
class DBusNotifier final : public Notifier {
 public:
  // The user's session bus, connected at the first notice: start-up does not wait
  // for the bus (or for a failed attempt to find one where the session has none).
  DBusNotifier();
  // A given bus, for a test's own bus.
  explicit DBusNotifier(QDBusConnection bus);
  void notify(const TimeReached& reached) override;
  void notifyText(const QString& summary, const QString& body) override;

 private:
  void send(const QString& summary, const QString& body);

  std::optional<QDBusConnection> bus_;
};

}  // namespace vemra
