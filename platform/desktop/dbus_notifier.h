#pragma once

#include "platform/notifier.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>

#include <optional>
#include <vector>

namespace vemra {

// Desktop notifications through the freedesktop notification service on the session
// bus. Every call is sent without waiting for its reply, so a slow notification daemon
// never blocks the tick; where the session has no bus or no such service, nothing is
// shown and nothing fails.
//
// Where the service announces the "actions" capability, a start time's notice carries
// "5分後に再通知", and a joinable one (a start time's notice or reminder) "参加" too; the
// service's ActionInvoked signal for one of them calls the snooze or the join callback,
// and NotificationClosed forgets the notice. The capability is asked once a service
// answers; the notices of that moment wait for the answer.
class DBusNotifier final : public QObject, public Notifier, protected QDBusContext {
  Q_OBJECT

 public:
  // No bus yet: the shell hands one over with useBus once it has connected, off the
  // user-interface thread. Notices given before then wait for it.
  DBusNotifier();
  // A given bus, for a test's own bus.
  explicit DBusNotifier(QDBusConnection bus);
  ~DBusNotifier() override;

  // The bus to notify on, once; a bus that could not be connected shows nothing.
  void useBus(QDBusConnection bus);

  void notify(const TimeReached& reached) override;
  void notifyText(const QString& summary, const QString& body) override;
  void onSnooze(std::function<void(const TimeReached&)> snooze) override;
  void onJoin(std::function<void(const TimeReached&)> join) override;

  // Whether a bus was handed over, and whether it is connected; the notices kept until
  // a bus and its service's capabilities are known. What the shell's wiring did shows
  // here, bus or no bus.
  bool hasBus() const { return bus_.has_value(); }
  bool isConnected() const { return bus_ && bus_->isConnected(); }
  qsizetype waitingCount() const { return static_cast<qsizetype>(waiting_.size()); }
  // Whether the service's notice `id` offers its actions: its reply has come, and it is
  // neither closed nor forgotten.
  bool isOffered(uint id) const { return offered_.contains(id); }

  // The keys of the actions, as the service hands them back.
  static constexpr char kSnoozeAction[] = "snooze";
  static constexpr char kJoinAction[] = "join";
  // The notices kept for their actions, at most: beyond, the oldest is forgotten
  // (a service that never reports a notice closed would otherwise grow the list by one
  // for every start time), and its action then does nothing.
  static constexpr qsizetype kMostOffered = 32;

 private slots:
  void actionInvoked(uint id, const QString& actionKey);
  void notificationClosed(uint id, uint reason);

 private:
  struct Pending {
    QString summary;
    QString body;
    std::optional<TimeReached> notice;  // a time's notice, not one of the program's own words
    bool snoozable = false;             // a start time's notice
    bool joinable = false;              // a start time's notice or reminder of a call
  };
  enum class Capabilities { Unknown, Asking, Known };

  // Sends a notice, or keeps it until the bus and its capabilities are known.
  void post(Pending notice);
  void askCapabilities();
  void send(const Pending& notice);
  void sendWaiting();

  std::optional<QDBusConnection> bus_;
  Capabilities capabilities_ = Capabilities::Unknown;
  bool actions_ = false;
  std::vector<Pending> waiting_;
  // The notices that offer an action, by the service's id, with the service's unique
  // bus name: only that service's signals are taken. Kept until the service reports
  // the notice closed, and at most kMostOffered of them.
  struct Offered {
    TimeReached notice;
    QString service;
    quint64 order;  // when it was offered, counted from the first
    bool snooze;
    bool join;
  };
  QHash<uint, Offered> offered_;
  quint64 offers_ = 0;
  std::function<void(const TimeReached&)> snooze_;
  std::function<void(const TimeReached&)> join_;
};

}  // namespace vemra
