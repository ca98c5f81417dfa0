#include "platform/render/ShapePass.h"

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/ShapeMath.h"
#include "platform/scene/GameObject.h"

namespace platform::render {
namespace {

const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    gl_Position = uViewProjection * world;
}
)";

// Half-Lambert sun plus a sky/ground ambient: flat colours stay readable on every side.
// High precision: world positions of a large scene lose whole units in half floats.
const char* const kFragmentSource = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uSun;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Open surfaces (planes) are seen from both sides; light the side facing the eye.
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    float sun = max(dot(n, -uSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = vec3(0.38, 0.40, 0.45) + 0.17 * sky + vec3(0.62, 0.60, 0.55) * sun;
    fragColor = vec4(uColor.rgb * light, uColor.a);
}
)";

// The sun shines down from behind the default view, a little from the left.
constexpr Vec3 kSunDirection{0.35f, -0.85f, 0.40f};

}  // namespace

ViewState MakeViewState(const Camera& camera) {
    ViewState v;
    v.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const GameObject* o = camera.gameObject();
    v.eye = o->position();
    Mat4 rotation = Mat4::RotationEuler(o->eulerAngles());
    v.right = Normalize(rotation.TransformDirection({1, 0, 0}));
    v.up = Normalize(rotation.TransformDirection({0, 1, 0}));
    return v;
}

bool ShapePass::Init(GlslDialect dialect) {
    program_ = BuildProgram("shapes", kVertexSource, kFragmentSource, dialect);
    if (program_ == 0) return false;
    uViewProjection_ = gl::GetUniformLocation(program_, "uViewProjection");
    uModel_ = gl::GetUniformLocation(program_, "uModel");
    uNormalMatrix_ = gl::GetUniformLocation(program_, "uNormalMatrix");
    uColor_ = gl::GetUniformLocation(program_, "uColor");
    uEye_ = gl::GetUniformLocation(program_, "uEye");
    uSun_ = gl::GetUniformLocation(program_, "uSun");

    MeshPack pack = PackAllMeshes();
    for (int k = 0; k < 5; ++k) ranges_[k] = pack.ranges[k];
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(pack.data.vertices.size() * sizeof(MeshVertex)),
                   pack.data.vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &indexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(pack.data.indices.size() * sizeof(uint16_t)),
                   pack.data.indices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::BindVertexArray(0);
    translucent_.reserve(64);
    return true;
}

void ShapePass::Shutdown() {
    if (program_ != 0) gl::DeleteProgram(program_);
    if (vertexBuffer_ != 0) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) gl::DeleteBuffers(1, &indexBuffer_);
    if (vao_ != 0) gl::DeleteVertexArrays(1, &vao_);
    program_ = vao_ = vertexBuffer_ = indexBuffer_ = 0;
}

void ShapePass::Draw(const Scene& scene, const ViewState& view, const DrawTransforms& transforms) {
    if (program_ == 0) return;
    gl::UseProgram(program_);
    gl::BindVertexArray(vao_);
    gl::UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection.m);
    gl::Uniform3f(uEye_, view.eye.x, view.eye.y, view.eye.z);
    Vec3 sun = Normalize(kSunDirection);
    gl::Uniform3f(uSun_, sun.x, sun.y, sun.z);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    translucent_.clear();
    scene.ForEach<Shape>([&](const Shape* s) {
        if (!s->enabled) return;
        Color color = s->DrawColor();
        if (color.a <= 0.0f) return;
        if (color.a < 1.0f) {
            translucent_.push_back({s, color});
        } else {
            DrawOne(*s, color, transforms);
        }
    });

    // See-through solids go last, blended over what is behind, without hiding each other.
    if (!translucent_.empty()) {
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        for (const Translucent& t : translucent_) DrawOne(*t.shape, t.color, transforms);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    gl::BindVertexArray(0);
}

void ShapePass::DrawOne(const Shape& shape, Color color, const DrawTransforms& transforms) {
    int kind = static_cast<int>(shape.kind);
    if (kind < 0 || kind >= 5) {
        // Once is enough: the same object would repeat it every frame.
        if (!reportedBadKind_)
            Log::Error("Renderer: shape of unknown kind " + std::to_string(kind) + " on " +
                       shape.gameObject()->Path() + " is not drawn");
        reportedBadKind_ = true;
        return;
    }
    Mat4 model = ShapeModelMatrix(shape, transforms.World(shape.gameObject()));
    Mat3 normal = NormalMatrix(model);
    gl::UniformMatrix4fv(uModel_, 1, GL_FALSE, model.m);
    gl::UniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, normal.data());
    gl::Uniform4f(uColor_, color.r, color.g, color.b, color.a);
    const MeshRange& r = ranges_[kind];
    gl::DrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(r.firstIndex) * sizeof(uint16_t)));
}

}  // namespace platform::render
