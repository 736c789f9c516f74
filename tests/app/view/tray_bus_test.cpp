// The tray icon as a panel sees it: on a session bus of the test's own (a dbus-daemon
// started here, ended by its PID) with a stand-in StatusNotifierWatcher in a process of
// its own, the whole program over fakes shows its icon through Qt's StatusNotifierItem
// on the xcb platform (the offscreen platform has no tray). The item is read over the
// bus as a panel reads it: its ToolTip and IconPixmap, and its menu through
// com.canonical.dbusmenu's GetLayout, at a fake time.
//
// Its own main: the bus and the watcher must be there before the application object,
// which reads the bus's address and asks once whether a watcher is there.
#include "app/calendar_follower.h"
#include "app/program.h"
#include "app/tray_choice.h"
#include "app/view/application.h"
#include "app/view/look.h"
#include "app/view/status_bus.h"
#include "app/view/tray_view.h"
#include "clock/clock_texts.h"
#include "core/record.h"
#include "main_window/main_window.h"
#include "platform/desktop/minutes_icon.h"
#include "platform/desktop/program_icon.h"
#include "tests/platform/desktop/private_bus.h"
#include "tests/support/fake_day_parser.h"
#include "tests/support/fake_timer.h"
#include "tests/support/printers.h"
#include "tests/support/test_fonts.h"
#include "tests/support/test_services.h"
#include "tests/support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QImage>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>

#ifndef VEMRA_FAKE_WATCHER
#error "the fake watcher's path comes from the build"
#endif

namespace vemra::test {
namespace {

const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

QProcess* watcher = nullptr;
QString busAddress;

// Counts the signals it is connected to on a bus.
class SignalCounter : public QObject {
  Q_OBJECT

 public:
  int count = 0;

 public slots:
  void received(const QDBusMessage&) { ++count; }
};

// The registrations the watcher has printed, polled with a deadline.
QString nextRegistration() {
  QString line;
  waitFor([&] {
    if (!watcher->canReadLine()) {
      watcher->waitForReadyRead(10);
      return false;
    }
    line = QString::fromUtf8(watcher->readLine().trimmed());
    return line.startsWith(u"registered ");
  });
  return line.section(QLatin1Char(' '), 1, 1);
}

// A call whose answer comes from this very process (the item is served on this
// thread): sent without blocking, the event loop running until the answer.
QDBusMessage callAndWait(const QDBusConnection& bus, const QDBusMessage& call) {
  QDBusPendingCall pending = bus.asyncCall(call, 10000);
  waitFor([&] { return pending.isFinished(); });
  return pending.reply();
}

struct Pixmap {
  int width = 0;
  int height = 0;
  QImage image;
};

// a(iiay): ARGB32 in network byte order.
std::vector<Pixmap> readPixmaps(const QDBusArgument& arg) {
  std::vector<Pixmap> pixmaps;
  arg.beginArray();
  while (!arg.atEnd()) {
    Pixmap p;
    QByteArray bytes;
    arg.beginStructure();
    arg >> p.width >> p.height >> bytes;
    arg.endStructure();
    p.image = QImage(p.width, p.height, QImage::Format_ARGB32);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const auto* b = reinterpret_cast<const uchar*>(bytes.constData()) + 4 * (y * p.width + x);
        p.image.setPixel(x, y, qRgba(b[1], b[2], b[3], b[0]));
      }
    pixmaps.push_back(std::move(p));
  }
  arg.endArray();
  return pixmaps;
}

// A dbusmenu layout as lines: "label", "label [greyed]", "---" for a separator.
void readLayout(const QDBusArgument& arg, QStringList& rows, std::map<QString, int>& ids) {
  int id = 0;
  QVariantMap props;
  arg.beginStructure();
  arg >> id >> props;
  if (props.value(QStringLiteral("type")).toString() == u"separator") {
    rows << QStringLiteral("---");
  } else if (props.contains(QStringLiteral("label"))) {
    const QString label = props.value(QStringLiteral("label")).toString();
    ids[label] = id;
    rows << label + (props.value(QStringLiteral("enabled"), true).toBool()
                         ? QString()
                         : QStringLiteral(" [greyed]"));
  }
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant child;
    arg >> child;
    readLayout(child.variant().value<QDBusArgument>(), rows, ids);
  }
  arg.endArray();
  arg.endStructure();
}

const MessageBox kExitQuestion{QStringLiteral("Vemraを終了しますか？"), QStringLiteral("Vemra"),
                               Buttons::OkCancel, Icon::Information};

class TrayOnBus : public ::testing::Test {
 protected:
  void SetUp() override {
    // "トレイに表示" remembered from an earlier run.
    fakes.settings.setValue(TrayChoice::kKey, true);
    fakes.clock.set(QDate(2024, 3, 5), QTime(8, 53));
    app = std::make_unique<Application>(fakes.services(), timer);
    tray = std::make_unique<TrayView>(*app);
    bool shown = false;
    app->start([&] {
      shown = true;
      tray->start();
    });
    ASSERT_TRUE(waitFor([&] { return shown; })) << "the window was not painted";
    showDay();
    item = nextRegistration();
    ASSERT_FALSE(item.isEmpty()) << "the item did not register with the watcher";
    ASSERT_TRUE(bus.isConnected());
  }
  void TearDown() override {
    tray.reset();
    app.reset();
  }

  // Today's day of two slots, as a record shown puts it into the cells: "朝会" 9:05 to
  // 10:00 and a nameless one 13:30 to 15:00.
  void showDay() {
    MainWindowModel& main = app->program().main();
    const auto set = [&main](int position, const QString& text) {
      main.cell(position).setCaption(text);
    };
    set(cell::kSlotCountFirst + 1, QStringLiteral("True"));
    set(cell::kNamesFirst, QStringLiteral("朝会"));
    const char* times[] = {"9", "05", "10", "00", "13", "30", "15", "00"};
    for (int t = 0; t < 4; ++t) {
      set(cell::kHoursFirst + t, QString::fromLatin1(times[2 * t]));
      set(cell::kMinutesFirst + t, QString::fromLatin1(times[2 * t + 1]));
    }
    set(cell::kDateKey, dateDigits(fakes.clock.now().date));
    app->tick();
  }

  QVariant property(const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        item, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kItemInterface << name;
    const QDBusMessage reply = callAndWait(bus, get);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    if (reply.arguments().isEmpty()) return {};
    return reply.arguments().at(0).value<QDBusVariant>().variant();
  }
  QString toolTipTitle() {
    const QDBusArgument arg = property(QStringLiteral("ToolTip")).value<QDBusArgument>();
    QString icon, title, text;
    arg.beginStructure();
    arg >> icon;
    readPixmaps(arg);
    arg >> title >> text;
    arg.endStructure();
    return title + (text.isEmpty() ? QString() : QStringLiteral(" | ") + text);
  }
  std::vector<Pixmap> iconPixmaps() {
    return readPixmaps(property(QStringLiteral("IconPixmap")).value<QDBusArgument>());
  }
  QStringList menuRows(std::map<QString, int>* ids = nullptr) {
    const QString path = property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    QDBusMessage layout = QDBusMessage::createMethodCall(
        item, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    layout << 0 << -1 << QStringList();
    const QDBusMessage reply = callAndWait(bus, layout);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QStringList rows;
    std::map<QString, int> found;
    if (reply.arguments().size() == 2)
      readLayout(reply.arguments().at(1).value<QDBusArgument>(), rows, found);
    if (ids) *ids = found;
    return rows;
  }
  // Each pixmap the item offers is the icon of `text` drawn at that size.
  void expectIcon(const QIcon& icon) {
    const std::vector<Pixmap> pixmaps = iconPixmaps();
    ASSERT_FALSE(pixmaps.empty());
    for (const Pixmap& p : pixmaps) {
      SCOPED_TRACE(p.width);
      const QImage drawn =
          icon.pixmap(QSize(p.width, p.height)).toImage().convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(p.image, drawn.scaled(p.width, p.height));
    }
  }
  // The clock moves on to its next tick.
  void tickAt(QTime time) {
    fakes.clock.setTime(time);
    ASSERT_TRUE(timer.armed());
    timer.fire();
  }
  void expectDue(QTime time) {
    ASSERT_TRUE(tray->due());
    EXPECT_EQ(tray->due()->time, time);
  }

  TestServices fakes;
  FakeTimer timer;
  std::unique_ptr<Application> app;
  std::unique_ptr<TrayView> tray;
  QDBusConnection bus = QDBusConnection::connectToBus(busAddress, QStringLiteral("reader"));
  QString item;
};

TEST_F(TrayOnBus, TheItemReadsTheNextTimeItsMinutesAndTheDay) {
  EXPECT_EQ(toolTipTitle(), QStringLiteral("朝会 9:05 まで 12分"));
  expectIcon(minutesIcon(QStringLiteral("12")));
  const QStringList rows{QStringLiteral("朝会 9:05〜10:00 [greyed]"),
                         QStringLiteral("日程2 13:30〜15:00 [greyed]"),
                         QStringLiteral("---"),
                         QStringLiteral("次の会議に参加 [greyed]"),
                         QStringLiteral("---"),
                         QStringLiteral("ウィンドウを表示/隠す"),
                         QStringLiteral("---"),
                         QStringLiteral("終了")};
  EXPECT_EQ(menuRows(), rows);
  // Due just past the next minute begun, looked for at the clock's ticks.
  expectDue(QTime(8, 54, 0, 1));
  tickAt(QTime(8, 54, 0, 1));
  EXPECT_EQ(toolTipTitle(), QStringLiteral("朝会 9:05 まで 11分"));

  tickAt(QTime(9, 4, 30));
  EXPECT_EQ(toolTipTitle(), QStringLiteral("朝会 9:05 まで 1分"));
  expectIcon(minutesIcon(QStringLiteral("1")));
  expectDue(QTime(9, 5, 0, 1));
  // The clock set back is followed at the next tick, before the change due.
  tickAt(QTime(8, 30));
  EXPECT_EQ(toolTipTitle(), QStringLiteral("朝会 9:05 まで 35分"));

  tickAt(QTime(15, 0, 0, 1));
  EXPECT_EQ(toolTipTitle(), QStringLiteral("Vemra: 今日の予定は終わりました"));
  expectIcon(programIcon());
  EXPECT_EQ(menuRows().mid(0, 2),
            (QStringList{QStringLiteral("朝会 9:05〜10:00（終了） [greyed]"),
                         QStringLiteral("日程2 13:30〜15:00（終了） [greyed]")}));
}

// Once a calendar is followed, the tool tip tells the calendars' state under the time.
TEST_F(TrayOnBus, TheToolTipTellsTheCalendarsState) {
  fakes.dayParser.readWith(readInSystemZone);
  const QString work = QStringLiteral("/home/ann/work.ics");
  app->follower()->follow({work});
  ASSERT_TRUE(fakes.calendars.answerBytesFor(
      work,
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\n"
      "UID:a@t\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240305T090500\r\n"
      "DTEND:20240305T100000\r\nSUMMARY:朝会\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
  tickAt(QTime(8, 53, 1));
  EXPECT_TRUE(waitFor([&] {
    return toolTipTitle() ==
           QStringLiteral("朝会 9:05 まで 12分\nカレンダー: 1 件、8:53 に読み込み済み");
  })) << toolTipTitle().toStdString();
}

// Qt's bus thread wakes for each message handed to it while it sleeps: the tick's
// messages go out back to back in the application's hand-over, the tray's first, then
// the status's, each worked out before.
TEST_F(TrayOnBus, TheTicksMessagesAreHandedOverTogether) {
  tray.reset();
  // What the tray has worked out and what the item shows, as the hand-over begins, at
  // the status's Changed, and as it ends.
  QStringList seen;
  const auto look = [&] {
    if (tray && tray->icon())
      seen << tray->shown()->toolTip + QStringLiteral(" | ") + tray->icon()->toolTip();
  };
  const int begin = app->onHandOver(look);
  tray = std::make_unique<TrayView>(*app);
  StatusService status(*app);  // built after the tray, as the program builds them
  const int end = app->onHandOver(look);
  tray->start();
  ASSERT_FALSE(nextRegistration().isEmpty()) << "the item did not register again";
  QObject::connect(&status, &StatusService::Changed, look);
  seen.clear();
  tickAt(QTime(8, 54, 0, 1));
  app->dropHandOver(begin);
  app->dropHandOver(end);
  const QString now = QStringLiteral("朝会 9:05 まで 11分");
  const QString before = QStringLiteral("朝会 9:05 まで 12分");
  EXPECT_EQ(seen,
            (QStringList{now + QStringLiteral(" | ") + before, now + QStringLiteral(" | ") + now,
                         now + QStringLiteral(" | ") + now}));
}

// A row that ends changes in place: the menu's layout stays, and a panel reads the
// one row again rather than the whole menu.
TEST_F(TrayOnBus, ARowThatEndsChangesInPlace) {
  const QString path = property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
  SignalCounter layouts, rows;
  const QString menu = QStringLiteral("com.canonical.dbusmenu");
  ASSERT_TRUE(bus.connect(item, path, menu, QStringLiteral("LayoutUpdated"), &layouts,
                          SLOT(received(QDBusMessage))));
  ASSERT_TRUE(bus.connect(item, path, menu, QStringLiteral("ItemsPropertiesUpdated"), &rows,
                          SLOT(received(QDBusMessage))));
  menuRows();  // the match rules are in place
  tickAt(QTime(10, 0, 0, 1));
  // The answer comes after the signals the item sent before it.
  EXPECT_EQ(menuRows().mid(0, 2), (QStringList{QStringLiteral("朝会 9:05〜10:00（終了） [greyed]"),
                                               QStringLiteral("日程2 13:30〜15:00 [greyed]")}));
  EXPECT_EQ(layouts.count, 0);
  EXPECT_GE(rows.count, 1);
}

TEST_F(TrayOnBus, AClickShowsOrHidesTheWindowAndExitAsksTheExitQuestion) {
  QWidget* window = app->mainWindow();
  ASSERT_TRUE(window->isVisible());
  for (const bool visibleAfter : {false, true}) {
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, kItemPath, kItemInterface, QStringLiteral("Activate"));
    activate << 0 << 0;
    callAndWait(bus, activate);
    EXPECT_TRUE(waitFor([&] { return window->isVisible() == visibleAfter; }))
        << "the window is still " << (visibleAfter ? "hidden" : "shown");
  }

  std::map<QString, int> ids;
  menuRows(&ids);
  ASSERT_TRUE(ids.count(QStringLiteral("終了")));
  fakes.prompter.expectMessage(kExitQuestion, Answer::Cancel);
  const QString path = property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
  QDBusMessage click = QDBusMessage::createMethodCall(
      item, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
  click << ids.at(QStringLiteral("終了")) << QStringLiteral("clicked")
        << QVariant::fromValue(QDBusVariant(0)) << 0u;
  callAndWait(bus, click);
  EXPECT_TRUE(waitFor([&] { return fakes.prompter.remaining() == 0; })) << "no exit question";
  EXPECT_FALSE(app->program().hasEnded());
}

TEST_F(TrayOnBus, TurnedOffTheItemLeavesTheBusAndTheChoiceIsRemembered) {
  QAction* choice = app->menuAction(TrayChoice::kItem);
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->isVisible());
  EXPECT_TRUE(choice->isEnabled()) << "the desktop has a tray";
  EXPECT_TRUE(choice->isChecked());
  app->run(TrayChoice::kItem);
  EXPECT_EQ(tray->icon(), nullptr);
  EXPECT_FALSE(tray->due()) << "no work at the ticks without the icon";
  EXPECT_EQ(fakes.settings.value(TrayChoice::kKey), QVariant(false));
  QDBusMessage owner = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  owner << item;
  EXPECT_TRUE(waitFor([&] {
    const QDBusMessage reply = callAndWait(bus, owner);
    return !reply.arguments().isEmpty() && !reply.arguments().at(0).toBool();
  })) << "the item's name is still on the bus";

  app->run(TrayChoice::kItem);
  ASSERT_NE(tray->icon(), nullptr);
  item = nextRegistration();
  ASSERT_FALSE(item.isEmpty()) << "the item did not register again";
  EXPECT_EQ(toolTipTitle(), QStringLiteral("朝会 9:05 まで 12分"));
}

}  // namespace
}  // namespace vemra::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (!std::getenv("DISPLAY")) {
    std::printf("skipped: no X display (run under tests/app/view/on_xvfb.sh)\n");
    return 77;
  }
  // Qt's generic desktop, which speaks StatusNotifierItem where a watcher is.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("QT_QPA_PLATFORMTHEME");
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("DESKTOP_SESSION");
  vemra::test::useTestFonts();
  vemra::test::PrivateBus bus(QStringLiteral("session"));
  if (bus.address().isEmpty()) {
    std::printf("skipped: no dbus-daemon could be started (Debian package dbus)\n");
    return 77;
  }
  vemra::test::busAddress = bus.address();
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toLocal8Bit().constData(), 1);
  QProcess watcher;
  watcher.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  watcher.start(QStringLiteral(VEMRA_FAKE_WATCHER), {bus.address()});
  const bool ready = watcher.waitForReadyRead(10000) && watcher.readLine().trimmed() == "ready";
  if (!ready) {
    std::printf("FAIL: the fake watcher did not start: %s\n",
                watcher.readAllStandardError().constData());
    return 1;
  }
  int status = 0;
  {
    QApplication app(argc, argv);
    vemra::applyLook(app);
    vemra::test::watcher = &watcher;
    status = RUN_ALL_TESTS();
    vemra::test::watcher = nullptr;
  }
  watcher.terminate();
  if (!watcher.waitForFinished(5000)) {
    watcher.kill();
    watcher.waitForFinished(5000);
  }
  return status;
}

#include "tray_bus_test.moc"
