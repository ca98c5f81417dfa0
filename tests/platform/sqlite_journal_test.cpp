// SPDX-License-Identifier: MIT
// The rollback journal the browser's save uses: between frames the save is one file, and a
// save written with the other journal opens and keeps its values.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/store/SqliteStore.h"
#include "platform/store_test_support.h"

namespace {

// The journal choice is process-wide: each test puts the default back.
class SqliteJournalTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::SetSaveJournal(platform::SaveJournal::Wal); }

    static std::string JournalMode(const std::string& path) {
        sqlite3* db = nullptr;
        std::string mode;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return mode;
    }

    bool Beside(const std::string& suffix) const { return std::filesystem::exists(path_ + suffix); }

    store_test::TempDir dir_;
    std::string path_ = dir_.File("save.db");
};

TEST_F(SqliteJournalTest, RollbackJournalLeavesOneFileAfterEveryFrame) {
    platform::SetSaveJournal(platform::SaveJournal::Rollback);
    auto store = platform::OpenSqliteStore(path_);
    for (int frame = 1; frame <= 3; ++frame) {
        store->SetInt("BUILDLV1001", frame);
        store->SetFloat("TIME", 0.5f * static_cast<float>(frame));
        store->EndFrame();
        EXPECT_FALSE(Beside("-wal")) << "frame " << frame;
        EXPECT_FALSE(Beside("-journal")) << "frame " << frame;
    }
    store.reset();
    EXPECT_EQ(JournalMode(path_), "delete");
    auto reopened = platform::OpenSqliteStore(path_);
    EXPECT_EQ(reopened->GetInt("BUILDLV1001", 0), 3);
    EXPECT_EQ(reopened->GetFloat("TIME", 0), 1.5f);
}

// A save moved from the desktop (WAL) to the browser and back keeps its values both ways.
TEST_F(SqliteJournalTest, SaveOfEitherJournalOpensWithTheOther) {
    {
        auto store = platform::OpenSqliteStore(path_);
        store->SetInt("GAMELV", 2);
        store->EndFrame();
    }
    EXPECT_EQ(JournalMode(path_), "wal");
    platform::SetSaveJournal(platform::SaveJournal::Rollback);
    {
        auto store = platform::OpenSqliteStore(path_);
        EXPECT_EQ(store->GetInt("GAMELV", 0), 2);
        store->SetInt("GAMELV", 3);
        store->EndFrame();
        EXPECT_FALSE(Beside("-wal"));
    }
    platform::SetSaveJournal(platform::SaveJournal::Wal);
    auto store = platform::OpenSqliteStore(path_);
    EXPECT_EQ(store->GetInt("GAMELV", 0), 3);
    EXPECT_EQ(JournalMode(path_), "wal");
}

}  // namespace
