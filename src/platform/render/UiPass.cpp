// SPDX-License-Identifier: MIT
#include "platform/render/UiPass.h"

#include <cstddef>
#include <string>

#include "platform/render/Texture.h"

namespace platform::render {
namespace {

const char* const kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aMode;
layout(location = 6) in vec3 aArc;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec2 vMode;
out vec3 vArc;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    vArc = aArc;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Shapes and glyphs both come out of a distance to their outline, which gives every edge
// one pixel of smoothing at any size. A software rasteriser runs every branch of a shader for
// every pixel, so the pass has three builds of it: glyphs only, plain boxes only (rounded, round
// and rings), and the whole for diamonds and radial fills; each quad takes the least that draws
// it, with the same sums as the whole would do.
const char* const kFragmentSource = R"(
precision highp float;
uniform sampler2D uFont;
uniform sampler2D uPictures;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec2 vMode;
in vec3 vArc;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float diamond(vec2 p, vec2 halfSize) {
    p = abs(p);
    vec2 b = halfSize;
    float h = clamp(((b.x - 2.0 * p.x) * b.x - (b.y - 2.0 * p.y) * b.y) / dot(b, b), -1.0, 1.0);
    float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
    return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
float glyphCoverage() {
    float d = texture(uFont, vUv).r;
    return clamp((d - 128.0 / 255.0) * vMode.y + 0.5, 0.0, 1.0);
}
float shapeCoverage(float d) {
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.w > 0.0) coverage *= clamp(0.5 + d + vShape.w, 0.0, 1.0);
    return coverage;
}
void main() {
#if defined(GLYPHS_ONLY)
    fragColor = vec4(vColor.rgb, vColor.a * glyphCoverage());
#elif defined(PICTURES_ONLY)
    fragColor = texture(uPictures, vUv) * vColor;
#elif defined(BOXES_ONLY)
    fragColor = vec4(vColor.rgb, vColor.a * shapeCoverage(roundedBox(vLocal, vShape.xy, vShape.z)));
#else
    float coverage;
    vec4 tint = vColor;
    if (vMode.x > 2.5) {
        tint *= texture(uPictures, vUv);
        coverage = 1.0;
    } else if (vMode.x > 0.5 && vMode.x < 1.5) {
        coverage = glyphCoverage();
    } else {
        float d = vMode.x > 1.5 ? diamond(vLocal, vShape.xy)
                                : roundedBox(vLocal, vShape.xy, vShape.z);
        coverage = shapeCoverage(d);
    }
    if (vArc.x < 1.0) {
        // Radial fill: the share of the turn from the start point, in the fill's direction.
        const float turn = 6.2831853;
        float angle = atan(vLocal.x, vLocal.y);
        float share = mod((angle - vArc.y) * vArc.z, turn) / turn;
        if (share > vArc.x) coverage = 0.0;
    }
    fragColor = vec4(tint.rgb, tint.a * coverage);
#endif
}
)";

constexpr size_t kInitialVertices = 6 * 2048;
constexpr size_t kQuadVertices = 6;

// The builds of the fragment shader, by UiShaderBuild.
const char* const kBuildDefines[] = {"#define GLYPHS_ONLY\n", "#define BOXES_ONLY\n",
                                     "#define PICTURES_ONLY\n", ""};
const char* const kBuildNames[] = {"interface glyphs", "interface boxes", "interface pictures",
                                   "interface"};

}  // namespace

bool UiPass::Init(GlslDialect dialect, const FontAtlas& font) {
    font_ = &font;
    for (int b = 0; b < kBuilds; ++b) {
        std::string source = std::string(kBuildDefines[b]) + kFragmentSource;
        programs_[b] = BuildProgram(kBuildNames[b], kVertexSource, source.c_str(), dialect);
        if (programs_[b] == 0) return false;
        uProjection_[b] = gl::GetUniformLocation(programs_[b], "uProjection");
        uFont_[b] = gl::GetUniformLocation(programs_[b], "uFont");
        uPictures_[b] = gl::GetUniformLocation(programs_[b], "uPictures");
    }

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    bufferCapacity_ = kInitialVertices;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(UiVertex)),
                   nullptr, GL_DYNAMIC_DRAW);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(index);
        gl::VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, x));
    attribute(1, 2, offsetof(UiVertex, u));
    attribute(2, 4, offsetof(UiVertex, r));
    attribute(3, 2, offsetof(UiVertex, localX));
    attribute(4, 4, offsetof(UiVertex, halfW));
    attribute(5, 2, offsetof(UiVertex, mode));
    attribute(6, 3, offsetof(UiVertex, arc));
    gl::BindVertexArray(0);
    vertices_.reserve(kInitialVertices);
    return true;
}

// At the first draw: the font may still be rasterising while the game boots.
void UiPass::UploadFont() {
    // An empty atlas still gets a texel, so the sampler is always complete.
    static const uint8_t kBlank = 0;
    bool empty = !font_->loaded();
    fontTexture_ = UploadTexture(GL_R8, empty ? 1 : font_->width(), empty ? 1 : font_->height(),
                                 GL_RED, empty ? &kBlank : font_->pixels().data());
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

void UiPass::Shutdown() {
    for (GLuint& program : programs_) {
        if (program != 0) gl::DeleteProgram(program);
        program = 0;
    }
    if (vertexBuffer_ != 0) gl::DeleteBuffers(1, &vertexBuffer_);
    if (vao_ != 0) gl::DeleteVertexArrays(1, &vao_);
    if (fontTexture_ != 0) gl::DeleteTextures(1, &fontTexture_);
    vao_ = vertexBuffer_ = fontTexture_ = 0;
}

void UiPass::Draw(const std::vector<UiDrawItem>& items, int width, int height, float fade) {
    if (fade <= 0.0f) return;
    Mat4 projection =
        Mat4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    DrawItems(items, projection, fade);
}

void UiPass::DrawWorld(const std::vector<UiDrawItem>& items, const Mat4& toClip) {
    DrawItems(items, toClip);
}

void UiPass::DrawItems(const std::vector<UiDrawItem>& items, const Mat4& projection, float fade) {
    // Without every build the pass draws nothing: a quad left to a missing one would vanish.
    for (GLuint program : programs_)
        if (program == 0) return;
    geometry_.Build(items, *font_, pictures_ != nullptr ? &pictures_->rects() : nullptr, vertices_);
    if (vertices_.empty()) return;
    if (fade < 1.0f)
        for (UiVertex& v : vertices_) v.a *= fade;

    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertices_.size() > bufferCapacity_) {
        // Grows rarely, and to twice the need, so a busy screen does not regrow every frame.
        bufferCapacity_ = vertices_.size() * 2;
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(UiVertex)),
                       nullptr, GL_DYNAMIC_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                      vertices_.data());
    if (fontTexture_ == 0) UploadFont();
    if (pictures_ != nullptr && pictures_->texture() != 0) {
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, pictures_->texture());
    }
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture_);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // In list order, one draw per run of quads that take the same build.
    bool ready[kBuilds] = {};
    for (size_t first = 0; first < vertices_.size();) {
        UiShaderBuild build = ShaderBuildFor(vertices_[first]);
        size_t end = first + kQuadVertices;
        while (end < vertices_.size() && ShaderBuildFor(vertices_[end]) == build)
            end += kQuadVertices;
        auto b = static_cast<int>(build);
        gl::UseProgram(programs_[b]);
        if (!ready[b]) {
            gl::UniformMatrix4fv(uProjection_[b], 1, GL_FALSE, projection.m);
            gl::Uniform1i(uFont_[b], 0);
            gl::Uniform1i(uPictures_[b], 1);
            ready[b] = true;
        }
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        first = end;
    }
    gl::Disable(GL_BLEND);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::BindVertexArray(0);
}

}  // namespace platform::render
