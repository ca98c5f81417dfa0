#include "SaveStore.h"

#include "DesktopPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"

std::string DefaultSavePath() {
    const std::string data = DataFolder();
    return data.empty() ? "liftoff-isle-save.db" : data + "/save.db";
}

std::string DefaultLogPath(const std::string& savePath) {
    return StateFile("liftoff.log", savePath);
}

void OpenLogFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!platform::Log::SetFile(path)) platform::Log::Warning("Log: cannot write " + path);
}

// The save's folder is made on first use; a file that cannot be used is logged by the store,
// which carries on with a fresh save (or memory only), never overwriting what was there.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec)
        platform::Log::Error("Save: cannot create the folder " + parent.string() + ": " +
                             ec.message());
    return platform::OpenSqliteStore(path);
}

bool RunSaveTransfer(const std::string& savePath, const std::string& exportPath,
                     const std::string& importPath) {
    if (!exportPath.empty()) return platform::ExportSave(savePath, exportPath).ok;
    // The first import on a machine may come before the first game made the save's folder.
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(savePath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return platform::ImportSave(savePath, importPath).ok;
}
