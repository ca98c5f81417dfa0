// SPDX-License-Identifier: MIT
#include "SaveStore.h"

#include <filesystem>
#include <system_error>

#include "SimOptions.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"

// A damaged file is kept aside by the store, which starts a new save; anything else that stops
// the save from being used is logged by the store as one error line.
std::unique_ptr<platform::KeyValueStore> OpenStoreForRun(const SimOptions& options) {
    // Every boot reads the start scene first; without it the run would play nothing.
    std::error_code ec;
    const std::filesystem::path start =
        std::filesystem::path(options.assetsDir) / "scenes" / "Start.json";
    if (!std::filesystem::is_regular_file(start, ec)) {
        platform::Log::Error("the game's assets are not in '" + options.assetsDir +
                             "' (scenes/Start.json is missing)");
        return nullptr;
    }
    if (options.savePath.empty()) return std::make_unique<platform::MemoryStore>();
    return platform::OpenSqliteStore(options.savePath);
}

bool RunSaveAction(const std::string& savePath, const SaveAction& action) {
    switch (action.kind) {
        case SaveAction::Kind::Export:
            return platform::ExportSave(savePath, action.file).ok;
        case SaveAction::Kind::Import:
            return platform::ImportSave(savePath, action.file).ok;
        case SaveAction::Kind::None:
            break;
    }
    return true;
}
