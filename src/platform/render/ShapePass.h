#pragma once
// Draws every shown Shape of the scene, lit by one sun, depth tested.
#include <vector>

#include "platform/render/DrawTransforms.h"
#include "platform/render/Meshes.h"
#include "platform/render/Program.h"
#include "platform/scene/Scene.h"

namespace platform::render {

// What the camera contributes to every pass of a frame.
struct ViewState {
    Mat4 viewProjection;
    Vec3 eye;
    Vec3 right, up;  // world directions of the screen's x and y
};

ViewState MakeViewState(const Camera& camera);

class ShapePass {
  public:
    bool Init(GlslDialect dialect);
    void Shutdown();
    void Draw(const Scene& scene, const ViewState& view, const DrawTransforms& transforms);

  private:
    void DrawOne(const Shape& shape, Color color, const DrawTransforms& transforms);

    GLuint program_ = 0, vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint uViewProjection_ = -1, uModel_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uEye_ = -1,
          uSun_ = -1;
    MeshRange ranges_[5];
    bool reportedBadKind_ = false;
    // Drawn after the opaque ones; kept between frames so the storage is reused.
    struct Translucent {
        const Shape* shape;
        Color color;
    };
    std::vector<Translucent> translucent_;
};

}  // namespace platform::render
