// The log's own capture keeps the newest lines only; standard error and the file get all.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestSupport.h"

using platform::Log;

namespace {

// Checks that the log's history in memory drops old lines at its limit while the log file holds
// them all. The lines are numbered, so the text of a kept line tells its place in the whole run.
// Limit and file are static state of the log and outlive a test, so TearDown sets both again
// before the base fixture finishes.
class LogTest : public GameTest {
  protected:
    void TearDown() override {
        Log::SetHistoryLimit(Log::kDefaultHistoryLimit);
        Log::SetFile("");
        GameTest::TearDown();
    }
    static void WriteLines(int count) {
        for (int i = 0; i < count; ++i) Log::Info("line " + std::to_string(i));
    }
};

TEST_F(LogTest, TheCaptureKeepsTheNewestLinesInOrderAndTheFileKeepsThemAll) {
    const std::string path = ::testing::TempDir() + "liftoff-log-cap.log";
    // Lines left by an earlier run could spoil the count below.
    std::filesystem::remove(path);
    ASSERT_TRUE(Log::SetFile(path));
    Log::SetHistoryLimit(8);
    WriteLines(21);
    Log::SetFile("");

    const auto& kept = Log::History();
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(kept.size(), 8u);
    EXPECT_EQ(kept.size() + Log::DroppedLines(), 21u);
    // Kept lines are the last ones written, one after the other.
    const size_t first = Log::DroppedLines();
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].text, "line " + std::to_string(first + i));
    EXPECT_EQ(kept.back().text, "line 20");

    std::ifstream in(path);
    int lines = 0;
    std::string last;
    for (std::string l; std::getline(in, l); ++lines) last = l;
    EXPECT_EQ(lines, 21);
    EXPECT_EQ(last, "[info] line 20");

    Log::ClearHistory();
    EXPECT_EQ(Log::DroppedLines(), 0u);
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(LogTest, ALongSessionStaysWithinTheDefaultLimit) {
    ASSERT_EQ(Log::HistoryLimit(), Log::kDefaultHistoryLimit);
    const int written = static_cast<int>(Log::kDefaultHistoryLimit) * 3 + 17;
    WriteLines(written);
    EXPECT_LE(Log::History().size(), Log::kDefaultHistoryLimit);
    // The log may trim more than one line at a time, but must keep three quarters of its limit.
    EXPECT_GE(Log::History().size(), Log::kDefaultHistoryLimit * 3 / 4);
    EXPECT_EQ(Log::History().back().text, "line " + std::to_string(written - 1));
    Log::SetHistoryLimit(0);  // a capture of nothing would lose the line just written
    Log::Error("last");
    ASSERT_EQ(Log::History().size(), 1u);
    EXPECT_EQ(Log::History().back().text, "last");
}

}  // namespace
