// SPDX-License-Identifier: MIT
#include "DesktopPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Works out folders from the environment, reading it afresh on each call. AbsoluteEnv filters each
// variable, Under adds the fallback below the home folder, and the public functions build on these
// two. An empty string means no folder could be found, so callers of the folder functions must
// test for it before joining a name to the result.
constexpr const char* kAppFolder = "liftoff-isle";

// With XDG_DATA_HOME=/data this gives /data/liftoff-isle; with it unset and HOME=/home/me,
// /home/me/.local/share/liftoff-isle.
std::string Under(const char* variable, const char* besideHome) {
    std::string base = AbsoluteEnv(variable);
    if (base.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty()) return "";
        base = home + "/" + besideHome;
    }
    return base + "/" + kAppFolder;
}

// XDG_PICTURES_DIR="$HOME/Pictures" in ~/.config/user-dirs.dirs (or $XDG_CONFIG_HOME's).
std::string PicturesFromUserDirs() {
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    const std::string home = AbsoluteEnv("HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return "";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key must start the line, so commented-out or indented entries are passed over. That
        // test also ensures the line isn't empty before back() is called.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return "";
            // 5 is the length of "$HOME": "$HOME/Pictures" becomes /home/me/Pictures.
            value = home + value.substr(5);
        }
        // The first matching line decides; if its value is relative, later lines are not tried.
        return value.rfind('/', 0) == 0 ? value : "";
    }
    return "";
}

}  // namespace

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return "";
    return value;
}

std::string DataFolder() {
    return Under("XDG_DATA_HOME", ".local/share");
}

std::string StateFolder() {
    return Under("XDG_STATE_HOME", ".local/state");
}

std::string StateFile(const std::string& name, const std::string& savePath) {
    const std::string state = StateFolder();
    if (state.empty()) {
        // A bare "save.db" has no parent path, so the name is returned alone, relative to the
        // working folder.
        const std::filesystem::path beside = std::filesystem::path(savePath).parent_path();
        return (beside.empty() ? std::filesystem::path(name) : beside / name).string();
    }
    // With an error code given, a failed creation doesn't throw; the path is returned all the
    // same, and opening the file is where the caller would notice.
    std::error_code ec;
    std::filesystem::create_directories(state, ec);
    return state + "/" + name;
}

std::string PicturesFolder() {
    std::error_code ec;
    std::string pictures = AbsoluteEnv("XDG_PICTURES_DIR");
    if (pictures.empty()) pictures = PicturesFromUserDirs();
    // Only an existing pictures folder is accepted, never created; an error while looking counts
    // as not a folder.
    if (!pictures.empty() && std::filesystem::is_directory(pictures, ec)) return pictures;
    const std::string state = StateFolder();
    if (!state.empty()) std::filesystem::create_directories(state, ec);
    return state;
}
