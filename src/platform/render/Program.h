// SPDX-License-Identifier: MIT
#pragma once
// Shader programs written once for both GL dialects: the sources carry no version line,
// the right one is put in front when they are compiled.
#include "platform/render/Gl.h"

namespace platform::render {

enum class GlslDialect { Es300, Core330 };

const char* VersionLine(GlslDialect dialect);

// Compiles and links; on failure logs the driver's message under `name` and returns 0,
// which draws nothing rather than stopping the game.
GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    GlslDialect dialect);

}  // namespace platform::render
