// SPDX-License-Identifier: MIT
// The baked navigation tile: a file baked from exactly the level's input stands in for Recast's
// passes with the very same bytes; any other file, sound or damaged, leaves the build to them
// and says why in one line.
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTileFile.h"
#include "platform/nav/Navigation.h"
#include "store_test_support.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// Where the parts of a tile file start (NavTileFile.h).
constexpr size_t kInputAt = 24;

// Copies the tile's bytes out of its owning pointer, so that comparing two tiles compares length
// and contents rather than addresses.
std::vector<unsigned char> Bytes(const NavMeshBlob& tile) {
    return {tile.data.get(), tile.data.get() + tile.size};
}

// The file's own checksum made right again after a change, as a careful forger would.
void Reseal(std::string& file) {
    // The sum covers everything but the last eight bytes, where the checksum itself is kept, least
    // significant byte first. The file must hold at least eight bytes, or the size wraps round.
    const uint64_t sum =
        Fnv1a64(reinterpret_cast<const unsigned char*>(file.data()), file.size() - 8);
    for (int b = 0; b < 8; ++b) file[file.size() - 8 + b] = static_cast<char>(sum >> (8 * b));
}

// Bakes the yard into a file of its own before each test. The input, the tile and the file all
// come from the same geometry and settings, so a test makes a mismatch by changing just one of
// them.
class NavTileTest : public GameTest {
  protected:
    // The ASSERTs here matter to every test: after a failed bake there is no sound file to compare
    // with or to damage.
    void SetUp() override {
        GameTest::SetUp();
        // A yard with a trunk and a shed, and the same yard with the trunk a little aside.
        yard_.ground.push_back({Vec3{-2, 0, -2}, Vec3{2, 0, -2}, Vec3{2, 0, 2}, Vec3{-2, 0, 2}});
        NavFootprint trunk;
        trunk.centre = {0.3f, 0, 0.2f};
        trunk.radius = 0.1f;
        NavFootprint shed;
        // The shed is given by its corners, 0.6 by 0.4 metres about the centre: x from -1.1 to
        // -0.5 and z from -0.8 to -0.4. The trunk above is given by a radius instead.
        shed.centre = {-0.8f, 0, -0.6f};
        shed.corners = {Vec3{-1.1f, 0, -0.8f}, Vec3{-0.5f, 0, -0.8f}, Vec3{-0.5f, 0, -0.4f},
                        Vec3{-1.1f, 0, -0.4f}};
        yard_.obstacles = {trunk, shed};
        // Copied once the obstacles are in, so the two yards differ in one number only: the
        // trunk's x, 0.3 in one and 0.55 in the other.
        moved_ = yard_;
        moved_.obstacles[0].centre.x += 0.25f;
        // The floats a file is checked against. They must come from the same yard and settings as
        // the tile built on the next line, or the file would be stale from the start.
        input_ = NavBuildInput(yard_, DefaultNavBuildSettings());
        built_ = BuildNavMeshData(yard_, DefaultNavBuildSettings());
        ASSERT_TRUE(built_.ok()) << built_.failedStep;
        std::string error;
        ASSERT_TRUE(WriteNavTileFile(file_, input_, built_, error)) << error;
    }
    static Navigation& nav() { return Engine::Get().navigation(); }
    // The yard again, after some other level, so that the process's last tile is not the yard's.
    NavBuildReport YardAfterAnotherLevel(const std::string& baked) {
        // Without this build the yard could come back as Reused, and the baked file would not be
        // put to the test.
        nav().Build(moved_);
        // Drops what the other level's build logged, so callers can check the exact lines of the
        // yard's build alone.
        Log::ClearHistory();
        return nav().Build(yard_, DefaultNavBuildSettings(), baked);
    }
    // The ends are fixed, so the routes over two meshes can be compared corner by corner.
    std::vector<Vec3> YardPath() const { return nav().FindPath({-1.8f, 0, 0.1f}, {1.8f, 0, 0}); }

    // Must stay declared before file_, whose initialiser asks it for a path; members are
    // initialised in the order they are declared.
    store_test::TempDir dir_;
    std::string file_ = dir_.File("yard.navtile");
    NavGeometry yard_, moved_;
    std::vector<float> input_;
    NavMeshBlob built_;
};

TEST_F(NavTileTest, AFileBakedFromTheSameInputHoldsTheBuildsVeryBytes) {
    const NavTileRead read = ReadNavTileFile(file_, input_);
    // An ASSERT, since the tile read below means something only when the file was loaded.
    ASSERT_EQ(read.outcome, NavTileLoad::Loaded) << read.reason;
    EXPECT_EQ(read.reason, "");
    EXPECT_EQ(Bytes(read.tile), Bytes(built_));
    EXPECT_EQ(read.tile.polygons, built_.polygons);
    // Writing the same tile again gives the same file: a rebake without a change is no change.
    const std::string before = store_test::ReadBytes(file_);
    std::string error;
    ASSERT_TRUE(WriteNavTileFile(file_, input_, built_, error)) << error;
    EXPECT_EQ(store_test::ReadBytes(file_), before);
    // No temporary file may be left lying beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(file_ + ".tmp"));
}

TEST_F(NavTileTest, TheLevelTakesAMatchingBakedTileWithoutRecastsPasses) {
    // The route to compare with, taken before this test hands the navigation any baked file.
    ASSERT_TRUE(nav().Build(yard_).ok);
    const std::vector<Vec3> builtPath = YardPath();
    ASSERT_FALSE(builtPath.empty());

    const NavBuildReport report = YardAfterAnotherLevel(file_);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.source, NavTileSource::Baked);
    EXPECT_EQ(report.polygons, built_.polygons);
    EXPECT_EQ(YardPath(), builtPath) << "the same tile walks the same";
    EXPECT_TRUE(Log::History().empty()) << "a matching tile is used without a word";
    // Kept as the process's last tile, like a built one.
    EXPECT_EQ(nav().Build(yard_, DefaultNavBuildSettings(), file_).source, NavTileSource::Reused);
}

// One way for a sound file not to fit. The text in `why` is what the log line shows between its
// brackets.
struct StaleCase {
    const char* name;
    bool otherLevel;  // the level moved its trunk since the bake
    bool otherSettings;
    uint32_t format;  // the file's format version
    const char* why;
};

// Each file here is whole and correctly sealed and merely belongs to something else, so the load
// reports it as information and not as an error.
TEST_F(NavTileTest, ATileBakedFromAnythingElseIsRebuiltWithAnInfoLine) {
    const StaleCase cases[] = {
        {"the level changed", true, false, kNavTileFormat,
         "it was baked from another island or other settings than this level's"},
        {"the settings changed", false, true, kNavTileFormat,
         "it was baked from another island or other settings than this level's"},
        {"an older format", false, false, 0, "it was baked in format 0, this game reads format 1"},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavBuildSettings settings = DefaultNavBuildSettings();
        // The geometry is still the baked yard; the agent's radius alone makes the build input
        // differ.
        if (c.otherSettings) settings.agentRadius = 0.04f;
        // The file is baked from yard_ in every case, so building moved_ is what makes it stale.
        const NavGeometry& level = c.otherLevel ? moved_ : yard_;
        std::string file = store_test::ReadBytes(file_);
        // The format version sits in bytes 8 to 11, after the eight that mark the file's kind,
        // lowest byte first. Cases that keep the current format write the same bytes back.
        for (int b = 0; b < 4; ++b) file[8 + b] = static_cast<char>(c.format >> (8 * b));
        // Keeps the checksum right after the version changes, so that it cannot be the reason for
        // turning the file down.
        Reseal(file);
        const std::string path = dir_.File("stale.navtile");
        store_test::WriteBytes(path, file);
        nav().Build(c.otherLevel ? yard_ : moved_);  // the process's last tile: another level's
        Log::ClearHistory();
        const NavBuildReport report = nav().Build(level, settings, path);
        ASSERT_TRUE(report.ok);
        EXPECT_EQ(report.source, NavTileSource::Built);
        // Compared with a direct build of this level and these settings; built_ would be the wrong
        // measure, as it belongs to the unmoved yard with default settings.
        EXPECT_EQ(report.polygons, BuildNavMeshData(level, settings).polygons);
        EXPECT_EQ(Lines(LogLevel::Info),
                  std::vector<std::string>{"Navigation: the baked tile " + path +
                                           " does not match this level (" + c.why +
                                           "); the mesh was rebuilt"});
        EXPECT_TRUE(Lines(LogLevel::Error).empty());
    }
}

TEST_F(NavTileTest, WithoutABakedFileTheLevelBuildsAndSaysSo) {
    // Only a name: nothing is written there. A missing file is an ordinary case and gets an info
    // line, unlike a damaged one.
    const std::string missing = dir_.File("none.navtile");
    const NavBuildReport report = YardAfterAnotherLevel(missing);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.source, NavTileSource::Built);
    EXPECT_EQ(Lines(LogLevel::Info), std::vector<std::string>{"Navigation: no baked tile at " +
                                                              missing + "; the mesh was built"});
    // Asked for none at all, it says nothing.
    nav().Build(moved_);
    // Clears the lines of both builds above, so that an empty history speaks for the next build
    // alone.
    Log::ClearHistory();
    EXPECT_EQ(nav().Build(yard_).source, NavTileSource::Built);
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(NavTileTest, AFolderWhereTheFileBelongsIsBuiltInsteadWithAnErrorLine) {
    const std::string folder = dir_.File("folder.navtile");
    // Something exists at the path but cannot be read as a file, which has to be told apart from
    // nothing being there.
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const NavBuildReport report = YardAfterAnotherLevel(folder);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.source, NavTileSource::Built);
    const std::vector<std::string> errors = Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the line begins with the text. What follows "cannot be read" is left open.
    EXPECT_EQ(
        errors[0].rfind(
            "Navigation: the baked tile " + folder + " is damaged (the file cannot be read", 0),
        0u)
        << errors[0];
}

// A change to a file: its bytes as written in, the reason the load gives.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(std::string& file);
    // Null when the test checks only that the file is called damaged and leaves the exact reason
    // open.
    const char* why;
};

// The Detour tile's own header inside a file.
dtMeshHeader TileHeader(const std::string& file, size_t inputFloats) {
    // Copied out rather than cast in place, as the bytes of a string promise no alignment for the
    // struct. The header comes straight after the input floats, four bytes each; the file must be
    // long enough, since nothing here checks it.
    dtMeshHeader h;
    std::memcpy(&h, file.data() + kInputAt + 4 * inputFloats, sizeof h);
    return h;
}
// Leaves the checksum out of date; call Reseal afterwards if the load is to get past it.
void PutTileHeader(std::string& file, size_t inputFloats, const dtMeshHeader& h) {
    std::memcpy(file.data() + kInputAt + 4 * inputFloats, &h, sizeof h);
}

// Where each section of the Detour tile inside a file starts, in the order it is written.
struct TileSections {
    // Byte offsets from the start of the file, not of the tile. The links and the detail vertices
    // have no field, since no case changes them.
    size_t verts, polys, details, detailTris;
};
// Walks the sections in Detour's order, adding each one's padded length to reach the next. The
// lengths come from the counts in the file's own header, so call this before changing any count.
TileSections SectionsOf(const std::string& file, size_t inputFloats) {
    const dtMeshHeader h = TileHeader(file, inputFloats);
    // Rounds up to a multiple of four, as Detour pads its sections: 5 becomes 8, and 8 stays 8.
    auto align = [](size_t n) { return (n + 3) & ~size_t{3}; };
    TileSections s{};
    s.verts = kInputAt + 4 * inputFloats + align(sizeof h);
    // A vertex is three floats, hence 12 bytes.
    s.polys = s.verts + align(12 * static_cast<size_t>(h.vertCount));
    const size_t links = s.polys + align(sizeof(dtPoly) * static_cast<size_t>(h.polyCount));
    s.details = links + align(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
    // Not returned, but its length still has to be added to find the triangles behind it.
    const size_t detailVerts =
        s.details + align(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount));
    s.detailTris = detailVerts + align(12 * static_cast<size_t>(h.detailVertCount));
    return s;
}

// The first polygon's detail mesh, changed by `change` and written back.
template <class F>
void ChangeFirstDetail(std::string& file, size_t inputFloats, F change) {
    const TileSections s = SectionsOf(file, inputFloats);
    dtPolyDetail d;
    std::memcpy(&d, file.data() + s.details, sizeof d);
    // A detail triangle takes four bytes, and triBase counts triangles, not bytes. `change` gets a
    // copy of the record but a pointer into the file for the triangles: edits to those land at
    // once, while the record has to be copied back below.
    change(d, file.data() + s.detailTris + 4 * static_cast<size_t>(d.triBase));
    std::memcpy(file.data() + s.details, &d, sizeof d);
}

// The first cases break the bytes and leave the checksum alone. The resealed ones carry a correct
// checksum, so they reach the checks on the tile's contents behind it.
TEST_F(NavTileTest, ADamagedFileIsBuiltInsteadWithAnErrorLine) {
    // Static because the lambdas below must turn into plain function pointers: they can use a
    // static without capturing it.
    static size_t floats = 0;
    // Assigned apart from the declaration, as a static's initialiser would run only the first time
    // through.
    floats = input_.size();
    const DamageCase cases[] = {
        {"empty", [](std::string& f) { f.clear(); }, "the file is empty"},
        {"cut to its first bytes", [](std::string& f) { f.resize(20); },
         "the file is cut short (20 bytes)"},
        {"cut in half", [](std::string& f) { f.resize(f.size() / 2); }, nullptr},
        {"one byte short", [](std::string& f) { f.pop_back(); }, nullptr},
        {"a byte too many", [](std::string& f) { f.push_back('\0'); }, nullptr},
        {"not a tile file", [](std::string& f) { f.replace(0, 8, "SQLite f"); },
         "the file is not a navigation tile"},
        {"a flipped bit in the input", [](std::string& f) { f[kInputAt + 9] ^= 0x10; },
         "its checksum does not match its bytes"},
        {"a flipped byte in the tile", [](std::string& f) { f[f.size() / 2] ^= 0xff; },
         "its checksum does not match its bytes"},
        {"a flipped byte in the checksum", [](std::string& f) { f.back() ^= 0x01; },
         "its checksum does not match its bytes"},
        {"resealed with a tile that is not Detour's",
         [](std::string& f) {
             dtMeshHeader h = TileHeader(f, floats);
             h.version = DT_NAVMESH_VERSION + 1;
             PutTileHeader(f, floats, h);
             Reseal(f);
         },
         "the tile is not one this Detour reads"},
        {"resealed with counts that lie",
         [](std::string& f) {
             dtMeshHeader h = TileHeader(f, floats);
             // One more vertex claims 12 more bytes than the tile has.
             h.vertCount += 1;
             PutTileHeader(f, floats, h);
             Reseal(f);
         },
         "the tile's counts do not add up to its size"},
        {"resealed with a polygon count that lies",
         [](std::string& f) {
             dtMeshHeader h = TileHeader(f, floats);
             // An extra polygon would upset the size as well; the reason expected here is the
             // disagreement between the polygon counts, so that one has to be found first.
             h.polyCount += 1;
             PutTileHeader(f, floats, h);
             Reseal(f);
         },
         "the tile's polygon counts disagree"},
        {"resealed with a polygon corner past the vertices",
         [](std::string& f) {
             const dtMeshHeader h = TileHeader(f, floats);
             // The same place as SectionsOf's `polys`. The vertices need no rounding, as 12 bytes
             // each always make a multiple of four.
             const size_t polys = kInputAt + 4 * floats + ((sizeof h + 3) & ~size_t{3}) +
                                  12 * static_cast<size_t>(h.vertCount);
             dtPoly p;
             std::memcpy(&p, f.data() + polys, sizeof p);
             // The last valid index is vertCount - 1. All counts and sizes stay true, so only a
             // look at the polygon's own corners can find this.
             p.verts[1] = static_cast<unsigned short>(h.vertCount + 40);
             std::memcpy(f.data() + polys, &p, sizeof p);
             Reseal(f);
         },
         "a polygon names a vertex past the tile's"},
        // Found by the fuzzer: each of these sends Detour's nearest-point search through a null
        // pointer, since it finds no edge to be near.
        {"resealed with a corner that is not a number",
         [](std::string& f) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             // Four bytes into the vertices is the y of the first one.
             std::memcpy(f.data() + SectionsOf(f, floats).verts + 4, &nan, sizeof nan);
             Reseal(f);
         },
         "the tile holds a coordinate that is not a sound number of metres"},
        {"resealed with a polygon without detail triangles",
         [](std::string& f) {
             // Only the record changes; the triangles stay in the file with nothing pointing to
             // them from this polygon.
             ChangeFirstDetail(f, floats, [](dtPolyDetail& d, char*) { d.triCount = 0; });
             Reseal(f);
         },
         "a polygon has no detail triangle"},
        {"resealed with a polygon whose detail has no boundary edge",
         [](std::string& f) {
             ChangeFirstDetail(f, floats, [](dtPolyDetail& d, char* tris) {
                 // The fourth byte of a detail triangle holds its edge flags, after three vertex
                 // indices. For triangle 2 that is byte 11. Clearing it leaves the triangle's
                 // shape alone but marks none of its edges as boundary.
                 for (int t = 0; t < d.triCount; ++t) tris[4 * t + 3] = 0;
             });
             Reseal(f);
         },
         "a polygon's detail has no boundary edge"},
    };
    const std::string sound = store_test::ReadBytes(file_);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that damage does not pile up from one to the next.
        std::string file = sound;
        c.damage(file);
        const std::string path = dir_.File("damaged.navtile");
        store_test::WriteBytes(path, file);
        const NavBuildReport report = YardAfterAnotherLevel(path);
        ASSERT_TRUE(report.ok);
        EXPECT_EQ(report.source, NavTileSource::Built);
        EXPECT_EQ(report.polygons, built_.polygons);
        const std::vector<std::string> errors = Lines(LogLevel::Error);
        // Has to stop the test on failure, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        const std::string head = "Navigation: the baked tile " + path + " is damaged (";
        EXPECT_EQ(errors[0].rfind(head, 0), 0u) << errors[0];
        if (c.why != nullptr) {
            EXPECT_EQ(errors[0], head + c.why + "); the mesh was built instead");
        }
        // A damaged file must not also be reported as a mere mismatch.
        EXPECT_TRUE(Lines(LogLevel::Info).empty());
    }
}

// Whatever a file is cut to or wherever one of its bytes flips, it never loads.
TEST_F(NavTileTest, NoCutAndNoFlippedByteEverLoads) {
    const std::string sound = store_test::ReadBytes(file_);
    const auto* bytes = reinterpret_cast<const unsigned char*>(sound.data());
    // Tries every length below 64, which takes in the 24 bytes before the input and its first ten
    // floats, then every 97th: 64, 161, 258 and so on. It stops short of the full size, as the
    // whole file would load.
    for (size_t size = 0; size < sound.size(); size += size < 64 ? 1 : 97)
        ASSERT_NE(DecodeNavTile(bytes, size, input_).outcome, NavTileLoad::Loaded) << size;
    std::string flipped = sound;
    // The same pattern for flips, dense at first and then every 89th byte: 64, 153, 242.
    for (size_t at = 0; at < sound.size(); at += at < 64 ? 1 : 89) {
        // XOR with one set bit changes the byte whatever its value, so each round does test a
        // different file.
        flipped[at] = static_cast<char>(sound[at] ^ 0x04);
        const NavTileRead read = DecodeNavTile(
            reinterpret_cast<const unsigned char*>(flipped.data()), flipped.size(), input_);
        // Any outcome but Loaded will do here; which reason belongs to which damage is checked in
        // the test above.
        ASSERT_NE(read.outcome, NavTileLoad::Loaded) << at;
        // Puts the byte back, so that each round has exactly one wrong byte.
        flipped[at] = sound[at];
    }
}

}  // namespace
