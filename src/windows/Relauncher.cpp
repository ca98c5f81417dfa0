/*
 * Keeps one process-wide handler in a function-local static, built on first use, and calls it if
 * set.
 */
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
