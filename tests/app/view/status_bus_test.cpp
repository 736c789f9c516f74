// The day on a session bus of the test's own: the program's object answers with what
// its window shows, signals only when that changes, and `vemra --status` (the built
// program, without a display) prints it in each form, follows it, and says when no
// Vemra is there.
#include "app/view/status_bus.h"

#include "app/status_text.h"
#include "tests/platform/desktop/private_bus.h"
#include "tests/support/running_program.h"
#include "tests/support/wait_for.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace vemra {
namespace {

using namespace std::chrono_literals;

// Counts the Changed signals the bus routes to a listener of its own.
class ChangedCounter : public QObject {
  Q_OBJECT

 public:
  int count = 0;

 public slots:
  void changed(const QDBusMessage&) { ++count; }
};

class StatusBus : public ::testing::Test, public test::RunningProgram {
 protected:
  void SetUp() override {
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon could not be started";
    client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("status-client"));
    ASSERT_TRUE(client.isConnected());
    // 朝会 9:05–9:30.
    setSlotCount(1);
    setDate(today());
    main.slot(1).frame.setCaption(QStringLiteral("朝会"));
    setTimes(1, "9", "05", "9", "30");
    at(QTime(9, 2, 30));
    tick();
    tick();
    publish();
  }
  void TearDown() override {
    QDBusConnection::disconnectFromBus(QStringLiteral("status-client"));
    QDBusConnection::disconnectFromBus(serviceConnection);
  }

  // The program's side on a connection of its own, as on the session bus; waits
  // until the bus names it the name's owner.
  void publish() {
    serviceConnection = QStringLiteral("status-service-%1").arg(++published);
    service.publish(QDBusConnection::connectToBus(bus.address(), serviceConnection));
    ASSERT_TRUE(test::waitFor([this] {
      return client.interface()->isServiceRegistered(statusServiceName()).value();
    })) << "the name was not taken";
  }
  // The program leaves the bus, as when it ends.
  void leave() {
    QDBusConnection::disconnectFromBus(serviceConnection);
    ASSERT_TRUE(test::waitFor([this] {
      return !client.interface()->isServiceRegistered(statusServiceName()).value();
    })) << "the name was not given up";
  }

  QProcessEnvironment statusEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
  }
  // `vemra --status arguments...` to its end, the test's event loop answering for the
  // program meanwhile: its output and exit status.
  std::pair<QString, int> status(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(statusEnvironment());
    process.start(QStringLiteral(VEMRA_PROGRAM),
                  QStringList{QStringLiteral("--status")} + arguments);
    const bool ended = test::waitFor([&] { return process.state() == QProcess::NotRunning; });
    if (!ended) {
      process.kill();
      process.waitForFinished(5000);
      ADD_FAILURE() << "vemra --status did not end";
    }
    return {QString::fromUtf8(process.readAllStandardOutput()), process.exitCode()};
  }

  test::PrivateBus bus{QStringLiteral("session")};
  StatusService service{program};
  QDBusConnection client{QString()};
  QString serviceConnection;
  int published = 0;
};

TEST_F(StatusBus, AnswersWithTheDayTheWindowShows) {
  StatusClient asking(
      client, [](const QString&) {}, false);
  const std::optional<DayState> day = asking.ask();
  ASSERT_TRUE(day);
  EXPECT_EQ(*day, service.day());
  EXPECT_EQ(day->next, (NextTime{1, "朝会", false, "9:05", 3}));
  EXPECT_EQ(day->slotTimes, (std::vector<SlotTimes>{{1, "朝会", "9:05", "9:30", false}}));

  // The window's day gone (another day's schedule): no day, and still an answer.
  setDate(today().addDays(-1));
  tick();
  EXPECT_EQ(asking.ask(), DayState{});
  leave();
  EXPECT_EQ(asking.ask(), std::nullopt);
}

TEST_F(StatusBus, SignalsAtEachMinuteAndTimeNotAtEachTick) {
  ChangedCounter counter, properties;
  ASSERT_TRUE(client.connect(statusServiceName(), statusPath(), statusInterface(),
                             QStringLiteral("Changed"), &counter, SLOT(changed(QDBusMessage))));
  ASSERT_TRUE(client.connect(
      statusServiceName(), statusPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("PropertiesChanged"), &properties, SLOT(changed(QDBusMessage))));
  test::roundTrip(client);
  // A tick a second from 9:02:31 to 9:06:30: the minutes left change at 9:03, 9:04 and
  // 9:05, where the next time becomes the end, whose minutes change at 9:06.
  for (int s = 1; s <= 240; ++s) {
    at(QTime(9, 2, 30).addSecs(s));
    tick();
  }
  EXPECT_TRUE(test::waitFor([&] { return counter.count >= 4 && properties.count >= 4; }))
      << counter.count << " " << properties.count;
  test::roundTrip(QDBusConnection(serviceConnection));
  test::roundTrip(client);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.count, 4);
  EXPECT_EQ(properties.count, 4);
}

TEST_F(StatusBus, StatusPrintsOneLineInEachForm) {
  EXPECT_EQ(status({}), std::make_pair(QStringLiteral("朝会 9:05 まで 3分\n"), 0));
  const auto [json, exitCode] = status({QStringLiteral("--json")});
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(json, statusLine(service.day(), StatusForm::Json) + QLatin1Char('\n'));
  EXPECT_TRUE(json.contains(QStringLiteral("\"class\":\"soon\""))) << json.toStdString();
  leave();
  EXPECT_EQ(status({}), std::make_pair(QStringLiteral("Vemra 未起動\n"), kNoVemraExitStatus));
}

TEST_F(StatusBus, FollowPrintsAtEachChangeAndWhenVemraGoesAndComesBack) {
  QProcess follower;
  follower.setProcessEnvironment(statusEnvironment());
  follower.start(QStringLiteral(VEMRA_PROGRAM),
                 {QStringLiteral("--status"), QStringLiteral("--follow")});
  QStringList lines;
  auto hasLines = [&](qsizetype n) {
    return test::waitFor([&] {
      while (follower.canReadLine()) lines << QString::fromUtf8(follower.readLine()).chopped(1);
      return lines.size() >= n;
    });
  };
  ASSERT_TRUE(hasLines(1)) << "no first line";
  // Ticks within the minute say nothing new; the next minute does.
  at(QTime(9, 2, 59));
  tick();
  at(QTime(9, 3, 0));
  tick();
  ASSERT_TRUE(hasLines(2));
  leave();
  ASSERT_TRUE(hasLines(3));
  publish();
  ASSERT_TRUE(hasLines(4));
  at(QTime(9, 5, 0));
  tick();
  ASSERT_TRUE(hasLines(5));
  EXPECT_EQ(lines, (QStringList{"朝会 9:05 まで 3分", "朝会 9:05 まで 2分", "Vemra 未起動",
                                "朝会 9:05 まで 2分", "朝会 9:30 終了まで 25分"}));
  EXPECT_EQ(follower.state(), QProcess::Running);
  follower.kill();
  follower.waitForFinished(5000);
}

}  // namespace
}  // namespace vemra

#include "status_bus_test.moc"
