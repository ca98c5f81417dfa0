// SPDX-License-Identifier: MIT
#include "SaveStore.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "DesktopPaths.h"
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

// The save's folder is made on first use; the store says itself why a file cannot be used.
std::unique_ptr<platform::KeyValueStore> OpenSaveStore(const std::string& path, std::string& why) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A folder that cannot be made is told by the store, as a save that cannot be created.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    platform::OpenReport report;
    std::unique_ptr<platform::KeyValueStore> store = platform::OpenSqliteStore(path, report);
    if (!store) why = "The save file '" + path + "' " + report.reason + ".";
    return store;
}

namespace {

// The one thing every boot reads first: without it the window would stay blank.
std::string MissingAssets(const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / "scenes" / "Start.json", ec))
        return {};
    return "The game's assets are not in '" + dir + "' (scenes/Start.json is missing).";
}

// Before any window: the box needs none, and without a display standard error still tells.
void TellCannotStart(const std::string& why) {
    const std::string text = why + "\n\nThe game does not start; no file has been changed.";
    std::cerr << "liftoff: " << why << "\n";
    // Without a display no box can show: standard error has said it all.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Liftoff Isle cannot start", text.c_str(),
                             nullptr);
}

}  // namespace

std::unique_ptr<platform::KeyValueStore> OpenSaveForPlay(const std::string& path,
                                                         const std::string& assetsDir) {
    std::string why = MissingAssets(assetsDir);
    if (!why.empty()) {
        platform::Log::Error(why);
        TellCannotStart(why);
        return nullptr;
    }
    std::unique_ptr<platform::KeyValueStore> store = OpenSaveStore(path, why);
    if (!store) TellCannotStart(why);
    return store;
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
