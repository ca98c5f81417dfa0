// SPDX-License-Identifier: MIT
#include "platform/render/Program.h"

#include <string>

#include "platform/core/Log.h"

namespace platform::render {
namespace {

// Turns a pair of GLSL sources into a linked GL program, or 0 with the reason in the log.
// BuildProgram sends each source through Compile, which puts VersionLine's text in front, then
// links the two shaders. Compile and BuildProgram both fetch the driver's message through InfoLog,
// and must do so before they delete the object that holds it. The caller owns the program
// returned.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return "(no message)";
    // GL's length counts the closing NUL, so a length of 1 is an empty message; the NUL copied in
    // here is trimmed below.
    std::string text(static_cast<size_t>(length), '\0');
    if (isProgram) {
        gl::GetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        gl::GetShaderInfoLog(object, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint Compile(const char* name, GLenum stage, const char* source, GlslDialect dialect) {
    const char* parts[] = {VersionLine(dialect), source};
    GLuint shader = gl::CreateShader(stage);
    // With no lengths given, both strings must end in NUL. The version line's own newline keeps
    // the source's first line apart from the directive, which GLSL wants first.
    gl::ShaderSource(shader, 2, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        Log::Error(std::string("GL: the ") + what + " shader of " + name +
                   " does not compile: " + InfoLog(shader, false));
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* VersionLine(GlslDialect dialect) {
    return dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
}

GLuint BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                    GlslDialect dialect) {
    // Both stages compile before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, dialect);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, dialect);
    if (vs == 0 || fs == 0) {
        if (vs != 0) gl::DeleteShader(vs);
        if (fs != 0) gl::DeleteShader(fs);
        return 0;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // Linked programs keep what they need; the shader objects can go now.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(std::string("GL: the program ") + name +
                   " does not link: " + InfoLog(program, true));
        // The shaders, already marked for deletion but still attached, are freed along with the
        // program.
        gl::DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform::render
