#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace vemra {

// The program's two D-Bus connections, made once, off the user-interface thread:
// connecting waits for the bus daemon's answer, which a stalled or strange bus may
// never give, and the clock must go on ticking meanwhile.
//
// The session bus carries the desktop notices. On the system bus the program listens
// for logind's PrepareForSleep(false), sent as the machine resumes from a suspend,
// so that the clock is put right at once rather than at the next scheduled tick.
// Where either bus is missing, or logind is, nothing fails: that part does nothing.
class DesktopBuses final : public QObject {
  Q_OBJECT

 public:
  DesktopBuses();
  // Waits for a connection still being made (a bus that never answers holds it up for
  // the bus library's call timeout, 25 s a bus): see isConnecting().
  ~DesktopBuses() override;
  DesktopBuses(const DesktopBuses&) = delete;
  DesktopBuses& operator=(const DesktopBuses&) = delete;

  // Starts connecting; `session` then runs on this object's thread with the session
  // bus (connected or not), and `resumed` runs there at every resume. Once only.
  void connect(std::function<void(QDBusConnection)> session, std::function<void()> resumed);
  // Whether a bus has not answered yet: its thread can be neither stopped nor waited
  // for in good time.
  bool isConnecting() const;

 private slots:
  void prepareForSleep(bool sleeping);

 private:
  std::function<void()> resumed_;
  std::unique_ptr<QThread> thread_;
};

}  // namespace vemra
