// SPDX-License-Identifier: MIT
#pragma once
// Frames saved as PNG files: screenshots and the desktop test's output.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

// `rgba` holds `height` rows of `width` RGBA pixels, bottom row first as GL reads them;
// the file gets them top row first. Logs and returns false when it cannot be written.
bool WritePngBottomUp(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba);

// The same for a frame that is opaque: its alpha is dropped in place (`rgba` holds RGB rows
// afterwards), so the file and the writer's copy of the picture are a quarter smaller.
bool WriteOpaquePngBottomUp(const std::string& path, int width, int height,
                            std::vector<uint8_t>& rgba);

}  // namespace platform::render
