#pragma once

#include <functional>
#include <memory>

namespace vemra {

// The sound backend of the alert. It is made, used and destroyed on the alert's
// worker thread only, so a backend may block there (a sound server that is slow to
// answer) without holding up the clock.
class AlertSound {
 public:
  virtual ~AlertSound() = default;
  // Whether a sound device answers; when none does, the alert falls back to the bell.
  virtual bool isAvailable() = 0;
  virtual bool isPlaying() = 0;
  virtual void play() = 0;
};

using AlertSoundFactory = std::function<std::unique_ptr<AlertSound>()>;

// The program's own alert WAV through Qt Multimedia on the default audio output. The
// backend is in the sound module, loaded at the first call (on the worker thread) and
// kept; where the module is missing or does not load, one warning says why and every
// backend made reports no device, so the bell rings.
std::unique_ptr<AlertSound> makeSoundEffectAlert();

}  // namespace vemra
