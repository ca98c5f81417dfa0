// SPDX-License-Identifier: MIT
#include "WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "DebugWindows.h"
#include "Relaunch.h"
#include "SaveStore.h"
#include "SyncedStore.h"
#include "foundation/windows/WindowEscape.h"
#include "game/GameApp.h"
#include "game/TimeAway.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiInput.h"
#include "windows/AwayWindow.h"
#include "windows/Relauncher.h"

using platform::Engine;

namespace {

constexpr const char* kFontPath = "/font.ttf";
constexpr const char* kAssetsDir = "/assets";
// How much of each animation frame the catch-up may take, so the page still draws its progress
// while it plays, and how many of its frames go between looks at the clock. A catch-up quicker
// than kProgressAfterMs shows nothing; a longer one shows its progress, as the desktop's does.
constexpr double kCatchUpBudgetMs = 24.0;
constexpr int kCatchUpFramesAtOnce = 8;
constexpr double kProgressAfterMs = 300.0;

// The page's side, in page.js: copies the save folder to IndexedDB (one copy at a time, one
// more if asked meanwhile), reloads the page, tells the size and pixel ratio of the page.
EM_JS(void, liftoff_page_sync, (), { Module.liftoffSync(); });
EM_JS(void, liftoff_page_reload, (), { Module.liftoffReload(); });
EM_JS(int, liftoff_page_width, (), { return window.innerWidth; });
EM_JS(int, liftoff_page_height, (), { return window.innerHeight; });
// The wall clock, UTC seconds (page.js's, so a test can move it).
EM_JS(double, liftoff_page_now, (), { return Module.liftoffNow(); });
// The page's ?open-window=NAME, as the desktop's --open-window: a window to look at.
EM_JS(char*, liftoff_page_open_window, (), {
    const name = new URLSearchParams(location.search).get('open-window') || "";
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
EM_JS(void, liftoff_page_download, (const char* path, const char* name, const char* type),
      { Module.liftoffDownload(UTF8ToString(path), UTF8ToString(name), UTF8ToString(type)); });

void* LoadGlFunction(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

std::string UtcStamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace

bool WebApp::Start() {
    renderer_.StartLoadingFont(kFontPath);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::Log::Error(std::string("SDL: ") + SDL_GetError());
        return false;
    }
    cssWidth_ = std::max(1, liftoff_page_width());
    cssHeight_ = std::max(1, liftoff_page_height());
    std::string error;
    WindowPlace page;
    page.width = cssWidth_;
    page.height = cssHeight_;
    if (!window_.Open("Liftoff Isle", page, DesktopOptions::Gl::Es, error)) {
        platform::Log::Error("the browser has no WebGL 2: " + error);
        return false;
    }
    SDL_GL_MakeCurrent(window_.window, window_.context);
    FollowPageSize();
    platform::render::RendererOptions ro;
    ro.dialect = platform::render::GlslDialect::Es300;
    ro.fontPath = kFontPath;
    // WebGL names no renderer, so a software one (SwiftShader) cannot be told from a GPU: the
    // page draws straight into the canvas, whose own antialiasing the browser decides.
    ro.samples = 1;
    // SwiftShader, the browsers' software GL, sets up every instance as a draw of its own.
    ro.mergeSmallShapes = true;
    if (!renderer_.Init(&LoadGlFunction, ro)) {
        platform::Log::Error("WebGL cannot run the renderer");
        return false;
    }
    // Between frames the save is one whole file: what IndexedDB is given is always a save.
    platform::SetSaveJournal(platform::SaveJournal::Rollback);
    GameOptions game;
    game.assetsDir = kAssetsDir;
    game.screenWidth = width_;
    game.screenHeight = height_;
    // The time since the save was last played is played before the first frame the player
    // can use, as on the desktop.
    game.clock.nowUtc = static_cast<int64_t>(liftoff_page_now());
    std::string why;
    std::unique_ptr<platform::KeyValueStore> save = OpenSaveStore(kWebSavePath, why);
    if (!save) {
        platform::Log::Error("the browser's save cannot be used: " + why);
        return false;
    }
    GameApp::Boot(game, std::make_unique<SyncedStore>(std::move(save), &liftoff_page_sync));
    booted_ = true;
    StartAdverts("local", kWebSavePath);
    // The restart has wiped the store: the frame under way ends (keeping the wipe), and the
    // game runs no further frame, so nothing of the old island is written again.
    Relauncher::SetHandler([this] { relaunch_ = true; });
    if (char* name = liftoff_page_open_window(); name != nullptr) {
        if (IsDebugWindowName(name)) OpenDebugWindowSoon(name);
        std::free(name);
    }
    last_ = emscripten_get_now();
    return true;
}

// The canvas fills the page, in CSS pixels, and draws at the device's pixels; a turn of the
// phone or a zoom changes both.
void WebApp::FollowPageSize() {
    const int cssW = std::max(1, liftoff_page_width());
    const int cssH = std::max(1, liftoff_page_height());
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    const int w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
    const int h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
    const bool turned = cssW != cssWidth_ || cssH != cssHeight_;
    if (turned) {
        SDL_SetWindowSize(window_.window, cssW, cssH);
        cssWidth_ = cssW;
        cssHeight_ = cssH;
    }
    // SDL sets the canvas from its own idea of the pixel ratio; the page's own is followed.
    if (turned || w != width_ || h != height_) {
        emscripten_set_canvas_element_size("#canvas", w, h);
        emscripten_set_element_css_size("#canvas", cssW, cssH);
    }
    width_ = w;
    height_ = h;
    if (booted_ && (width_ != platform::Screen::width() || height_ != platform::Screen::height()))
        platform::Screen::SetSize(width_, height_);
}

void WebApp::Frame() {
    if (!booted_) return;
    const double now = emscripten_get_now();
    // A frame after a long gap (a hidden page gets none) plays at most a normal frame's time
    // here; the gap itself is played by the catch-up.
    const float dt = static_cast<float>(std::min((now - last_) / 1000.0, 0.1));
    last_ = now;
    PumpEvents();
    FollowPageSize();
    if (!CatchUp()) GameApp::Frame(dt);
    if (relaunch_) {
        booted_ = false;
        liftoff_page_reload();
        return;
    }
    platform::BuildUiDrawList(ui_);
    renderer_.RenderFrame(Engine::Get().scene(), ui_, width_, height_);
    if (!drawn_) {
        drawn_ = true;
        // For docs/performance.md: the first picture, in ms since the page began to load.
        EM_ASM({ Module.liftoffFirstFrameMs = performance.now(); });
    }
    if (screenshotRequested_) {
        screenshotRequested_ = false;
        const std::string path = Screenshot();
        if (!path.empty())
            liftoff_page_download(path.c_str(), UtcStamp("liftoff-%Y%m%d-%H%M%S.png").c_str(),
                                  "image/png");
    }
}

void WebApp::Suspend() {
    if (booted_) GameApp::SaveForSuspend();
}

void WebApp::Resume(double hiddenSeconds) {
    if (booted_) TimeAway::Instance().Returned(hiddenSeconds);
    last_ = emscripten_get_now();
}

// The time away, played by the game's own catch-up for as long as this animation frame's budget
// allows; the rest waits for the next one. Only the last state of each is drawn. False when
// there is none to play: the frame is the game's.
bool WebApp::CatchUp() {
    const TimeAway& away = TimeAway::Instance();
    if (!away.CatchingUp()) return false;
    const double began = emscripten_get_now();
    if (catchUpBegan_ < 0) catchUpBegan_ = began;
    while (GameApp::CatchUp(kCatchUpFramesAtOnce) &&
           emscripten_get_now() - began < kCatchUpBudgetMs) {
    }
    if (away.CatchingUp()) {
        if (emscripten_get_now() - catchUpBegan_ >= kProgressAfterMs) {
            CatchUpWindow::Show(away.SecondsPlayed(), away.SecondsToPlay());
            catchUpShown_ = true;
        }
        return true;
    }
    if (catchUpShown_) CatchUpWindow::CloseThis();
    catchUpShown_ = false;
    catchUpBegan_ = -1;
    return true;
}

void WebApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_KEYDOWN:
                if (e.key.repeat != 0) break;
                if (e.key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
                if (e.key.keysym.sym == SDLK_ESCAPE) Back();
                break;
            // Touches arrive as finger events below; SDL's mouse copies of them are dropped.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                const bool touch = e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                                             : e.button.which == SDL_TOUCH_MOUSEID;
                if (touch) break;
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                const platform::Vec2 px =
                    e.type == SDL_MOUSEMOTION
                        ? ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))
                        : ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                platform::Input::MoveTo(px);
                if (e.type == SDL_MOUSEBUTTONDOWN) platform::UiInput::DragBegin(px);
                if (e.type == SDL_MOUSEMOTION) platform::UiInput::DragMove(px);
                if (e.type == SDL_MOUSEBUTTONUP) OnPointerUp(px);
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    platform::UiInput::Wheel(ToPixels(static_cast<float>(x), static_cast<float>(y)),
                                             e.wheel.preciseY);
                }
                break;
            // Finger positions come as shares of the canvas.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const platform::Vec2 px = ToPixels(e.tfinger.x * static_cast<float>(cssWidth_),
                                                   e.tfinger.y * static_cast<float>(cssHeight_));
                platform::Input::MoveTo(px);
                if (e.type == SDL_FINGERDOWN) platform::UiInput::DragBegin(px);
                if (e.type == SDL_FINGERMOTION) platform::UiInput::DragMove(px);
                if (e.type == SDL_FINGERUP) OnPointerUp(px);
                break;
            }
            default:
                break;
        }
    }
}

// From the page's CSS pixels (y down) to the drawing buffer's (y up).
platform::Vec2 WebApp::ToPixels(float cssX, float cssY) const {
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(1, cssWidth_));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(1, cssHeight_));
    return {cssX * sx, static_cast<float>(height_) - cssY * sy};
}

// A press is a click only once let go without having moved far; a drag presses nothing. The
// same path as the desktop's, with the same log line.
void WebApp::OnPointerUp(platform::Vec2 px) {
    platform::Vec2 at;
    if (!platform::UiInput::DragEnd(px, &at)) return;
    platform::GameObject* target = platform::UiInput::HitTest(at).target;
    platform::Log::Info("Press at " + std::to_string(static_cast<int>(at.x)) + "," +
                        std::to_string(height_ - static_cast<int>(at.y)) + ": " +
                        (target != nullptr ? target->Path() : std::string("the island")));
}

bool WebApp::Back() {
    const EscapeResult r = PressTopWindowClose();
    if (r.window.empty()) return false;
    platform::Log::Info("Escape: " + r.window +
                        (r.pressed          ? " close pressed"
                         : r.button.empty() ? " has no close button"
                                            : " close not pressable"));
    return true;
}

std::string WebApp::Screenshot() {
    std::vector<uint8_t> pixels;
    const std::string path = "/tmp/liftoff-screenshot.png";
    if (!renderer_.ReadPixels(width_, height_, pixels) ||
        !platform::render::WriteOpaquePngBottomUp(path, width_, height_, pixels))
        return {};
    platform::Log::Info("Screenshot: " + std::to_string(width_) + "x" + std::to_string(height_));
    return path;
}

bool WebApp::ExportTo(const std::string& target) {
    Engine::Get().store().EndFrame();
    return platform::ExportSave(kWebSavePath, target).ok;
}

bool WebApp::ImportFrom(const std::string& source, std::string& reason) {
    // The import replaces the file under the game: the game ends first (its teardown saves go
    // to the old save, which is kept aside), and the page starts again on the new one.
    if (booted_) {
        GameApp::Quit();
        Engine::Get().SetStore(nullptr);
        booted_ = false;
    }
    const platform::TransferReport report = platform::ImportSave(kWebSavePath, source);
    reason = report.reason;
    return report.ok;
}
