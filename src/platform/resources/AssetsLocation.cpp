// SPDX-License-Identifier: MIT
#include "platform/resources/AssetsLocation.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

// Set by the build from its install layout, relative: bin/ to share/liftoff-isle/assets by
// default. Never an absolute path of the building machine.
#ifndef LIFTOFF_INSTALLED_ASSETS
#define LIFTOFF_INSTALLED_ASSETS "../share/liftoff-isle/assets"
#endif

// Build-tree programs lie at most this deep: build/apps/desktop/liftoff, build/tests/x.
constexpr int kBuildTreeDepth = 3;

bool LooksLikeAssets(const std::filesystem::path& folder) {
    std::error_code ec;
    // The scene the boot loads first tells an assets folder from an unrelated one.
    return std::filesystem::is_regular_file(folder / "scenes" / "Start.json", ec);
}

// The source tree's assets named by the build tree around `executable`; "" outside one.
std::string BuildTreeAssets(const std::filesystem::path& executable) {
    std::filesystem::path folder = executable.parent_path();
    for (int up = 0; up < kBuildTreeDepth && !folder.empty(); ++up) {
        std::ifstream in(folder / kBuildTreeAssetsFile);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return line;
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return "";
}

std::filesystem::path Self() {
#ifdef __EMSCRIPTEN__
    // Under node the program is the script node runs (its full path); a page has none.
    return emscripten_run_script_string(
        "typeof process !== 'undefined' && process.argv && process.argv.length > 1 ? "
        "process.argv[1] : ''");
#else
    // Linux names the running program's file here, whatever the working folder or argv[0].
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
#endif
}

}  // namespace

std::string AssetsDirFor(const std::string& executable) {
    const std::filesystem::path installed =
        (std::filesystem::path(executable).parent_path() / LIFTOFF_INSTALLED_ASSETS)
            .lexically_normal();
    if (!executable.empty() && LooksLikeAssets(installed)) return installed.string();
    const std::string source = executable.empty() ? "" : BuildTreeAssets(executable);
    if (!source.empty()) return source;
    return executable.empty() ? std::string() : installed.string();
}

std::string DefaultAssetsDir() {
    return AssetsDirFor(Self().string());
}

bool IsBuildTreeRun() {
    const std::filesystem::path self = Self();
    return !self.empty() && !BuildTreeAssets(self).empty();
}

}  // namespace platform
