// SPDX-License-Identifier: MIT
#include "platform/render/ParticlePass.h"

#include <cmath>
#include <cstddef>

#include "platform/render/ParticleBurst.h"
#include "platform/scene/GameObject.h"

namespace platform::render {
namespace {

// Draws the playing particle bursts as quads that face the camera, all in one blended draw call.
// Init builds the program, a vertex buffer of fixed size and an index buffer that never changes.
// Draw then refills vertices_ from nothing each time: Append works out where a system's particles
// are now and adds four vertices for each, and the result is uploaded and drawn. Init has to
// succeed first, as Draw does nothing while program_ is 0, and Shutdown brings that state back.
const char* const kVertexSource = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aSize);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Round, with a soft rim, so overlapping particles read as a puff.
const char* const kFragmentSource = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, r)));
}
)";

// The order goes round the quad and must fit the index pattern 0, 1, 2, 0, 2, 3. The values also
// reach the fragment shader, where length 1 is the rim, so a particle is aSize across and the
// quad's corners, at length 1.41, are discarded.
constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// The emitter's size in the world: the average length of its axes.
float WorldScale(const Mat4& m) {
    // The axes are the matrix's first three columns. Scales of 1, 2 and 3 give 2.
    float sx = Length({m.at(0, 0), m.at(1, 0), m.at(2, 0)});
    float sy = Length({m.at(0, 1), m.at(1, 1), m.at(2, 1)});
    float sz = Length({m.at(0, 2), m.at(1, 2), m.at(2, 2)});
    return (sx + sy + sz) / 3.0f;
}

}  // namespace

bool ParticlePass::Init(GlslDialect dialect) {
    program_ = BuildProgram("particles", kVertexSource, kFragmentSource, dialect);
    if (program_ == 0) return false;
    uViewProjection_ = gl::GetUniformLocation(program_, "uViewProjection");
    uRight_ = gl::GetUniformLocation(program_, "uRight");
    uUp_ = gl::GetUniformLocation(program_, "uUp");

    // Append stops at this capacity, so it is also what keeps a frame's vertices within the buffer
    // allocated below.
    vertices_.reserve(kMaxParticles * 4);
    std::vector<uint16_t> indices;
    indices.reserve(kMaxParticles * 6);
    for (int q = 0; q < kMaxParticles; ++q) {
        // Quad 1 gets indices 4, 5, 6, 4, 6, 7. Being 16 bits wide, they allow at most 16384
        // particles.
        auto b = static_cast<uint16_t>(q * 4);
        indices.insert(indices.end(),
                       {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                        static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
    }
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxParticles * 4 * sizeof(Vertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    gl::GenBuffers(1, &indexBuffer_);
    // The vertex array object records this binding, so it must be bound before this line; Draw
    // then gets the indices by binding the object alone.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                   GL_STATIC_DRAW);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(index);
        gl::VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                reinterpret_cast<const void*>(offset));
    };
    // The numbers are the layout locations in the vertex shader. Each call ties its attribute to
    // the buffer bound to GL_ARRAY_BUFFER at that moment.
    attribute(0, 3, offsetof(Vertex, centre));
    attribute(1, 2, offsetof(Vertex, corner));
    attribute(2, 1, offsetof(Vertex, size));
    attribute(3, 4, offsetof(Vertex, color));
    gl::BindVertexArray(0);
    return true;
}

void ParticlePass::Shutdown() {
    if (program_ != 0) gl::DeleteProgram(program_);
    if (vertexBuffer_ != 0) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) gl::DeleteBuffers(1, &indexBuffer_);
    if (vao_ != 0) gl::DeleteVertexArrays(1, &vao_);
    // With the names back at 0 a second call deletes nothing.
    program_ = vao_ = vertexBuffer_ = indexBuffer_ = 0;
}

void ParticlePass::Append(const ParticleSystem& system, const DrawTransforms& transforms) {
    // Where the emitter is drawn: a burst on a walking worker goes along with it.
    Mat4 world = transforms.World(system.gameObject());
    // Filled by position, so the order must follow the fields of BurstParams.
    BurstParams burst{world.GetTranslation(), WorldScale(world), system.color, system.count,
                      system.lifetime,        system.speed,      system.age()};
    int n = BurstCount(burst);
    // Once the vertices are full, the remaining particles of this and later systems are left out
    // of the frame.
    for (int i = 0; i < n && vertices_.size() < vertices_.capacity(); ++i) {
        BurstParticle p = BurstParticleAt(burst, i);
        // At the end of its life a particle's alpha reaches 0; skipping it saves room for visible
        // ones.
        if (p.color.a <= 0.0f) continue;
        for (const auto& c : kCorners)
            vertices_.push_back({{p.position.x, p.position.y, p.position.z},
                                 {c[0], c[1]},
                                 p.size,
                                 {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
}

void ParticlePass::Draw(const Scene& scene, const ViewState& view,
                        const DrawTransforms& transforms) {
    if (program_ == 0) return;
    // Clearing keeps the capacity, which Append uses as its limit.
    vertices_.clear();
    scene.ForEach<ParticleSystem>([&](const ParticleSystem* ps) {
        if (ps->enabled && ps->isPlaying()) Append(*ps, transforms);
    });
    if (vertices_.empty()) return;

    gl::UseProgram(program_);
    gl::BindVertexArray(vao_);
    // Unlike the index buffer, this binding is not part of the vertex array object, and
    // BufferSubData writes to whatever is bound here.
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    gl::UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection.m);
    gl::Uniform3f(uRight_, view.right.x, view.right.y, view.right.z);
    gl::Uniform3f(uUp_, view.up.x, view.up.y, view.up.z);
    gl::Enable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer solids, but write no depth, so one does not cut the
    // soft rim out of another behind it.
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor of one, so an opaque target stays opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    auto quads = static_cast<GLsizei>(vertices_.size() / 4);
    gl::DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep old depth into
    // the next frame.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
}

}  // namespace platform::render
