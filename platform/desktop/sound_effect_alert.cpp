#include "platform/desktop/alert_sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace vemra {
namespace {

class SoundEffectAlert final : public AlertSound {
 public:
  SoundEffectAlert() {
    // No output at all (no sound server, or one without a sink): the bell, and no
    // effect that would only report errors.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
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

std::unique_ptr<AlertSound> makeSoundEffectAlert() { return std::make_unique<SoundEffectAlert>(); }

}  // namespace vemra
