// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

struct SimOptions;

// The store the run plays on: --save's file, or memory without one. Null when the run cannot
// start: the assets are missing, or the save cannot be used now (the machine, a folder, a newer
// game's save, a game already running on it); one error line says why, the file is untouched,
// and the sim exits 2.
std::unique_ptr<platform::KeyValueStore> OpenStoreForRun(const SimOptions& options);

struct SaveAction;

// Exports or imports as `action` says; the outcome is logged. False when nothing was done.
bool RunSaveAction(const std::string& savePath, const SaveAction& action);
