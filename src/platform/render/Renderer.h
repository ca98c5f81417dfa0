// SPDX-License-Identifier: MIT
#pragma once
// One frame of the game on screen: the camera's background, the world's shapes and
// particles, the panels standing in the world, then the interface. Talks to GL only, never to the
// window system, so any front end that can make a GL ES 3.0 or GL 3.3 core context can use it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DecorationPass.h"
#include "platform/render/DrawTransforms.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Gl.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/Program.h"
#include "platform/render/ShapePass.h"
#include "platform/render/UiPass.h"
#include "platform/ui/WorldPanels.h"

namespace platform::render {

struct RendererOptions {
    GlslDialect dialect = GlslDialect::Es300;
    std::string fontPath;
    // Samples a pixel for smooth edges, where the GPU does them in hardware. A software
    // rasteriser (llvmpipe) would spend twice the frame on them: it gets one, unless
    // LIFTOFF_SAMPLES in the environment asks for a count (to check the path there).
    int samples = 4;
    // Small solids (fruit, pebbles, the crew's limbs, ground shadows) put into the world on the
    // processor and drawn in one plain draw a batch instead of one instance each. The same
    // picture; for SwiftShader in a browser, which draws every instance as a draw of its own.
    bool mergeSmallShapes = false;
};

class Renderer {
  public:
    // Needs the context current. Returns false when GL itself is unusable; a missing font or
    // a failing pass only logs, and the rest still draws.
    bool Init(gl::ProcLoader loader, const RendererOptions& options);
    void Shutdown();

    // The font's atlas is work for the processor only: started before the window and its GL
    // context are made (some 50 ms with llvmpipe), its rasterising (as long again) overlaps them
    // instead of holding up the first frame. Init starts it itself when this was not called.
    void StartLoadingFont(const std::string& fontPath);

    // Without an active camera the world is skipped and the interface drawn over a neutral
    // background.
    void RenderFrame(const Scene& scene, const std::vector<UiDrawItem>& ui, int width, int height);

    // Returns once GL has finished the frame's drawing: for window systems whose swap does not
    // wait, so drawn frames cannot pile up in the driver.
    void WaitForFrame() const;

    // The back buffer as RGBA rows, bottom row first, as GL reads them.
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

    const std::string& description() const { return description_; }  // GL vendor, version

  private:
    void DrawWorldPanels(const Camera& camera, const ViewState& view, int height);
    void BakePictures();
    // Binds the multisampled target (made or remade at this size) when edges are smoothed.
    void BeginSamples(int width, int height);
    void ResolveSamples(int width, int height);
    void ReleaseSamples();
    // The launch watched: how far the view rises and how much of the interface shows.
    Vec3 FollowFocus(const Scene& scene, float dt);

    FontAtlas font_;
    ShapePass shapes_;
    DecorationPass decoration_;  // the ground's tufts, flowers, pebbles and paths
    ParticlePass particles_;
    UiPass ui_;
    PictureAtlas pictures_;
    bool picturesTried_ = false;  // baked once, at the first frame: the assets are known by then
    // A shown ViewFocus: where it was first seen, how far into the follow the view is (0..1,
    // eased in and out), the last rise (for the way back) and the interface's opacity.
    bool focusSeen_ = false;
    float focusBaseY_ = 0, focusBlend_ = 0, lastRise_ = 0, interfaceFade_ = 1;
    DrawTransforms transforms_;
    // Kept between frames so their storage is reused.
    std::vector<WorldPanel> panels_;
    std::vector<UiDrawItem> panelItems_, panelScaled_;
    std::vector<std::pair<float, size_t>> panelOrder_;
    int samples_ = 0;  // 0: drawn straight into the window
    int targetWidth_ = 0, targetHeight_ = 0;
    GLuint sampledFramebuffer_ = 0, sampledColor_ = 0, sampledDepth_ = 0;
    GLuint resolvedFramebuffer_ = 0, resolvedColor_ = 0;
    bool ready_ = false;
    bool fontStarted_ = false;
    std::string description_;
};

}  // namespace platform::render
