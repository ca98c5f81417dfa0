// SPDX-License-Identifier: MIT
// The game's sound rendered without a device (`--audio-out`), and the settings window that sets
// its volumes, driven as a player drives it. Every figure is a count of frames: the sim renders
// exactly 800 output frames (48 kHz) after each of its 60 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SimProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 48000;
constexpr int kFrameBuffer = kRate / 60;  // output frames rendered after each game frame
const std::string kGear = "Win_MainWindow/Root/gear";
const std::string kBody = "Win_SettingsWindow/Root/BG/body/";
const char* const kRows[] = {"music",   "effects", "adverts", "away",
                             "awaycap", "export",  "version", "licences"};
const fs::path kExamples = fs::path(LIFTOFF_TEST_FIXTURES) / "../../examples";

// A 16-bit stereo WAV as the sim writes it: the left and right samples of every frame.
struct Wav {
    std::vector<int16_t> left, right;
    size_t frames() const { return left.size(); }
    int Peak(size_t from = 0, size_t to = SIZE_MAX) const {
        int p = 0;
        for (size_t i = from; i < std::min(to, frames()); ++i)
            p = std::max(
                {p, std::abs(static_cast<int>(left[i])), std::abs(static_cast<int>(right[i]))});
        return p;
    }
};

Wav ReadWav(const std::string& path) {
    const std::string b = ReadFileBytes(path);
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(36, 4, "data") != 0) return w;
    for (size_t at = 44; at + 4 <= b.size(); at += 4) {
        auto s16 = [&](size_t i) {
            return static_cast<int16_t>(static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1])
                                                                         << 8);
        };
        w.left.push_back(s16(at));
        w.right.push_back(s16(at + 2));
    }
    return w;
}

// The gear opens the settings; the two sliders are set (a step is a tenth) and it is closed.
std::string SetVolumes(int music, int effects) {
    return "frames 3\ntap " + kGear + "\nframes 20\ntap " + kBody + "music/steps/step" +
           std::to_string(music) + "\ntap " + kBody + "effects/steps/step" +
           std::to_string(effects) + "\nescape\nframes 20\n";
}

nlohmann::json Find(const SimRun& run, const std::string& key) {
    for (const nlohmann::json& j : run.jsonLines())
        if (j.is_object() && j.contains(key)) return j[key];
    return {};
}

class SoundPlayTest : public SimProcessTest {
  protected:
    // A save with the volumes set through the window, from a copy of an example or afresh.
    std::string PreparedSave(const std::string& name, int music, int effects,
                             const std::string& example = "") {
        const std::string save = Path(name);
        if (!example.empty()) fs::copy_file(kExamples / example, save);
        const SimRun run = Script(SetVolumes(music, effects), {"--save", save});
        EXPECT_EQ(run.status, 0) << run.err;
        return save;
    }
};

TEST_F(SoundPlayTest, TheWindowSetsTheVolumesAndTheAdvertsAndARestartKeepsThem) {
    const std::string save = Path("save.db");
    const std::string show = "text " + kBody + "music/value\ntext " + kBody +
                             "effects/value\ntext " + kBody + "adverts/toggle/Text\n";
    const SimRun run =
        Script(SetVolumes(30, 0) + "tap " + kGear + "\nframes 20\n" + "tap " + kBody +
                   "adverts/toggle\n" + show +
                   "escape\ngameover\nframes 30\ntap Win_GameOverWindow/Root/win/btnNext\n"
                   "frames 30\ntap " +
                   kGear + "\nframes 20\n" + show,
               {"--save", save});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.err.find(" ResartApp"), std::string::npos) << "the game was not restarted";
    std::vector<std::string> texts;
    for (const nlohmann::json& j : run.jsonLines())
        if (j.is_object() && j.contains("text")) texts.push_back(j["text"]);
    const std::vector<std::string> set = {"30", "Mute", "Never"};
    ASSERT_EQ(texts.size(), 6u) << run.out;
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3), set) << "as set";
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()), set)
        << "the settings are the player's: the restart keeps them";
}

TEST_F(SoundPlayTest, APressesSoundsBeginWithinOneBufferOfTheFrameThatHeardThem) {
    const std::string save = PreparedSave("save.db", 0, 100);
    const std::string wav = Path("out.wav");
    const SimRun run = Script("frames 30\ntap " + kGear + "\nframes 30\ndump sound\n",
                              {"--save", save, "--audio-out", wav});
    ASSERT_EQ(run.status, 0) << run.err;
    // The tap is pressed in the 31st frame, whose sound fills output frames 24000 .. 24799.
    const size_t frame31 = 30 * kFrameBuffer;
    std::vector<std::string> begun;
    const nlohmann::json sound = Find(run, "sound");
    for (const nlohmann::json& s : sound["starts"])
        if (s["clip"] != "music") {
            begun.push_back(s["clip"]);
            EXPECT_EQ(s["frame"].get<size_t>(), frame31) << s.dump();
        }
    EXPECT_EQ(begun, (std::vector<std::string>{"ButtonPressed", "WindowOpened"}));
    const Wav w = ReadWav(wav);
    ASSERT_EQ(w.frames(), 60u * kFrameBuffer);
    EXPECT_EQ(w.Peak(0, frame31), 0) << "the muted music and a quiet island before the tap";
    EXPECT_GT(w.Peak(frame31, frame31 + kFrameBuffer), 1000) << "heard within one buffer";
}

// On a busy island: every effect begun starts on a frame's buffer and is heard there.
TEST_F(SoundPlayTest, TheIslandsEffectsAreHeardWhereTheyBegan) {
    const std::string save = PreparedSave("mid.db", 0, 100, "mid-game.db");
    const std::string wav = Path("out.wav");
    const SimRun run = Script("frames 1200\ndump sound\n", {"--save", save, "--audio-out", wav});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json sound = Find(run, "sound");
    const Wav w = ReadWav(wav);
    int effects = 0;
    std::map<std::string, int> begun;
    for (const nlohmann::json& s : sound["starts"]) {
        const auto at = s["frame"].get<size_t>();
        EXPECT_EQ(at % kFrameBuffer, 0u) << s.dump();
        if (s["clip"] == "music") continue;
        ++effects;
        ++begun[s["clip"].get<std::string>()];
        EXPECT_GT(w.Peak(at, at + kFrameBuffer), 0) << s.dump();
    }
    // Each sound begun answers a cue heard; a cue over its effect's cap begins none.
    for (const auto& [clip, n] : begun) EXPECT_LE(n, sound["heard"].value(clip, 0)) << clip;
    EXPECT_GE(effects, 10) << "twenty seconds of a crew at work: " << sound.dump();
    EXPECT_EQ(w.Peak(0, sound["starts"][1]["frame"].get<size_t>()), 0)
        << "nothing before the first effect";
}

TEST_F(SoundPlayTest, AtVolumeZeroTheWholeGameIsSilent) {
    const std::string save = PreparedSave("mid.db", 0, 0, "mid-game.db");
    const std::string wav = Path("out.wav");
    const SimRun run = Script("frames 900\ndump sound\n", {"--save", save, "--audio-out", wav});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json starts = Find(run, "sound")["starts"];
    EXPECT_GT(starts.size(), 3u) << "sounds were played, only at volume 0";
    const Wav w = ReadWav(wav);
    ASSERT_EQ(w.frames(), 900u * kFrameBuffer);
    // -90 dBFS is about one step of 16 bits: the peak must be below it, so every sample is 0.
    const double peakDbfs = 20 * std::log10(std::max(w.Peak(), 1) / 32768.0);
    EXPECT_EQ(w.Peak(), 0) << peakDbfs << " dBFS";
}

// The track is 12 s long: across its seam the step between two frames is no larger than the
// largest step inside the track.
TEST_F(SoundPlayTest, TheMusicLoopsWithoutAJumpAtTheSeam) {
    const std::string save = PreparedSave("save.db", 100, 0);
    const std::string wav = Path("out.wav");
    const SimRun run = Script("frames 780\n", {"--save", save, "--audio-out", wav});
    ASSERT_EQ(run.status, 0) << run.err;
    const Wav w = ReadWav(wav);
    const size_t seam = 12 * kRate;
    ASSERT_GT(w.frames(), seam + 10);
    for (const std::vector<int16_t>* ch : {&w.left, &w.right}) {
        int largest = 0;
        for (size_t i = 1; i < seam; ++i)
            largest = std::max(largest, std::abs((*ch)[i] - (*ch)[i - 1]));
        EXPECT_GT(largest, 0);
        EXPECT_LE(std::abs((*ch)[seam] - (*ch)[seam - 1]), largest);
        EXPECT_NEAR((*ch)[seam], (*ch)[0], 2) << "the loop begins again where it began";
    }
}

TEST_F(SoundPlayTest, TwoRunsOfTheSameScriptWriteTheSameBytes) {
    const std::string first = PreparedSave("a.db", 50, 100, "mid-game.db");
    const std::string second = Path("b.db");
    fs::copy_file(first, second);
    for (const std::string& save : {first, second}) {
        const SimRun run = Script("frames 600\n", {"--save", save, "--audio-out", save + ".wav"});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const std::string a = ReadFileBytes(first + ".wav"), b = ReadFileBytes(second + ".wav");
    EXPECT_EQ(a.size(), 44u + 600u * kFrameBuffer * 4);
    EXPECT_TRUE(a == b) << "the same game, not the same sound";
}

TEST_F(SoundPlayTest, AFileThatCannotBeWrittenIsAUsageError) {
    const SimRun run = Script("frames 1\n", {"--audio-out", Path("no/such/folder/out.wav")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--audio-out"), std::string::npos) << run.err;
}

// The export writes a copy beside the save, named with the time (numbered after the first in
// one second), and says where in the toast; a game on no save file says it has none.
TEST_F(SoundPlayTest, TheExportCopiesTheSaveBesideItAndTheToastSaysWhere) {
    const std::string script = "frames 3\ntap " + kGear + "\nframes 20\ntap " + kBody +
                               "export\nframes 1\ntext Win_MainWindow/Root/Z/ToolTip/ToolTipText\n";
    const std::string save = Path("save.db");
    const SimRun run = Script(script, {"--save", save});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string toast = Find(run, "text").get<std::string>();
    const std::string prefix = "Save exported to " + Path("save-export-");
    ASSERT_EQ(toast.rfind(prefix, 0), 0u) << toast;
    const std::string copy = toast.substr(std::string("Save exported to ").size());
    EXPECT_EQ(copy.substr(copy.size() - 3), ".db");
    ASSERT_TRUE(fs::exists(copy));
    const SimRun reopened = Script("dump store\n", {"--save", copy});
    EXPECT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_NE(reopened.err.find("' opened"), std::string::npos) << "the copy opens as a save\n"
                                                                << reopened.err;
    EXPECT_TRUE(Find(reopened, "store").contains("GAMELV")) << reopened.out;

    // A second press at once (within the same second, as a double tap) is another copy.
    const std::string toast2 =
        "tap " + kBody + "export\nframes 1\ntext Win_MainWindow/Root/Z/ToolTip/ToolTipText\n";
    const SimRun twice = Script(script + toast2, {"--save", save});
    ASSERT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(twice.err.find("[error]"), std::string::npos) << twice.err;
    std::vector<std::string> copies;
    for (const nlohmann::json& j : twice.jsonLines())
        if (j.is_object() && j.contains("text"))
            copies.push_back(
                j["text"].get<std::string>().substr(std::string("Save exported to ").size()));
    ASSERT_EQ(copies.size(), 2u) << twice.out;
    EXPECT_NE(copies[0], copies[1]);
    for (const std::string& c : copies) EXPECT_TRUE(fs::exists(c)) << c;

    const SimRun memory = Script(script);
    ASSERT_EQ(memory.status, 0) << memory.err;
    EXPECT_EQ(Find(memory, "text"), "This game keeps no save file to export");
}

// At both screen sizes the gear stands on the screen and clear of every counter and offer, and
// the settings window fits the screen with its rows apart inside it, top to bottom.
TEST_F(SoundPlayTest, TheGearCoversNoCounterAndTheWindowFitsTheScreen) {
    const std::vector<std::string> clear = {
        "Win_MainWindow/Root/Top/wood",  "Win_MainWindow/Root/Top/stone",
        "Win_MainWindow/Root/Top/food",  "Win_MainWindow/Root/Top/ore",
        "Win_MainWindow/Root/Mid/ADS01", "Win_MainWindow/Root/Mid/ADS02"};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::string script = "frames 3\nwhere " + kGear + "\n";
        for (const std::string& path : clear) script += "where " + path + "\n";
        script += "tap " + kGear + "\nframes 30\nwhere Win_SettingsWindow/Root\n";
        const std::string body = kBody.substr(0, kBody.size() - 1);
        script += "where " + body + "\n";
        for (const char* row : kRows) script += "where " + kBody + row + "\n";
        const std::string save = Path("layout.db");
        fs::copy_file(kExamples / "late-game.db", save, fs::copy_options::overwrite_existing);
        const SimRun run = Script(
            script, {"--save", save, "--screen", std::to_string(w) + "x" + std::to_string(h)});
        ASSERT_EQ(run.status, 0) << run.err;
        std::map<std::string, std::vector<double>> rects;
        for (const nlohmann::json& j : run.jsonLines())
            if (j.is_object() && j.contains("rect"))
                rects[j["path"]] = j["rect"].get<std::vector<double>>();
        ASSERT_EQ(rects.size(), clear.size() + 3 + std::size(kRows)) << run.out;
        const std::vector<double> gear = rects[kGear];
        EXPECT_GE(gear[0], 0);
        EXPECT_GE(gear[1], 0);
        for (const std::string& path : clear) {
            const std::vector<double>& r = rects[path];
            const bool apart = gear[0] + gear[2] <= r[0] || r[0] + r[2] <= gear[0] ||
                               gear[1] + gear[3] <= r[1] || r[1] + r[3] <= gear[1];
            EXPECT_TRUE(apart) << "the gear covers " << path;
        }
        const std::vector<double>& window = rects["Win_SettingsWindow/Root"];
        EXPECT_GE(window[0], 0);
        EXPECT_GE(window[1], 0);
        EXPECT_LE(window[0] + window[2], w);
        EXPECT_LE(window[1] + window[3], h);
        // Every row inside the body, each below the one before and clear of it (y runs down).
        const std::vector<double>& in = rects[body];
        for (size_t i = 0; i < std::size(kRows); ++i) {
            const std::vector<double>& r = rects[kBody + kRows[i]];
            EXPECT_TRUE(r[0] >= in[0] && r[1] >= in[1] && r[0] + r[2] <= in[0] + in[2] &&
                        r[1] + r[3] <= in[1] + in[3])
                << kRows[i] << " leaves the body";
            if (i > 0) {
                const std::vector<double>& above = rects[kBody + kRows[i - 1]];
                EXPECT_GE(r[1] + 0.5, above[1] + above[3])  // rows may touch
                    << kRows[i] << " runs into " << kRows[i - 1];
            }
        }
    }
}

}  // namespace
