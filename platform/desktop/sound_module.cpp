#include "platform/desktop/sound_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QtDebug>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VEMRA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEMRA_LEAK_CHECK 1
#endif
#endif
#ifdef VEMRA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace vemra {
namespace {

// Set once the module, and Qt Multimedia with it, is in the process.
std::atomic<bool> moduleLoaded{false};

// Where the module is missing or does not load: never available, so the bell rings.
class NoSound final : public AlertSound {
 public:
  bool isAvailable() override { return false; }
  bool isPlaying() override { return false; }
  void play() override {}
};

// The module's factory, or null with one warning saying why. The module is looked for
// beside the executable (the build tree) and where the install puts it relative to the
// executable's folder; nothing from the environment or the command line chooses it.
SoundModuleFactory loadSoundModule() {
  // /proc/self/exe rather than QCoreApplication::applicationDirPath(), whose cache is
  // not for a worker thread to fill.
  const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QString folder = QFileInfo(executable).absolutePath();
  const QString name = QStringLiteral(VEMRA_SOUND_MODULE_NAME);
  const QStringList candidates{
      folder + u'/' + name,
      QDir::cleanPath(folder + u'/' + QStringLiteral(VEMRA_SOUND_MODULE_DIR) + u'/' + name)};
  for (const QString& path : candidates) {
    if (!QFileInfo(path).isFile()) continue;
    QLibrary library(path);
    // Never unloaded: the backends it makes, and the threads and objects Qt Multimedia
    // starts for them, may outlive any one owner.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const auto factory = reinterpret_cast<SoundModuleFactory>(library.resolve(kSoundModuleFactory));
    if (library.isLoaded()) moduleLoaded.store(true);
    if (factory) return factory;
    qWarning().noquote() << "The alert sound is not available, the bell rings instead:"
                         << library.errorString();
    return nullptr;
  }
  qWarning().noquote() << "The alert sound is not available, the bell rings instead: no"
                       << candidates.join(QStringLiteral(" or "));
  return nullptr;
}

}  // namespace

std::unique_ptr<AlertSound> makeSoundEffectAlert() {
  // Loaded at the first alert, once (a missing module is not looked for again).
  static const SoundModuleFactory factory = loadSoundModule();
  if (!factory) return std::make_unique<NoSound>();
  return std::unique_ptr<AlertSound>(factory());
}

int endAfterSound(int status) {
  if (!moduleLoaded.load()) return status;
  endAtOnce(status);
}

void endAtOnce(int status) {
  std::fflush(nullptr);
#ifdef VEMRA_LEAK_CHECK
  __lsan_do_leak_check();
#endif
  std::_Exit(status);
}

}  // namespace vemra
