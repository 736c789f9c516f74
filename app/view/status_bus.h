#pragma once

#include "clock/day_state.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The running program's day on the session bus, for panels and `vemra --status`.
//
// The program asks for the bus name of its application id (the first Vemra of a
// session holds it) and offers the object statusPath() ("/invalid/vemra/vemra/Status")
// with the interface statusInterface() ("invalid.vemra.vemra.Status"):
//   property Next    a{sv}   the next time: Slot (i), Name (s), IsEnd (b), Time (s,
//                            "9:05"), MinutesLeft (i); empty when none is to come
//   property Slots   aa{sv}  the day's slots: Slot (i), Name, Start, End (s, "" for a
//                            time not set), Ended (b)
//   property HasDay  b       whether the window shows today's schedule
//   signal   Changed(a{sv} next, aa{sv} slots, b hasDay)
// Changed, and the standard PropertiesChanged with all three, are sent when any of
// them changes: at most at the start of each minute (the minutes left) and when the
// day shown changes, never at the ticks between.
namespace vemra {

class Application;
class ProgramModel;

QString statusServiceName();
QString statusPath();
QString statusInterface();

// `vemra --status [--json] [--follow]` on the session bus: the exit status; with
// --follow, only where there is no session bus.
int runStatus(int& argc, char** argv, bool json, bool follow);

class StatusService final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", VEMRA_APPLICATION_ID ".Status")
  Q_PROPERTY(QVariantMap Next READ nextTime)
  Q_PROPERTY(QList<QVariantMap> Slots READ slotTimes)
  Q_PROPERTY(bool HasDay READ hasDay)

 public:
  // Follows the program's day after each of its ticks.
  explicit StatusService(ProgramModel& program);
  // Follows it too, and sends what changed in the application's hand-over, together
  // with the tray's changes of the same tick.
  explicit StatusService(Application& app);
  ~StatusService() override;

  // Offers the object and asks for the name on `bus`, without waiting for the bus
  // daemon's answer; a bus that is not connected offers nothing.
  void publish(QDBusConnection bus);

  QVariantMap nextTime() const;
  QList<QVariantMap> slotTimes() const;
  bool hasDay() const { return day_.hasDay; }
  const DayState& day() const { return day_; }

  // The day as a tick left it: Changed goes out when it differs from the last.
  void update(const DayState& day);

 signals:
  void Changed(const QVariantMap& next, const QList<QVariantMap>& times, bool hasDay);

 private:
  // Keeps the day and, when it differs from the last, works out what goes out.
  void take(const DayState& day);
  // Sends what take() worked out, if anything.
  void send();

  DayState day_;
  // The connection by name, not held: once it is closed, nothing more is sent.
  QString busName_;
  // Changed's arguments and PropertiesChanged, between take() and send().
  struct Outgoing {
    QVariantMap next;
    QList<QVariantMap> slotTimes;
    bool hasDay = false;
    std::optional<QDBusMessage> properties;
  };
  std::optional<Outgoing> outgoing_;
  Application* app_ = nullptr;
  int handOverKey_ = 0;
};

// The day from the three values of the properties or of Changed, as the bus hands
// them over.
DayState dayFromBus(const QVariant& next, const QVariant& times, const QVariant& hasDay);

// `vemra --status`: asks the program on `bus` and prints what statusLine makes of its
// answer (or of none), through `print`, one call a line.
class StatusClient final : public QObject {
  Q_OBJECT

 public:
  StatusClient(QDBusConnection bus, std::function<void(const QString&)> print, bool json);

  // The running program's day, or none when no program answers within `timeoutMs`.
  std::optional<DayState> ask(int timeoutMs = 5000);
  // Prints once; returns the exit status (0, or kNoVemraExitStatus).
  int printOnce();
  // Prints now, then at each change of what it prints: a change of the day, the
  // program gone (the "no Vemra" line) and come back, for as long as the event loop
  // runs. False, after the "no Vemra" line, where there is no bus to listen on.
  bool follow();

 private slots:
  void changed(const QDBusMessage& message);
  void ownerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

 private:
  void show(const std::optional<DayState>& day);

  QDBusConnection bus_;
  std::function<void(const QString&)> print_;
  bool json_;
  std::optional<QString> shown_;
};

}  // namespace vemra
