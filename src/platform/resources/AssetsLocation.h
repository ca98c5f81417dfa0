// SPDX-License-Identifier: MIT
#pragma once
// Where the game's assets are when nobody says. An installed game carries them in its own
// prefix (games/liftoff beside share/games/liftoff-isle/assets, or however the packager laid
// it out), found from the program's own folder, so an installed tree may be moved whole. A
// program in its build tree reads the source tree's folder instead: the build names it in a
// file at the top of the build tree, which is never installed. No path of the machine that
// built a program is in the program itself.
#include <string>

namespace platform {

// The file the build writes at the top of its build tree: the source tree's assets folder.
inline constexpr const char* kBuildTreeAssetsFile = "liftoff-build-tree-assets";

// The installed folder beside the running program when it is there; else, in a build tree,
// the source tree's; else the installed folder where it should have been, so that the error
// about missing assets names the place they belong.
std::string DefaultAssetsDir();

// The same choice for a program at `executable` (a path to the program file).
std::string AssetsDirFor(const std::string& executable);

// Whether the running program lies in a build tree (and not in an installed tree).
bool IsBuildTreeRun();

}  // namespace platform
