// SPDX-License-Identifier: MIT
#include "platform/render/Texture.h"

namespace platform::render {

// Creates the texture, sets its sampling and uploads a single level, which suffices because the
// minifying filter uses no mipmaps. Unpack alignment is context-wide state: it drops to 1 so rows
// need no padding, then returns to GL's default of 4 for later uploads.
GLuint UploadTexture(GLint internalFormat, int width, int height, GLenum format,
                     const void* pixels) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                   pixels);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

}  // namespace platform::render
