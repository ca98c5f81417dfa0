// SPDX-License-Identifier: MIT
// Analytics events as JSON lines: in memory, appended beside the save, with or without the
// wall-clock field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/AdsDump.h"
#include "ads/AnalyticsManager.h"
#include "ads/Vintrel.h"
#include "support/TestSupport.h"

using platform::LogLevel;

namespace {

// Checks the analytics log by tracking events and comparing the exact text of the file, or the
// list in memory, with what is expected. Every test gets a temporary folder named after the
// process id and the test, so runs side by side don't share files, and TearDown removes it. A test
// that wants a file calls SetSink before tracking; without that, events are kept in memory alone.
class AnalyticsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("liftoff-analytics-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code, a failed removal doesn't throw, and the base TearDown below still
        // runs.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        GameTest::TearDown();
    }
    // A file that can't be opened reads as an empty string, so a missing log shows up as a failed
    // comparison.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static AnalyticsManager& Analytics() { return AnalyticsManager::Instance(); }
    std::filesystem::path dir_;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithGameTimeWallClockAndName) {
    const std::string file = AnalyticsFileBeside((dir_ / "save.db").string());
    EXPECT_EQ(file, (dir_ / "analytics.jsonl").string());
    // A fixed clock makes the whole line predictable; the exact match below also pins the order of
    // the fields.
    Analytics().SetSink(AnalyticsSink{file, [] { return std::string("2026-12-24T01:02:03Z"); }});
    RunSeconds(1.5f, 0.25f);
    Vintrel::TrackCustomEvent("Ad_DoubleSpeed_Click");
    RunSeconds(0.25f, 0.25f);
    AnalyticsManager::Instance().TrackCustomEvent("BuildUnlock:Number_0003");
    EXPECT_EQ(
        ReadFile(file),
        "{\"t\":1.5,\"utc\":\"2026-12-24T01:02:03Z\",\"event\":\"Ad_DoubleSpeed_Click\"}\n"
        "{\"t\":1.75,\"utc\":\"2026-12-24T01:02:03Z\",\"event\":\"BuildUnlock:Number_0003\"}\n");
    ASSERT_EQ(Analytics().Events().size(), 2u);

    // A later run appends.
    ResetProcessState();
    // The reset puts game time back to 0, and an empty clock function leaves out the "utc" field.
    AnalyticsManager::Instance().SetSink(AnalyticsSink{file, {}});
    Vintrel::TrackCustomEvent("Ad_SpaceSheep_Click");
    // The earlier lines start at 1.5 and 1.75, so the last "t":0 marks the appended line, and the
    // text from there to the end must be that line alone.
    EXPECT_EQ(ReadFile(file).substr(ReadFile(file).rfind("{\"t\":0")),
              "{\"t\":0.0,\"event\":\"Ad_SpaceSheep_Click\"}\n");
}

// Game time to the millisecond: ten frames of 1/60 s are 0.167 s, not 0.16666667.
TEST_F(AnalyticsTest, EventTimesAreRoundedToTheMillisecond) {
    const std::string file = (dir_ / "analytics.jsonl").string();
    Analytics().SetSink(AnalyticsSink{file, {}});
    RunSeconds(10.0f / 60.0f, 1.0f / 60.0f);
    Vintrel::TrackCustomEvent("Ad_DoubleSpeed_Click");
    EXPECT_EQ(ReadFile(file), "{\"t\":0.167,\"event\":\"Ad_DoubleSpeed_Click\"}\n");
    ASSERT_EQ(Analytics().Events().size(), 1u);
    // The event in memory holds the rounded time too, so the rounding isn't just a matter of how
    // the line is written.
    EXPECT_EQ(Analytics().Events()[0]["t"], 0.167);
}

TEST_F(AnalyticsTest, WithoutAFileEventsStayInMemoryWithoutTheWallClock) {
    Vintrel::TrackCustomEvent("Ad_InvitePeople_Click", {{"where", "strip"}});
    ASSERT_EQ(Analytics().Events().size(), 1u);
    EXPECT_EQ(
        AnalyticsManager::Line(Analytics().Events()[0]),
        "{\"t\":0.0,\"event\":\"Ad_InvitePeople_Click\",\"properties\":{\"where\":\"strip\"}}");
    nlohmann::json dump = DumpAnalytics();
    ASSERT_EQ(dump["analytics"].size(), 1u);
    EXPECT_EQ(dump["analytics"][0]["event"], "Ad_InvitePeople_Click");
    EXPECT_FALSE(dump["analytics"][0].contains("utc"));
    // The folder exists but no sink points into it, so it has to stay empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
    // The parent folder is never created, so opening the file fails; two events with one error
    // show that the report isn't repeated per event.
    Analytics().SetSink(AnalyticsSink{(dir_ / "no-such-folder" / "analytics.jsonl").string(), {}});
    Vintrel::TrackCustomEvent("a");
    Vintrel::TrackCustomEvent("b");
    EXPECT_EQ(Analytics().Events().size(), 2u);
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
}

// The limit is 200 bytes. Lines such as {"t":0.0,"event":"event0"} take 27 bytes with the newline,
// or 28 from event10 on, about 550 in all. That is more than two files of 200 can hold, so an
// older ".1" has to be replaced, and no ".2" may appear.
TEST_F(AnalyticsTest, TheFileIsMovedAsideOnceItPassesItsLimit) {
    const std::filesystem::path file = dir_ / "analytics.jsonl";
    Analytics().SetSink(AnalyticsSink{file.string(), {}, 200});
    for (int i = 0; i < 20; ++i) Vintrel::TrackCustomEvent("event" + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_LE(std::filesystem::file_size(dir_ / "analytics.jsonl.1"), 200u);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "analytics.jsonl.2"));
    // The newest event is the current file's last line; none is lost from memory.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_NE(last.find("\"event19\""), std::string::npos) << last;
    EXPECT_EQ(Analytics().Events().size(), 20u);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

// The real clock can't be predicted, so just the shape is checked: 20 characters, as in
// 2026-12-24T01:02:03Z, with the separators in place.
TEST_F(AnalyticsTest, TheWallClockIsAnIsoTimeInUtc) {
    const std::string now = UtcNowIso();
    ASSERT_EQ(now.size(), 20u) << now;
    EXPECT_EQ(now[4], '-');
    EXPECT_EQ(now[10], 'T');
    EXPECT_EQ(now.back(), 'Z');
}

}  // namespace
