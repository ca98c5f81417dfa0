#include "platform/render/Png.h"

#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace platform::render {

bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
        Log::Error("Screenshot: no picture of " + std::to_string(width) + "x" +
                   std::to_string(height) + " to write to " + path);
        return false;
    }
    // A negative stride starting at the last row writes the rows top first without a copy.
    const uint8_t* lastRow = rgba.data() + stride * static_cast<size_t>(height - 1);
    if (stbi_write_png(path.c_str(), width, height, 4, lastRow, -static_cast<int>(stride)) == 0) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace platform::render
