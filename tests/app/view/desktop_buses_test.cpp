// The program's buses, each test in a process of its own (the shared buses are made
// once a process, from the environment): a bus that never answers, no bus at all, and
// logind's resume signal on a system bus of the test's own.
#include "platform/desktop/desktop_buses.h"
#include "app/view/application.h"
#include "app/view/desktop_link.h"
#include "core/view/caption_label.h"
#include "platform/desktop/dbus_notifier.h"
#include "tests/platform/desktop/private_bus.h"
#include "tests/support/fake_timer.h"
#include "tests/support/printers.h"
#include "tests/support/test_services.h"
#include "tests/support/widget_lookup.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>

namespace vemra {
namespace {

// A program's shell with fake services, shown, and its buses linked as main does.
struct LinkedShell {
  LinkedShell() {
    app.start([this] { shown = true; });
    app.tick();
  }
  bool waitShown() {
    return QTest::qWaitFor([this] { return shown; }, 10000);
  }
  // Until the buses were handed over and connecting is done: the session bus is the
  // notifier's, and the system bus listens (or is missing).
  bool waitLinked() {
    return QTest::qWaitFor([this] { return notifier.hasBus() && !buses.isConnecting(); }, 30000);
  }

  test::TestServices fakes;
  test::FakeTimer timer;
  Application app{fakes.services(), timer};
  DBusNotifier notifier;
  DesktopBuses buses;
  bool shown = false;
};

TEST(DesktopBuses, ABusThatNeverAnswersLeavesTheClockTicking) {
  // A socket that takes connections (the kernel queues them) and never says a word.
  QTemporaryDir dir;
  const QByteArray path = dir.filePath(QStringLiteral("silent")).toLocal8Bit();
  const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(silent, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof where.sun_path);
  std::memcpy(where.sun_path, path.constData(), static_cast<size_t>(path.size()));
  ASSERT_EQ(::bind(silent, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
  ASSERT_EQ(::listen(silent, 16), 0);
  const QByteArray address = "unix:path=" + path;
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

  std::optional<QDBusConnection> session;
  int ticks = 0;
  {
    DesktopBuses buses;
    buses.connect([&session](QDBusConnection bus) { session = bus; }, [] {});
    // The event loop goes on: a 10 ms timer keeps firing while the bus is silent.
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start(10);
    QElapsedTimer waited;
    waited.start();
    // A blocked loop would fire once: twenty firings show it runs while the bus is silent.
    EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 20; }, 10000))
        << ticks << " in " << waited.elapsed() << " ms";
    EXPECT_FALSE(session) << "the silent bus cannot have been connected";
    // The bus goes away: the connection fails, and the program has no bus.
    // Closing the listening socket resets the connections it had queued.
    ::close(silent);
    ASSERT_TRUE(QTest::qWaitFor([&session] { return session.has_value(); }, 30000));
    EXPECT_FALSE(session->isConnected());
  }
  std::printf("ticks while the bus was silent: %d\n", ticks);
}

TEST(DesktopBuses, NoBusAtAllShowsNothingAndFailsNothing) {
  QTemporaryDir dir;
  const QByteArray nowhere = "unix:path=" + dir.filePath(QStringLiteral("none")).toUtf8();
  qputenv("DBUS_SESSION_BUS_ADDRESS", nowhere);
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", nowhere);
  LinkedShell shell;
  shell.fakes.clock.set(QDate(2024, 3, 5), QTime(9, 4, 58));
  ASSERT_TRUE(shell.waitShown());
  linkDesktop(shell.app, shell.buses, shell.notifier);
  // A notice before the buses are there waits for them.
  shell.notifier.notify({1, false, QStringLiteral("朝会"), QStringLiteral("9:05")});
  EXPECT_EQ(shell.notifier.waitingCount(), 1);
  ASSERT_TRUE(shell.waitLinked()) << "the buses were never handed over";
  // The notifier was given a bus that is not connected: the notice is dropped, and so
  // is the next one, at once, instead of waiting for a bus that never comes.
  EXPECT_FALSE(shell.notifier.isConnected());
  EXPECT_EQ(shell.notifier.waitingCount(), 0);
  shell.notifier.notify({2, true, QStringLiteral("日報"), QStringLiteral("17:00")});
  EXPECT_EQ(shell.notifier.waitingCount(), 0);
  // Nothing failed: no box, the program runs, and the clock goes on.
  shell.fakes.clock.setTime(QTime(9, 4, 59));
  shell.timer.fire();
  auto* clock = test::findWidget<CaptionLabel>(shell.app.mainWindow(), QStringLiteral("LT(1)"));
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->text(), QStringLiteral("09:04:59"));
  EXPECT_TRUE(shell.timer.armed()) << "the next tick was not asked for";
  EXPECT_EQ(shell.fakes.prompter.remaining(), 0u);
  EXPECT_FALSE(shell.app.program().hasEnded());
}

// A small logind: owns its name on the system bus and says that the machine sleeps
// and wakes.
struct FakeLogind {
  explicit FakeLogind(const QString& address)
      : bus(QDBusConnection::connectToBus(address, QStringLiteral("logind"))) {}
  ~FakeLogind() { QDBusConnection::disconnectFromBus(QStringLiteral("logind")); }
  bool own() {
    return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.login1"));
  }
  bool prepareForSleep(bool sleeping) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    return bus.send(signal);
  }
  QDBusConnection bus;
};

TEST(DesktopBuses, TheResumeSignalPutsTheDisplayRightAtOnce) {
  test::PrivateBus system(QStringLiteral("system"));
  if (system.address().isEmpty()) GTEST_SKIP() << "dbus-daemon could not be started";
  test::PrivateBus session(QStringLiteral("session"));
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", system.address().toUtf8());
  qputenv("DBUS_SESSION_BUS_ADDRESS", session.address().toUtf8());
  FakeLogind logind(system.address());
  ASSERT_TRUE(logind.own());

  LinkedShell shell;
  shell.fakes.clock.set(QDate(2024, 3, 5), QTime(9, 4, 50));
  ASSERT_TRUE(shell.waitShown());
  shell.app.tick();
  auto* clock = test::findWidget<CaptionLabel>(shell.app.mainWindow(), QStringLiteral("LT(1)"));
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->text(), QStringLiteral("09:04:50"));
  linkDesktop(shell.app, shell.buses, shell.notifier);
  // The program listens once its buses are connected: its match for the signal is
  // sent then, and the bus daemon has it once it answers a later call on that bus.
  ASSERT_TRUE(shell.waitLinked()) << "the buses were never connected";
  EXPECT_TRUE(shell.notifier.isConnected());
  ASSERT_NO_FATAL_FAILURE(test::roundTrip(QDBusConnection::systemBus()));
  // A resume with the clock a second on, which only a tick can show.
  shell.fakes.clock.setTime(QTime(9, 4, 51));
  ASSERT_TRUE(logind.prepareForSleep(false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->text() == QStringLiteral("09:04:51"); }, 10000))
      << "the program never heard logind's resume; the clock shows " << clock->text().toStdString();

  // The suspend: logind says so, and its signals come in order, so once a resume
  // after it has ticked, the program has taken the sleep too.
  ASSERT_TRUE(logind.prepareForSleep(true));
  shell.fakes.clock.setTime(QTime(9, 4, 52));
  ASSERT_TRUE(logind.prepareForSleep(false));
  ASSERT_TRUE(QTest::qWaitFor([&] { return clock->text() == QStringLiteral("09:04:52"); }, 10000))
      << "the resume after the sleep was not heard; the clock shows "
      << clock->text().toStdString();
  // Then the clock jumps ten minutes while no timer fires.
  shell.fakes.clock.setTime(QTime(9, 15, 0));
  QElapsedTimer resumed;
  resumed.start();
  ASSERT_TRUE(logind.prepareForSleep(false));
  // The shell's timer is a fake that never fires by itself: only the resume can put the
  // clock right, and the time it took is reported, not held to a figure. Polled without
  // the pauses of qWaitFor, for a figure finer than its 10 ms.
  QDeadlineTimer deadline(5000);
  while (clock->text() != QStringLiteral("09:15:00") && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  ASSERT_EQ(clock->text(), QStringLiteral("09:15:00"));
  const double ms = static_cast<double>(resumed.nsecsElapsed()) / 1e6;
  std::printf("display right %.2f ms after the resume signal\n", ms);
}

}  // namespace
}  // namespace vemra
