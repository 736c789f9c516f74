#include "platform/desktop/dbus_notifier.h"

#include "platform/application_id.h"
#include "platform/notice_text.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>

namespace vemra {

DBusNotifier::DBusNotifier() = default;

DBusNotifier::DBusNotifier(QDBusConnection bus) : bus_(std::move(bus)) {}

void DBusNotifier::notify(const TimeReached& reached) {
  send(noticeSummary(reached), noticeBody(reached));
}

void DBusNotifier::notifyText(const QString& summary, const QString& body) { send(summary, body); }

void DBusNotifier::send(const QString& summary, const QString& body) {
  if (!bus_) bus_ = QDBusConnection::sessionBus();
  if (!bus_->isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  QVariantMap hints;
  // Lets the desktop show the launcher's name and icon and group the notices.
  hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kApplicationId));
  // Normal urgency, not critical: a time reached is what the program is for, and a
  // calendar not read keeps the day shown.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
  call << QStringLiteral("Vemra")              // app_name
       << uint{0}                              // replaces_id: every time is a notice of its own
       << QString::fromLatin1(kApplicationId)  // app_icon, the installed theme icon
       << summary << body << QStringList() << hints
       << qint32{-1};  // expire_timeout: the server's default
  // The reply (the notice's id, or an error where no service exists) is not wanted;
  // the pending call takes it and is dropped.
  (void)bus_->asyncCall(call);
}

}  // namespace vemra
