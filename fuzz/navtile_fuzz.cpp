// SPDX-License-Identifier: MIT
// Loading a navigation tile file from arbitrary bytes. The fuzzer cannot forge a checksum or
// guess the island's exact build input, so each input is mended first: the key is taken from
// the bytes themselves and the checksum recomputed, which sends every case on to the checks of
// the tile's own counts and, when they pass, into Detour with a walk across the mesh.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavTileFile.h"

namespace {

constexpr size_t kHeader = 8 + 4 * 4;
constexpr size_t kChecksum = 8;

uint32_t GetU32(const unsigned char* p) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(p[b]) << (8 * b);
    return v;
}

// The input the file claims to be built from, when its header says where it is.
std::vector<float> ClaimedInput(const std::vector<unsigned char>& bytes) {
    std::vector<float> input;
    if (bytes.size() < kHeader) return input;
    const uint64_t length = GetU32(bytes.data() + 12);
    if (kHeader + 4 * length > bytes.size()) return input;
    for (uint64_t i = 0; i < length; ++i)
        input.push_back(std::bit_cast<float>(GetU32(bytes.data() + kHeader + 4 * i)));
    return input;
}

// A few path queries over the loaded tile: what a level start and the first walks would do.
void Walk(platform::NavMeshBlob& tile) {
    dtNavMesh* mesh = dtAllocNavMesh();
    if (mesh == nullptr) return;
    if (dtStatusSucceed(mesh->init(tile.data.get(), tile.size, DT_TILE_FREE_DATA))) {
        tile.data.release();
        if (dtNavMeshQuery* query = dtAllocNavMeshQuery()) {
            if (dtStatusSucceed(query->init(mesh, 256))) {
                const dtQueryFilter filter;
                const float half[3] = {2, 1, 2};
                const float from[3] = {-3, 0, -3}, to[3] = {3, 0, 3};
                dtPolyRef start = 0, end = 0;
                float a[3], b[3];
                query->findNearestPoly(from, half, &filter, &start, a);
                query->findNearestPoly(to, half, &filter, &end, b);
                if (start != 0 && end != 0) {
                    dtPolyRef path[64];
                    int count = 0;
                    query->findPath(start, end, a, b, &filter, path, &count, 64);
                    float corners[64 * 3];
                    int n = 0;
                    if (count > 0)
                        query->findStraightPath(a, b, path, count, corners, nullptr, nullptr, &n,
                                                64);
                }
            }
            dtFreeNavMeshQuery(query);
        }
    }
    dtFreeNavMesh(mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    std::vector<unsigned char> bytes(data, data + size);
    const std::vector<float> input = ClaimedInput(bytes);
    if (bytes.size() >= kChecksum) {
        const uint64_t sum = platform::Fnv1a64(bytes.data(), bytes.size() - kChecksum);
        for (size_t b = 0; b < kChecksum; ++b)
            bytes[bytes.size() - kChecksum + b] = static_cast<unsigned char>(sum >> (8 * b));
    }
    platform::NavTileRead read = platform::DecodeNavTile(bytes.data(), bytes.size(), input);
    if (read.outcome == platform::NavTileLoad::Loaded) Walk(read.tile);
    // The unmended bytes too: a file as it lies on disk.
    platform::DecodeNavTile(data, size, input);
    return 0;
}
