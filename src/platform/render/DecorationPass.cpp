// SPDX-License-Identifier: MIT
#include "platform/render/DecorationPass.h"

#include <cstring>

#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace platform::render {

// Keeps the decoration's layout and batches between frames and hands them to the shape pass. The
// first Draw loads the layout, later ones reuse it, and Shutdown forgets it so that a later Draw
// loads it again.
void DecorationPass::Load() {
    // Set before the read, so a missing file is tried and reported once, not at every frame.
    loaded_ = true;
    const nlohmann::json* file = Engine::Get().resources().LoadJson(file_);
    if (file == nullptr) {
        Log::Error(std::string("Decoration: ") + file_ + " is missing; the ground is left bare");
        return;
    }
    ReadDecoration(*file, layout_);
}

void DecorationPass::Draw(ShapePass& shapes, const ViewState& view) {
    if (!loaded_) Load();
    if (layout_.solids.empty()) return;
    if (!batchedFor_ ||
        std::memcmp(batchedFor_->m, view.viewProjection.m, sizeof(view.viewProjection.m)) != 0) {
        batches_.Begin(view.eye, view.pixelsPerMetre, view.viewProjection);
        for (const DecorationSolid& s : layout_.solids) batches_.Add(s.kind, s.model, s.color);
        batches_.Finish();
        batchedFor_ = view.viewProjection;
    }
    shapes.DrawBatches(batches_, view.viewProjection, view.eye);
}

void DecorationPass::Shutdown() {
    loaded_ = false;
    layout_ = {};
    // Without this, a layout loaded later would be drawn with the old batches if the view were the
    // same.
    batchedFor_.reset();
}

}  // namespace platform::render
