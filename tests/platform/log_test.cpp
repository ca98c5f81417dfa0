// SPDX-License-Identifier: MIT
// The log's own capture keeps the newest lines only; standard error and the file get all.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using platform::Log;

namespace {

// Checks the log's capture in memory, its limit, and the file it writes beside it, including
// session markers and moving a full file aside. Log is used through static calls, so its settings
// outlast a test; TearDown puts the history limit, file and file limit back before the base class
// cleans up. Tests that read the file back close it first with an empty path, then compare its
// lines with what WriteLines numbered.
class LogTest : public GameTest {
  protected:
    void TearDown() override {
        Log::SetHistoryLimit(Log::kDefaultHistoryLimit);
        Log::SetFile("");
        Log::SetFileLimit(Log::kDefaultFileLimit);
        GameTest::TearDown();
    }
    static void WriteLines(int count) {
        for (int i = 0; i < count; ++i) Log::Info("line " + std::to_string(i));
    }
};

TEST_F(LogTest, TheCaptureKeepsTheNewestLinesInOrderAndTheFileKeepsThemAll) {
    const std::string path = ::testing::TempDir() + "liftoff-log-cap.log";
    // The log appends to an existing file, so lines left from an earlier run would spoil the
    // count.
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
    std::string marker, last;
    // The first line goes to marker; each later one overwrites last, which ends as the file's
    // final line.
    for (std::string l; std::getline(in, l); ++lines) (lines == 0 ? marker : last) = l;
    EXPECT_EQ(lines, 1 + 21);  // the session's marker, then every line
    EXPECT_EQ(marker.rfind("--- ", 0), 0u) << marker;
    EXPECT_EQ(last, "[info] line 20");

    // Clearing sets the count of dropped lines back to zero as well.
    Log::ClearHistory();
    EXPECT_EQ(Log::DroppedLines(), 0u);
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(LogTest, ALongSessionStaysWithinTheDefaultLimit) {
    ASSERT_EQ(Log::HistoryLimit(), Log::kDefaultHistoryLimit);
    const int written = static_cast<int>(Log::kDefaultHistoryLimit) * 3 + 17;
    WriteLines(written);
    EXPECT_LE(Log::History().size(), Log::kDefaultHistoryLimit);
    // The capture may drop old lines in blocks, so the test asks for at least three quarters of
    // the limit instead of an exact size.
    EXPECT_GE(Log::History().size(), Log::kDefaultHistoryLimit * 3 / 4);
    EXPECT_EQ(Log::History().back().text, "line " + std::to_string(written - 1));
    Log::SetHistoryLimit(0);  // a capture of nothing would lose the line just written
    Log::Error("last");
    // A limit of 0 acts as 1.
    ASSERT_EQ(Log::History().size(), 1u);
    EXPECT_EQ(Log::History().back().text, "last");
}

}  // namespace

namespace {

std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST_F(LogTest, EachStartBeginsWithItsTimeAndSession) {
    const std::string path = ::testing::TempDir() + "liftoff-log-sessions.log";
    std::filesystem::remove(path);
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(Log::SetFile(path));
        // Opening the same path again writes no second marker, so two starts give 2 * (marker +
        // line) = 4 lines.
        ASSERT_TRUE(Log::SetFile(path)) << "the file already open stays open";
        Log::Info("start " + std::to_string(start));
        Log::SetFile("");
    }
    const std::vector<std::string> lines = FileLines(path);
    ASSERT_EQ(lines.size(), 4u);
    // "--- 2027-01-02T21:13:10Z session 4242 ---"
    const std::regex marker(R"(--- \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ session \d+ ---)");
    EXPECT_TRUE(std::regex_match(lines[0], marker)) << lines[0];
    EXPECT_EQ(lines[1], "[info] start 0");
    EXPECT_TRUE(std::regex_match(lines[2], marker)) << lines[2];
    EXPECT_EQ(lines[3], "[info] start 1");
    std::filesystem::remove(path);
}

TEST_F(LogTest, TheFileIsMovedAsideOnceItPassesItsLimit) {
    const std::string path = ::testing::TempDir() + "liftoff-log-rotate.log";
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".1");
    Log::SetFileLimit(1024);
    ASSERT_TRUE(Log::SetFile(path));
    WriteLines(500);  // some 7 KB: the file moves aside several times, one older file kept
    Log::SetFile("");
    EXPECT_LE(std::filesystem::file_size(path), 1024u + 64u);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), 1024u + 64u);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    const std::vector<std::string> newest = FileLines(path);
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back(), "[info] line 499");
    // A file already past the limit is moved aside when it is opened.
    std::ofstream(path, std::ios::app) << std::string(2048, 'x') << "\n";
    // The 2048 bytes were added while the log had the file closed, so the size must be looked at
    // on opening, not just counted while writing.
    ASSERT_TRUE(Log::SetFile(path));
    Log::SetFile("");
    EXPECT_EQ(FileLines(path).size(), 1u) << "only the new session's marker";
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".1");
}

TEST_F(LogTest, AFileThatTakesNoBytesIsRefused) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // This device opens normally but fails each write for lack of space, so a successful open is
    // not enough for SetFile to answer true.
    EXPECT_FALSE(Log::SetFile("/dev/full"));
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never moved aside";
    // A missing folder is not created.
    EXPECT_FALSE(Log::SetFile(::testing::TempDir() + "no-such-folder/x.log"));
}

}  // namespace
