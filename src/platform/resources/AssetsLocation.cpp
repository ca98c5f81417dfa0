#include "platform/resources/AssetsLocation.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Set by the build from its install layout: bin/ to share/liftoff-isle/assets by default.
#ifndef LIFTOFF_INSTALLED_ASSETS
#define LIFTOFF_INSTALLED_ASSETS "../share/liftoff-isle/assets"
#endif

}  // namespace

std::string AssetsDirFor(const std::string& executable) {
    std::error_code ec;
    if (!executable.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(executable).parent_path() / LIFTOFF_INSTALLED_ASSETS;
        // The scene the boot loads first tells an assets folder from an unrelated one.
        if (std::filesystem::is_regular_file(installed / "scenes" / "Start.json", ec))
            return installed.lexically_normal().string();
    }
    return LIFTOFF_DEFAULT_ASSETS;
}

std::string DefaultAssetsDir() {
    // Linux names the running program's file here, whatever the working folder or argv[0].
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return AssetsDirFor(ec ? std::string() : self.string());
}

}  // namespace platform
