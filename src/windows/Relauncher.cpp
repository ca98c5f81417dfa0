// SPDX-License-Identifier: MIT
#include "windows/Relauncher.h"

#include "windows/GameSettings.h"

namespace {

Relauncher::Handler& Slot() {
    static Relauncher::Handler handler;
    return handler;
}

}  // namespace

void Relauncher::SetHandler(Handler handler) {
    Slot() = std::move(handler);
}

bool Relauncher::HasHandler() {
    return static_cast<bool>(Slot());
}

void Relauncher::Relaunch() {
    if (Slot()) Slot()();
}

void Relauncher::WipeSave(platform::KeyValueStore& store) {
    // Every key goes but the settings: they are the player's, not the game's.
    GameSettings::KeepAcross(store, [&store] { store.DeleteAll(); });
}
