// SPDX-License-Identifier: MIT
#pragma once
// The interface's textures: sampled smoothly, never repeated at their edges.
#include "platform/render/Gl.h"

namespace platform::render {

// Makes a 2D texture of tightly packed rows (any width, one byte a channel allowed), filtered
// linearly and clamped at the edges, and leaves it bound.
GLuint UploadTexture(GLint internalFormat, int width, int height, GLenum format,
                     const void* pixels);

}  // namespace platform::render
