// SPDX-License-Identifier: MIT
// The island's navigation tile ships baked in assets/nav/: it must be the tile the island's
// level start would build now, and a sim whose tile is missing, stale or damaged must play the
// same game as one whose tile is sound.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileFile.h"
#include "platform/nav/Navigation.h"
#include "platform/store/MemoryStore.h"
#include "support/SimProcess.h"
#include "support/TestSupport.h"

namespace {

// The tile in the source assets, used as the reference both for a fresh build and for the output
// of the bake tool.
const std::string kShippedTile =
    std::string(LIFTOFF_DEFAULT_ASSETS) + "/" + platform::kBakedNavTile;
// Added to the failure messages of the tile comparisons, so that whoever changed the island learns
// how to bring the tile up to date.
constexpr const char* kRebake =
    "the island or the navigation settings changed since assets/nav/island.navtile was baked: "
    "rebake it with `./dev navbake` and commit the file";

class ShippedTileTest : public GameTest {};

TEST_F(ShippedTileTest, IsTheTileTheIslandsLevelStartBuildsNow) {
    // A fresh save, as the tile is baked from.
    GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
    // The geometry is gathered from the live scene, and the level starts only on the first frame,
    // so this has to run before GatherFromScene().
    RunFrames(1);
    const platform::NavGeometry island =
        platform::Navigation::GatherFromScene(platform::Engine::Get().scene());
    const platform::NavBuildSettings settings = platform::DefaultNavBuildSettings();
    // The reader is given the input the tile should have been baked from, so a tile made from
    // other geometry or settings does not come back as Loaded.
    const platform::NavTileRead shipped =
        platform::ReadNavTileFile(kShippedTile, platform::NavBuildInput(island, settings));
    ASSERT_TRUE(shipped.outcome == platform::NavTileLoad::Loaded)
        << shipped.reason << "; " << kRebake;
    // Matching input does not prove matching output: a changed builder could turn the same input
    // into other bytes. So the tile is also built afresh and compared.
    const platform::NavMeshBlob built = platform::BuildNavMeshData(island, settings);
    ASSERT_TRUE(built.ok()) << built.failedStep;
    const std::vector<unsigned char> builtBytes(built.data.get(), built.data.get() + built.size);
    const std::vector<unsigned char> shippedBytes(shipped.tile.data.get(),
                                                  shipped.tile.data.get() + shipped.tile.size);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both binary tiles on a failure.
    EXPECT_TRUE(builtBytes == shippedBytes)
        << "the same input builds another tile than the baked one (was Recast updated?); "
        << kRebake;
    // The polygon count is a field beside the tile data, so the byte comparison above does not
    // cover it.
    EXPECT_EQ(shipped.tile.polygons, built.polygons);
}

class BakeToolTest : public SimProcessTest {
  protected:
    // Runs liftoff-navbake with `args`; its exit status, its output in "out" and "err".
    int Bake(const std::string& args) const {
        // The command goes through the shell with `args` unchanged, so callers quote the paths
        // they pass. Each call truncates "out" and "err", which therefore hold the latest run
        // only.
        const std::string command = std::string(LIFTOFF_NAVBAKE_BINARY) + " " + args + " > '" +
                                    Path("out") + "' 2> '" + Path("err") + "'";
        const int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code; -1 stands for a command that did not
        // exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(BakeToolTest, WritesTheShippedTileByteForByte) {
    const std::string out = Path("island.navtile");
    ASSERT_EQ(Bake("--out '" + out + "'"), 0) << ReadFileBytes(Path("err"));
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(ReadFileBytes(Path("out")).rfind("liftoff-navbake: wrote " + out + ": ", 0), 0u)
        << ReadFileBytes(Path("out"));
    EXPECT_EQ(ReadFileBytes(Path("err")), "") << "the island boots without a complaint";
    EXPECT_TRUE(ReadFileBytes(out) == ReadFileBytes(kShippedTile)) << kRebake;
}

TEST_F(BakeToolTest, RefusesWhatItDoesNotKnowAndWritesNothing) {
    // An option without its value and an unknown option both end with 2; a bake that was asked for
    // correctly but fails ends with 1, as below.
    EXPECT_EQ(Bake("--out"), 2);
    EXPECT_EQ(Bake("--frames 3"), 2);
    // This reads the message of the second call, which replaced that of the first.
    EXPECT_NE(ReadFileBytes(Path("err")).find("unknown or incomplete option: --frames"),
              std::string::npos)
        << ReadFileBytes(Path("err"));
    // An assets folder without the island: no level, no mesh, no file.
    std::filesystem::create_directory(Path("empty"));
    EXPECT_EQ(Bake("--assets '" + Path("empty") + "' --out '" + Path("x.navtile") + "'"), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("x.navtile")));
}

// Lines of the sim's standard error that hold `text`.
std::vector<std::string> LinesWith(const std::string& err, const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(err);
    // The lines keep their order, and no match gives an empty vector, which the sound case below
    // relies on.
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) out.push_back(line);
    return out;
}

class BakedTileSimTest : public SimProcessTest {};

// One state of the baked tile and what the sim should say about it. `change` is a plain function
// pointer, so the lambdas in the table cannot capture anything and get the file's path as their
// argument.
struct TileCase {
    const char* name;
    void (*change)(const std::string& tileFile);
    const char* line;  // how the navigation's one line on standard error starts; none when empty
    size_t errors;     // error lines of the run
};

TEST_F(BakedTileSimTest, AnyTileInTheAssetsPlaysTheSameGame) {
    const std::string assets = Path("assets");
    // The cases damage the tile, so they work on a copy and leave the source assets as they are.
    std::filesystem::copy(LIFTOFF_DEFAULT_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::string tileFile = assets + "/" + platform::kBakedNavTile;
    const std::string sound = ReadFileBytes(tileFile);
    // The sound case has to stay first: its output is what the later cases are compared with.
    const TileCase cases[] = {
        {"sound", [](const std::string&) {}, "", 0},
        {"missing", [](const std::string& f) { std::filesystem::remove(f); },
         "[info] Navigation: no baked tile at ", 0},
        {"baked from other settings",
         [](const std::string& f) {
             // The first input float is the cell size; the checksum made right again.
             std::string bytes = ReadFileBytes(f);
             // Flips the lowest bit of this byte, enough to make the recorded input differ from
             // the island's.
             bytes[24] ^= 0x01;
             // The last 8 bytes hold the checksum of all those before them. Without a matching one
             // the file would count as damaged, an error, instead of stale, an info line.
             const uint64_t sum = platform::Fnv1a64(
                 reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() - 8);
             // Stores the sum lowest byte first: b = 0 puts bits 0 to 7 at size - 8, and b = 7
             // puts bits 56 to 63 in the last byte.
             for (int b = 0; b < 8; ++b)
                 bytes[bytes.size() - 8 + b] = static_cast<char>(sum >> (8 * b));
             std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
         },
         "[info] Navigation: the baked tile ", 0},
        {"cut short",
         [](const std::string& f) {
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 3);
         },
         "[error] Navigation: the baked tile ", 1},
    };
    std::string soundGame;
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the sound tile back before each change, also after the case that removed the file,
        // so the changes do not add up.
        std::ofstream(tileFile, std::ios::binary | std::ios::trunc) << sound;
        c.change(tileFile);
        // Each case has a save of its own; with a shared one, a later run would continue the
        // earlier game and its dump would differ.
        const SimRun run =
            Script("run 20\ndump state\ncheck\n",
                   {"--assets", assets, "--save", Path(std::string(c.name) + ".db")});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> nav = LinesWith(run.err, "Navigation: ");
        if (*c.line == '\0') {
            EXPECT_TRUE(nav.empty()) << run.err;
            soundGame = run.out;
        } else {
            ASSERT_EQ(nav.size(), 1u) << run.err;
            // The line must name the very tile file that was changed, straight after the expected
            // opening.
            EXPECT_EQ(nav[0].rfind(c.line + tileFile, 0), 0u) << nav[0];
            EXPECT_EQ(run.out, soundGame) << "the same game, to the last step";
        }
        // Counts error lines from the whole run, not just the navigation's, so a bad tile may not
        // cause trouble elsewhere either.
        EXPECT_EQ(LinesWith(run.err, "[error]").size(), c.errors) << run.err;
    }
}

}  // namespace
