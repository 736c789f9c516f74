// Sounds the alert once through the real SoundBeeper and its Qt Multimedia backend,
// for the sound-server test: prints "beeped" once the request is posted, and "bell"
// and ends when the beeper falls back to the bell. Otherwise it ends when its
// standard input closes, taking the beeper down and ending as the program does.
#include "platform/desktop/sound_beeper.h"
#include "platform/desktop/sound_module.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

namespace {

int run(int& argc, char** argv) {
  QCoreApplication app(argc, argv);
  vemra::SoundBeeper beeper([] { return qint64{1}; }, &vemra::makeSoundEffectAlert,
                            [] {
                              std::printf("bell\n");
                              std::fflush(stdout);
                              QCoreApplication::quit();
                            });
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&input] {
    char buffer[64];
    if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
      input.setEnabled(false);
      QCoreApplication::quit();
    }
  });
  QTimer::singleShot(0, [&beeper] {
    beeper.beep(0, 905);
    std::printf("beeped\n");
    std::fflush(stdout);
  });
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return vemra::endAfterSound(run(argc, argv)); }
