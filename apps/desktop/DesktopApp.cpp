// SPDX-License-Identifier: MIT
#include "DesktopApp.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>

#include "CrewScene.h"
#include "DebugWindows.h"
#include "DesktopPaths.h"
#include "DesktopTimeAway.h"
#include "FontLookup.h"
#include "Relaunch.h"
#include "SaveStore.h"
#include "TestScene.h"
#include "ads/AdManager.h"
#include "foundation/windows/WindowEscape.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/audio/AudioOut.h"
#include "platform/core/Log.h"
#include "platform/render/Png.h"
#include "platform/resources/AssetsLocation.h"
#include "platform/ui/UiInput.h"
#include "windows/GameSettings.h"
#include "windows/LocalAdProvider.h"
#include "windows/Relauncher.h"

using platform::Engine;

// A game run from its build tree is a developer's: it has ./dev; an installed one has
// liftoff-sim beside it.
const std::string kNoDisplayMessage =
    std::string(
        "liftoff: there is no display to open the game window on.\n"
        "To play without a window, run the headless game instead:  ") +
    (platform::IsBuildTreeRun() ? "./dev sim" : "liftoff-sim") + "\n";

namespace {

constexpr float kScreenshotStep = 1.0f / 60.0f;
// The loop never runs faster than this, vertical sync or not: an idle game has no use for
// more frames, and a laptop fan notices.
constexpr double kMinFrameSeconds = 1.0 / 60.0;
constexpr double kHiddenFrameSeconds = 1.0 / 10.0;

// In the pictures folder, never the working folder.
std::string TimestampedScreenshotName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "liftoff-%Y%m%d-%H%M%S.png", &local);
    const std::string folder = PicturesFolder();
    return folder.empty() ? name : folder + "/" + name;
}

// With no display SDL falls back to its windowless drivers instead of failing. Those are
// only wanted when asked for by name (SDL_VIDEODRIVER=offscreen, e.g. for screenshots in CI).
// Offscreen, SDL draws into an EGL pbuffer whose swap neither flushes nor waits: Mesa's
// software rasteriser then queues frame after frame and the process grows by several MB a
// frame at 1080x1920. That is the driver's doing (a bare SDL program that draws and swaps
// grows the same); the game waits for each frame there instead (see Run).
bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested != nullptr && name == requested;
}

void* LoadGlFunction(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace

// --size and --fullscreen, else the place the window had last; a screenshot run takes its
// size from the command line alone, so that it draws the same picture on every machine.
WindowPlace DesktopApp::InitialPlace() const {
    WindowPlace place;
    const bool screenshotRun = !options_.screenshotPath.empty();
    if (!options_.sizeGiven && !screenshotRun) {
        const std::string save = options_.savePath.empty() ? DefaultSavePath() : options_.savePath;
        if (std::optional<WindowPlace> kept = LoadWindowPlace(StateFile("window.json", save)))
            place = *kept;
    }
    if (options_.sizeGiven || screenshotRun) {
        place.width = options_.width;
        place.height = options_.height;
    }
    if (options_.fullscreen) place.fullscreen = true;
    return place;
}

bool DesktopApp::Start() {
    // First of all: the font rasterises on a thread of its own while SDL, the window and the GL
    // context start, which take as long.
    std::string fontError;
    const std::string font = FindInterfaceFont(fontError);
    if (font.empty()) {
        std::cerr << "liftoff: " << fontError << "\n";
        return false;
    }
    renderer_.StartLoadingFont(font);
    // The save before any window: one that cannot be used is told, and nothing else happens.
    savePath_ = options_.savePath.empty() ? DefaultSavePath() : options_.savePath;
    figures_.savePath = "save: " + savePath_;
    OpenLogFile(options_.logPath.empty() ? DefaultLogPath(savePath_) : options_.logPath);
    std::unique_ptr<platform::KeyValueStore> store = OpenSaveForPlay(savePath_, options_.assetsDir);
    if (!store) {
        startStatus_ = 2;
        return false;
    }
    // SDL would block the screen saver for the whole run; the game asks for that itself.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    GlWindow::NameTheApplication();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << kNoDisplayMessage << "(SDL: " << SDL_GetError() << ")\n";
        return false;
    }
    sdlStarted_ = true;
    if (!HasRealDisplay()) {
        std::cerr << kNoDisplayMessage;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    waitEachFrame_ = driver != nullptr && std::string_view(driver) == "offscreen";
    std::string error;
    if (!window_.Open("Liftoff Isle", InitialPlace(), options_.gl, error)) {
        std::cerr << "liftoff: " << error << "\n" << kNoDisplayMessage;
        return false;
    }
    SDL_GL_MakeCurrent(window_.window, window_.context);

    platform::render::RendererOptions ro;
    ro.dialect = window_.gles ? platform::render::GlslDialect::Es300
                              : platform::render::GlslDialect::Core330;
    ro.fontPath = font;
    if (!renderer_.Init(&LoadGlFunction, ro)) {
        std::cerr << "liftoff: the GL driver cannot run the renderer\n";
        return false;
    }
    if (overlay_.Init(window_.window, window_.context, window_.gles) && options_.overlay)
        overlay_.Toggle();
    figures_.gl = (window_.gles ? "GL ES: " : "GL core: ") + renderer_.description();

    window_.DrawableSize(width_, height_);
    GameOptions game;
    game.assetsDir = options_.assetsDir;
    game.screenWidth = width_;
    game.screenHeight = height_;
    StartSound();
    TellTheClock(game, options_.awayCap);
    GameApp::Boot(game, std::move(store));
    booted_ = true;
    StartAdverts(options_.ads, savePath_);
    GameSettings::SetSavePath(savePath_);
    // The settings' advert choice, unless --ads decided.
    GameSettings::SetAdvertHandler([ads = options_.adsGiven ? options_.ads : ""](bool on) {
        if (ads.empty()) AdManager::Instance().SetProvider(MakeAdProvider(on ? "local" : "none"));
    });
    Relauncher::SetHandler([this] {
        relaunch_ = true;
        running_ = false;
    });
    if (options_.testScene) BuildTestScene();
    if (!options_.openWindow.empty()) OpenDebugWindowSoon(options_.openWindow);
    return true;
}

void DesktopApp::Stop() {
    // The scene goes first: its teardown saves still need the store, and its objects may
    // still be referenced by the interface the renderer paints.
    if (booted_) GameApp::Quit();
    // A relaunch starts on a store wiped after the old game's teardown has saved its last, and
    // closed, so the new process finds the save whole and its lock free.
    if (relaunch_) {
        Relauncher::WipeSave(Engine::Get().store());
        Engine::Get().SetStore(nullptr);
    }
    Relauncher::SetHandler(nullptr);
    GameSettings::SetAdvertHandler(nullptr);
    audio_.Close();
    platform::audio::AudioOut::Install(nullptr);
    overlay_.Shutdown();
    renderer_.Shutdown();
    // A screenshot run is no player's window: the place kept stays as the player left it.
    if (window_.window != nullptr && options_.screenshotPath.empty())
        SaveWindowPlace(StateFile("window.json", savePath_), window_.Place());
    window_.Close();
    if (sdlStarted_) SDL_Quit();
    platform::Log::SetFile("");
}

int DesktopApp::Run() {
    if (!Start()) {
        Stop();
        return startStatus_;
    }
    const bool screenshotRun = !options_.screenshotPath.empty();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    // A screenshot run closed before its last frame has failed.
    int exitCode = screenshotRun ? 1 : 0;
    for (int frame = 1; running_; ++frame) {
        uint64_t start = SDL_GetPerformanceCounter();
        // The time since the last frame began: what the player sees, in every mode.
        const double realDt = static_cast<double>(start - last) / frequency;
        if (frame > 1) frameTimes_.Add(realDt);
        float dt = screenshotRun ? kScreenshotStep : static_cast<float>(realDt);
        last = start;
        PumpEvents();
        if (!running_) break;
        // Minimised, the island keeps working but nobody looks: no drawing, few frames.
        const bool shown =
            screenshotRun || (SDL_GetWindowFlags(window_.window) & SDL_WINDOW_MINIMIZED) == 0;
        Frame(dt, static_cast<float>(realDt), shown);
        // The level has started: the time away plays before the first frame the player sees.
        if (frame == 1) {
            PlayTimeAway([this] {
                PumpEvents();
                platform::BuildUiDrawList(ui_);
                renderer_.RenderFrame(Engine::Get().scene(), ui_, width_, height_);
                SDL_GL_SwapWindow(window_.window);
            });
            last = SDL_GetPerformanceCounter();
        }
        if (screenshotRun && frame >= options_.frames) {
            exitCode = SaveScreenshot(options_.screenshotPath) ? 0 : 1;
            running_ = false;
        }
        if (screenshotRequested_) {
            SaveScreenshot(TimestampedScreenshotName());
            screenshotRequested_ = false;
        }
        if (shown) {
            if (waitEachFrame_) renderer_.WaitForFrame();
            SDL_GL_SwapWindow(window_.window);
            if (frame == 1) firstFrameSeconds_ = SecondsSinceStart();
        }
        if (!screenshotRun) CapFrameRate(shown ? kMinFrameSeconds : kHiddenFrameSeconds);
    }
    if (options_.stats) LogStats();
    Stop();
    return exitCode;
}

double DesktopApp::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

// The figures of docs/performance.md, one run at a time: the real frame times, how long the
// first frame took to reach the screen, and the most memory the process held.
void DesktopApp::LogStats() const {
    platform::Log::Info("Stats: frame times: " + frameTimes_.Summary());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    char line[160];
    std::snprintf(line, sizeof line,
                  "Stats: first frame presented %.0f ms after start; peak memory %.1f MB (%dx%d)",
                  firstFrameSeconds_ * 1000, static_cast<double>(usage.ru_maxrss) / 1024, width_,
                  height_);
    platform::Log::Info(line);
    const platform::audio::MixerStats sound = mixer_.stats();
    std::snprintf(line, sizeof line,
                  "Stats: sound: %s, %llu frames mixed, %llu under-runs, %llu plays over their cap",
                  audio_.isOpen() ? "playing" : "silent",
                  static_cast<unsigned long long>(sound.framesRendered),
                  static_cast<unsigned long long>(sound.underruns),
                  static_cast<unsigned long long>(sound.cappedPlays));
    platform::Log::Info(line);
}

// Without a device (or with --audio none) no mixer is installed and the game asks nothing.
void DesktopApp::StartSound() {
    if (options_.audio == "none") {
        platform::Log::Info("Sound: off (--audio none)");
        return;
    }
    if (audio_.Open(mixer_)) platform::audio::AudioOut::Install(&mixer_);
}

void DesktopApp::Frame(float dt, float realDt, bool draw) {
    if (draw) {
        window_.DrawableSize(width_, height_);
        if (width_ != platform::Screen::width() || height_ != platform::Screen::height())
            platform::Screen::SetSize(width_, height_);
    }
    ApplyDisplaySettings();
    GameApp::Frame(dt);
    ++framesRun_;
    if (options_.crewScene) {
        // The level starts on the first frame and the chest sets itself up on the second.
        constexpr int kCrewSceneFrame = 3;
        if (framesRun_ == kCrewSceneFrame) BuildCrewScene();
        if (framesRun_ >= kCrewSceneFrame) UpdateCrewScene();
    }
    UpdateFigures(realDt);
    if (!draw) return;
    platform::BuildUiDrawList(ui_);
    if (options_.testScene) AppendTestInterface(ui_, width_, height_);
    renderer_.RenderFrame(Engine::Get().scene(), ui_, width_, height_);
    overlay_.Draw(figures_);
}

// `realDt` is the wall-clock time of the frame, also in screenshot runs whose game steps are
// fixed: the overlay shows what drawing costs, not what the game was told.
void DesktopApp::UpdateFigures(float realDt) {
    // Smoothed over about half a second of frames, so the figure can be read.
    float ms = realDt * 1000.0f;
    figures_.frameMs =
        figures_.frameMs <= 0 ? ms : figures_.frameMs + (ms - figures_.frameMs) * 0.05f;
    figures_.gameTime = platform::Time::time();
    figures_.frameCount = platform::Time::frameCount();
    figures_.timeScale = platform::Time::timeScale();
    // Counting keys is a query on the save file: only while the overlay shows it, twice a second.
    storeCountAge_ += realDt;
    if (overlay_.visible() && storeCountAge_ >= 0.5f) {
        storeCountAge_ = 0;
        figures_.storeKeys = Engine::Get().store().Count();
    }
    figures_.width = width_;
    figures_.height = height_;
}

void DesktopApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (overlay_.Consume(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat != 0) break;
                if (e.key.keysym.sym == SDLK_F1) overlay_.Toggle();
                if (e.key.keysym.sym == SDLK_F12) screenshotRequested_ = true;
                if (e.key.keysym.sym == SDLK_ESCAPE) OnEscape();
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0))
                    window_.ToggleFullscreen();
                break;
            // Touches arrive as finger events below; SDL's mouse copies of them are dropped.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    OnPointerDown(WindowToPixels(static_cast<float>(e.button.x),
                                                 static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    OnPointerUp(WindowToPixels(static_cast<float>(e.button.x),
                                               static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    OnPointerMove(WindowToPixels(static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) OnWheel(e.wheel);
                break;
            case SDL_FINGERDOWN:
                OnPointerDown(FingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                OnPointerMove(FingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                OnPointerUp(FingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            default:
                break;
        }
    }
}

platform::Vec2 DesktopApp::WindowToPixels(float windowX, float windowY) const {
    platform::Vec2 p;
    window_.ToPixels(windowX, windowY, p.x, p.y);
    return p;
}

// Finger positions come as shares of the window.
platform::Vec2 DesktopApp::FingerToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.window, &ww, &wh);
    return WindowToPixels(x * static_cast<float>(ww), y * static_cast<float>(wh));
}

// A press is a click only once it is let go without having moved far: a drag scrolls the list
// under it and presses nothing, not even the button it began on.
void DesktopApp::OnPointerDown(platform::Vec2 px) {
    platform::Input::MoveTo(px);
    platform::UiInput::DragBegin(px);
}

void DesktopApp::OnPointerMove(platform::Vec2 px) {
    platform::Input::MoveTo(px);
    platform::UiInput::DragMove(px);
}

// The same path the headless game's taps take: the interface first, then the world.
void DesktopApp::OnPointerUp(platform::Vec2 px) {
    platform::Input::MoveTo(px);
    platform::Vec2 at;
    if (!platform::UiInput::DragEnd(px, &at)) return;
    ++figures_.presses;
    figures_.pressX = at.x;
    figures_.pressY = at.y;
    // One line a click: what it met, for a player's report and for the desktop tests.
    platform::GameObject* target = platform::UiInput::HitTest(at).target;
    platform::Log::Info("Press at " + std::to_string(static_cast<int>(at.x)) + "," +
                        std::to_string(height_ - static_cast<int>(at.y)) + ": " +
                        (target != nullptr ? target->Path() : std::string("the island")));
}

void DesktopApp::OnWheel(const SDL_MouseWheelEvent& wheel) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    platform::UiInput::Wheel(WindowToPixels(static_cast<float>(x), static_cast<float>(y)), notches);
}

void DesktopApp::OnEscape() {
    const EscapeResult r = PressTopWindowClose();
    if (r.window.empty()) return;
    platform::Log::Info("Escape: " + r.window +
                        (r.pressed          ? " close pressed"
                         : r.button.empty() ? " has no close button"
                                            : " close not pressable"));
}

void DesktopApp::ApplyDisplaySettings() {
    const auto& display = Engine::Get().display();
    // Screenshot runs go as fast as they can; the picture does not depend on it.
    int vsync = options_.screenshotPath.empty() ? std::max(0, display.vSyncCount) : 0;
    if (vsync != appliedVSync_) {
        if (SDL_GL_SetSwapInterval(vsync) != 0 && vsync > 1) SDL_GL_SetSwapInterval(1);
        appliedVSync_ = vsync;
    }
    int keepAwake = display.keepAwake ? 1 : 0;
    if (keepAwake != appliedKeepAwake_) {
        if (keepAwake != 0) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
        appliedKeepAwake_ = keepAwake;
    }
}

// Frames are paced against absolute deadlines, so SDL_Delay's whole milliseconds do not add
// up to a faster rate; a late frame moves the schedule rather than bursting to catch up.
void DesktopApp::CapFrameRate(double seconds) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto period = static_cast<uint64_t>(static_cast<double>(frequency) * seconds);
    uint64_t now = SDL_GetPerformanceCounter();
    nextFrame_ = nextFrame_ == 0 ? now + period : nextFrame_ + period;
    if (nextFrame_ <= now) {
        nextFrame_ = now;
        return;
    }
    double ms = static_cast<double>(nextFrame_ - now) * 1000.0 / static_cast<double>(frequency);
    SDL_Delay(static_cast<Uint32>(ms + 0.5));
}

// Screenshots are rare: the frame read back (8 MB at 1080x1920) is not kept for the next one.
bool DesktopApp::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels;
    if (!renderer_.ReadPixels(width_, height_, pixels)) return false;
    if (!platform::render::WriteOpaquePngBottomUp(path, width_, height_, pixels)) return false;
    platform::Log::Info("Screenshot: " + path + " (" + std::to_string(width_) + "x" +
                        std::to_string(height_) + ")");
    return true;
}
