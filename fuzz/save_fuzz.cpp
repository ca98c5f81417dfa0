// SPDX-License-Identifier: MIT
// Opening a save from arbitrary bytes, on a sound disk and on a failing one. On a sound disk a
// file that is not a sound save of ours is kept aside byte for byte and the opened store reads
// and writes; a save that is refused is left exactly as it was. On a failing disk (one read,
// write, sync, truncate or open failed, or every one from some point on, picked from the bytes)
// the save is never kept aside unless the sound disk kept it aside too, and a refusal still
// leaves the folder as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/platform/store_fault_vfs.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static const fs::path dir =
        fs::temp_directory_path() / ("liftoff-save-fuzz-" + std::to_string(getpid()));
    return dir;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder()))
        files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

// A fresh folder holding the bytes as its save.
fs::path PutSave(const std::string& bytes) {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path save = Folder() / "save.db";
    std::ofstream f(save, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return save;
}

struct Opened {
    platform::OpenOutcome outcome;
    bool keptAside;  // the file was moved aside, whether or not a new save followed
    std::vector<platform::StoreEntry> entries;  // what the opened store held
};

// Opens the save and checks what must hold whatever the disk does.
Opened OpenAndCheck(const fs::path& save, const std::string& bytes, bool soundDisk) {
    const auto before = Files();
    platform::OpenReport report;
    std::vector<platform::StoreEntry> entries;
    {
        auto store = platform::OpenSqliteStore(save.string(), report);
        if (!store) {
            if (report.outcome != platform::OpenOutcome::Refused) __builtin_trap();
            if (report.keptAs.empty()) {
                // Refused means untouched: no -wal, -shm or lock left, the bytes as they were;
                // but a save in rollback-journal mode turning to WAL may leave SQLite's own
                // -journal, for the next open to roll back (the caller opens it again).
                for (const auto& [name, content] : Files()) {
                    const auto was = before.find(name);
                    if (name == "save.db-journal" && was == before.end()) continue;
                    if (name == "save.db" && before.count("save.db-journal") == 0 &&
                        Files().count("save.db-journal") == 1)
                        continue;
                    if (was == before.end() || was->second != content) __builtin_trap();
                }
            } else if (ReadAll(report.keptAs) != bytes || fs::exists(save)) {
                // A bad file kept aside, then no new save could be made: the file kept byte
                // for byte and nothing in its place.
                __builtin_trap();
            }
            return {report.outcome, !report.keptAs.empty(), {}};
        }
        entries = store->All();
        store->Write("FUZZ", platform::StoredValue(int32_t{1}));
        if (soundDisk && !store->Read("FUZZ")) __builtin_trap();
    }
    if (report.outcome == platform::OpenOutcome::RecoveredFresh && !bytes.empty()) {
        // Whatever was there is kept aside unchanged.
        bool kept = false;
        for (const auto& [name, content] : Files())
            if (name != "save.db" && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos && content == bytes)
                kept = true;
        if (!kept) __builtin_trap();
    }
    return {report.outcome, !report.keptAs.empty(), std::move(entries)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Opened sound = OpenAndCheck(PutSave(bytes), bytes, true);

    // The fault, from the bytes themselves: which operation, and whether the disk recovers.
    uint32_t pick = 2166136261u;
    for (uint8_t b : bytes) pick = (pick ^ b) * 16777619u;
    const fs::path save = PutSave(bytes);
    Opened faulty{};
    {
        store_test::FaultVfs vfs;
        vfs.FailAt(1 + static_cast<long>(pick % 97), (pick >> 8) % 2 == 1);
        faulty = OpenAndCheck(save, bytes, false);
        vfs.Off();
    }
    // A failing disk is never a reason to keep a save aside as damaged.
    if (faulty.keptAside && !sound.keptAside) __builtin_trap();
    // Refused, the save is the same game for the next start on a sound disk.
    if (faulty.outcome == platform::OpenOutcome::Refused && !faulty.keptAside) {
        const Opened next = OpenAndCheck(save, bytes, true);
        if (next.outcome != sound.outcome || next.entries.size() != sound.entries.size())
            __builtin_trap();
        for (size_t i = 0; i < next.entries.size(); ++i)
            if (next.entries[i].key != sound.entries[i].key ||
                next.entries[i].value.index() != sound.entries[i].value.index())
                __builtin_trap();
    }
    fs::remove_all(Folder());
    platform::Log::ClearHistory();
    return 0;
}
