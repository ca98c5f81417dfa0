// SPDX-License-Identifier: MIT
#include "platform/render/PictureAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/ShapeBatches.h"
#include "platform/render/Texture.h"

namespace platform::render {
namespace {

// Turns a json list of pictures into one GL texture and a table of texture rectangles by name.
// Bake reads each entry into a recipe and its solids, draws them into a grid in an offscreen
// target, reads the pixels back, then has the processor shrink and outline them before upload. The
// steps depend on their order: the pixels must be read while the target is bound, and the outline
// comes after the shrink because its radius counts final pixels. Shutdown opens every bake, so a
// bake that returns early leaves no texture and no rectangles.
constexpr int kDefaultCell = 128;  // pixels of one picture in the texture
constexpr int kColumns = 8;
// Must stay 2: HalveImage always divides by two, while Bake uses this constant to work out the
// size of what HalveImage returns.
constexpr int kSupersample = 2;   // drawn at twice the size, then halved: smooth edges
// With the default cell this is 0.06 * 128 = 7.68 pixels a side, which leaves room for the default
// outline's reach of 3.
constexpr float kMargin = 0.06f;  // share of the cell left free on each side, for the outline

// The offscreen target the pictures are drawn into, released whatever way the bake ends.
struct BakeTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    // Leaves its framebuffer bound, so the clear, the draws and the read that follow all go to it
    // without binding it again.
    BakeTarget(int w, int h) {
        gl::GenFramebuffers(1, &framebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::GenRenderbuffers(1, &color);
        gl::BindRenderbuffer(GL_RENDERBUFFER, color);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        gl::GenRenderbuffers(1, &depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // Goes back to the default framebuffer before the deletes, so later drawing does not depend on
    // the target.
    ~BakeTarget() {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::DeleteRenderbuffers(1, &depth);
        gl::DeleteRenderbuffers(1, &color);
        gl::DeleteFramebuffers(1, &framebuffer);
    }
    // A copy would delete the same GL names a second time.
    BakeTarget(const BakeTarget&) = delete;
    BakeTarget& operator=(const BakeTarget&) = delete;
    // Asks about the framebuffer bound at the moment, so call it before anything else is bound.
    bool complete() const {
        return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

// Clamps first, then rounds to the nearest step: 0.5 becomes 127.5 and so 128, and a value above 1
// becomes 255 instead of wrapping.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Sums each 2 x 2 block with colours multiplied by alpha, then divides by the summed alpha to get
// straight colour back. One opaque red texel beside three clear ones gives full red with alpha
// 0.25, stored as 64. An odd last row or column is dropped.
void HalveImage(const std::vector<uint8_t>& src, int w, int h, std::vector<uint8_t>& dst) {
    const int hw = w / 2, hh = h / 2;
    dst.assign(static_cast<size_t>(hw) * hh * 4, 0);
    for (int y = 0; y < hh; ++y) {
        for (int x = 0; x < hw; ++x) {
            float sum[4] = {};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p =
                        &src[((static_cast<size_t>(y) * 2 + dy) * w + x * 2 + dx) * 4];
                    float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0f * a;
                    sum[3] += a;
                }
            }
            uint8_t* q = &dst[(static_cast<size_t>(y) * hw + x) * 4];
            // A block that is wholly clear has no alpha to divide by, so its colour is set to
            // black.
            for (int c = 0; c < 3; ++c) q[c] = sum[3] > 0 ? ToByte(sum[c] / sum[3]) : 0;
            q[3] = ToByte(sum[3] / 4.0f);
        }
    }
}

// Takes a copy of the cell's alpha, builds a table of weights by offset, then lays the outline
// behind each texel. The copy matters because the texels are rewritten in place: reading alpha
// from them would grow the outline out of texels already outlined.
void OutlinePicture(uint8_t* rgba, int stride, int cellWidth, int cellHeight,
                    const OutlineStyle& style) {
    const float radius = std::clamp(style.radius, 0.0f, 6.0f);
    const int reach = static_cast<int>(std::ceil(radius));
    std::vector<float> alpha(static_cast<size_t>(cellWidth) * cellHeight);
    auto at = [&](int x, int y) { return rgba + (static_cast<size_t>(y) * stride + x) * 4; };
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) alpha[y * cellWidth + x] = at(x, y)[3] / 255.0f;
    // The outline's cover at a texel: the nearest covered texel within the radius, faded over
    // the last pixel, so the outline's edge is as smooth as the picture's own. The fades by
    // offset are worked out once.
    const int side = 2 * reach + 1;
    // With radius 2.5 the reach is 3 and the table 7 x 7: two texels straight across weigh 1, an
    // offset of (2, 1) about 0.76, (2, 2) about 0.17 and (3, 0) nothing.
    std::vector<float> fade(static_cast<size_t>(side) * side);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            fade[(dy + reach) * side + dx + reach] = std::clamp(
                radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < cellWidth; ++x) {
            float ring = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                int sy = y + dy;
                if (sy < 0 || sy >= cellHeight) continue;
                const float* row = &alpha[static_cast<size_t>(sy) * cellWidth];
                // Points at the middle of the table's row, so dx can index it from -reach to
                // reach.
                const float* weights = &fade[(dy + reach) * side + reach];
                for (int dx = -reach; dx <= reach; ++dx) {
                    int sx = x + dx;
                    if (sx < 0 || sx >= cellWidth) continue;
                    ring = std::max(ring, row[sx] * weights[dx]);
                }
            }
            uint8_t* p = at(x, y);
            float a = alpha[y * cellWidth + x];
            // The outline shows only through what the picture leaves uncovered: an opaque texel
            // gets none and keeps its colour, a clear one beside a solid gets the outline's full
            // alpha.
            float ringA = ring * style.color.a * (1 - a);
            float outA = a + ringA;
            const float outline[3] = {style.color.r, style.color.g, style.color.b};
            for (int c = 0; c < 3; ++c) {
                float mixed =
                    outA > 0 ? (p[c] / 255.0f * a + outline[c] * ringA) / outA : outline[c];
                p[c] = ToByte(mixed);
            }
            p[3] = ToByte(outA);
        }
    }
}

int PictureAtlas::Bake(const nlohmann::json& pictures, const TemplateLoader& load,
                       ShapePass& shapes) {
    Shutdown();
    const nlohmann::json* entries = nullptr;
    if (auto it = pictures.find("pictures"); it != pictures.end() && it->is_object())
        entries = &*it;
    if (entries == nullptr || entries->empty()) {
        Log::Error("Pictures: the file lists no pictures; sprites keep their plain shapes");
        return 0;
    }
    int cell = kDefaultCell;
    // A missing or non-integer "cell" keeps the default; integers are held to 16..512.
    if (auto it = pictures.find("cell"); it != pictures.end() && it->is_number_integer())
        cell = std::clamp(it->get<int>(), 16, 512);

    // 1. Each entry read and its solids gathered; a broken one is left out.
    struct Baked {
        std::string name;
        PictureRecipe recipe;
        std::vector<PicturePart> parts;
    };
    std::vector<Baked> baked;
    for (const auto& [name, entry] : entries->items()) {
        Baked b{name, {}, {}};
        if (!ReadPictureRecipe(name, entry, load, b.recipe)) continue;
        CollectPictureParts(b.recipe, load, b.parts);
        if (b.parts.empty()) {
            Log::Error("Picture " + name + ": has no solids to draw");
            continue;
        }
        baked.push_back(std::move(b));
    }
    if (baked.empty()) return 0;
    const int columns = std::min<int>(kColumns, static_cast<int>(baked.size()));
    // Rounds up so a part-filled last row counts: 10 pictures make 8 columns and 2 rows, 3
    // pictures make 3 columns and 1 row.
    const int rows = (static_cast<int>(baked.size()) + columns - 1) / columns;
    const int big = cell * kSupersample;
    const int width = columns * big, height = rows * big;

    // 2. Drawn, each into its cell of one offscreen target, at twice the size.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    {
        BakeTarget target(width, height);
        if (!target.complete()) {
            Log::Error("Pictures: the offscreen target is not usable; sprites keep their shapes");
            return 0;
        }
        // A clear obeys the scissor box and the depth mask, so both are set first; otherwise old
        // limits could leave parts of the target uncleared.
        gl::Disable(GL_SCISSOR_TEST);
        gl::Viewport(0, 0, width, height);
        gl::ClearColor(0, 0, 0, 0);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ShapeBatches batches;
        for (size_t i = 0; i < baked.size(); ++i) {
            PictureView view = FramePicture(baked[i].parts, baked[i].recipe, kMargin);
            batches.Begin(view.eye);
            for (const PicturePart& p : baked[i].parts) batches.Add(p.kind, p.model, p.color);
            batches.Finish();
            int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            // Each picture has its own square of the target, so the one depth clear above serves
            // them all.
            gl::Viewport(col * big, row * big, big, big);
            shapes.DrawBatches(batches, view.viewProjection, view.eye);
        }
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        // Must run before this block closes, since the target's destructor unbinds and deletes
        // what is read here.
        gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // 3. Halved, outlined cell by cell, and kept as one texture.
    std::vector<uint8_t> atlas;
    HalveImage(pixels, width, height, atlas);
    const int atlasW = width / kSupersample, atlasH = height / kSupersample;
    std::vector<std::pair<std::string, PictureRect>> rects;
    for (size_t i = 0; i < baked.size(); ++i) {
        // The same grid position as in the drawing loop. The tenth of ten pictures has i = 9, so
        // column 1 and row 1; with 128 pixel cells its rectangle runs from 0.125 to 0.25 across
        // and from 0.5 to 1 up.
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        OutlinePicture(&atlas[(static_cast<size_t>(row) * cell * atlasW + col * cell) * 4], atlasW,
                       cell, cell, OutlineStyle{});
        // Texture rows run bottom up, as GL read them.
        rects.push_back(
            {baked[i].name,
             {static_cast<float>(col * cell) / atlasW, static_cast<float>(row * cell) / atlasH,
              static_cast<float>((col + 1) * cell) / atlasW,
              static_cast<float>((row + 1) * cell) / atlasH}});
    }
    texture_ = UploadTexture(GL_RGBA8, atlasW, atlasH, GL_RGBA, atlas.data());
    gl::BindTexture(GL_TEXTURE_2D, 0);
    rects_.Set(std::move(rects));
    return static_cast<int>(rects_.size());
}

// May be called again at no cost, because the texture's name is zeroed once deleted. The context
// must be current while a texture is held.
void PictureAtlas::Shutdown() {
    if (texture_ != 0) gl::DeleteTextures(1, &texture_);
    texture_ = 0;
    rects_.Set({});
}

}  // namespace platform::render
