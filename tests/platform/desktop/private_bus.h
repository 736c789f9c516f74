#pragma once

// A D-Bus daemon of the test's own: started here, ended by its PID, with no service
// directories, so nothing is ever activated.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>

namespace vemra::test {

// A blocking call of `bus` to its daemon. The daemon handles what one connection sends
// in order, so once it answers, everything sent on `bus` before has been routed (a
// signal queued to those who listen, a match for signals in place).
inline void roundTrip(const QDBusConnection& bus) {
  const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
      << "the bus daemon did not answer: " << reply.errorMessage().toStdString();
}

class PrivateBus {
 public:
  // `type` is "session" or "system"; the address is empty when the daemon could not
  // be started.
  explicit PrivateBus(const QString& type) {
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(
        QStringLiteral("<busconfig><type>%1</type><listen>unix:dir=%2</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
            .arg(type, dir_.path())
            .toUtf8());
    file.close();
    // Ends with the test, should the test die first.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config,
                   QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(10000)) return;
    QDeadlineTimer deadline(10000);
    while (!daemon_.canReadLine() && !deadline.hasExpired() && daemon_.state() == QProcess::Running)
      daemon_.waitForReadyRead(100);
    address_ = QString::fromUtf8(daemon_.readLine().trimmed());
  }
  ~PrivateBus() {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
      daemon_.kill();
      daemon_.waitForFinished(5000);
    }
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const QString& address() const { return address_; }

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
};

}  // namespace vemra::test
