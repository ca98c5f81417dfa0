// SPDX-License-Identifier: MIT
#pragma once
// What opening a save made of arbitrary bytes must do, on a sound disk and on a failing one. On
// a sound disk a file that is not a sound save of ours is kept aside byte for byte and the opened
// store reads and writes; a save that is refused is left exactly as it was. On a failing disk
// (one read, write, sync, truncate or open failed, or every one from some point on, picked from
// the bytes) the save is never kept aside unless the sound disk kept it aside too, and a refusal
// still leaves the folder as it was. Shared by the save fuzz target, which stops on a broken
// rule, and the store's test that replays the cases the fuzzer found (fuzz/regressions/).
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
#include "platform/store/SqliteStore.h"

namespace save_fuzz {

namespace fs = std::filesystem;

class SaveOpenCheck {
  public:
    // `folder` is the check's own: it is emptied and removed again.
    explicit SaveOpenCheck(fs::path folder) : folder_(std::move(folder)) {}

    // The first rule the open of `bytes` broke, or empty when it kept every one.
    std::string Run(const std::string& bytes) {
        broken_.clear();
        const Opened sound = OpenAndCheck(PutSave(bytes), bytes, true);

        // The fault, from the bytes themselves: which operation, and whether the disk recovers.
        uint32_t pick = 2166136261u;
        for (unsigned char b : bytes) pick = (pick ^ b) * 16777619u;
        const fs::path save = PutSave(bytes);
        Opened faulty{};
        {
            store_test::FaultVfs vfs;
            vfs.FailAt(1 + static_cast<long>(pick % 97), (pick >> 8) % 2 == 1);
            faulty = OpenAndCheck(save, bytes, false);
            vfs.Off();
        }
        if (faulty.keptAside && !sound.keptAside)
            Break("a failing disk kept aside a save the sound disk did not");
        // Refused, the save is the same game for the next start on a sound disk.
        if (faulty.outcome == platform::OpenOutcome::Refused && !faulty.keptAside) {
            const Opened next = OpenAndCheck(save, bytes, true);
            bool same =
                next.outcome == sound.outcome && next.entries.size() == sound.entries.size();
            for (size_t i = 0; same && i < next.entries.size(); ++i)
                same = next.entries[i].key == sound.entries[i].key &&
                       next.entries[i].value.index() == sound.entries[i].value.index();
            if (!same) Break("refused on a failing disk, the save opened as another game after");
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
        return broken_;
    }

  private:
    struct Opened {
        platform::OpenOutcome outcome;
        bool keptAside;  // the file was moved aside, whether or not a new save followed
        std::vector<platform::StoreEntry> entries;  // what the opened store held
    };

    void Break(const char* rule) {
        if (broken_.empty()) broken_ = rule;
    }

    static std::string ReadAll(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_))
            files[entry.path().filename().string()] = ReadAll(entry.path());
        return files;
    }

    // A fresh folder holding the bytes as its save.
    fs::path PutSave(const std::string& bytes) const {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path save = folder_ / "save.db";
        std::ofstream f(save, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return save;
    }

    // Opens the save and checks what must hold whatever the disk does.
    Opened OpenAndCheck(const fs::path& save, const std::string& bytes, bool soundDisk) {
        const auto before = Files();
        platform::OpenReport report;
        std::vector<platform::StoreEntry> entries;
        {
            auto store = platform::OpenSqliteStore(save.string(), report);
            if (!store) {
                if (report.outcome != platform::OpenOutcome::Refused)
                    Break("no store, yet the open was not refused");
                if (report.keptAs.empty()) {
                    // Refused means untouched: no -wal, -shm or lock left, the bytes as they
                    // were; but a save in rollback-journal mode turning to WAL may leave
                    // SQLite's own -journal, for the next open to roll back (the caller opens it
                    // again).
                    const auto after = Files();
                    for (const auto& [name, content] : after) {
                        const auto was = before.find(name);
                        if (name == "save.db-journal" && was == before.end()) continue;
                        if (name == "save.db" && before.count("save.db-journal") == 0 &&
                            after.count("save.db-journal") == 1)
                            continue;
                        if (was == before.end() || was->second != content)
                            Break("a refused open changed the folder");
                    }
                } else if (ReadAll(report.keptAs) != bytes || fs::exists(save)) {
                    // A bad file kept aside, then no new save could be made: the file kept
                    // byte for byte and nothing in its place.
                    Break(
                        "a file kept aside with no new save differs, or something took its place");
                }
                return {report.outcome, !report.keptAs.empty(), {}};
            }
            entries = store->All();
            store->Write("FUZZ", platform::StoredValue(int32_t{1}));
            if (soundDisk && !store->Read("FUZZ")) Break("the opened store does not keep a write");
        }
        if (report.outcome == platform::OpenOutcome::RecoveredFresh && !bytes.empty()) {
            // Whatever was there is kept aside unchanged.
            bool kept = false;
            for (const auto& [name, content] : Files())
                if (name != "save.db" && name.find("-wal") == std::string::npos &&
                    name.find("-shm") == std::string::npos && content == bytes)
                    kept = true;
            if (!kept) Break("the file kept aside is not the file as it was found");
        }
        return {report.outcome, !report.keptAs.empty(), std::move(entries)};
    }

    fs::path folder_;
    std::string broken_;
};

}  // namespace save_fuzz
