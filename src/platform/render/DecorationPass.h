// SPDX-License-Identifier: MIT
#pragma once
// Draws the ground's decoration (see DecorationLayout) with the shapes' own program and sun, so
// it is lit as the island is. Read from the assets at the first frame; batched again only when
// the view moves (the launch followed), so a still frame costs one upload and a few draws.
#include <optional>

#include "platform/render/DecorationLayout.h"
#include "platform/render/ShapeBatches.h"
#include "platform/render/ShapePass.h"

namespace platform::render {

class DecorationPass {
  public:
    // The file is a path of the assets without ".json"; a missing one is one error line and
    // nothing drawn.
    explicit DecorationPass(const char* file = "Decoration/Island") : file_(file) {}
    void Draw(ShapePass& shapes, const ViewState& view);
    void Shutdown();

  private:
    void Load();

    const char* file_;
    bool loaded_ = false;
    DecorationLayout layout_;
    ShapeBatches batches_;
    std::optional<Mat4> batchedFor_;  // the view the batches were ordered for
};

}  // namespace platform::render
