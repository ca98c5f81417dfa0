#pragma once
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

// The store behind --save.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path);

struct SaveAction;

// Exports or imports as `action` says; the outcome is logged. False when nothing was done.
bool RunSaveAction(const std::string& savePath, const SaveAction& action);
