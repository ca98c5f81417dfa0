// SPDX-License-Identifier: MIT
#include "platform/render/ShapePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/ShapeMath.h"
#include "platform/scene/GameObject.h"

namespace platform::render {
namespace {

// The light both vertex shaders share. Lit per vertex: half-Lambert sun plus a sky/ground
// ambient, so flat colours stay readable on every side. The light is a smooth function of the
// normal and the round solids have 24 sides, so lighting each pixel instead changed a level or
// two of colour, at most of a software renderer's frame time.
const char* const kLightSource = R"(
uniform vec3 uEye;
uniform vec3 uSun;
uniform bool uTwoSided;
out vec4 vColor;
void Light(vec3 n, vec3 world, vec4 color) {
    // Flat solids (planes, boxes squashed flat) are seen from both sides: light the side
    // facing the eye. Their faces are flat, so one vertex's answer holds for the whole face.
    if (uTwoSided && dot(n, uEye - world) < 0.0) n = -n;
    float sun = max(dot(n, -uSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = vec3(0.38, 0.40, 0.45) + 0.17 * sky + vec3(0.62, 0.60, 0.55) * sun;
    vColor = vec4(color.rgb * light, color.a);
}
)";

// Each instance brings its own world matrix, normal matrix and colour.
const char* const kVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    Light(normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal), world.xyz, aColor);
    gl_Position = uViewProjection * world;
}
)";

const char* const kFragmentSource = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The merged path's solids are already in the world: the same light, from world normals.
const char* const kMergedVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
void main() {
    Light(normalize(aNormal), aPosition, aColor);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One vertex shader: the shared light, then the pass's own inputs and main.
std::string WithLight(const char* vertexSource) {
    return std::string(kLightSource) + vertexSource;
}

// A solid of at most this many vertices is merged: the many small ones, whose instances cost
// SwiftShader more to start than to draw. Large ones (the big spheres, the rocket) stay
// instanced, so the merged buffer stays small.
constexpr uint32_t kMergeMaxVertices = 128;

// The sun shines down from behind the default view, a little from the left.
constexpr Vec3 kSunDirection{0.35f, -0.85f, 0.40f};

// Attribute locations of the instance data, as the vertex shader names them.
constexpr GLuint kModelLocation = 2, kNormalLocation = 6, kColorLocation = 9;
constexpr size_t kInitialInstances = 2048;

// Every rock is the same solid: turned about its own up by an angle that follows from where it
// stands, no two neighbours look alike, and a rock keeps its look from frame to frame.
Mat4 RockTurn(const Mat4& model) {
    Vec3 at = model.GetTranslation();
    float h = std::sin(at.x * 12.9898f + at.z * 78.233f) * 43758.547f;
    float degrees = (h - std::floor(h)) * 360.0f;
    return Mat4::RotationEuler({0, degrees, 0});
}

}  // namespace

// A cylinder's triangles are its side (two a side), its top and its bottom (one a side each), in
// that order, and a cone's its side and its bottom (one a side each): a solid without its bottom
// is the front of its range, a top alone the middle. A cylinder without its top is not one run
// of them, so its bottom and side are copied to the end of the pack, in that order.
void ShapePass::AddPartRanges(MeshPack& pack) {
    for (int level = 0; level < kDetailLevels; ++level) {
        const MeshRange cylinder = ranges_[level][static_cast<int>(ShapeKind::Cylinder)];
        const uint32_t side = cylinder.indexCount / 2, end = cylinder.indexCount / 4;
        MeshRange* parts = cylinderParts_[level];
        parts[static_cast<int>(ShapePart::Whole)] = cylinder;
        parts[static_cast<int>(ShapePart::NoBottom)] = {cylinder.firstIndex, side + end};
        parts[static_cast<int>(ShapePart::TopOnly)] = {cylinder.firstIndex + side, end};
        auto& indices = pack.data.indices;
        const auto copyOf = static_cast<uint32_t>(indices.size());
        for (uint32_t i = 0; i < end; ++i) {
            const uint16_t index = indices[cylinder.firstIndex + side + end + i];
            indices.push_back(index);
        }
        for (uint32_t i = 0; i < side; ++i) {
            const uint16_t index = indices[cylinder.firstIndex + i];
            indices.push_back(index);
        }
        parts[static_cast<int>(ShapePart::NoTop)] = {copyOf, end + side};

        const MeshRange cone = ranges_[level][static_cast<int>(ShapeKind::Cone)];
        for (MeshRange& r : coneParts_[level]) r = cone;
        coneParts_[level][static_cast<int>(ShapePart::NoBottom)] = {cone.firstIndex,
                                                                    cone.indexCount / 2};
    }
}

const MeshRange& ShapePass::RangeOf(const ShapeDraw& d) const {
    const int part = static_cast<int>(d.part);
    if (d.kind == ShapeKind::Cylinder) return cylinderParts_[d.detail][part];
    if (d.kind == ShapeKind::Cone) return coneParts_[d.detail][part];
    return ranges_[d.detail][static_cast<int>(d.kind)];
}

ViewState MakeViewState(const Camera& camera, Vec3 lift) {
    ViewState v;
    const GameObject* o = camera.gameObject();
    v.eye = o->position() + lift;
    Mat4 cameraWorld = Mat4::Translation(v.eye) * Mat4::RotationEuler(o->eulerAngles());
    v.viewProjection = camera.ProjectionMatrix() * cameraWorld.InverseAffine();
    Mat4 rotation = Mat4::RotationEuler(o->eulerAngles());
    v.right = Normalize(rotation.TransformDirection({1, 0, 0}));
    v.up = Normalize(rotation.TransformDirection({0, 1, 0}));
    return v;
}

bool ShapePass::Init(GlslDialect dialect, bool mergeSmall) {
    program_ = BuildProgram("shapes", WithLight(kVertexSource).c_str(), kFragmentSource, dialect);
    if (program_ == 0) return false;
    uViewProjection_ = gl::GetUniformLocation(program_, "uViewProjection");
    uEye_ = gl::GetUniformLocation(program_, "uEye");
    uSun_ = gl::GetUniformLocation(program_, "uSun");
    uTwoSided_ = gl::GetUniformLocation(program_, "uTwoSided");

    MeshPack pack = PackAllMeshes();
    for (int level = 0; level < kDetailLevels; ++level)
        for (int k = 0; k < kShapeKindCount; ++k) ranges_[level][k] = pack.ranges[level][k];
    AddPartRanges(pack);
    if (mergeSmall) mergeSmall_ = InitMerged(dialect, pack.data);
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
    gl::GenBuffers(1, &instanceBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    instanceCapacity_ = kInitialInstances;
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(ShapeInstance)), nullptr,
                   GL_DYNAMIC_DRAW);
    for (GLuint i = 0; i < 4; ++i) {
        gl::EnableVertexAttribArray(kModelLocation + i);
        gl::VertexAttribDivisor(kModelLocation + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        gl::EnableVertexAttribArray(kNormalLocation + i);
        gl::VertexAttribDivisor(kNormalLocation + i, 1);
    }
    gl::EnableVertexAttribArray(kColorLocation);
    gl::VertexAttribDivisor(kColorLocation, 1);
    PointInstancesAt(0);
    gl::BindVertexArray(0);
    return true;
}

// GL ES 3.0 has no base instance: each draw points the instance attributes at its first one.
// Needs the pass's vertex array and the instance buffer bound.
void ShapePass::PointInstancesAt(uint32_t firstInstance) {
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(ShapeInstance);
    auto pointer = [&](GLuint location, GLint size, size_t offset) {
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                                reinterpret_cast<const void*>(base + offset));
    };
    for (GLuint i = 0; i < 4; ++i)
        pointer(kModelLocation + i, 4, offsetof(ShapeInstance, model) + i * 4 * sizeof(float));
    for (GLuint i = 0; i < 3; ++i)
        pointer(kNormalLocation + i, 3, offsetof(ShapeInstance, normal) + i * 3 * sizeof(float));
    pointer(kColorLocation, 4, offsetof(ShapeInstance, color));
}

bool ShapePass::InitMerged(GlslDialect dialect, const MeshData& pack) {
    mergedProgram_ = BuildProgram("merged shapes", WithLight(kMergedVertexSource).c_str(),
                                  kFragmentSource, dialect);
    if (mergedProgram_ == 0) return false;
    uMergedViewProjection_ = gl::GetUniformLocation(mergedProgram_, "uViewProjection");
    uMergedEye_ = gl::GetUniformLocation(mergedProgram_, "uEye");
    uMergedSun_ = gl::GetUniformLocation(mergedProgram_, "uSun");
    uMergedTwoSided_ = gl::GetUniformLocation(mergedProgram_, "uTwoSided");
    mesh_ = pack;
    gl::GenVertexArrays(1, &mergedVao_);
    gl::BindVertexArray(mergedVao_);
    gl::GenBuffers(1, &mergedVertexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
    gl::GenBuffers(1, &mergedIndexBuffer_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndexBuffer_);
    auto pointer = [](GLuint location, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MergedVertex),
                                reinterpret_cast<const void*>(offset));
    };
    pointer(0, 3, offsetof(MergedVertex, position));
    pointer(1, 3, offsetof(MergedVertex, normal));
    pointer(2, 4, offsetof(MergedVertex, color));
    gl::BindVertexArray(0);
    return true;
}

// Opaque solids only: see-through ones keep their scene order in the instanced draws.
bool ShapePass::Merges(const ShapeDraw& d) const {
    if (!mergeSmall_ || d.blended) return false;
    const MeshRange& r = RangeOf(d);
    return r.indexCount > 0 && r.indexCount <= 3 * kMergeMaxVertices;
}

// Each merged draw's instances, vertex by vertex into the world, in the draws' order.
void ShapePass::BuildMerged(const ShapeBatches& batches) {
    mergedVertices_.clear();
    mergedIndices_.clear();
    mergedDraws_.assign(batches.draws().size(), MeshRange{});
    const auto& instances = batches.instances();
    for (size_t di = 0; di < batches.draws().size(); ++di) {
        const ShapeDraw& d = batches.draws()[di];
        if (!Merges(d)) continue;
        const MeshRange& r = RangeOf(d);
        uint32_t lo = 0xffffffffu, hi = 0;
        for (uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; ++i) {
            lo = std::min<uint32_t>(lo, mesh_.indices[i]);
            hi = std::max<uint32_t>(hi, mesh_.indices[i]);
        }
        if (hi - lo + 1 > kMergeMaxVertices) continue;
        mergedDraws_[di] = {static_cast<uint32_t>(mergedIndices_.size()), 0};
        for (uint32_t k = d.firstInstance; k < d.firstInstance + d.instanceCount; ++k) {
            const ShapeInstance& inst = instances[k];
            const float* m = inst.model;
            const float* n = inst.normal;
            const auto base = static_cast<uint32_t>(mergedVertices_.size());
            for (uint32_t v = lo; v <= hi; ++v) {
                const Vec3 p = mesh_.vertices[v].position;
                const Vec3 q = mesh_.vertices[v].normal;
                MergedVertex out;
                out.position[0] = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
                out.position[1] = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
                out.position[2] = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
                out.normal[0] = n[0] * q.x + n[3] * q.y + n[6] * q.z;
                out.normal[1] = n[1] * q.x + n[4] * q.y + n[7] * q.z;
                out.normal[2] = n[2] * q.x + n[5] * q.y + n[8] * q.z;
                for (int c = 0; c < 4; ++c) out.color[c] = inst.color[c];
                mergedVertices_.push_back(out);
            }
            for (uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; ++i)
                mergedIndices_.push_back(base + mesh_.indices[i] - lo);
        }
        mergedDraws_[di].indexCount =
            static_cast<uint32_t>(mergedIndices_.size()) - mergedDraws_[di].firstIndex;
    }
}

// Like the instances, the buffers grow rarely, to twice the need.
void ShapePass::UploadMerged() {
    if (mergedIndices_.empty()) return;
    gl::BindVertexArray(mergedVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, mergedVertexBuffer_);
    if (mergedVertices_.size() > mergedVertexCapacity_) {
        mergedVertexCapacity_ = mergedVertices_.size() * 2;
        gl::BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(mergedVertexCapacity_ * sizeof(MergedVertex)),
                       nullptr, GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(mergedVertices_.size() * sizeof(MergedVertex)),
                      mergedVertices_.data());
    if (mergedIndices_.size() > mergedIndexCapacity_) {
        mergedIndexCapacity_ = mergedIndices_.size() * 2;
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(mergedIndexCapacity_ * sizeof(uint32_t)), nullptr,
                       GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(mergedIndices_.size() * sizeof(uint32_t)),
                      mergedIndices_.data());
}

void ShapePass::Shutdown() {
    if (mergedProgram_ != 0) gl::DeleteProgram(mergedProgram_);
    if (mergedVertexBuffer_ != 0) gl::DeleteBuffers(1, &mergedVertexBuffer_);
    if (mergedIndexBuffer_ != 0) gl::DeleteBuffers(1, &mergedIndexBuffer_);
    if (mergedVao_ != 0) gl::DeleteVertexArrays(1, &mergedVao_);
    mergedProgram_ = mergedVao_ = mergedVertexBuffer_ = mergedIndexBuffer_ = 0;
    mergedVertexCapacity_ = mergedIndexCapacity_ = 0;
    mergeSmall_ = false;
    if (program_ != 0) gl::DeleteProgram(program_);
    if (vertexBuffer_ != 0) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) gl::DeleteBuffers(1, &indexBuffer_);
    if (instanceBuffer_ != 0) gl::DeleteBuffers(1, &instanceBuffer_);
    if (vao_ != 0) gl::DeleteVertexArrays(1, &vao_);
    program_ = vao_ = vertexBuffer_ = indexBuffer_ = instanceBuffer_ = 0;
    instanceCapacity_ = 0;
}

void ShapePass::Draw(const Scene& scene, const ViewState& view, const DrawTransforms& transforms) {
    if (program_ == 0) return;
    Collect(scene, view, transforms);
    DrawBatches(batches_, view.viewProjection, view.eye);
}

void ShapePass::DrawBatches(const ShapeBatches& batches, const Mat4& viewProjection, Vec3 eye) {
    if (program_ == 0 || batches.draws().empty()) return;
    const Vec3 sun = Normalize(kSunDirection);
    if (mergeSmall_) {
        BuildMerged(batches);
        UploadMerged();
        gl::UseProgram(mergedProgram_);
        gl::UniformMatrix4fv(uMergedViewProjection_, 1, GL_FALSE, viewProjection.m);
        gl::Uniform3f(uMergedEye_, eye.x, eye.y, eye.z);
        gl::Uniform3f(uMergedSun_, sun.x, sun.y, sun.z);
    }
    gl::UseProgram(program_);
    gl::BindVertexArray(vao_);
    UploadInstances(batches);
    gl::UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
    gl::Uniform3f(uEye_, eye.x, eye.y, eye.z);
    gl::Uniform3f(uSun_, sun.x, sun.y, sun.z);
    bool instanced = true;  // which program and vertex array are bound

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::CullFace(GL_BACK);
    bool blending = false;
    for (size_t di = 0; di < batches.draws().size(); ++di) {
        const ShapeDraw& d = batches.draws()[di];
        // See-through solids come last, blended over what is behind, without hiding each other.
        if (d.blended && !blending) {
            gl::Enable(GL_BLEND);
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                  GL_ONE_MINUS_SRC_ALPHA);
            gl::DepthMask(GL_FALSE);
            blending = true;
        }
        // An opaque solid's far side is hidden by its near side: culled, it costs neither its
        // triangles nor, where it would be drawn first, its pixels. Planes are open and seen
        // from both sides; see-through solids show their far sides.
        // The camera looks along +z of a left-handed view, so a solid's outward triangles, wound
        // counter-clockwise seen from outside in the world, reach the screen clockwise.
        if (!d.blended && d.kind != ShapeKind::Plane) {
            gl::Enable(GL_CULL_FACE);
            gl::FrontFace(d.mirrored ? GL_CCW : GL_CW);
        } else {
            gl::Disable(GL_CULL_FACE);
        }
        // Faces of boxes and planes are flat; the round solids are closed, their far sides hidden.
        const int twoSided = d.kind == ShapeKind::Box || d.kind == ShapeKind::Plane ? 1 : 0;
        const MeshRange merged = di < mergedDraws_.size() ? mergedDraws_[di] : MeshRange{};
        if (mergeSmall_ && merged.indexCount > 0) {
            if (instanced) {
                gl::UseProgram(mergedProgram_);
                gl::BindVertexArray(mergedVao_);
                instanced = false;
            }
            gl::Uniform1i(uMergedTwoSided_, twoSided);
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(merged.indexCount), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(
                                 static_cast<uintptr_t>(merged.firstIndex) * sizeof(uint32_t)));
            continue;
        }
        if (!instanced) {
            gl::UseProgram(program_);
            gl::BindVertexArray(vao_);
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            instanced = true;
        }
        gl::Uniform1i(uTwoSided_, twoSided);
        PointInstancesAt(d.firstInstance);
        const MeshRange& r = RangeOf(d);
        gl::DrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(r.firstIndex) * sizeof(uint16_t)),
            static_cast<GLsizei>(d.instanceCount));
    }
    gl::Disable(GL_CULL_FACE);
    gl::FrontFace(GL_CCW);
    if (blending) {
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
    gl::BindVertexArray(0);
}

void ShapePass::Collect(const Scene& scene, const ViewState& view,
                        const DrawTransforms& transforms) {
    batches_.Begin(view.eye, view.pixelsPerMetre, view.viewProjection);
    scene.ForEach<Shape>([&](const Shape* s) {
        if (!s->enabled || !s->ShownWithItsStage()) return;
        Color color = s->DrawColor();
        if (color.a <= 0.0f) return;
        Mat4 model = ShapeModelMatrix(*s, transforms.World(s->gameObject()));
        if (s->kind == ShapeKind::Rock) model = model * RockTurn(model);
        if (!batches_.Add(s->kind, model, color) && !reportedBadKind_) {
            // Once is enough: the same object would repeat it every frame.
            Log::Error("Renderer: shape of unknown kind " +
                       std::to_string(static_cast<int>(s->kind)) + " on " +
                       s->gameObject()->Path() + " is not drawn");
            reportedBadKind_ = true;
        }
    });
    AddGroundShadows(scene, transforms);
    batches_.Finish();
}

// Two discs a shadow, the inner a hair higher so it wins the depth test over the outer.
void ShapePass::AddGroundShadows(const Scene& scene, const DrawTransforms& transforms) {
    // Shadows fall away from the sun, along the ground.
    const Vec3 sun = Normalize(kSunDirection);
    const Vec3 away = Normalize(Vec3{sun.x, 0, sun.z});
    constexpr float kLift = 0.003f;  // over the grass, under anything lying on it
    constexpr float kInnerShare = 0.6f;
    scene.ForEach<GroundShadow>([&](const GroundShadow* g) {
        if (!g->enabled) return;
        const Mat4& world = transforms.World(g->gameObject());
        Vec3 foot = world.GetTranslation();
        float r = g->radius * Length(world.TransformDirection({1, 0, 0}));
        const Color inner{g->color.r * g->inner, g->color.g * g->inner, g->color.b * g->inner, 1};
        const struct {
            float share, lift;
            Color color;
        } discs[] = {{1.0f, kLift, g->color}, {kInnerShare, kLift * 1.5f, inner}};
        for (const auto& d : discs) {
            Vec3 centre = foot + away * (r * 0.3f * d.share) + Vec3{0, d.lift, 0};
            float w = 2 * r * d.share;
            batches_.AddGroundDisc(Mat4::Translation(centre) * Mat4::Scaling({w, 0.001f, w * 0.9f}),
                                   d.color);
        }
    });
}

// The buffer grows rarely, and to twice the need, so a growing island does not regrow it
// every frame.
void ShapePass::UploadInstances(const ShapeBatches& batches) {
    const auto& instances = batches.instances();
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = instances.size() * 2;
        gl::BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(ShapeInstance)), nullptr,
                       GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(instances.size() * sizeof(ShapeInstance)),
                      instances.data());
}

}  // namespace platform::render
