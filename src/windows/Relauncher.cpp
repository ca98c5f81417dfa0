#include "windows/Relauncher.h"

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
    // Every key goes; settings the player keeps across games would be spared here.
    store.DeleteAll();
}
