#pragma once

#include "platform/desktop/alert_sound.h"

namespace vemra {

// The alert sound's backend lives in a module of its own (it links Qt Multimedia and
// its libraries, which the program would otherwise load at every start). The module
// exports one C function of this type, by this name: a new backend, owned by the
// caller, made on the calling thread.
using SoundModuleFactory = AlertSound* (*)();
inline constexpr char kSoundModuleFactory[] = "vemra_make_alert_sound";

}  // namespace vemra
