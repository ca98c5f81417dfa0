#pragma once
// Where the game's assets are when nobody says: an installed game carries them in its own
// prefix (bin/liftoff beside share/liftoff-isle/assets), a game run from its build tree reads
// the source tree's folder.
#include <string>

namespace platform {

// The installed folder relative to the running program's own folder when it is there, else
// the source tree's assets folder the build was configured with.
std::string DefaultAssetsDir();

// The same choice for a program at `executable` (a path to the program file).
std::string AssetsDirFor(const std::string& executable);

}  // namespace platform
