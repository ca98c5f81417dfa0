// SPDX-License-Identifier: MIT
#pragma once
// A level's navigation tile kept as a file, baked ahead of time (liftoff-navbake) so that a
// level start need not run Recast's passes. The file holds the exact input the tile was built
// from: a level start uses the tile only when its own input is the same, float for float, and
// so gets the very bytes its own build would give.
//
// Layout, integers little-endian:
//   "LIFTNAVT"                 8 bytes, what the file is
//   format version             u32 (kNavTileFormat)
//   input length               u32, floats
//   polygons                   u32, walkable polygons in the tile
//   tile size                  u32, bytes
//   input                      the floats' bit patterns, u32 each (NavBuildInput)
//   tile                       Detour's tile data as dtCreateNavMeshData gave it
//   checksum                   u64, FNV-1a over every byte before it
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"

namespace platform {

// Raised whenever the layout above changes; an older file is rebuilt, never misread.
inline constexpr uint32_t kNavTileFormat = 1;
// Where the game ships its level's tile, under the assets folder.
inline constexpr char kBakedNavTile[] = "nav/island.navtile";

// Everything a tile depends on, in a fixed order: the settings, the ground, every footprint.
// Equal inputs give byte-equal tiles.
std::vector<float> NavBuildInput(const NavGeometry& geometry, const NavBuildSettings& settings);

// 64-bit FNV-1a, continued from `hash`.
uint64_t Fnv1a64(const unsigned char* data, size_t size, uint64_t hash = 14695981039346656037ull);

// The bytes of a tile file for `tile`, built from `input`.
std::vector<unsigned char> EncodeNavTile(const std::vector<float>& input, const NavMeshBlob& tile);
// Writes EncodeNavTile to `path` (through a temporary beside it, so a reader never sees half a
// file); false with the reason in `error`.
bool WriteNavTileFile(const std::string& path, const std::vector<float>& input,
                      const NavMeshBlob& tile, std::string& error);

enum class NavTileLoad {
    Loaded,   // the tile, for exactly this input
    Missing,  // no file there
    Stale,    // a sound file, baked from another input or in another format
    Damaged,  // not a tile file, cut short, or changed since it was written
};

struct NavTileRead {
    NavTileLoad outcome = NavTileLoad::Missing;
    std::string reason;  // why the tile was not loaded, for the log; empty when loaded
    NavMeshBlob tile;    // set when loaded, allocated for dtNavMesh::init
};

// Reads a tile file and checks it against the level's own `input`. Any bytes may be in the
// file: whatever they are, the answer is one of the outcomes, never a tile Detour would misread.
NavTileRead ReadNavTileFile(const std::string& path, const std::vector<float>& input);
NavTileRead DecodeNavTile(const unsigned char* data, size_t size, const std::vector<float>& input);

}  // namespace platform
