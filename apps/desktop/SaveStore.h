// SPDX-License-Identifier: MIT
#pragma once
// Where the desktop game keeps its progress.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

// $XDG_DATA_HOME/liftoff-isle/save.db, else ~/.local/share/liftoff-isle/save.db; a file in
// the current folder when neither is known (a relative XDG_DATA_HOME is ignored).
std::string DefaultSavePath();

// The store behind the save file at `path`, its folder made on first use. Null when the save
// cannot be used now (a disk that fails, a read-only file, a folder, a newer game's save, the
// game already running on it): the file is left as it is, the log says why and so does `why`.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path, std::string& why);

// The save the game is about to play, with the assets it needs: null when either cannot be used,
// after the player has been told in a message box (and on standard error) why the game does not
// start. The exit status is then 2.
std::unique_ptr<platform::KeyValueStore> OpenSaveForPlay(const std::string& path,
                                                         const std::string& assetsDir);

// "liftoff.log" in the state folder ($XDG_STATE_HOME/liftoff-isle), appended run after run and
// moved aside as liftoff.log.1 once large; beside the save when there is no home.
std::string DefaultLogPath(const std::string& savePath);
void OpenLogFile(const std::string& path);

// --export / --import: copies the save at `savePath` out to `exportPath`, or checks `importPath`
// and makes it the save (the old one kept aside). Exactly one of the two is non-empty. Logged;
// false when nothing was done.
bool RunSaveTransfer(const std::string& savePath, const std::string& exportPath,
                     const std::string& importPath);
