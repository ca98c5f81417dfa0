// SPDX-License-Identifier: MIT
#pragma once
// Playing ParticleSystems as small round sprites facing the camera, blended, depth tested.
#include <vector>

#include "platform/render/Program.h"
#include "platform/render/ShapePass.h"

namespace platform::render {

class ParticlePass {
  public:
    // All bursts of a frame share this budget; the rest of a busy frame is not drawn.
    static constexpr int kMaxParticles = 4096;

    bool Init(GlslDialect dialect);
    void Shutdown();
    void Draw(const Scene& scene, const ViewState& view, const DrawTransforms& transforms);

  private:
    struct Vertex {
        float centre[3];
        float corner[2];
        float size;
        float color[4];
    };
    void Append(const ParticleSystem& system, const DrawTransforms& transforms);

    GLuint program_ = 0, vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint uViewProjection_ = -1, uRight_ = -1, uUp_ = -1;
    std::vector<Vertex> vertices_;  // reserved once for the whole budget
};

}  // namespace platform::render
