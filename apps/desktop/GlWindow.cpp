// SPDX-License-Identifier: MIT
#include "GlWindow.h"

#include <cstdlib>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "LiftoffIcon.h"
#include "platform/core/Log.h"

namespace {

// A corner the player can still reach: the window's top 32 points on some display.
bool OnSomeDisplay(int x, int y, int width) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect d;
        if (SDL_GetDisplayBounds(i, &d) != 0) continue;
        const SDL_Rect top{x, y, width, 32};
        SDL_Rect seen;
        // Displays are judged one at a time, and at least 64 by 16 points of the strip must lie on
        // one of them. On a display spanning x 0 to 1920, a 540 wide window at x = 1870 shows 50
        // points and fails, while x = 1800 shows 120 and passes.
        if (SDL_IntersectRect(&d, &top, &seen) == SDL_TRUE && seen.w >= 64 && seen.h >= 16)
            return true;
    }
    return false;
}

// SDL reads these attributes when it makes the window and the context, so this runs before both.
// The reset clears whatever an earlier try asked for.
void RequestContext(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

void GlWindow::NameTheApplication() {
    // The user's own choice, when made, stands.
    setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 0);
}

bool GlWindow::Open(const char* title, const WindowPlace& place, DesktopOptions::Gl which,
                    std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = place.width, height = place.height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (place.x && place.y && OnSomeDisplay(*place.x, *place.y, width)) {
        x = *place.x;
        y = *place.y;
    }
    // Kept from the start, so a game opened in fullscreen still has a windowed place for Place to
    // report.
    windowed_ = place;
    windowed_.fullscreen = false;
    bool tries[2] = {true, false};  // ES, then core
    for (bool es : tries) {
        // A fixed choice skips the other kind, leaving one try and no fallback.
        if (which == DesktopOptions::Gl::Es && !es) continue;
        if (which == DesktopOptions::Gl::Core && es) continue;
        RequestContext(es);
        // The pixel format is fixed when the window is made, so each try gets its own.
        window = SDL_CreateWindow(title, x, y, width, height, flags);
        if (window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context != nullptr) {
            gles = es;
            SetIcon();
            return true;
        }
        // The message is built before the window is destroyed, as later SDL calls may replace the
        // error text. If both tries fail, the caller sees the second one's.
        error =
            std::string("no GL ") + (es ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

// The context goes before the window it was made for. Nulling both makes a second Close do nothing
// and lets Place fall back to windowed_.
void GlWindow::Close() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

void GlWindow::ToPixels(float windowX, float windowY, float& px, float& py) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    DrawableSize(dw, dh);
    // A 540 by 960 point window with a 1080 by 1920 pixel drawable has a scale of 2 each way, so
    // the point (100, 200) becomes px = 200 and py = 1920 - 400 = 1520.
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    px = windowX * sx;
    py = static_cast<float>(dh) - windowY * sy;
}

void GlWindow::SetIcon() {
    int w = 0, h = 0, n = 0;
    // The final 4 asks stb for RGBA whatever the PNG holds, which the row length of w * 4 below
    // relies on.
    unsigned char* rgba =
        stbi_load_from_memory(kLiftoffIconPng, sizeof kLiftoffIconPng, &w, &h, &n, 4);
    if (rgba == nullptr) {
        platform::Log::Warning("Window: the built-in icon does not read; the window has none");
        return;
    }
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }
    stbi_image_free(rgba);
}

bool GlWindow::fullscreen() const {
    // SDL's desktop fullscreen flag includes the bit of plain fullscreen, so the whole mask is
    // compared rather than tested for non-zero.
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                    SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowPlace GlWindow::Place() const {
    if (window == nullptr) return windowed_;
    WindowPlace place = windowed_;
    place.fullscreen = fullscreen();
    if (!place.fullscreen) {
        int x = 0, y = 0;
        SDL_GetWindowSize(window, &place.width, &place.height);
        SDL_GetWindowPosition(window, &x, &y);
        place.x = x;
        place.y = y;
    }
    return place;
}

void GlWindow::ToggleFullscreen() {
    if (window == nullptr) return;
    if (fullscreen()) {
        SDL_SetWindowFullscreen(window, 0);
        return;
    }
    // Read before the switch, since afterwards the window's size and position are those of the
    // fullscreen window.
    windowed_ = Place();
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        platform::Log::Warning(std::string("Window: no fullscreen: ") + SDL_GetError());
}
