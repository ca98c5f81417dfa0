// SPDX-License-Identifier: MIT
#include "platform/render/Gl.h"

#include <string>

#include "platform/core/Log.h"

namespace platform::render::gl {

#define LIFTOFF_GL_DEFINE(type, name) type name = nullptr;
LIFTOFF_GL_FUNCTIONS(LIFTOFF_GL_DEFINE)
#undef LIFTOFF_GL_DEFINE

bool Load(ProcLoader loader) {
    if (loader == nullptr) {
        Log::Error("GL: no function loader given");
        return false;
    }
    // A missing function does not end the load, so one run logs them all.
    bool complete = true;
    // The pointer cast is how every GL loader works; the types come from the GL headers.
#define LIFTOFF_GL_LOAD(type, name)                                              \
    name = reinterpret_cast<type>(loader("gl" #name));                           \
    if (name == nullptr) {                                                       \
        Log::Error(std::string("GL: the driver lacks the function gl") + #name); \
        complete = false;                                                        \
    }
    LIFTOFF_GL_FUNCTIONS(LIFTOFF_GL_LOAD)
#undef LIFTOFF_GL_LOAD
    return complete;
}

}  // namespace platform::render::gl
