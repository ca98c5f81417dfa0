// SPDX-License-Identifier: MIT
// The save under a failing disk: every open, read, write, sync and truncate SQLite asks of the
// system is failed in turn, once and from then on, during an open and during a frame's commit.
// The save is never kept aside as damaged and never changed except by a whole commit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store_fault_vfs.h"
#include "platform/store_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::OpenOutcome;
using store_test::FaultVfs;
using store_test::ReadBytes;
using store_test::WriteBytes;

using Folder = std::map<std::string, std::string>;

Folder FolderOf(const std::string& dir) {
    Folder files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = ReadBytes(e.path().string());
    return files;
}

std::string Names(const Folder& folder) {
    std::string names;
    for (const auto& [name, bytes] : folder) names += " " + name;
    return names;
}

class SqliteStoreFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetStderr(false);
        {
            platform::OpenReport report;
            auto store = platform::OpenSqliteStore(path_, report);
            ASSERT_TRUE(store);
            store->SetInt("GAMELV", 2);
            store->SetString("NAME", "before");
            for (int i = 0; i < 200; ++i) store->SetInt("KEY" + std::to_string(i), i);
        }
        original_ = FolderOf(dir_.File(""));
        ASSERT_EQ(original_.size(), 1u)
            << "an orderly close leaves the save alone:" << Names(original_);
    }
    void TearDown() override { platform::Log::ClearHistory(); }

    // Puts the save back as SetUp left it, for the next case.
    void Restore() {
        for (const auto& e : fs::directory_iterator(dir_.File(""))) fs::remove(e.path());
        for (const auto& [name, bytes] : original_) WriteBytes(dir_.File(name), bytes);
    }

    // The save opened with no fault: it must be the game SetUp made, or that game with the
    // frame of the cases below, whole.
    void ExpectWholeSave(bool frameMayBeThere) {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path_, report);
        ASSERT_TRUE(store) << report.reason;
        EXPECT_EQ(report.outcome, OpenOutcome::Opened) << report.reason;
        const int32_t level = store->GetInt("GAMELV", -1);
        const std::string name = store->GetString("NAME", "");
        const bool before = level == 2 && name == "before";
        const bool after = level == 3 && name == "after";
        EXPECT_TRUE(before || (frameMayBeThere && after))
            << "GAMELV " << level << ", NAME '" << name << "': a frame kept in part";
        EXPECT_EQ(store->GetInt("KEY199", -1), 199);
    }

    store_test::TempDir dir_;
    std::string path_ = dir_.File("save.db");
    Folder original_;
};

TEST_F(SqliteStoreFaultTest, AFailingDiskDuringOpenNeverKeepsTheSaveAsideNorChangesIt) {
    FaultVfs vfs;
    {
        platform::OpenReport report;
        ASSERT_TRUE(platform::OpenSqliteStore(path_, report));
    }
    const long operations = vfs.count();
    ASSERT_GT(operations, 5);
    int refused = 0;
    for (const bool persistent : {false, true}) {
        for (long n = 1; n <= operations; ++n) {
            SCOPED_TRACE((persistent ? "every operation from " : "operation ") + std::to_string(n) +
                         " of " + std::to_string(operations) + " fails");
            vfs.FailAt(n, persistent);
            platform::OpenReport report;
            {
                auto store = platform::OpenSqliteStore(path_, report);
                // A store that opened is played a little: reads that fail are logged.
                if (store) store->GetInt("GAMELV", -1);
            }
            vfs.Off();
            EXPECT_NE(report.outcome, OpenOutcome::RecoveredFresh) << report.reason;
            if (report.outcome == OpenOutcome::Refused) {
                ++refused;
                EXPECT_EQ(report.reason.find("corrupt"), std::string::npos) << report.reason;
            }
            const Folder now = FolderOf(dir_.File(""));
            EXPECT_TRUE(now == original_) << "the folder holds" << Names(now);
            if (now != original_) Restore();
        }
    }
    EXPECT_GT(refused, 0) << "no fault reached the open";
    ExpectWholeSave(false);
}

// A save in rollback-journal mode (as an import leaves it) turns to WAL at its first open, which
// writes the file: a disk failing then may leave SQLite's own -journal beside it, which the next
// open rolls back. The save is never kept aside, nothing else is left, and the next open, on a
// sound disk, finds the same game.
TEST_F(SqliteStoreFaultTest, AFailingDiskWhileASaveTurnsToWalLeavesTheSameGameForTheNextOpen) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    original_ = FolderOf(dir_.File(""));
    FaultVfs vfs;
    {
        platform::OpenReport report;
        ASSERT_TRUE(platform::OpenSqliteStore(path_, report));
    }
    const long operations = vfs.count();
    Restore();
    for (const bool persistent : {false, true}) {
        for (long n = 1; n <= operations; ++n) {
            SCOPED_TRACE((persistent ? "every operation from " : "operation ") + std::to_string(n) +
                         " of " + std::to_string(operations) + " fails");
            vfs.FailAt(n, persistent);
            platform::OpenReport report;
            platform::OpenSqliteStore(path_, report).reset();
            vfs.Off();
            EXPECT_NE(report.outcome, OpenOutcome::RecoveredFresh) << report.reason;
            EXPECT_EQ(report.reason.find("corrupt"), std::string::npos) << report.reason;
            for (const auto& [name, bytes] : FolderOf(dir_.File("")))
                EXPECT_TRUE(original_.count(name) || name == "save.db-journal") << name;
            ExpectWholeSave(false);
            Restore();
        }
    }
}

TEST_F(SqliteStoreFaultTest, AFailingDiskDuringAFrameKeepsTheFrameWholeOrNotAtAll) {
    FaultVfs vfs;
    // What one frame and the close after it ask of the disk.
    long operations = 0;
    {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path_, report);
        ASSERT_TRUE(store);
        vfs.Off();
        store->SetInt("GAMELV", 3);
        store->SetString("NAME", "after");
        store->EndFrame();
        store.reset();
        operations = vfs.count();
    }
    ASSERT_GT(operations, 3);
    Restore();
    for (const bool persistent : {false, true}) {
        // Faults in the frame alone, then in the frame and in the close after it.
        for (const bool throughClose : {false, true}) {
            for (long n = 1; n <= operations; ++n) {
                SCOPED_TRACE((persistent ? "every operation from " : "operation ") +
                             std::to_string(n) + " of " + std::to_string(operations) +
                             (throughClose ? " fails, the close included" : " fails"));
                {
                    platform::OpenReport report;
                    auto store = platform::OpenSqliteStore(path_, report);
                    ASSERT_TRUE(store);
                    vfs.FailAt(n, persistent);
                    store->SetInt("GAMELV", 3);
                    store->SetString("NAME", "after");
                    store->EndFrame();
                    if (!throughClose) vfs.Off();
                }
                vfs.Off();
                ExpectWholeSave(true);
                Restore();
            }
        }
    }
}

}  // namespace
