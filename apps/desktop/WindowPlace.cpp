// SPDX-License-Identifier: MIT
#include "WindowPlace.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"

namespace {

// Keeps the window's size, corner and fullscreen flag as a small JSON object. SaveWindowPlace
// writes a temporary file and renames it over the old one; LoadWindowPlace reads the result back,
// passing sizes through Side and coordinates through Corner. A bad size rejects the whole file,
// while a bad corner costs only the corner.
bool Side(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    if (n < WindowPlace::kMinSide || n > 16384) return false;
    out = static_cast<int>(n);
    return true;
}

// A corner within ±65536 points: any desk of monitors, nothing a broken file could overflow.
std::optional<int> Corner(const nlohmann::json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const int64_t n = v.get<int64_t>();
    if (n < -65536 || n > 65536) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

std::optional<WindowPlace> LoadWindowPlace(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // With exceptions turned off, text that does not parse gives a discarded value, which the
    // is_object test below turns away.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    WindowPlace place;
    if (!doc.is_object() || !doc.contains("width") || !doc.contains("height") ||
        !Side(doc["width"], place.width) || !Side(doc["height"], place.height)) {
        platform::Log::Warning("Window: " + path + " does not read as a window size; ignored");
        return std::nullopt;
    }
    if (doc.contains("x") && doc.contains("y")) {
        place.x = Corner(doc["x"]);
        place.y = Corner(doc["y"]);
        // One bad coordinate drops both: x = 70000 with y = 40 gives a centred window of the kept
        // size.
        if (!place.x || !place.y) place.x = place.y = std::nullopt;
    }
    place.fullscreen = doc.value("fullscreen", false);
    return place;
}

bool SaveWindowPlace(const std::string& path, const WindowPlace& place) {
    nlohmann::json doc = {
        {"width", place.width}, {"height", place.height}, {"fullscreen", place.fullscreen}};
    if (place.x && place.y) {
        doc["x"] = *place.x;
        doc["y"] = *place.y;
    }
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.dump() << "\n";
        // Closing flushes what is still buffered, so a full disk shows up in the stream's state
        // before the rename can replace the old file.
        out.close();
        if (!out) {
            platform::Log::Warning("Window: cannot write " + temporary);
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) platform::Log::Warning("Window: cannot keep the window's place in " + path);
    return !ec;
}
