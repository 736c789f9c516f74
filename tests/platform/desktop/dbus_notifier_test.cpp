// The notifier against a session bus of the test's own (a dbus-daemon started here
// and ended by its PID, with no service directories, so nothing is ever activated)
// and the fake notification service. DBUS_SESSION_BUS_ADDRESS is set before anything
// asks for the session bus, so no stray bus is autolaunched.
#include "platform/desktop/dbus_notifier.h"

#include "platform/application_id.h"
#include "platform/notice_text.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#ifndef VEMRA_FAKE_NOTIFICATION_SERVICE
#error "the fake service's path comes from the build"
#endif

namespace vemra {
namespace {

// Reads one line of a process's output, polling until `ms` have passed. The event loop
// runs meanwhile: the notifier handles its replies and signals there.
QByteArray readLine(QProcess& process, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!process.canReadLine()) {
    if (deadline.hasExpired() || process.state() != QProcess::Running) return {};
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    process.waitForReadyRead(10);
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

  // `mode`: "" (no actions), "actions" (announced) or "invoke" (announced and clicked).
  void startService(const QString& mode = QString()) {
    service_ = std::make_unique<QProcess>();
    endWithTest(*service_);
    service_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{address_};
    if (!mode.isEmpty()) arguments << mode;
    service_->start(QStringLiteral(VEMRA_FAKE_NOTIFICATION_SERVICE), arguments);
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
  DBusNotifier notifier(QDBusConnection::sessionBus());  // the test's own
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
  DBusNotifier notifier(QDBusConnection::sessionBus());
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
  DBusNotifier onBus(QDBusConnection::sessionBus());
  onBus.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  // No bus at all.
  DBusNotifier nowhere(QDBusConnection::connectToBus(
      QStringLiteral("unix:path=") + dir_->filePath(QStringLiteral("no-such-bus")),
      QStringLiteral("nowhere")));
  nowhere.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  // Until the bus has answered that no one serves notices.
  QDeadlineTimer answered(1000);
  while (!answered.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

  // A service that comes later gets what is sent from then on, and nothing before.
  startService();
  onBus.notify({4, true, QStringLiteral("残業"), QStringLiteral("19:00")});
  EXPECT_EQ(nextNotice().value(u"summary").toString(), QStringLiteral("残業"));
}

// The notices a user asked for again, as the notifier hands them on.
struct Snoozed {
  std::vector<TimeReached> notices;
  std::function<void(const TimeReached&)> record() {
    return [this](const TimeReached& n) { notices.push_back(n); };
  }
};

TEST_F(DBusNotifierTest, AStartTimesNoticeOffersTheSnoozeWhereTheServiceHasActions) {
  startService(QStringLiteral("invoke"));
  DBusNotifier notifier(QDBusConnection::sessionBus());
  Snoozed snoozed;
  notifier.onSnooze(snoozed.record());
  const TimeReached late{1, false, QStringLiteral("朝会"), QStringLiteral("9:05"), 180, 0, false};
  notifier.notify(late);
  notifier.notify({1, true, QStringLiteral("朝会"), QStringLiteral("10:00")});
  notifier.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05"), 0, 5, false});

  const QJsonObject start = nextNotice();
  EXPECT_EQ(start.value(u"body").toString(), QStringLiteral("開始 9:05（3分遅れ）"));
  EXPECT_EQ(start.value(u"action_list").toVariant().toStringList(),
            (QStringList{"snooze", "5分後に再通知"}));
  const QJsonObject end = nextNotice();
  EXPECT_EQ(end.value(u"actions").toInt(), 0) << "an end time has nothing to snooze";
  const QJsonObject reminder = nextNotice();
  EXPECT_EQ(reminder.value(u"summary").toString(), QStringLiteral("あと5分: 朝会（開始 9:05）"));
  EXPECT_EQ(reminder.value(u"actions").toInt(), 0);

  // The service clicks the action of the one notice that has it, then closes it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snoozed.notices.empty(); }, 10000));
  QTest::qWait(300);
  ASSERT_EQ(snoozed.notices.size(), 1u);
  EXPECT_EQ(snoozed.notices.front(), late);
}

TEST_F(DBusNotifierTest, NoActionWithoutTheCapabilityAndNoSnoozeFromAStranger) {
  startService(QStringLiteral("actions"));
  {
    DBusNotifier notifier(QDBusConnection::sessionBus());
    Snoozed snoozed;
    notifier.onSnooze(snoozed.record());
    notifier.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
    const QJsonObject offered = nextNotice();
    EXPECT_EQ(offered.value(u"actions").toInt(), 2);
    // Another client on the bus sends the service's signal: it is not the service.
    QDBusConnection stranger = QDBusConnection::connectToBus(address_, QStringLiteral("stranger"));
    QDBusMessage invoked = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    invoked << static_cast<uint>(offered.value(u"id").toInt()) << QStringLiteral("snooze");
    ASSERT_TRUE(stranger.send(invoked));
    QTest::qWait(300);
    EXPECT_TRUE(snoozed.notices.empty());
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
  }
  end(*service_);
  startService();
  DBusNotifier plain(QDBusConnection::sessionBus());
  plain.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  EXPECT_EQ(nextNotice().value(u"actions").toInt(), 0);
}

TEST_F(DBusNotifierTest, ASnoozeIsKeptForTheLatestNoticesOnlyWhereTheServiceNeverClosesThem) {
  startService(QStringLiteral("actions"));  // announces actions, reports nothing closed
  DBusNotifier notifier(QDBusConnection::sessionBus());
  Snoozed snoozed;
  notifier.onSnooze(snoozed.record());
  const qsizetype count = DBusNotifier::kMostOffered + 8;
  std::vector<uint> ids;
  for (qsizetype i = 0; i < count; ++i) {
    notifier.notify({1, false, QStringLiteral("朝会"), QString::number(i)});
    ids.push_back(static_cast<uint>(nextNotice().value(u"id").toInt()));
  }
  // Each id is kept once its reply has come; the last reply has come when the snooze
  // of the last notice is taken.
  const auto click = [&](uint id) {
    service_->write(QStringLiteral("invoke %1 snooze\n").arg(id).toUtf8());
  };
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (!snoozed.notices.empty()) return true;
        click(ids.back());
        QTest::qWait(50);
        return !snoozed.notices.empty();
      },
      10000));
  ASSERT_EQ(snoozed.notices.back().timeText, QString::number(count - 1));
  snoozed.notices.clear();
  // The oldest notices beyond the most kept are forgotten; the latest still snooze.
  for (qsizetype i = 0; i < count - DBusNotifier::kMostOffered; ++i) click(ids[i]);
  click(ids[count - DBusNotifier::kMostOffered]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snoozed.notices.empty(); }, 10000));
  QTest::qWait(300);
  ASSERT_EQ(snoozed.notices.size(), 1u);
  EXPECT_EQ(snoozed.notices.front().timeText, QString::number(count - DBusNotifier::kMostOffered));
}

TEST_F(DBusNotifierTest, NoticesGivenBeforeTheBusArrivesWaitForIt) {
  startService();
  DBusNotifier notifier;
  notifier.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05"), 2, 0, false});
  notifier.notifyText(missedSummary(), missedBody(3));
  notifier.useBus(QDBusConnection::sessionBus());
  EXPECT_EQ(nextNotice().value(u"body").toString(), QStringLiteral("開始 9:05（2秒遅れ）"));
  const QJsonObject missed = nextNotice();
  EXPECT_EQ(missed.value(u"summary").toString(), QStringLiteral("Vemra"));
  EXPECT_EQ(missed.value(u"body").toString(),
            QStringLiteral("動作できなかった間に3件の時刻が過ぎました"));
}

}  // namespace
}  // namespace vemra
