// Sounds the alert once through the real SoundBeeper and its Qt Multimedia backend,
// for the sound-server test: prints "beeped" once the request is posted, and "bell"
// and ends when the beeper falls back to the bell. Otherwise it stays until it is
// ended, or for 20 seconds, so the sound can play out.
#include "platform/desktop/sound_beeper.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vemra::SoundBeeper beeper([] { return qint64{1}; }, &vemra::makeSoundEffectAlert,
                            [] {
                              std::printf("bell\n");
                              std::fflush(stdout);
                              QCoreApplication::quit();
                            });
  QTimer::singleShot(0, [&beeper] {
    beeper.beep(0, 905);
    std::printf("beeped\n");
    std::fflush(stdout);
  });
  QTimer::singleShot(20000, [] { QCoreApplication::quit(); });
  return QCoreApplication::exec();
}
