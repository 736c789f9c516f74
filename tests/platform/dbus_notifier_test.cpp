// The notifier against a session bus of the test's own (a dbus-daemon started here
// and ended by its PID, with no service directories, so nothing is ever activated)
// and the fake notification service. DBUS_SESSION_BUS_ADDRESS is set before anything
// asks for the session bus, so no stray bus is autolaunched.
#include "platform/desktop/dbus_notifier.h"

#include "platform/application_id.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <memory>

#ifndef VEMRA_FAKE_NOTIFICATION_SERVICE
#error "the fake service's path comes from the build"
#endif

namespace vemra {
namespace {

// Reads one line of a process's output, polling until `ms` have passed.
QByteArray readLine(QProcess& process, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!process.canReadLine()) {
    if (deadline.hasExpired() || process.state() != QProcess::Running) return {};
    process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
  }
  return process.readLine().trimmed();
}

// Ends the test's own helper processes with the test, should the test die first.
void endWithTest(QProcess& process) {
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Ends a process of ours by its PID.
void end(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

class DBusNotifierTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    const QString config = dir_->filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(
                   "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                   "<auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                   "<allow own=\"*\"/></policy></busconfig>\n")
                   .arg(dir_->path())
                   .toUtf8());
    file.close();
    daemon_ = new QProcess;
    endWithTest(*daemon_);
    daemon_->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config,
                    QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon_->waitForStarted(10000)) << "dbus-daemon could not be started";
    address_ = QString::fromUtf8(readLine(*daemon_));
    ASSERT_FALSE(address_.isEmpty()) << "dbus-daemon told no address";
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  }
  static void TearDownTestSuite() {
    if (daemon_) end(*daemon_);
    delete daemon_;
    daemon_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override {
    if (service_) end(*service_);
  }

  void startService() {
    service_ = std::make_unique<QProcess>();
    endWithTest(*service_);
    service_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service_->start(QStringLiteral(VEMRA_FAKE_NOTIFICATION_SERVICE), {address_});
    ASSERT_TRUE(service_->waitForStarted(10000));
    ASSERT_EQ(readLine(*service_), QByteArray("ready"));
  }
  QJsonObject nextNotice() { return QJsonDocument::fromJson(readLine(*service_)).object(); }

  static inline QTemporaryDir* dir_ = nullptr;
  static inline QProcess* daemon_ = nullptr;
  static inline QString address_;
  std::unique_ptr<QProcess> service_;
};

TEST_F(DBusNotifierTest, TheServiceReceivesTheSlotsNameAndTheTime) {
  startService();
  DBusNotifier notifier;  // the session bus, which is the test's own
  notifier.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  notifier.notify({2, true, QString(), QStringLiteral("10:00")});

  const QJsonObject first = nextNotice();
  EXPECT_EQ(first.value(u"app_name").toString(), QStringLiteral("Vemra"));
  EXPECT_EQ(first.value(u"summary").toString(), QStringLiteral("朝会"));
  EXPECT_EQ(first.value(u"body").toString(), QStringLiteral("開始 9:05"));
  EXPECT_EQ(first.value(u"app_icon").toString(), QString::fromLatin1(kApplicationId));
  EXPECT_EQ(first.value(u"replaces_id").toInt(), 0);
  EXPECT_EQ(first.value(u"actions").toInt(), 0);
  EXPECT_EQ(first.value(u"desktop_entry").toString(), QString::fromLatin1(kApplicationId))
      << "the launcher's name, so that the desktop shows its name and icon";
  EXPECT_EQ(first.value(u"urgency").toInt(), 1);
  EXPECT_EQ(first.value(u"urgency_type").toString(), QStringLiteral("uchar"))
      << "the notification service reads the urgency as a byte";
  EXPECT_EQ(first.value(u"expire_timeout").toInt(), -1);

  const QJsonObject second = nextNotice();
  EXPECT_EQ(second.value(u"summary").toString(), QStringLiteral("日程2"));
  EXPECT_EQ(second.value(u"body").toString(), QStringLiteral("終了 10:00"));
}

TEST_F(DBusNotifierTest, AServiceThatDoesNotAnswerDoesNotHoldUpTheCaller) {
  startService();
  DBusNotifier notifier;
  // The service is stopped: it reads nothing and answers nothing. A waiting call
  // would sit here for the bus's 25-second timeout, past this test's time limit.
  ASSERT_EQ(::kill(static_cast<pid_t>(service_->processId()), SIGSTOP), 0);
  for (int i = 0; i < 3; ++i)
    notifier.notify({3, false, QStringLiteral("日報"), QStringLiteral("17:00")});
  ASSERT_EQ(::kill(static_cast<pid_t>(service_->processId()), SIGCONT), 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nextNotice().value(u"body").toString(), QStringLiteral("開始 17:00"));
  }
}

TEST_F(DBusNotifierTest, NoServiceOrNoBusShowsNothingAndNothingFails) {
  // A bus without the notification service: the error reply is dropped.
  DBusNotifier onBus;
  onBus.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  // No bus at all.
  DBusNotifier nowhere(QDBusConnection::connectToBus(
      QStringLiteral("unix:path=") + dir_->filePath(QStringLiteral("no-such-bus")),
      QStringLiteral("nowhere")));
  nowhere.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  QCoreApplication::processEvents();

  // A service that comes later gets what is sent from then on, and nothing before.
  startService();
  onBus.notify({4, true, QStringLiteral("残業"), QStringLiteral("19:00")});
  EXPECT_EQ(nextNotice().value(u"summary").toString(), QStringLiteral("残業"));
}

}  // namespace
}  // namespace vemra
