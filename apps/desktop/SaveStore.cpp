#include "SaveStore.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

std::string DefaultSavePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] != '\0')
        return std::string(dataHome) + "/liftoff-isle/save.db";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.local/share/liftoff-isle/save.db";
    return "liftoff-isle-save.db";
}

// The save file format lands with the file store; until then progress lasts one session.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path) {
    platform::Log::Warning("Save: the file store is not built in yet; progress for " + path +
                           " is kept in memory for this session only");
    return std::make_unique<platform::MemoryStore>();
}
