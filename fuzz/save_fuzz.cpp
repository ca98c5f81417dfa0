// Opening a save from arbitrary bytes: the store always answers a usable store, a file that is
// not a sound save of ours is kept aside byte for byte, and the opened store reads and writes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static const fs::path dir = fs::temp_directory_path() / ("liftoff-save-fuzz-" + std::to_string(getpid()));
    return dir;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path save = Folder() / "save.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream f(save, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(save.string(), report);
        if (!store) __builtin_trap();  // there is always a store to play on
        store->All();
        store->Write("FUZZ", platform::StoredValue(int32_t{1}));
        if (!store->Read("FUZZ")) __builtin_trap();
        if (report.outcome != platform::OpenOutcome::Opened &&
            report.outcome != platform::OpenOutcome::Created && size > 0) {
            // Whatever was there is kept aside unchanged.
            bool kept = false;
            for (const auto& entry : fs::directory_iterator(Folder()))
                if (entry.path() != save && entry.path().string().find("-wal") == std::string::npos &&
                    entry.path().string().find("-shm") == std::string::npos && ReadAll(entry.path()) == bytes)
                    kept = true;
            if (!kept) __builtin_trap();
        }
    }
    fs::remove_all(Folder());
    platform::Log::ClearHistory();
    return 0;
}
