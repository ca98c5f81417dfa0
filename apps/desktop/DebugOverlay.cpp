// SPDX-License-Identifier: MIT
#include "DebugOverlay.h"

#include "platform/core/Log.h"

// The overlay is a developer's tool: a build without Dear ImGui's backends has none, and F1
// says so in the log.
#if LIFTOFF_DEBUG_OVERLAY

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include LIFTOFF_IMGUI_SDL_HEADER

// Draws a Dear ImGui panel of timing and state figures over the game; a build without the backends
// gets versions that do nothing. Init creates the context and then the SDL and OpenGL backends,
// and Shutdown takes them down in reverse. Until Init has succeeded, and again after Shutdown,
// ready_ turns the other calls into no-ops. Draw paints into the current GL context, so it comes
// after the game's own picture.
bool DebugOverlay::Init(SDL_Window* window, SDL_GLContext context, bool gles) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in whatever folder the game runs from
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context) ||
        !ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
        platform::Log::Error("Debug overlay: Dear ImGui did not start; F1 shows nothing");
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void DebugOverlay::Shutdown() {
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

bool DebugOverlay::Consume(const SDL_Event& event) {
    if (!ready_ || !visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                   event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // Only mouse events can be withheld from the game. Keys always go on to it, so F1 can still
    // close the panel.
    return pointer && io.WantCaptureMouse;
}

void DebugOverlay::Draw(const OverlayFigures& f) {
    if (!ready_ || !visible_) return;
    // Both backends must begin their frame before ImGui::NewFrame, which uses the size and input
    // they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Liftoff Isle", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // 20 ms gives 50 fps; the test avoids dividing by zero before a frame has been timed.
    float fps = f.frameMs > 0 ? 1000.0f / f.frameMs : 0;
    ImGui::Text("frame      %.2f ms  (%.0f fps)", f.frameMs, fps);
    ImGui::Text("game time  %.2f s   x%.2f", f.gameTime, f.timeScale);
    ImGui::Text("frames     %d", f.frameCount);
    ImGui::Text("store keys %zu", f.storeKeys);
    ImGui::Text("screen     %d x %d px", f.width, f.height);
    if (f.presses > 0) ImGui::Text("press #%d  %.0f, %.0f px", f.presses, f.pressX, f.pressY);
    ImGui::Separator();
    // Unformatted, because a percent sign in a driver name or path would otherwise be read as a
    // format.
    ImGui::TextUnformatted(f.gl.c_str());
    ImGui::TextUnformatted(f.savePath.c_str());
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

#else

// The false answer also keeps the caller from toggling a panel that does not exist.
bool DebugOverlay::Init(SDL_Window*, SDL_GLContext, bool) {
    platform::Log::Info("Debug overlay: not in this build (LIFTOFF_DEBUG_OVERLAY off)");
    return false;
}
void DebugOverlay::Shutdown() {}
bool DebugOverlay::Consume(const SDL_Event&) {
    return false;
}
void DebugOverlay::Draw(const OverlayFigures&) {}

#endif
