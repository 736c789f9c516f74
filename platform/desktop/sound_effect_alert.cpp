// The sound module: the program's alert WAV through Qt Multimedia. Built as a module
// of its own that the program loads at the first alert (see sound_module.cpp).
#include "platform/desktop/sound_module.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <type_traits>

namespace vemra {
namespace {

class SoundEffectAlert final : public AlertSound {
 public:
  SoundEffectAlert() {
    // No output at all (no sound server, or one without a sink): the bell, and no
    // effect that would only report errors.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
    // The WAV is in the program's resources, which the whole process sees.
    effect_->setSource(QUrl(QStringLiteral("qrc:/vemra/alert.wav")));
  }

  bool isAvailable() override { return effect_ && effect_->status() != QSoundEffect::Error; }
  bool isPlaying() override { return effect_ && effect_->isPlaying(); }
  // While the WAV is still loading, QSoundEffect plays it as soon as it is ready.
  void play() override {
    if (effect_) effect_->play();
  }

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace
}  // namespace vemra

extern "C" Q_DECL_EXPORT vemra::AlertSound* vemra_make_alert_sound() {
  return new vemra::SoundEffectAlert();
}
static_assert(std::is_same_v<decltype(&vemra_make_alert_sound), vemra::SoundModuleFactory>);
