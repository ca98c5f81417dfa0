// SPDX-License-Identifier: MIT
#include "platform/nav/NavTileFile.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/BitCast.h"

namespace platform {
namespace {

// Stores a built navigation tile on disk together with the exact input it was built from, and
// gives it back only when that input still matches. NavBuildInput flattens geometry and settings
// into floats, which serve as the key for both writing and reading. EncodeNavTile lays out header,
// key, tile and checksum; WriteNavTileFile puts those bytes on disk. ReadNavTileFile loads them
// and hands them to DecodeNavTile, which checks the envelope, then the key, then the tile's own
// structure through TileFault. A failed read carries an outcome and a reason.
constexpr unsigned char kMagic[8] = {'L', 'I', 'F', 'T', 'N', 'A', 'V', 'T'};
// The magic is followed by four 32-bit fields: format at byte 8, input length at 12, polygon count
// at 16 and tile size at 20. DecodeNavTile reads them at these fixed offsets, so a change here
// must be made there and in EncodeNavTile, with a new format number.
constexpr size_t kHeaderBytes = sizeof kMagic + 4 * 4;
constexpr size_t kChecksumBytes = 8;
// Far above any island's tile (about 110 kB), far below what Detour's int sizes hold.
constexpr uint32_t kLargestTile = 64u << 20;
// Floats of input for a level of a million footprints.
constexpr uint32_t kLargestInput = 16u << 20;
// Metres from the level's origin no tile's point lies beyond.
constexpr float kLargestCoordinate = 1e6f;

// Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01. GetU32
// reverses it.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
}
void PutU64(std::vector<unsigned char>& out, uint64_t v) {
    for (int b = 0; b < 8; ++b) out.push_back(static_cast<unsigned char>(v >> (8 * b)));
}
// Each byte is widened before the shift, so the top byte cannot run into the sign bit of an int.
uint32_t GetU32(const unsigned char* p) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(p[b]) << (8 * b);
    return v;
}
uint64_t GetU64(const unsigned char* p) {
    uint64_t v = 0;
    for (int b = 0; b < 8; ++b) v |= static_cast<uint64_t>(p[b]) << (8 * b);
    return v;
}

// Only the outcome and reason are set; the tile keeps its default state, so a refused file never
// hands out tile data.
NavTileRead Outcome(NavTileLoad outcome, std::string reason) {
    NavTileRead out;
    out.outcome = outcome;
    out.reason = std::move(reason);
    return out;
}

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
int64_t Align4(int64_t bytes) {
    return (bytes + 3) & ~int64_t{3};
}

// Detour takes a tile's counts and indices on trust: where its sections start, which vertices
// a polygon has, where a polygon's detail triangles are, how far a bounding-volume node skips.
// These are what a changed file would make it read past; empty when all are in range.
std::string TileFault(const unsigned char* data, int64_t size, uint32_t polygons) {
    if (size < static_cast<int64_t>(sizeof(dtMeshHeader)))
        return "the tile is shorter than its header";
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
        return "the tile is not one this Detour reads";
    // Bounding each count by the tile's size also keeps the 64-bit products below from
    // overflowing.
    for (int count : {h->vertCount, h->polyCount, h->maxLinkCount, h->detailMeshCount,
                      h->detailVertCount, h->detailTriCount, h->bvNodeCount, h->offMeshConCount})
        if (count < 0 || count > size) return "the tile's counts are out of range";
    // The game bakes no off-mesh links; every polygon is ground and has its detail mesh.
    if (h->offMeshConCount != 0 || h->polyCount != static_cast<int64_t>(polygons) ||
        h->detailMeshCount != h->polyCount)
        return "the tile's polygon counts disagree";
    // The sections in the order dtCreateNavMeshData writes them, each padded to four bytes.
    const int64_t header = Align4(sizeof(dtMeshHeader));
    // Twelve bytes are three floats, so 10 vertices take 120 bytes.
    const int64_t verts = Align4(int64_t{12} * h->vertCount);
    const int64_t polys = Align4(int64_t{sizeof(dtPoly)} * h->polyCount);
    const int64_t links = Align4(int64_t{sizeof(dtLink)} * h->maxLinkCount);
    const int64_t details = Align4(int64_t{sizeof(dtPolyDetail)} * h->detailMeshCount);
    const int64_t detailVerts = Align4(int64_t{12} * h->detailVertCount);
    const int64_t detailTris = Align4(int64_t{4} * h->detailTriCount);
    const int64_t bvNodes = Align4(int64_t{sizeof(dtBVNode)} * h->bvNodeCount);
    // Once the sum matches exactly, every section lies inside the buffer, and the section pointers
    // below may be formed. This must stay ahead of them.
    if (header + verts + polys + links + details + detailVerts + detailTris + bvNodes != size)
        return "the tile's counts do not add up to its size";

    // Detour's nearest-point search keeps the nearest edge it has seen and reads it at the end:
    // with no edge nearer than the largest float (a coordinate not finite, or so far out that
    // its distance overflows) it reads through a null pointer. The island lies within metres.
    auto sound = [](const float* v, int64_t n) {
        // The test is written as a negated <= because every comparison with NaN is false: NaN and
        // infinity are both refused, where a plain > would let NaN through.
        for (int64_t k = 0; k < n; ++k)
            if (!(std::fabs(v[k]) <= kLargestCoordinate)) return false;
        return true;
    };
    const float headerFloats[] = {
        h->walkableHeight, h->walkableRadius, h->walkableClimb, h->bmin[0], h->bmin[1],
        h->bmin[2],        h->bmax[0],        h->bmax[1],       h->bmax[2], h->bvQuantFactor};
    if (!sound(headerFloats, std::size(headerFloats)) ||
        !sound(reinterpret_cast<const float*>(data + header), int64_t{3} * h->vertCount) ||
        !sound(reinterpret_cast<const float*>(data + header + verts + polys + links + details),
               int64_t{3} * h->detailVertCount))
        return "the tile holds a coordinate that is not a sound number of metres";
    const auto* poly = reinterpret_cast<const dtPoly*>(data + header + verts);
    const auto* detail =
        reinterpret_cast<const dtPolyDetail*>(data + header + verts + polys + links);
    const unsigned char* tris = data + header + verts + polys + links + details + detailVerts;
    // The search tree is the last section, so its start is counted back from the end.
    const auto* node = reinterpret_cast<const dtBVNode*>(data + size - bvNodes);
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& p = poly[i];
        if (p.getType() != DT_POLYTYPE_GROUND) return "a polygon is not ground";
        // The upper limit is the length of the polygon's own verts and neis arrays, so the loop
        // below stays inside them.
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON)
            return "a polygon has an impossible number of corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h->vertCount) return "a polygon names a vertex past the tile's";
            const unsigned short nei = p.neis[j];
            // Neighbours are stored as index plus one, with 0 for none, so a value equal to
            // polyCount names the last polygon and is valid. With DT_EXT_LINK set the value marks
            // a tile border and is no polygon index.
            if (nei != 0 && (nei & DT_EXT_LINK) == 0 && nei > h->polyCount)
                return "a polygon names a neighbour past the tile's";
        }
        const dtPolyDetail& d = detail[i];
        if (d.triCount == 0) return "a polygon has no detail triangle";
        // Summed in 64 bits because the bases are unsigned 32-bit values: a base of 4294967295
        // plus 1 would otherwise wrap to 0 and pass.
        if (int64_t{d.vertBase} + d.vertCount > h->detailVertCount ||
            int64_t{d.triBase} + d.triCount > h->detailTriCount)
            return "a polygon's detail lies past the tile's";
        bool boundary = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = tris + (int64_t{d.triBase} + t) * 4;
            for (int k = 0; k < 3; ++k) {
                // Indices below p.vertCount mean the polygon's own corners, and those after them
                // its extra detail vertices: with 4 corners and 2 extras, 0 to 5 are valid.
                if (tri[k] >= p.vertCount + d.vertCount)
                    return "a detail triangle names a vertex past its polygon's";
                // The fourth byte packs the flags of the triangle's three edges. One boundary edge
                // anywhere in the polygon is enough.
                boundary |= (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        // The nearest point on a polygon is looked for along its boundary edges, and read
        // through a null pointer when there is none.
        if (!boundary) return "a polygon's detail has no boundary edge";
    }
    for (int n = 0; n < h->bvNodeCount; ++n) {
        const int i = node[n].i;
        // A node with i >= 0 is a leaf naming a polygon; a negative i is the distance to skip when
        // the node's box is missed. Node 3 with i = -5 skips to 8, which is allowed when there are
        // 8 nodes, as that is simply the end of the walk.
        if (i >= 0 ? i >= h->polyCount : int64_t{n} - i > h->bvNodeCount)
            return "the tile's search tree points outside itself";
    }
    return {};
}

}  // namespace

// The order is part of the file's key: eight settings, twelve floats for each ground quad, the
// obstacle count, then the obstacles. One quad with one disc and one box gives 8 + 12 + 1 + 4 + 16
// = 41 floats. A new setting or shape field that affects the mesh must be added here, or an old
// tile would still match.
std::vector<float> NavBuildInput(const NavGeometry& g, const NavBuildSettings& s) {
    std::vector<float> out = {
        s.cellSize, s.cellHeight,     s.agentRadius, s.agentHeight,
        s.maxClimb, s.obstacleHeight, s.edgeError,   static_cast<float>(s.minRegionCells)};
    auto put = [&out](Vec3 v) { out.insert(out.end(), {v.x, v.y, v.z}); };
    for (const auto& quad : g.ground)
        for (const Vec3& c : quad) put(c);
    out.push_back(static_cast<float>(g.obstacles.size()));
    for (const NavFootprint& f : g.obstacles) {
        put(f.centre);
        out.push_back(f.radius);
        // A disc's corners are left out since the build does not use them.
        if (!f.round())
            for (const Vec3& c : f.corners) put(c);
    }
    return out;
}

// FNV-1a: xor in a byte, then multiply, wrapping at 64 bits. The hash argument is the starting
// value, so passing an earlier result continues it over further bytes; size 0 returns it
// unchanged.
uint64_t Fnv1a64(const unsigned char* data, size_t size, uint64_t hash) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// The tile must hold data, which WriteNavTileFile checks first. Input floats are stored as their
// bits, so nothing is lost to rounding.
std::vector<unsigned char> EncodeNavTile(const std::vector<float>& input, const NavMeshBlob& tile) {
    std::vector<unsigned char> out(std::begin(kMagic), std::end(kMagic));
    PutU32(out, kNavTileFormat);
    PutU32(out, static_cast<uint32_t>(input.size()));
    PutU32(out, static_cast<uint32_t>(tile.polygons));
    PutU32(out, static_cast<uint32_t>(tile.size));
    for (float v : input) PutU32(out, platform::BitCast<uint32_t>(v));
    out.insert(out.end(), tile.data.get(), tile.data.get() + tile.size);
    // The hash is computed before PutU64 appends anything, so it covers all bytes but its own
    // eight.
    PutU64(out, Fnv1a64(out.data(), out.size()));
    return out;
}

bool WriteNavTileFile(const std::string& path, const std::vector<float>& input,
                      const NavMeshBlob& tile, std::string& error) {
    if (!tile.ok()) {
        error = "there is no tile to write";
        return false;
    }
    const std::vector<unsigned char> bytes = EncodeNavTile(input, tile);
    const std::filesystem::path target(path);
    // The bytes go to a neighbouring file that is then renamed over the target, so a failed write
    // leaves the earlier tile in place.
    const std::filesystem::path temporary = target.string() + ".tmp";
    std::error_code ec;
    // A failure here is not tested: it shows up as a failed write below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // The flush brings out errors still held in the buffer; a stream that never opened fails
        // here too.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        // The message is taken before the removal below, which overwrites ec.
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

NavTileRead ReadNavTileFile(const std::string& path, const std::vector<float>& input) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Outcome(NavTileLoad::Missing, "no file there");
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Outcome(NavTileLoad::Damaged, "the file cannot be read: " + ec.message());
    // Not read at all when it could not hold a tile: a stray large file costs no memory.
    if (size > kLargestTile + kHeaderBytes + kChecksumBytes + uintmax_t{4} * kLargestInput)
        return Outcome(NavTileLoad::Damaged, "the file is far larger than any tile");
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return Outcome(NavTileLoad::Damaged, "the file cannot be read");
    return DecodeNavTile(bytes.data(), bytes.size(), input);
}

// Stale means a well-formed file for another format or input; Damaged means the bytes cannot be
// used. The order of checks matters: each one makes the reads after it valid.
NavTileRead DecodeNavTile(const unsigned char* data, size_t size, const std::vector<float>& input) {
    if (size == 0) return Outcome(NavTileLoad::Damaged, "the file is empty");
    if (size < kHeaderBytes + kChecksumBytes)
        return Outcome(NavTileLoad::Damaged,
                       "the file is cut short (" + std::to_string(size) + " bytes)");
    if (std::memcmp(data, kMagic, sizeof kMagic) != 0)
        return Outcome(NavTileLoad::Damaged, "the file is not a navigation tile");
    // Checked before the sizes and checksum, since another format may lay those out differently
    // and should be reported as stale, not damaged.
    const uint32_t format = GetU32(data + 8);
    if (format != kNavTileFormat)
        return Outcome(NavTileLoad::Stale, "it was baked in format " + std::to_string(format) +
                                               ", this game reads format " +
                                               std::to_string(kNavTileFormat));
    const uint32_t inputLength = GetU32(data + 12);
    const uint32_t polygons = GetU32(data + 16);
    const uint32_t tileSize = GetU32(data + 20);
    // Computed in 64 bits so that no header value can wrap it. With 41 input floats and a
    // 1000-byte tile it is 24 + 164 + 1000 + 8 = 1196.
    const uint64_t expected = kHeaderBytes + uint64_t{4} * inputLength + tileSize + kChecksumBytes;
    if (expected != size)
        return Outcome(NavTileLoad::Damaged, "the file holds " + std::to_string(size) +
                                                 " bytes where its header says " +
                                                 std::to_string(expected));
    if (tileSize < sizeof(dtMeshHeader) || tileSize > kLargestTile)
        return Outcome(NavTileLoad::Damaged, "its tile has an impossible size");
    if (Fnv1a64(data, size - kChecksumBytes) != GetU64(data + size - kChecksumBytes))
        return Outcome(NavTileLoad::Damaged, "its checksum does not match its bytes");

    // The key: the very input this level's own build would start from, bit for bit.
    const unsigned char* stored = data + kHeaderBytes;
    // The length is compared first, so the loop never reads past the stored input. Comparing bits
    // makes 0.0 and -0.0 differ, while a NaN matches itself.
    bool same = inputLength == input.size();
    for (size_t i = 0; same && i < input.size(); ++i)
        same = GetU32(stored + 4 * i) == platform::BitCast<uint32_t>(input[i]);
    if (!same)
        return Outcome(NavTileLoad::Stale,
                       "it was baked from another island or other settings than this level's");

    // The blob's deleter calls dtFree, so the memory has to come from dtAlloc.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tileSize), DT_ALLOC_PERM));
    if (tile == nullptr) return Outcome(NavTileLoad::Damaged, "out of memory for its tile");
    NavTileRead out;
    // Ownership passes to the blob at once, so a tile refused below is freed when out goes out of
    // scope.
    out.tile.data.reset(tile);
    std::memcpy(tile, stored + uint64_t{4} * inputLength, tileSize);
    const std::string fault = TileFault(tile, tileSize, polygons);
    if (!fault.empty()) return Outcome(NavTileLoad::Damaged, fault);
    out.outcome = NavTileLoad::Loaded;
    out.tile.size = static_cast<int>(tileSize);
    out.tile.polygons = static_cast<int>(polygons);
    return out;
}

}  // namespace platform
