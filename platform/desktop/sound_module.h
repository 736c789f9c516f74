#pragma once

#include "platform/desktop/alert_sound.h"

namespace vemra {

// The alert sound's backend lives in a module of its own (it links Qt Multimedia and
// its libraries, which the program would otherwise load at every start). The module
// exports one C function of this type, by this name: a new backend, owned by the
// caller, made on the calling thread.
using SoundModuleFactory = AlertSound* (*)();
inline constexpr char kSoundModuleFactory[] = "vemra_make_alert_sound";

// Ends the process with `status` once the module has been loaded; otherwise returns
// `status` for main to return. Call it when everything of the program's own has been
// destroyed. Qt Multimedia 6.4 ends its PulseAudio connections among the libraries'
// exit-time destructors without holding their main loop's lock, while the main loop's
// thread may still be reading from the server (the sink turning idle once the alert's
// stream has gone is enough): about one exit in ten then crashes in libpulse. So once
// the module is in, the process ends without those destructors, which free nothing
// the system does not take back. Under LeakSanitizer the leak check that the normal
// exit would make is made first.
int endAfterSound(int status);

// Ends the process with `status` now, without the exit-time destructors, as above
// (the leak check first under LeakSanitizer). For an end that must not wait on a
// thread that cannot be stopped.
[[noreturn]] void endAtOnce(int status);

}  // namespace vemra
