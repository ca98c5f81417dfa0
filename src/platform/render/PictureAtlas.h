// SPDX-License-Identifier: MIT
#pragma once
// The interface's pictures (assets/Atlas/Pictures.json), baked once when the interface is first
// drawn: each is the island's own solids, lit by the island's sun, drawn at twice the size
// into a cell of one texture, brought down to size (which smooths its edges) and given a soft
// dark outline, so icons and island look one game. Sprites name a picture ("picture": "axe");
// a picture that failed to bake leaves its sprite drawn as its plain shape.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/PictureModel.h"
#include "platform/render/ShapePass.h"
#include "platform/render/UiGeometry.h"

namespace platform::render {

// What the bake puts round every picture: an outline `radius` cell pixels wide, fading over
// its last pixel, in `color` (straight alpha). Works on one cell of `rgba` (`stride` pixels a
// row), in place; texels left clear take the outline's colour so filtering adds no fringe.
struct OutlineStyle {
    float radius = 2.5f;  // [Limit: 0..6] pixels of the cell
    Color color{0.13f, 0.16f, 0.22f, 0.9f};
};
void OutlinePicture(uint8_t* rgba, int stride, int cellWidth, int cellHeight,
                    const OutlineStyle& style);

// Box-filters `src` (w x h RGBA) down by 2 into `dst` ((w/2) x (h/2)), weighting colours by
// their alpha so clear texels do not darken the edge.
void HalveImage(const std::vector<uint8_t>& src, int w, int h, std::vector<uint8_t>& dst);

class PictureAtlas {
  public:
    // Needs the context current and `shapes` started. Bakes every entry of `pictures` (the
    // file's json); entries that fail are logged and left out. Returns the count baked.
    int Bake(const nlohmann::json& pictures, const TemplateLoader& load, ShapePass& shapes);
    void Shutdown();

    GLuint texture() const { return texture_; }
    const PictureRects& rects() const { return rects_; }

  private:
    GLuint texture_ = 0;
    PictureRects rects_;
};

}  // namespace platform::render
