/*
 * Opens the game's window with a GL context through SDL and converts between window points and
 * drawable pixels. Open tries ES first and desktop core second, keeps the first window and context
 * pair that works and notes in gles which it was. Close releases both, and the two conversions
 * need a window that Open has made.
 */
#include "GlWindow.h"

namespace {

// SDL reads these attributes while it makes the window and context, so this has to run before
// SDL_CreateWindow. The reset clears what the previous try asked for.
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

bool GlWindow::Open(const char* title, int width, int height, DesktopOptions::Gl which,
                    std::string& error) {
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    bool tries[2] = {true, false};  // ES, then core
    for (bool es : tries) {
        // Any skips neither try; Es and Core each leave exactly one.
        if (which == DesktopOptions::Gl::Es && !es) continue;
        if (which == DesktopOptions::Gl::Core && es) continue;
        RequestContext(es);
        // The pixel format is fixed when the window is made, so each try gets its own.
        window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
        if (window == nullptr) {
            // A failed first try leaves its text here even when the second succeeds, so error has
            // a meaning only when Open returns false.
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context != nullptr) {
            gles = es;
            return true;
        }
        error =
            std::string("no GL ") + (es ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return false;
}

void GlWindow::Close() {
    // The context goes before its window, and the nulls set below make a second Close do nothing.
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
    // A window 540 points wide with a 1080 pixel drawable gives 2; a zero size falls back to 1
    // instead of dividing by zero.
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    px = windowX * sx;
    // Flips y: with dh 1920 and sy 2, windowY 100 becomes 1920 - 200 = 1720.
    py = static_cast<float>(dh) - windowY * sy;
}
