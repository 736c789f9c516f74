// The notifier against a session bus of the test's own (a dbus-daemon started here
// and ended by its PID, with no service directories, so nothing is ever activated)
// and the fake notification service. The notifiers take a connection of the test's
// own to it, made anew with each daemon, so that the tests also run repeated in one
// process. DBUS_SESSION_BUS_ADDRESS is set all the same, so that nothing autolaunches
// a stray bus.
#include "platform/desktop/dbus_notifier.h"

#include "platform/application_id.h"
#include "platform/notice_text.h"
#include "tests/platform/desktop/private_bus.h"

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

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#ifndef VEMRA_FAKE_NOTIFICATION_SERVICE
#error "the fake service's path comes from the build"
#endif

namespace vemra {

// Readable notices in the failure messages (found by argument lookup).
inline void PrintTo(const TimeReached& n, std::ostream* os) {
  *os << "{slot " << n.slot << (n.isEnd ? " end " : " start ") << n.timeText.toStdString();
  if (n.minutesBefore > 0) *os << ", " << n.minutesBefore << " min before";
  if (n.joinable) *os << ", joinable";
  *os << "}";
}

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
    ASSERT_TRUE(QDBusConnection::connectToBus(address_, kBusName).isConnected());
  }
  static void TearDownTestSuite() {
    QDBusConnection::disconnectFromBus(kBusName);
    if (daemon_) end(*daemon_);
    delete daemon_;
    daemon_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override {
    if (service_) end(*service_);
  }

  // `mode`: "" (no actions) or "actions" (announced).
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

  // The session bus, as the notifier sees it.
  static QDBusConnection bus() { return QDBusConnection(kBusName); }

  static inline const QString kBusName = QStringLiteral("session");
  static inline QTemporaryDir* dir_ = nullptr;
  static inline QProcess* daemon_ = nullptr;
  static inline QString address_;
  std::unique_ptr<QProcess> service_;
};

TEST_F(DBusNotifierTest, TheServiceReceivesTheSlotsNameAndTheTime) {
  startService();
  DBusNotifier notifier(bus());  // the test's own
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
  DBusNotifier notifier(bus());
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
  const QString kNowhere = QStringLiteral("nowhere");
  // A bus without the notification service: the error reply is dropped.
  DBusNotifier onBus(bus());
  onBus.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  // No bus at all.
  DBusNotifier nowhere(QDBusConnection::connectToBus(
      QStringLiteral("unix:path=") + dir_->filePath(QStringLiteral("no-such-bus")), kNowhere));
  nowhere.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  EXPECT_FALSE(nowhere.isConnected());
  EXPECT_EQ(nowhere.waitingCount(), 0) << "a bus that could not be connected keeps nothing";
  // The notice waits for the service's capabilities; the answer that no one serves
  // them sends it.
  EXPECT_EQ(onBus.waitingCount(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return onBus.waitingCount() == 0; }, 10000))
      << "the answer that no one serves notices was never handled";
  // And the daemon has refused the notice itself before the service is there.
  ASSERT_NO_FATAL_FAILURE(test::roundTrip(bus()));

  // A service that comes later gets what is sent from then on, and nothing before.
  startService();
  onBus.notify({4, true, QStringLiteral("残業"), QStringLiteral("19:00")});
  EXPECT_EQ(nextNotice().value(u"summary").toString(), QStringLiteral("残業"));
  QDBusConnection::disconnectFromBus(kNowhere);
}

// The notices a user asked for again, as the notifier hands them on.
struct Snoozed {
  std::vector<TimeReached> notices;
  std::function<void(const TimeReached&)> record() {
    return [this](const TimeReached& n) { notices.push_back(n); };
  }
};

TEST_F(DBusNotifierTest, AStartTimesNoticeOffersTheSnoozeWhereTheServiceHasActions) {
  startService(QStringLiteral("actions"));
  DBusNotifier notifier(bus());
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

  // The user clicks the action of the one notice that has it, and the service closes
  // it; then the same for a second start time's notice. The service's signals come in
  // order, so once the second snooze is here, whatever the first click and close
  // brought is too.
  const TimeReached sentinel{2, false, QStringLiteral("日報"), QStringLiteral("17:00")};
  notifier.notify(sentinel);
  const QJsonObject second = nextNotice();
  EXPECT_EQ(second.value(u"summary").toString(), QStringLiteral("日報"));
  const auto startId = static_cast<uint>(start.value(u"id").toInt());
  const auto secondId = static_cast<uint>(second.value(u"id").toInt());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return notifier.isOffered(startId) && notifier.isOffered(secondId); }, 10000))
      << "the notifier never took the service's replies";
  for (const uint id : {startId, secondId})
    service_->write(QStringLiteral("invoke %1 snooze\nclose %1\n").arg(id).toUtf8());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !snoozed.notices.empty() && snoozed.notices.back() == sentinel; }, 10000))
      << "no snooze of the second notice came";
  EXPECT_EQ(snoozed.notices, (std::vector<TimeReached>{late, sentinel}));
  EXPECT_FALSE(notifier.isOffered(startId)) << "a closed notice is forgotten";
}

TEST_F(DBusNotifierTest, NoActionWithoutTheCapabilityAndNoSnoozeFromAStranger) {
  startService(QStringLiteral("actions"));
  {
    DBusNotifier notifier(bus());
    Snoozed snoozed;
    notifier.onSnooze(snoozed.record());
    const TimeReached target{1, false, QStringLiteral("朝会"), QStringLiteral("9:05")};
    const TimeReached sentinel{2, false, QStringLiteral("日報"), QStringLiteral("17:00")};
    std::vector<uint> ids;
    for (const TimeReached& n : {target, sentinel}) {
      notifier.notify(n);
      const QJsonObject offered = nextNotice();
      EXPECT_EQ(offered.value(u"actions").toInt(), 2);
      ids.push_back(static_cast<uint>(offered.value(u"id").toInt()));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return notifier.isOffered(ids[0]) && notifier.isOffered(ids[1]); }, 10000))
        << "the service's replies never came";
    // Another client on the bus sends the service's signal: it is not the service.
    QDBusConnection stranger = QDBusConnection::connectToBus(address_, QStringLiteral("stranger"));
    QDBusMessage invoked = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    invoked << ids[0] << QStringLiteral("snooze");
    ASSERT_TRUE(stranger.send(invoked));
    // Routed to the notifier before the service's click, which comes after it.
    ASSERT_NO_FATAL_FAILURE(test::roundTrip(stranger));
    service_->write(QStringLiteral("invoke %1 snooze\n").arg(ids[1]).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snoozed.notices.empty(); }, 10000))
        << "the service's click did not snooze";
    EXPECT_EQ(snoozed.notices, (std::vector<TimeReached>{sentinel}));
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
  }
  end(*service_);
  startService();
  DBusNotifier plain(bus());
  plain.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  EXPECT_EQ(nextNotice().value(u"actions").toInt(), 0);
}

// A start time's notice and a reminder of an event with a meeting link offer "参加";
// the action reaches the join callback with its notice, and only where it was offered.
TEST_F(DBusNotifierTest, AJoinableNoticeOffersToJoinAndTheActionReachesTheJoinCallback) {
  const auto joinable = [](TimeReached n) {
    n.joinable = true;
    return n;
  };
  const TimeReached start = joinable({2, false, QStringLiteral("週次"), QStringLiteral("10:00")});
  const TimeReached reminder =
      joinable({2, false, QStringLiteral("週次"), QStringLiteral("10:00"), 0, 5, false});
  const TimeReached late =
      joinable({2, false, QStringLiteral("週次"), QStringLiteral("10:00"), 120, 0, false});
  const TimeReached again =
      joinable({2, false, QStringLiteral("週次"), QStringLiteral("10:00"), 0, 0, true});
  const TimeReached plain{1, false, QStringLiteral("朝会"), QStringLiteral("9:05")};
  const TimeReached ending = joinable({2, true, QStringLiteral("週次"), QStringLiteral("11:00")});
  const QStringList both{"join", "参加", "snooze", "5分後に再通知"};
  struct Case {
    const char* name;
    TimeReached notice;
    QStringList actions;
  };
  const Case cases[] = {
      {"start", start, both},
      {"reminder", reminder, {"join", "参加"}},
      {"late start", late, both},
      {"told again", again, both},
      {"no link", plain, {"snooze", "5分後に再通知"}},
      {"end", ending, {}},
  };

  startService(QStringLiteral("actions"));
  DBusNotifier notifier(bus());
  Snoozed snoozed;
  Snoozed joined;
  notifier.onSnooze(snoozed.record());
  notifier.onJoin(joined.record());
  std::vector<uint> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notifier.notify(c.notice);
    const QJsonObject sent = nextNotice();
    EXPECT_EQ(sent.value(u"action_list").toVariant().toStringList(), c.actions);
    ids.push_back(static_cast<uint>(sent.value(u"id").toInt()));
  }
  // The notices that offer an action; the end's offers none.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::all_of(ids.begin(), ids.end() - 1,
                           [&](uint id) { return notifier.isOffered(id); });
      },
      10000))
      << "the service's replies never came";

  // Actions that the notice did not offer do nothing; then the user joins from the
  // reminder and from the start. The service's signals come in order: once the last
  // join is here, the clicks before it were all handled.
  const auto click = [&](std::size_t row, const char* key) {
    service_->write(QStringLiteral("invoke %1 %2\n").arg(ids.at(row)).arg(key).toUtf8());
  };
  click(4, "join");    // no link
  click(1, "snooze");  // a reminder
  click(5, "join");    // an end
  click(1, "join");
  click(0, "join");
  ASSERT_TRUE(QTest::qWaitFor([&] { return joined.notices.size() >= 2; }, 10000))
      << "the joins never reached the callback";
  EXPECT_EQ(joined.notices, (std::vector<TimeReached>{reminder, start}));
  EXPECT_TRUE(snoozed.notices.empty()) << "a join is not a snooze, nor a reminder's click";

  // A service without actions offers none, not even to join.
  end(*service_);
  startService();
  DBusNotifier plainService(bus());
  plainService.notify(start);
  EXPECT_EQ(nextNotice().value(u"actions").toInt(), 0);
}

TEST_F(DBusNotifierTest, ASnoozeIsKeptForTheLatestNoticesOnlyWhereTheServiceNeverClosesThem) {
  startService(QStringLiteral("actions"));  // announces actions, reports nothing closed
  DBusNotifier notifier(bus());
  Snoozed snoozed;
  notifier.onSnooze(snoozed.record());
  const qsizetype count = DBusNotifier::kMostOffered + 8;
  std::vector<uint> ids;
  for (qsizetype i = 0; i < count; ++i) {
    notifier.notify({1, false, QStringLiteral("朝会"), QString::number(i)});
    ids.push_back(static_cast<uint>(nextNotice().value(u"id").toInt()));
  }
  const auto click = [&](uint id) {
    service_->write(QStringLiteral("invoke %1 snooze\n").arg(id).toUtf8());
  };
  // The latest notices are kept once their replies have come; the oldest beyond the
  // most kept are forgotten.
  const qsizetype oldestKept = count - DBusNotifier::kMostOffered;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return std::all_of(ids.begin() + oldestKept, ids.end(),
                           [&](uint id) { return notifier.isOffered(id); });
      },
      10000))
      << "the service's replies never came";
  for (qsizetype i = 0; i < oldestKept; ++i) EXPECT_FALSE(notifier.isOffered(ids[i])) << i;
  const auto snoozedTime = [&](qsizetype i) {
    return !snoozed.notices.empty() && snoozed.notices.back().timeText == QString::number(i);
  };
  click(ids.back());
  ASSERT_TRUE(QTest::qWaitFor([&] { return snoozedTime(count - 1); }, 10000))
      << "no snooze of the latest notice came";
  ASSERT_EQ(snoozed.notices.size(), 1u);
  snoozed.notices.clear();
  // The forgotten notices do nothing; the latest still snooze. The service's clicks
  // come in order: once the last one's snooze is here, the others were all handled.
  for (qsizetype i = 0; i < oldestKept; ++i) click(ids[i]);
  click(ids[oldestKept]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return snoozedTime(oldestKept); }, 10000))
      << "no snooze of the oldest notice kept came";
  ASSERT_EQ(snoozed.notices.size(), 1u) << "a forgotten notice snoozed";
}

TEST_F(DBusNotifierTest, NoticesGivenBeforeTheBusArrivesWaitForIt) {
  startService();
  DBusNotifier notifier;
  notifier.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05"), 2, 0, false});
  notifier.notifyText(missedSummary(), missedBody(3));
  notifier.useBus(bus());
  EXPECT_EQ(nextNotice().value(u"body").toString(), QStringLiteral("開始 9:05（2秒遅れ）"));
  const QJsonObject missed = nextNotice();
  EXPECT_EQ(missed.value(u"summary").toString(), QStringLiteral("Vemra"));
  EXPECT_EQ(missed.value(u"body").toString(),
            QStringLiteral("動作できなかった間に3件の時刻が過ぎました"));
}

}  // namespace
}  // namespace vemra
