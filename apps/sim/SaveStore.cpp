#include "SaveStore.h"

#include "platform/store/SqliteStore.h"

// A bad or unreadable file is logged by the store itself, which then carries on with a fresh
// save (or, failing that, memory only): the run goes on either way.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path) {
    return platform::OpenSqliteStore(path);
}
