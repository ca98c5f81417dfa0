#pragma once
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

// The store behind --save.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path);
