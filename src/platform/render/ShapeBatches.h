// SPDX-License-Identifier: MIT
#pragma once
// The frame's shapes as a few instanced draws, worked out on the CPU so the order can be
// checked without GL. A software rasteriser pays for every draw call and for every pixel it
// shades, so:
// - opaque solids go in one draw per mesh kind, nearest first, with the kinds whose members lie
//   behind the rest (boxes: the ground, the sand and the sea) last, so the depth test rejects
//   hidden pixels before they are shaded; mirrored ones (a negative scale turns their triangles'
//   winding round) in a draw of their own, so the pass can cull the far sides of every solid;
// - see-through solids keep the scene's order, as blending needs, one draw per run of the
//   same kind;
// - opaque round solids small on screen (most spheres are: fruit, pebbles, the crew's heads
//   and hands; so are most logs, limbs and tree tops) take fewer sides, as few as keep the
//   outline within half a pixel of the round one;
// - shapes wholly outside the view are left out: their triangles would still be lit and
//   clipped one by one before the rasteriser found them off screen;
// - a cylinder's or a cone's flat end turned away from the eye is left out of its draw: culled,
//   it would show no pixel, but its triangles would still be lit and set up one by one (most
//   cylinders stand upright, seen from above; a ground shadow is a flat disc's top alone);
// - a level box whose top lies inside a wide level box standing in it (the island's grass in the
//   sand, the sand in the shallows, the shallows in the sea) is drawn as the frame around that
//   one: the top it hides would cost a depth test per pixel of most of the screen, once per
//   layer, only to be thrown away.
// Storage is kept between frames: once warm, a frame allocates nothing.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Meshes.h"
#include "platform/scene/Components.h"

namespace platform::render {

// What the shader reads per drawn shape; laid out as the instance buffer holds it.
struct ShapeInstance {
    float model[16];  // column-major world matrix of the unit solid
    float normal[9];  // column-major cofactor matrix (see NormalMatrix)
    float color[4];   // rgba, not premultiplied
};

// Which triangles of a cylinder or a cone an instance needs (see the header's note on ends).
enum class ShapePart : uint8_t {
    Whole,
    NoBottom,  // a cylinder's side and top; a cone's side
    NoTop,     // a cylinder's side and bottom
    TopOnly,   // a cylinder's top: a flat disc seen from above, e.g. a ground shadow
};

struct ShapeDraw {
    ShapeKind kind = ShapeKind::Box;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    bool blended = false;   // drawn over what is there, without writing depth
    bool mirrored = false;  // opaque draws only: the instances' triangles wind clockwise
    int detail = 0;         // opaque round solids only: the level of the solid (see Meshes)
    ShapePart part = ShapePart::Whole;  // opaque cylinders and cones only
};

// Round solids at most this many pixels in radius on screen take each level of detail: its
// widened polygon (see BuildReducedMesh) strays from the circle by at most 0.018 r for 12 sides
// and 0.048 r for 8, under 0.4 pixels at these radii. Spheres count their largest radius;
// cylinders and cones that of their round section, seen from their nearest possible point.
// Spheres shade smoothly both ways and go coarse sooner; the sides of cylinders and cones, lit
// per vertex, show fewer sides as bands across their width (a rocket's nose), so they wait.
constexpr float kSphereDetailMaxRadiusPx[kDetailLevels] = {1e30f, 20.0f, 8.0f};
constexpr float kDetailMaxRadiusPx[kDetailLevels] = {1e30f, 14.0f, 5.0f};

constexpr int kShapeKindCount = 6;

class ShapeBatches {
  public:
    // Empties the frame; `eye` is where the camera stands, for the near-first order;
    // `pixelsPerMetre` is how many pixels a metre spans one metre in front of the eye (0: every
    // solid keeps its full detail); with `viewProjection`, shapes wholly outside the view are left
    // out.
    void Begin(Vec3 eye, float pixelsPerMetre = 0,
               const std::optional<Mat4>& viewProjection = std::nullopt);
    // One shape of the frame, in scene order. A kind outside the enum is not drawn (false); a
    // shape out of view is not drawn either, but that is no fault (true).
    bool Add(ShapeKind kind, const Mat4& model, Color color);
    // A cylinder flat on the ground, of which only the top can be seen (a ground shadow): drawn
    // as that disc alone while the eye is above it.
    void AddGroundDisc(const Mat4& model, Color color);
    // Orders the frame's shapes into instances() and draws().
    void Finish();

    const std::vector<ShapeInstance>& instances() const { return instances_; }
    const std::vector<ShapeDraw>& draws() const { return draws_; }

  private:
    struct Pending {
        int kind;
        float distance;  // to the farthest corner of the shape's world box
        uint32_t order;  // scene order, to keep ties and see-through shapes stable
        bool blended;
        bool mirrored;
        int detail;
        bool framed = false;  // drawn as the frame around the box standing in it instead
        ShapePart part = ShapePart::Whole;
    };
    // An opaque box square to the world's axes, as its world box.
    struct LevelBox {
        uint32_t pending;
        Vec3 min, max;
        Color color;
    };
    int DetailOnScreen(ShapeKind kind, const Mat4& model) const;
    ShapePart PartSeen(ShapeKind kind, const Mat4& model) const;
    void Push(int kind, const Mat4& model, Color color);
    void FrameCoveredLayers();
    void AddFrame(const LevelBox& under, const LevelBox& over);

    Vec3 eye_;
    float pixelsPerMetre_ = 0;
    std::optional<Mat4> viewProjection_;
    std::vector<Pending> pending_;
    std::vector<ShapeInstance> staged_;  // by scene order, index = Pending::order
    std::vector<LevelBox> levelBoxes_;
    std::vector<uint32_t> opaque_;  // indices into pending_, then sorted
    std::vector<ShapeInstance> instances_;
    std::vector<ShapeDraw> draws_;
};

// True when every corner of the unit cube under `model` lies beyond one and the same side of
// the view volume of `viewProjection` (GL clip space): nothing inside the cube can be seen.
// Cubes that straddle a side, or reach round behind the eye, count as seen.
bool OutOfView(const Mat4& viewProjection, const Mat4& model);

// The world box of a box whose model matrix only scales (by positive factors) and moves it,
// e.g. a layer of ground; nothing for a turned, sheared or mirrored one.
std::optional<std::pair<Vec3, Vec3>> LevelBoxBounds(const Mat4& model);

// Distance from `eye` to the farthest corner of the world-aligned box around the unit cube
// under `model`. Small solids come out near their own distance; a wide layer of ground comes
// out far, so it sorts behind what stands on it.
float FarthestCornerDistance(const Mat4& model, Vec3 eye);

// Which of the flat ends of the cylinder or cone under `model` face `eye`; an end seen edge-on
// within rounding counts as facing it, so no end that could show a pixel is left out.
struct EndsSeen {
    bool top = true, bottom = true;
};
EndsSeen EndsFacing(const Mat4& model, Vec3 eye);

}  // namespace platform::render
