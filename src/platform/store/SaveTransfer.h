// SPDX-License-Identifier: MIT
#pragma once
// Copying a save out of the game and bringing one in. Both act on the save file's path while no
// game runs on it, and both leave every file they do not mean to change exactly as it was.
// See docs/save-file.md, "Export and import".
#include <string>

namespace platform {

struct TransferReport {
    bool ok = false;
    std::string reason;  // why nothing was done, for one error line; empty when ok
    std::string keptAs;  // import: where the save that was replaced now is; empty if there was none
};

// Writes a consistent copy of the save at `savePath` to `target` with SQLite's online backup, as
// one file with nothing beside it. The save must pass the same checks as at open; it is only
// read. `target` must not exist: nothing is ever written over.
TransferReport ExportSave(const std::string& savePath, const std::string& target);

// Checks `source` exactly as a save is checked at open (a database, whole, ours, our layout).
// When it passes, the save at `savePath` (if any) is kept aside byte for byte, with its sidecars,
// as "<savePath>.before-import-<UTC time>", and a copy of `source` becomes the save. When it does
// not, nothing changes. `source` itself is never changed.
TransferReport ImportSave(const std::string& savePath, const std::string& source);

}  // namespace platform
