// The built program started with a private calendar address: once it has read its
// command line, the address is no longer among its arguments, which every local user
// can read in /proc, nor in its environment, while the program itself still follows
// the whole address.
#include "app/command_line.h"
#include "tests/hardening/child_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <poll.h>
#include <signal.h>

#include <gtest/gtest.h>

namespace vemra::test {
namespace {

constexpr char kSecret[] = "SECRET123";
// .invalid never resolves: the address is never reached.
const std::string kAddress = std::string("https://calendar.invalid/basic.ics?token=") + kSecret;
constexpr auto kStartDeadline = std::chrono::seconds(60);

QByteArray procFile(pid_t pid, const char* name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HiddenAddress, IsNotInTheRunningProgramsArguments) {
  if (!QFile::exists(QStringLiteral("/proc/self/cmdline"))) GTEST_SKIP() << "no /proc here";
  QTemporaryDir home;  // made readable by its owner only, as a runtime directory must be
  ASSERT_TRUE(home.isValid());
  const std::string h = home.path().toStdString();
  const QString settingsPath = home.path() + QStringLiteral("/config/vemra/vemra.conf");
  // No display, no buses, and a home of its own.
  ChildProcess program({"/usr/bin/env", "-u", "SESSION_MANAGER", "QT_QPA_PLATFORM=offscreen",
                        "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_RUNTIME_DIR=" + h,
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + h + "/no-session-bus",
                        "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + h + "/no-system-bus", VEMRA_PROGRAM,
                        "--calendar", kAddress},
                       false);
  ASSERT_TRUE(program.started());

  // Ready once the program has remembered the calendar, which it does after its
  // arguments are hidden: the whole address is then in the settings file. Read as
  // bytes, afresh at each look (QSettings would answer from its own cache).
  const Deadline deadline = std::chrono::steady_clock::now() + kStartDeadline;
  QByteArray settings;
  while (!settings.contains(kAddress.c_str()) && std::chrono::steady_clock::now() < deadline) {
    QFile file(settingsPath);
    settings = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!settings.contains(kAddress.c_str())) ::poll(nullptr, 0, 10);
  }
  ASSERT_TRUE(settings.contains(kAddress.c_str()))
      << "the program did not remember the calendar in " << settingsPath.toStdString()
      << " within the deadline; the file holds \"" << settings.toStdString() << "\"; the program "
      << (::kill(program.pid(), 0) == 0 ? "still runs" : "has ended");

  const QByteArray arguments = procFile(program.pid(), "cmdline");
  const QByteArray environment = procFile(program.pid(), "environ");
  QByteArray shown = arguments;
  shown.replace('\0', ' ');
  // The arguments of the program itself (not of the starter), with the address hidden.
  EXPECT_TRUE(arguments.contains("--calendar")) << shown.toStdString();
  EXPECT_TRUE(arguments.contains(kHiddenAddress)) << shown.toStdString();
  EXPECT_FALSE(arguments.contains(kSecret)) << shown.toStdString();
  EXPECT_FALSE(environment.isEmpty());
  EXPECT_FALSE(environment.contains(kSecret));

  program.kill();
  const ChildProcess::Exit exit = program.wait(std::chrono::steady_clock::now() + kStartDeadline);
  EXPECT_TRUE(exit.killed) << "the program had ended before it was ended, with code " << exit.code;
}

}  // namespace
}  // namespace vemra::test
