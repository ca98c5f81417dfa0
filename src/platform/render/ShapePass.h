// SPDX-License-Identifier: MIT
#pragma once
#include <vector>
// Draws every shown Shape of the scene, lit by one sun, depth tested: one instanced draw per
// mesh kind (see ShapeBatches for the order).
#include "platform/render/DrawTransforms.h"
#include "platform/render/Meshes.h"
#include "platform/render/Program.h"
#include "platform/render/ShapeBatches.h"
#include "platform/scene/Scene.h"

namespace platform::render {

// What the camera contributes to every pass of a frame.
struct ViewState {
    Mat4 viewProjection;
    Vec3 eye;
    Vec3 right, up;            // world directions of the screen's x and y
    float pixelsPerMetre = 0;  // pixels a metre spans one metre in front of the eye
};

// `lift` moves the eye without turning it (the view following a launch); the camera's own
// values stay as they are.
ViewState MakeViewState(const Camera& camera, Vec3 lift = {});

class ShapePass {
  public:
    // `mergeSmall`: see RendererOptions::mergeSmallShapes.
    bool Init(GlslDialect dialect, bool mergeSmall = false);
    void Shutdown();
    void Draw(const Scene& scene, const ViewState& view, const DrawTransforms& transforms);
    // Solids gathered elsewhere (the interface's pictures), lit by the same sun, into whatever
    // framebuffer and viewport are bound.
    void DrawBatches(const ShapeBatches& batches, const Mat4& viewProjection, Vec3 eye);

  private:
    void Collect(const Scene& scene, const ViewState& view, const DrawTransforms& transforms);
    void UploadInstances(const ShapeBatches& batches);
    void AddGroundShadows(const Scene& scene, const DrawTransforms& transforms);
    void PointInstancesAt(uint32_t firstInstance);

    GLuint program_ = 0, vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
    GLint uViewProjection_ = -1, uEye_ = -1, uSun_ = -1, uTwoSided_ = -1;
    MeshRange ranges_[kDetailLevels][kShapeKindCount];
    // Each level's cylinder and cone by ShapePart; the whole solids are in ranges_.
    MeshRange cylinderParts_[kDetailLevels][4];
    MeshRange coneParts_[kDetailLevels][4];
    const MeshRange& RangeOf(const ShapeDraw& d) const;
    void AddPartRanges(MeshPack& pack);
    size_t instanceCapacity_ = 0;  // instances the GL buffer holds

    // The merged path: small solids put into the world on the CPU, one plain draw a ShapeDraw.
    struct MergedVertex {
        float position[3];  // in the world
        float normal[3];    // in the world, not of unit length
        float color[4];
    };
    bool InitMerged(GlslDialect dialect, const MeshData& pack);
    bool Merges(const ShapeDraw& d) const;
    void BuildMerged(const ShapeBatches& batches);
    void UploadMerged();
    bool mergeSmall_ = false;
    GLuint mergedProgram_ = 0, mergedVao_ = 0, mergedVertexBuffer_ = 0, mergedIndexBuffer_ = 0;
    GLint uMergedViewProjection_ = -1, uMergedEye_ = -1, uMergedSun_ = -1, uMergedTwoSided_ = -1;
    MeshData mesh_;  // the packed solids, kept on the CPU for the merged path
    std::vector<MergedVertex> mergedVertices_;
    std::vector<uint32_t> mergedIndices_;
    std::vector<MeshRange> mergedDraws_;  // by ShapeDraw; indexCount 0: drawn instanced
    size_t mergedVertexCapacity_ = 0, mergedIndexCapacity_ = 0;
    bool reportedBadKind_ = false;
    ShapeBatches batches_;
};

}  // namespace platform::render
