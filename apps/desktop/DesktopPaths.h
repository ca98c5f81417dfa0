// SPDX-License-Identifier: MIT
#pragma once
// Where the desktop game keeps its files, by the XDG base directory rules: saves under
// $XDG_DATA_HOME, the log, analytics and the window's place under $XDG_STATE_HOME, each in a
// "liftoff-isle" folder. A variable that is unset, empty or relative is ignored, as the rules
// say, and the default under $HOME is used.
#include <string>

// $XDG_DATA_HOME/liftoff-isle, else ~/.local/share/liftoff-isle; "" without a home.
std::string DataFolder();
// $XDG_STATE_HOME/liftoff-isle, else ~/.local/state/liftoff-isle; "" without a home.
std::string StateFolder();
// Where F12 screenshots go: $XDG_PICTURES_DIR (from the environment or user-dirs.dirs) when
// it is an existing folder, else the state folder. Made when missing.
std::string PicturesFolder();

// `name` in the state folder, the folder made when missing; beside `savePath` without a home.
std::string StateFile(const std::string& name, const std::string& savePath);

// The absolute value of an XDG variable, or "" when unset, empty or relative.
std::string AbsoluteEnv(const char* name);
