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

// Opens the save and checks what must hold whatever the disk does; answers the outcome.
platform::OpenOutcome OpenAndCheck(const fs::path& save, const std::string& bytes, bool soundDisk) {
    const auto before = Files();
    platform::OpenReport report;
    {
        auto store = platform::OpenSqliteStore(save.string(), report);
        if (!store) {
            if (report.outcome != platform::OpenOutcome::Refused) __builtin_trap();
            // Refused means untouched: no -wal, -shm or lock left, the bytes as they were;
            // or, when a bad file was kept aside and then no new save could be made, the file
            // kept byte for byte and nothing in its place.
            if (report.keptAs.empty()) {
                if (Files() != before) __builtin_trap();
            } else if (ReadAll(report.keptAs) != bytes || fs::exists(save)) {
                __builtin_trap();
            }
            return report.outcome;
        }
        store->All();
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
    return report.outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const platform::OpenOutcome sound = OpenAndCheck(PutSave(bytes), bytes, true);

    // The fault, from the bytes themselves: which operation, and whether the disk recovers.
    uint32_t pick = 2166136261u;
    for (uint8_t b : bytes) pick = (pick ^ b) * 16777619u;
    {
        store_test::FaultVfs vfs;
        vfs.FailAt(1 + static_cast<long>(pick % 97), (pick >> 8) % 2 == 1);
        const platform::OpenOutcome faulty = OpenAndCheck(PutSave(bytes), bytes, false);
        vfs.Off();
        // A failing disk is never a reason to keep a save aside as damaged.
        if (faulty == platform::OpenOutcome::RecoveredFresh &&
            sound != platform::OpenOutcome::RecoveredFresh)
            __builtin_trap();
    }
    fs::remove_all(Folder());
    platform::Log::ClearHistory();
    return 0;
}
