// SPDX-License-Identifier: MIT
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace platform::render {
namespace {

// Shown when the scene has no camera yet, e.g. while the first level loads.
constexpr Color kNoCameraBackground{0.12f, 0.14f, 0.18f, 1};
// The least size of a label in a panel standing in the world, in pixels: readable on a phone.
constexpr float kMinWorldTextPx = 12.0f;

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

// See RendererOptions::samples. At most what the driver offers; 1 or less is none.
int SamplesFor(const std::string& renderer, int wanted) {
    if (const char* forced = std::getenv("LIFTOFF_SAMPLES"))
        wanted = std::atoi(forced);
    else if (renderer.find("llvmpipe") != std::string::npos ||
             renderer.find("softpipe") != std::string::npos ||
             renderer.find("SwiftShader") != std::string::npos)
        wanted = 1;
    GLint most = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &most);
    int samples = std::min(wanted, static_cast<int>(most));
    if (samples > 1)
        Log::Info("Renderer: edges smoothed with " + std::to_string(samples) + " samples a pixel");
    return samples > 1 ? samples : 0;
}

}  // namespace

bool Renderer::Init(gl::ProcLoader loader, const RendererOptions& options) {
    if (!gl::Load(loader)) {
        Log::Error("Renderer: GL is missing functions; nothing is drawn");
        return false;
    }
    description_ = GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
    Log::Info("Renderer: " + description_);
    samples_ = SamplesFor(GlString(GL_RENDERER), options.samples);
    // Rasterised while the game boots, if not already since before the window; the first frame
    // waits for it.
    StartLoadingFont(options.fontPath);
    bool ok = shapes_.Init(options.dialect, options.mergeSmallShapes);
    ok = particles_.Init(options.dialect) && ok;
    ok = ui_.Init(options.dialect, font_) && ok;
    if (!ok) Log::Error("Renderer: a pass failed to start; what it draws is left out");
    ready_ = true;
    return true;
}

void Renderer::StartLoadingFont(const std::string& fontPath) {
    if (fontStarted_) return;
    fontStarted_ = true;
    font_.StartLoading(fontPath);
}

void Renderer::Shutdown() {
    if (!ready_) return;
    font_.FinishLoading();
    fontStarted_ = false;
    ReleaseSamples();
    ui_.SetPictures(nullptr);
    pictures_.Shutdown();
    picturesTried_ = false;
    decoration_.Shutdown();
    shapes_.Shutdown();
    particles_.Shutdown();
    ui_.Shutdown();
    ready_ = false;
}

void Renderer::RenderFrame(const Scene& scene, const std::vector<UiDrawItem>& ui, int width,
                           int height) {
    if (!ready_ || width <= 0 || height <= 0) return;
    font_.FinishLoading();
    if (!picturesTried_) BakePictures();
    BeginSamples(width, height);
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    const Camera* camera = ActiveCamera(scene);
    Color bg = camera != nullptr ? camera->background : kNoCameraBackground;
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        const auto& clock = Engine::Get().clock();
        transforms_.Update(scene, {clock.time, clock.deltaTime, clock.fixedAccumulator});
        ViewState view = MakeViewState(*camera, FollowFocus(scene, clock.unscaledDeltaTime));
        view.pixelsPerMetre =
            static_cast<float>(height) / (2 * std::tan(camera->fieldOfView * kDeg2Rad * 0.5f));
        shapes_.Draw(scene, view, transforms_);
        decoration_.Draw(shapes_, view);
        particles_.Draw(scene, view, transforms_);
        DrawWorldPanels(*camera, view, height);
    }
    ui_.Draw(ui, width, height, interfaceFade_);
    ResolveSamples(width, height);
}

void Renderer::BeginSamples(int width, int height) {
    if (samples_ == 0) return;
    if (sampledFramebuffer_ == 0 || width != targetWidth_ || height != targetHeight_) {
        ReleaseSamples();
        gl::GenFramebuffers(1, &sampledFramebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
        gl::GenRenderbuffers(1, &sampledColor_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, sampledColor_);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                    sampledColor_);
        gl::GenRenderbuffers(1, &sampledDepth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, sampledDepth_);
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                           height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    sampledDepth_);
        bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // GL ES resolves samples only into a target of the same format, which the window's
        // may not be: through one of our own, then copied.
        gl::GenFramebuffers(1, &resolvedFramebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
        gl::GenRenderbuffers(1, &resolvedColor_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                    resolvedColor_);
        complete =
            complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
        if (!complete) {
            Log::Error("Renderer: no multisampled target; edges are drawn unsmoothed");
            ReleaseSamples();
            samples_ = 0;
            return;
        }
        targetWidth_ = width;
        targetHeight_ = height;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer_);
}

void Renderer::ResolveSamples(int width, int height) {
    if (samples_ == 0 || sampledFramebuffer_ == 0) return;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ReleaseSamples() {
    if (sampledFramebuffer_ == 0) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteRenderbuffers(1, &resolvedColor_);
    gl::DeleteFramebuffers(1, &resolvedFramebuffer_);
    resolvedFramebuffer_ = resolvedColor_ = 0;
    gl::DeleteRenderbuffers(1, &sampledDepth_);
    gl::DeleteRenderbuffers(1, &sampledColor_);
    gl::DeleteFramebuffers(1, &sampledFramebuffer_);
    sampledFramebuffer_ = sampledColor_ = sampledDepth_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

// The view eases into the follow over about half a second, rises with the object while it is
// shown, and eases back down once it is hidden; the interface fades out and in with it.
Vec3 Renderer::FollowFocus(const Scene& scene, float dt) {
    constexpr float kEaseSeconds = 0.5f;
    const ViewFocus* focus = nullptr;
    scene.ForEach<ViewFocus>([&](const ViewFocus* f) {
        if (focus == nullptr && f->enabled) focus = f;
    });
    const float step = std::clamp(dt, 0.0f, 0.1f) / kEaseSeconds;
    if (focus != nullptr) {
        float y = transforms_.World(focus->gameObject()).GetTranslation().y;
        if (!focusSeen_) focusBaseY_ = y;
        focusSeen_ = true;
        focusBlend_ = std::min(1.0f, focusBlend_ + step);
        lastRise_ = std::clamp((y - focusBaseY_) * focus->follow, 0.0f, focus->maxRise);
    } else {
        focusSeen_ = false;
        focusBlend_ = std::max(0.0f, focusBlend_ - step);
    }
    float eased = focusBlend_ * focusBlend_ * (3 - 2 * focusBlend_);
    interfaceFade_ = 1 - eased;
    return {0, lastRise_ * eased, 0};
}

void Renderer::BakePictures() {
    picturesTried_ = true;
    Resources& resources = Engine::Get().resources();
    const nlohmann::json* file = resources.LoadJson("Atlas/Pictures");
    if (file == nullptr) {
        Log::Error("Renderer: Atlas/Pictures is missing; sprites keep their plain shapes");
        return;
    }
    TemplateLoader load = [&resources](const std::string& path) {
        return resources.LoadJson(path);
    };
    if (pictures_.Bake(*file, load, shapes_) > 0) ui_.SetPictures(&pictures_);
}

// Each panel is drawn at about one of its geometry's units to a screen pixel, so edges and
// glyphs get the same one-pixel smoothing as the interface's; the farthest panel goes first.
void Renderer::DrawWorldPanels(const Camera& camera, const ViewState& view, int height) {
    BuildWorldPanels(panels_, panelItems_);
    if (panels_.empty()) return;
    Mat4 toView = camera.ViewMatrix();
    panelOrder_.clear();
    for (size_t i = 0; i < panels_.size(); ++i) {
        float depth =
            toView.TransformPoint(transforms_.World(panels_[i].canvas).GetTranslation()).z;
        if (depth > camera.nearClipPlane && panels_[i].count > 0) panelOrder_.push_back({depth, i});
    }
    std::sort(panelOrder_.begin(), panelOrder_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    float pixelsPerMetreAtOne =
        static_cast<float>(height) / (2 * std::tan(camera.fieldOfView * kDeg2Rad * 0.5f));
    for (const auto& [depth, index] : panelOrder_) {
        const WorldPanel& panel = panels_[index];
        Mat4 world = transforms_.World(panel.canvas);
        float objectScale = Length(world.TransformDirection({1, 0, 0}));
        float k = pixelsPerMetreAtOne / depth / panel.unitsPerMetre * objectScale;
        // A panel far off or small (a worker's progress ring on a phone) still shows its
        // smallest label at a readable size: it is drawn larger round its origin.
        float smallestFont = 0;
        for (size_t i = 0; i < panel.count; ++i) {
            const UiDrawItem& item = panelItems_[panel.first + i];
            if (item.kind == UiDrawItem::Text && item.fontPx > 0 && !item.text.empty())
                smallestFont = smallestFont > 0 ? std::min(smallestFont, item.fontPx) : item.fontPx;
        }
        k = std::clamp(k, 0.01f, 100.0f);
        // The geometry is laid out at `grown` pixels a unit and mapped back to the world at `k`.
        float grown = smallestFont > 0 ? std::max(k, kMinWorldTextPx / smallestFont) : k;
        // Element by element, so the labels' storage is reused once warm.
        panelScaled_.resize(panel.count);
        for (size_t i = 0; i < panel.count; ++i) panelScaled_[i] = panelItems_[panel.first + i];
        for (UiDrawItem& item : panelScaled_) {
            item.x *= grown;
            item.y *= grown;
            item.w *= grown;
            item.h *= grown;
            item.fontPx *= grown;
        }
        Mat4 toClip = view.viewProjection * world *
                      Mat4::Scaling(Vec3::One() * (1.0f / (panel.unitsPerMetre * k)));
        ui_.DrawWorld(panelScaled_, toClip);
    }
}

void Renderer::WaitForFrame() const {
    if (ready_) gl::Finish();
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
