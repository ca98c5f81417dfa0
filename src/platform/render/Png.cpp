// SPDX-License-Identifier: MIT
#include "platform/render/Png.h"

#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace platform::render {

namespace {

// Checks that a buffer can hold the picture it is said to hold, then passes its rows to
// stb_image_write as a PNG, turned the right way up. Both writers go through this check first,
// because the row arithmetic after it needs a height of at least 1 and enough bytes.
bool FitsPicture(const std::string& path, int width, int height, size_t bytes) {
    if (width > 0 && height > 0 &&
        bytes >= static_cast<size_t>(width) * 4 * static_cast<size_t>(height))
        return true;
    Log::Error("Screenshot: no picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " to write to " + path);
    return false;
}

// A negative stride starting at the last row writes the rows top first without a copy.
bool Write(const std::string& path, int width, int height, int channels, const uint8_t* rows) {
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // For a 2 x 2 RGBA picture the stride is 8, so writing starts at byte 8 and steps back to byte
    // 0.
    const uint8_t* lastRow = rows + stride * static_cast<size_t>(height - 1);
    if (stbi_write_png(path.c_str(), width, height, channels, lastRow, -static_cast<int>(stride)) ==
        0) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace

bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba) {
    return FitsPicture(path, width, height, rgba.size()) &&
           Write(path, width, height, 4, rgba.data());
}

bool WriteOpaquePngBottomUp(const std::string& path, int width, int height,
                            std::vector<uint8_t>& rgba) {
    if (!FitsPicture(path, width, height, rgba.size())) return false;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Packing forward in place works because each write lands at or before its read: pixel 2 reads
    // bytes 8 to 10 and writes 6 to 8. Going backward would overwrite pixels not yet read.
    for (size_t i = 0; i < pixels; ++i)
        for (size_t c = 0; c < 3; ++c) rgba[i * 3 + c] = rgba[i * 4 + c];
    rgba.resize(pixels * 3);
    return Write(path, width, height, 3, rgba.data());
}

}  // namespace platform::render
