#include "SaveStore.h"

#include <cstdio>

#include "platform/store/MemoryStore.h"

// The file store is not part of the engine yet; until it is, --save keeps the values in
// memory and says so. Switch this one call to platform::OpenSqliteStore(path) when it lands.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path) {
    std::fprintf(stderr,
                 "liftoff-sim: --save %s: no file store in this build, the values are kept in "
                 "memory only\n",
                 path.c_str());
    return std::make_unique<platform::MemoryStore>();
}
