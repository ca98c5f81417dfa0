#include "platform/render/Renderer.h"

#include "platform/core/Log.h"

namespace platform::render {
namespace {

// Shown when the scene has no camera yet, e.g. while the first level loads.
constexpr Color kNoCameraBackground{0.12f, 0.14f, 0.18f, 1};

// The first camera shown and enabled, in creation order.
const Camera* ActiveCamera(const Scene& scene) {
    const Camera* found = nullptr;
    scene.ForEach<Camera>([&](const Camera* c) {
        if (found == nullptr && c->enabled) found = c;
    });
    return found;
}

std::string GlString(GLenum name) {
    const GLubyte* s = gl::GetString(name);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

bool Renderer::Init(gl::ProcLoader loader, const RendererOptions& options) {
    if (!gl::Load(loader)) {
        Log::Error("Renderer: GL is missing functions; nothing is drawn");
        return false;
    }
    description_ = GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
    Log::Info("Renderer: " + description_);
    font_.Load(options.fontPath);
    bool ok = shapes_.Init(options.dialect);
    ok = particles_.Init(options.dialect) && ok;
    ok = ui_.Init(options.dialect, font_) && ok;
    if (!ok) Log::Error("Renderer: a pass failed to start; what it draws is left out");
    ready_ = true;
    return true;
}

void Renderer::Shutdown() {
    if (!ready_) return;
    shapes_.Shutdown();
    particles_.Shutdown();
    ui_.Shutdown();
    ready_ = false;
}

void Renderer::RenderFrame(const Scene& scene, const std::vector<UiDrawItem>& ui, int width,
                           int height) {
    if (!ready_ || width <= 0 || height <= 0) return;
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    const Camera* camera = ActiveCamera(scene);
    Color bg = camera != nullptr ? camera->background : kNoCameraBackground;
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        ViewState view = MakeViewState(*camera);
        shapes_.Draw(scene, view);
        particles_.Draw(scene, view);
    }
    ui_.Draw(ui, width, height);
}

bool Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    if (!ready_ || width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Errors left by earlier drawing (e.g. a desktop-only call of the overlay on a GL ES
    // context) are not about the read; clear them so the check below sees only its own.
    for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {
    }
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    GLenum error = gl::GetError();
    if (error != GL_NO_ERROR) {
        Log::Error("Renderer: reading the frame back failed with GL error " +
                   std::to_string(error));
        return false;
    }
    return true;
}

}  // namespace platform::render
