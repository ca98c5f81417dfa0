// SPDX-License-Identifier: MIT
// Bakes the island's navigation tile into the assets: boots the game on a fresh save as the
// sim does, takes the ground and footprints its level start gathered, runs Recast's passes on
// them and writes the tile with the input it came from (platform/nav/NavTileFile.h). A level
// start then loads the tile instead of building it, as long as the island stays as baked.
//
// Usage: liftoff-navbake [--assets DIR] [--out FILE]
//   --assets DIR  the assets folder to boot from (default: the source tree's)
//   --out FILE    where the tile goes (default: DIR/nav/island.navtile)
#include <cstdio>
#include <memory>
#include <string>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileFile.h"
#include "platform/nav/Navigation.h"
#include "platform/store/MemoryStore.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

struct Options {
    std::string assetsDir;
    std::string out;
};

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "liftoff-navbake: %s\nusage: liftoff-navbake [--assets DIR] [--out FILE]\n",
                 problem);
    return kUsageError;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "liftoff-navbake: %s; nothing written\n", message.c_str());
    return kFailed;
}

// The boot's own error lines, shown: the island is baked as it booted, and a boot that
// complains is worth a look before the tile is committed.
void ShowBootErrors() {
    for (const platform::LogLine& line : platform::Log::History())
        if (line.level == platform::LogLevel::Error)
            std::fprintf(stderr, "liftoff-navbake: the boot said: %s\n", line.text.c_str());
}

int Bake(const Options& options) {
    platform::Log::SetStderr(false);
    GameOptions game;
    game.assetsDir = options.assetsDir;
    GameApp::Boot(game, std::make_unique<platform::MemoryStore>());
    GameApp::Frame(1.0f / 60);  // the level starts on the first frame
    ShowBootErrors();

    platform::Engine& engine = platform::Engine::Get();
    platform::Navigation& nav = engine.navigation();
    if (!nav.HasMesh()) return Fail("the level start made no navigation mesh");
    const platform::NavGeometry island = platform::Navigation::GatherFromScene(engine.scene());
    const platform::NavBuildSettings settings = platform::DefaultNavBuildSettings();
    // The level start kept its tile with its input: asked again, it gives that tile back only
    // when the ground gathered now is exactly what the level start gathered.
    if (nav.Build(island, settings).source != platform::NavTileSource::Reused)
        return Fail("the island's ground and footprints changed after the level start");

    // Recast's own passes, whatever the level start used: the file holds what a build gives.
    const platform::NavMeshBlob tile = platform::BuildNavMeshData(island, settings);
    if (!tile.ok()) return Fail("the build failed at " + tile.failedStep);
    const std::vector<float> input = platform::NavBuildInput(island, settings);
    const std::string out = options.out.empty()
                                ? engine.resources().root() + "/" + platform::kBakedNavTile
                                : options.out;
    std::string error;
    if (!platform::WriteNavTileFile(out, input, tile, error)) return Fail(error);
    std::printf(
        "liftoff-navbake: wrote %s: %d polygons, a tile of %d bytes, from %zu input "
        "floats (%zu grounds, %zu footprints)\n",
        out.c_str(), tile.polygons, tile.size, input.size(), island.ground.size(),
        island.obstacles.size());
    GameApp::Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--out") && i + 1 < argc) {
            (arg == "--assets" ? options.assetsDir : options.out) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::printf(
                "usage: liftoff-navbake [--assets DIR] [--out FILE]\n"
                "Bakes the island's navigation tile (default: ASSETS/%s).\n",
                platform::kBakedNavTile);
            return 0;
        } else {
            return Usage(("unknown or incomplete option: " + arg).c_str());
        }
    }
    return Bake(options);
}
