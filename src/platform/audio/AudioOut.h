// SPDX-License-Identifier: MIT
#pragma once
// The mixer the front end plays through. The front end owns it and keeps it across every boot
// of the game (a restart in the headless game boots again in the same process); without one
// (tests, `--audio none` in the sim) the game makes no sound and asks nothing.
#include "platform/audio/Mixer.h"

namespace platform::audio {

class AudioOut {
  public:
    // The mixer must outlive every game that finds it; null uninstalls.
    static void Install(Mixer* mixer) { mixer_ = mixer; }
    static Mixer* mixer() { return mixer_; }

  private:
    static inline Mixer* mixer_ = nullptr;
};

}  // namespace platform::audio
