#include "platform/desktop/dbus_notifier.h"

#include "platform/application_id.h"
#include "platform/notice_text.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <algorithm>

namespace vemra {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Notices kept while no bus or no answer about the service's capabilities has come:
// a day's times at most, so a bus that never comes holds little.
constexpr std::size_t kMostWaiting = 32;

}  // namespace

DBusNotifier::DBusNotifier() = default;

DBusNotifier::DBusNotifier(QDBusConnection bus) { useBus(std::move(bus)); }

DBusNotifier::~DBusNotifier() = default;

void DBusNotifier::useBus(QDBusConnection bus) {
  if (bus_) return;
  bus_ = std::move(bus);
  if (!bus_->isConnected()) {
    waiting_.clear();
    return;
  }
  // Any sender: a match on the service's name would have Qt look its owner up, a call
  // that waits. The sender is checked against the service that took the notice.
  bus_->connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
  bus_->connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
  if (!waiting_.empty()) askCapabilities();
}

void DBusNotifier::onSnooze(std::function<void(const TimeReached&)> snooze) {
  snooze_ = std::move(snooze);
}

void DBusNotifier::onJoin(std::function<void(const TimeReached&)> join) { join_ = std::move(join); }

void DBusNotifier::notify(const TimeReached& reached) {
  const bool start = !reached.isEnd;
  post(Pending{noticeSummary(reached), noticeBody(reached), reached,
               start && reached.minutesBefore == 0, start && reached.joinable});
}

void DBusNotifier::notifyText(const QString& summary, const QString& body) {
  post(Pending{summary, body, std::nullopt, false, false});
}

void DBusNotifier::post(Pending notice) {
  if (bus_ && !bus_->isConnected()) return;
  if (bus_ && capabilities_ == Capabilities::Known) {
    send(notice);
    return;
  }
  if (waiting_.size() < kMostWaiting) waiting_.push_back(std::move(notice));
  if (bus_) askCapabilities();
}

void DBusNotifier::askCapabilities() {
  if (capabilities_ != Capabilities::Unknown) return;
  capabilities_ = Capabilities::Asking;
  const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                           QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QStringList> reply = *w;
    if (reply.isError()) {
      // No service (yet): what waits is sent, without actions, and the next
      // notice asks again.
      capabilities_ = Capabilities::Unknown;
      actions_ = false;
    } else {
      capabilities_ = Capabilities::Known;
      actions_ = reply.value().contains(QStringLiteral("actions"));
    }
    sendWaiting();
  });
}

void DBusNotifier::sendWaiting() {
  std::vector<Pending> notices;
  notices.swap(waiting_);
  for (const Pending& n : notices) send(n);
}

void DBusNotifier::send(const Pending& notice) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  // Lets the desktop show the launcher's name and icon and group the notices.
  hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kApplicationId));
  // Normal urgency, not critical: a time reached is what the program is for, and a
  // calendar not read keeps the day shown.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
  const bool offersSnooze = actions_ && notice.snoozable;
  const bool offersJoin = actions_ && notice.joinable;
  QStringList actions;
  // Joining first: for a call about to begin, it is what the user most likely wants.
  if (offersJoin) actions << QString::fromLatin1(kJoinAction) << joinActionText();
  if (offersSnooze) actions << QString::fromLatin1(kSnoozeAction) << snoozeActionText();
  call << QStringLiteral("Vemra")              // app_name
       << uint{0}                              // replaces_id: every time is a notice of its own
       << QString::fromLatin1(kApplicationId)  // app_icon, the installed theme icon
       << notice.summary << notice.body << actions << hints
       << qint32{-1};  // expire_timeout: the server's default
  const QDBusPendingCall pending = bus_->asyncCall(call);
  // Without an action, the reply (the notice's id, or an error where no service
  // exists) is not wanted; the pending call takes it and is dropped.
  if (actions.isEmpty()) return;
  auto* watcher = new QDBusPendingCallWatcher(pending, this);
  const TimeReached offered = *notice.notice;
  // Counted as it is sent: the replies need not be handled in that order (one that came
  // before its watcher was made takes a step more), and the oldest is the one sent first.
  const quint64 order = offers_++;
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, offered, order, offersSnooze, offersJoin](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError()) return;
            offered_.insert(reply.value(), Offered{offered, reply.reply().service(), order,
                                                   offersSnooze, offersJoin});
            if (offered_.size() <= kMostOffered) return;
            const auto oldest = std::min_element(
                offered_.begin(), offered_.end(),
                [](const Offered& a, const Offered& b) { return a.order < b.order; });
            offered_.erase(oldest);
          });
}

void DBusNotifier::actionInvoked(uint id, const QString& actionKey) {
  const auto it = offered_.constFind(id);
  if (it == offered_.constEnd() || it->service != message().service()) return;
  // A copy: the callback may lead to this notice being forgotten.
  const TimeReached notice = it->notice;
  if (actionKey == QLatin1String(kSnoozeAction) && it->snooze) {
    if (snooze_) snooze_(notice);
  } else if (actionKey == QLatin1String(kJoinAction) && it->join) {
    if (join_) join_(notice);
  }
}

void DBusNotifier::notificationClosed(uint id, uint reason) {
  (void)reason;
  const auto it = offered_.constFind(id);
  if (it == offered_.constEnd() || it->service != message().service()) return;
  offered_.erase(it);
}

}  // namespace vemra
