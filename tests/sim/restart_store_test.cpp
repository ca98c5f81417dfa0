// SPDX-License-Identifier: MIT
// The restart starts a new game as a first install does: after it, the store holds only what the
// new game wrote, nothing of the old game's teardown (a regrowing tree's timer, say).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RestartStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "liftoff-restart-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The whole store as the sim's last "dump store" printed it, after `script` on `save`.
    nlohmann::json StoreAfter(const std::string& save, const std::string& script) {
        std::ofstream(Path("script.txt")) << script << "dump store\n";
        const std::string cmd = std::string("'") + LIFTOFF_SIM_BINARY + "' --save '" + save +
                                "' --script '" + Path("script.txt") + "' >'" + Path("out.txt") +
                                "' 2>'" + Path("err.txt") + "'";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read("err.txt");
        nlohmann::json store;
        std::stringstream lines(Read("out.txt"));
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("store")) store = j["store"];
        }
        EXPECT_TRUE(store.is_object()) << Read("out.txt") << Read("err.txt");
        return store;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(RestartStoreTest, AfterTheRestartTheStoreIsAFreshGamesNothingOfTheOldTeardown) {
    // The last member gone while a tree regrows: game over comes with a timer running.
    const std::string ended = Path("ended.db");
    StoreAfter(ended, "");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ended.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "DELETE FROM prefs;"
                           "INSERT INTO prefs VALUES('PLAYERNUM','int',0),('HPwood01','int',0),"
                           "('ISEXHAUSTwood01','int',1),('EXHAUSTNUMwood','int',1),"
                           "('BIGNOWTIMEwood01','float',20.0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    const nlohmann::json restarted =
        StoreAfter(ended, "frames 1\nrun 2\ntap Win_GameOverWindow/Root/win/btnNext\nframes 3\n");
    const nlohmann::json fresh = StoreAfter(Path("fresh.db"), "frames 3\n");
    ASSERT_TRUE(restarted.contains("BIGNOWTIMEwood01")) << restarted.dump();
    EXPECT_EQ(restarted["BIGNOWTIMEwood01"], fresh["BIGNOWTIMEwood01"]);
    EXPECT_EQ(restarted["HPwood01"], fresh["HPwood01"]);
    // Key by key, so that a difference names its key.
    for (const auto& [key, value] : fresh.items())
        EXPECT_EQ(restarted.value(key, nlohmann::json()), value) << key;
    for (const auto& [key, value] : restarted.items())
        EXPECT_TRUE(fresh.contains(key)) << key << " is left from the old game";
}

}  // namespace
