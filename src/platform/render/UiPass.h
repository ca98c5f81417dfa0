// SPDX-License-Identifier: MIT
#pragma once
// The interface over the world: every rect and glyph blended in list order, in as few draws as
// the shader builds they need allow.
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/PictureAtlas.h"
#include "platform/render/Program.h"
#include "platform/render/UiGeometry.h"

namespace platform::render {

class UiPass {
  public:
    // Without a font the pass still paints rects; labels are left out. The font is read at
    // the first draw (uploaded then), so it must have finished loading by then.
    bool Init(GlslDialect dialect, const FontAtlas& font);
    void Shutdown();
    // The baked pictures sprites may name; null (the start) draws every sprite as its shape.
    void SetPictures(const PictureAtlas* pictures) { pictures_ = pictures; }
    // `fade` scales every item's opacity (1 = as listed): the interface stepping aside.
    void Draw(const std::vector<UiDrawItem>& items, int width, int height, float fade = 1.0f);
    // Items whose coordinates `toClip` takes to clip space (a panel in the world); drawn over
    // what is there, without depth.
    void DrawWorld(const std::vector<UiDrawItem>& items, const Mat4& toClip);

  private:
    void DrawItems(const std::vector<UiDrawItem>& items, const Mat4& projection, float fade = 1.0f);
    void UploadFont();

    static constexpr int kBuilds = 4;
    const FontAtlas* font_ = nullptr;
    const PictureAtlas* pictures_ = nullptr;
    GLuint programs_[kBuilds] = {};
    GLuint vao_ = 0, vertexBuffer_ = 0, fontTexture_ = 0;
    GLint uProjection_[kBuilds] = {-1, -1, -1, -1}, uFont_[kBuilds] = {-1, -1, -1, -1};
    GLint uPictures_[kBuilds] = {-1, -1, -1, -1};
    size_t bufferCapacity_ = 0;  // vertices the GL buffer holds
    UiGeometry geometry_;
    std::vector<UiVertex> vertices_;
};

}  // namespace platform::render
