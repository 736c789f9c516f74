// From a start time's notice to the opener, through a real notifier: the program over
// fakes but the notifier, on a session bus of the test's own with the fake notification
// service, whose "invoke" plays the user's click on "参加".
#include "app/program.h"
#include "main_window/main_window.h"
#include "platform/desktop/dbus_notifier.h"
#include "tests/platform/desktop/private_bus.h"
#include "tests/support/printers.h"
#include "tests/support/test_services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <vector>

#ifndef VEMRA_FAKE_NOTIFICATION_SERVICE
#error "the fake service's path comes from the build"
#endif

namespace vemra {
namespace {

// One line of the service's output, the event loop running meanwhile.
QByteArray readLine(QProcess& process) {
  QDeadlineTimer deadline(10000);
  while (!process.canReadLine()) {
    if (deadline.hasExpired() || process.state() != QProcess::Running) return {};
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    process.waitForReadyRead(10);
  }
  return process.readLine().trimmed();
}

TEST(JoinBusTest, JoiningFromTheServiceAsksToOpenTheEventsLink) {
  test::PrivateBus session(QStringLiteral("session"));
  if (session.address().isEmpty()) GTEST_SKIP() << "dbus-daemon could not be started";
  const QString kBusName = QStringLiteral("join-session");
  const QUrl link(QStringLiteral("https://acme.webex.com/meet/j.doe"));
  {
    QProcess service;
    service.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(QStringLiteral(VEMRA_FAKE_NOTIFICATION_SERVICE),
                  {session.address(), QStringLiteral("actions")});
    ASSERT_TRUE(service.waitForStarted(10000));
    ASSERT_EQ(readLine(service), QByteArray("ready"));

    DBusNotifier notifier(QDBusConnection::connectToBus(session.address(), kBusName));
    test::TestServices fakes;
    const Services given = fakes.services();
    ProgramModel program(Services{given.clock, given.prompter, given.beeper, notifier, given.files,
                                  given.settings, given.links});
    MainWindowModel& main = program.main();
    main.slot(1).frame.setCaption(QStringLiteral("週次"));
    main.slot(1).startHour.setCaption(QStringLiteral("10"));
    main.slot(1).startMinute.setCaption(QStringLiteral("00"));
    main.label(u"P1").setCaption(QStringLiteral("True"));       // a schedule of one slot
    main.label(u"DD2").setCaption(QStringLiteral("20240305"));  // today's schedule
    program.setSlotDetails([&](int slot) {
      std::optional<SlotDetails> details;
      if (slot == 1) details.emplace().meetingLink = link;
      return details;
    });
    fakes.clock.set(QDate(2024, 3, 5), QTime(9, 59, 59, 990));
    program.tick();
    fakes.clock.set(QDate(2024, 3, 5), QTime(10, 0));
    program.tick();

    const QJsonObject start = QJsonDocument::fromJson(readLine(service)).object();
    EXPECT_EQ(start.value(u"summary").toString(), QStringLiteral("週次"));
    EXPECT_EQ(start.value(u"action_list").toVariant().toStringList(),
              (QStringList{"join", "参加", "snooze", "5分後に再通知"}));
    const auto id = static_cast<uint>(start.value(u"id").toInt());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.isOffered(id); }, 10000))
        << "the service's reply never came";
    EXPECT_TRUE(fakes.links.opened.empty()) << "opened before the user's click";
    service.write(QStringLiteral("invoke %1 join\n").arg(id).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fakes.links.opened.empty(); }, 10000))
        << "the click on 参加 never asked to open the link";
    EXPECT_EQ(fakes.links.opened, std::vector<QUrl>{link});

    service.terminate();
    if (!service.waitForFinished(5000)) {
      service.kill();
      service.waitForFinished(5000);
    }
  }
  QDBusConnection::disconnectFromBus(kBusName);
}

}  // namespace
}  // namespace vemra
