// SPDX-License-Identifier: MIT
// liftoff in a browser page: main() loads the save folder from IndexedDB, then the game starts
// and the browser calls its frames. The functions below are what page.js calls.
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "WebApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace {

std::unique_ptr<WebApp> gApp;

void RunFrame() {
    gApp->Frame();
}

}  // namespace

extern "C" {

// The save folder has been read from IndexedDB: the game starts.
EMSCRIPTEN_KEEPALIVE void liftoff_start() {
    gApp = std::make_unique<WebApp>();
    if (!gApp->Start()) {
        EM_ASM({ Module.liftoffFailed(); });
        return;
    }
    EM_ASM({ Module.liftoffStarted(); });
    // The browser's animation frames drive the game; main() has long returned.
    emscripten_set_main_loop(&RunFrame, 0, false);
}

EMSCRIPTEN_KEEPALIVE void liftoff_suspend() {
    if (gApp) gApp->Suspend();
}

EMSCRIPTEN_KEEPALIVE void liftoff_resume(double hiddenSeconds) {
    if (gApp) gApp->Resume(hiddenSeconds);
}

EMSCRIPTEN_KEEPALIVE int liftoff_back() {
    return gApp && gApp->Back() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int liftoff_export(const char* target) {
    return gApp && gApp->ExportTo(target) ? 1 : 0;
}

// Returns "" when `source` is now the save, else why it is not (nothing was changed).
EMSCRIPTEN_KEEPALIVE const char* liftoff_import(const char* source) {
    static std::string reason;
    reason.clear();
    if (!gApp || gApp->ImportFrom(source, reason)) return "";
    if (reason.empty()) reason = "the file could not be read as a save";
    return reason.c_str();
}

// For the console and the page's tests: what the game holds under `key` (-1 when absent),
// every key, one a line, and the game's clock.
EMSCRIPTEN_KEEPALIVE int liftoff_saved_int(const char* key) {
    return gApp ? platform::Engine::Get().store().GetInt(key, -1) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* liftoff_saved_keys() {
    static std::string keys;
    keys.clear();
    if (gApp)
        for (const platform::StoreEntry& e : platform::Engine::Get().store().All())
            keys += e.key + "\n";
    return keys.c_str();
}

EMSCRIPTEN_KEEPALIVE double liftoff_game_time() {
    return gApp ? platform::Time::time() : 0;
}

EMSCRIPTEN_KEEPALIVE int liftoff_screenshot_file() {
    return gApp && !gApp->Screenshot().empty() ? 1 : 0;
}

}  // extern "C"

int main() {
    // Emscripten's C library starts with a umask of 0777: files the game makes with a mode of
    // their own (the export's and the import's copies) would be unreadable even to the game.
    umask(022);
    // The save folder lives in IndexedDB; it is read into memory before the game may open it.
    EM_ASM({ Module.liftoffMountSave(); });
    return 0;
}
