// SPDX-License-Identifier: MIT
#pragma once
// The ground's decoration as its file describes it (assets/Decoration/Island.json): tufts,
// flowers, pebbles and patches of other grass, each a piece of a few solids put where the file
// says, and worn paths lying flat on the ground. It exists on screen only: no scene object, no
// collider, no navigation, nothing the game or a dump can see. The file says what goes where;
// this knows nothing of what stands on the island.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Components.h"

namespace platform::render {

// One solid of the decoration, in the world.
struct DecorationSolid {
    ShapeKind kind = ShapeKind::Box;
    Mat4 model;  // the unit solid to the world
    Color color;
};

// Where one placed piece or one stretch of path covers the ground, to check it keeps clear of
// what the island shows there.
struct DecorationSpot {
    std::string piece;   // the piece's name, or "path"
    float x = 0, z = 0;  // the centre on the ground
    float radius = 0;    // metres round the centre that its solids reach, across the ground
    float height = 0;    // metres above the ground that its highest solid reaches
};

struct DecorationLayout {
    std::vector<DecorationSolid> solids;
    std::vector<DecorationSpot> spots;
};

// Reads the file's "pieces", "placements" and "paths" (see docs/architecture.md, "What the
// desktop draws"). A bad entry is one error line and left out; the rest is kept. Returns the
// count of placements and paths read.
int ReadDecoration(const nlohmann::json& file, DecorationLayout& out);

}  // namespace platform::render
