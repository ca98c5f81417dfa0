// Export and import of the save file: a consistent copy out, a checked copy in, and nothing
// ever lost or changed by a transfer that fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SaveTransfer.h"
#include "platform/store/SqliteStore.h"
#include "platform/store_test_support.h"

namespace {

using platform::OpenOutcome;
using store_test::ErrorLines;
using store_test::ReadBytes;
using store_test::WriteBytes;

namespace fs = std::filesystem;

// Every file in the folder with its bytes: what "nothing changed" is compared against.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // A subfolder gets a fixed marker instead of bytes, so what is inside it is not compared.
        files[entry.path().filename().string()] =
            entry.is_directory() ? "(folder)" : ReadBytes(entry.path().string());
    }
    return files;
}

std::set<std::string> Names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) names.insert(name);
    return names;
}

// Goes straight through SQLite, past the store, so a test can make files the store would not write
// itself. A missing file is created. The ASSERT leaves this helper alone; the calling test goes
// on.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closing the last connection to a WAL database checkpoints it and removes its -wal, so an
    // edited save is one complete file again before anything reads its bytes.
    sqlite3_close(db);
}

class SaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::SetStderr(false);
        // The tests count error lines, so lines logged by an earlier test must not be left over.
        platform::Log::ClearHistory();
    }

    // A closed save holding `gameLv` and a few values of each type.
    void MakeSave(const std::string& path, int32_t gameLv) {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path, report);
        // The path must not hold a save yet: an existing one would be reported as Opened and stop
        // the helper here.
        ASSERT_EQ(report.outcome, OpenOutcome::Created);
        store->SetInt("GAMELV", gameLv);
        store->SetFloat("BIGNOWTIMEwood01", 2.5f);
        // No EndFrame is needed: destroying the store on return keeps the frame under way. The
        // values are then in the main file, so its bytes alone are the whole save.
        store->SetString("QarnSDK_FIRST_TIME_KEY", "2024-05-01");
    }

    // Opens through the real store, so it also proves that the file is accepted as a save. A
    // missing key gives -1, which no test here stores.
    int32_t GameLvOf(const std::string& path) {
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path, report);
        EXPECT_EQ(report.outcome, OpenOutcome::Opened) << report.reason;
        return store->GetInt("GAMELV", -1);
    }

    // Must stay declared before save_, whose initializer calls dir_.File().
    store_test::TempDir dir_;
    std::string save_ = dir_.File("save.db");
};

TEST_F(SaveTransferTest, ExportOfARunningSaveThenImportElsewhereBringsEveryValueAcross) {
    platform::OpenReport report;
    auto live = platform::OpenSqliteStore(save_, report);
    for (const auto& sample : store_test::SampleValues()) live->Write(sample.key, sample.value);
    // Ends the frame holding the samples, so they belong to the save before the export; the write
    // that follows stays in an open frame.
    live->EndFrame();
    // A frame under way is not part of the save yet, so not of its copy either.
    live->SetInt("GAMELV", 99);
    ASSERT_FALSE(ReadBytes(save_ + "-wal").empty()) << "the copy should come from a live WAL";

    const std::string copy = dir_.File("copy.db");
    ASSERT_TRUE(platform::ExportSave(save_, copy).ok) << ErrorLines().front();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(copy + suffix)) << "the export is one file, found " << suffix;
    // Reading 99 back shows that the export neither rolled back nor replaced the values of the
    // open frame.
    EXPECT_EQ(live->GetInt("GAMELV", 0), 99) << "the running game lost its own frame";
    live.reset();

    const std::string other = dir_.File("other.db");
    MakeSave(other, 7);
    // Read while the save is closed, so these bytes are complete without a -wal.
    const std::string otherBytes = ReadBytes(other);
    const platform::TransferReport imported = platform::ImportSave(other, copy);
    ASSERT_TRUE(imported.ok) << imported.reason;
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_NE(imported.keptAs.find("other.db.before-import-"), std::string::npos)
        << imported.keptAs;
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files. The kept file
    // is opened as a store only afterwards, so opening it cannot affect the comparison.
    EXPECT_TRUE(ReadBytes(imported.keptAs) == otherBytes) << "the replaced save was not kept whole";
    EXPECT_EQ(GameLvOf(imported.keptAs), 7);

    auto store = platform::OpenSqliteStore(other, report);
    ASSERT_EQ(report.outcome, OpenOutcome::Opened) << report.reason;
    const auto samples = store_test::SampleValues();
    // With every sample found below, an equal count means no key of the replaced save stayed
    // behind and no extra key came from the unfinished frame.
    ASSERT_EQ(store->Count(), samples.size());
    for (const auto& sample : samples) {
        SCOPED_TRACE("key '" + sample.key + "'");
        const auto read = store->Read(sample.key);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(store_test::SameValue(*read, sample.value));
    }
}

TEST_F(SaveTransferTest, ImportWithNoSaveYetKeepsNothingAsideAndInstallsTheFile) {
    const std::string source = dir_.File("source.db");
    MakeSave(source, 4);
    const std::string sourceBytes = ReadBytes(source);
    const platform::TransferReport imported = platform::ImportSave(save_, source);
    ASSERT_TRUE(imported.ok) << imported.reason;
    // Nothing was replaced, so there is no kept file to name.
    EXPECT_TRUE(imported.keptAs.empty());
    EXPECT_TRUE(ReadBytes(source) == sourceBytes) << "import changed the file it was given";
    EXPECT_EQ(GameLvOf(save_), 4);
}

TEST_F(SaveTransferTest, ABadImportChangesNothingAndSaysWhy) {
    const std::string good = dir_.File("good.db");
    MakeSave(good, 3);
    // The case cut to half of these bytes still begins with a SQLite header but lacks pages, so
    // the expected reason is "corrupt" and not "is not a SQLite database".
    const std::string goodBytes = ReadBytes(good);
    // The fixed seed gives the same garbage on every run.
    std::mt19937 rng(11);
    std::string garbage(8192, '\0');
    for (char& c : garbage) c = static_cast<char>(rng() & 0xff);

    struct Case {
        const char* what;
        std::function<void(const std::string& file)> make;
        const char* reasonPart;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [&](const std::string& f) { WriteBytes(f, garbage); },
         "is not a SQLite database"},
        {"one byte", [&](const std::string& f) { WriteBytes(f, "x"); }, "is not a SQLite database"},
        {"an empty file", [&](const std::string& f) { WriteBytes(f, ""); },
         "is not a SQLite database"},
        {"a foreign SQLite database",
         [&](const std::string& f) {
             // This database is valid but sets no application_id, so it has SQLite's default of 0
             // instead of the id of a save.
             Sql(f, "CREATE TABLE notes(text); INSERT INTO notes VALUES('not a save');");
         },
         "another application"},
        {"a save cut short",
         [&](const std::string& f) { WriteBytes(f, goodBytes.substr(0, goodBytes.size() / 2)); },
         "corrupt"},
        {"a save of a newer game",
         [&](const std::string& f) {
             WriteBytes(f, goodBytes);
             // The store writes schema version 1, so 2 is the smallest version that counts as
             // newer.
             Sql(f, "PRAGMA user_version=2");
         },
         "newer version of the game"},
        {"a folder", [&](const std::string& f) { fs::create_directory(f); }, "is not a file"},
        {"nothing at all", [](const std::string&) {}, "is not a file"},
    };
    // Gives every bad import an existing save that it could damage.
    MakeSave(save_, 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Each case gets its own name, import0 to import7, because the sources of earlier cases
        // stay in the folder.
        const std::string source = dir_.File("import" + std::to_string(i));
        cases[i].make(source);
        // Taken after the source is made, so the source must stay unchanged too, and files left by
        // earlier cases are already counted.
        const auto before = Snapshot(dir_.File(""));
        platform::Log::ClearHistory();

        const platform::TransferReport imported = platform::ImportSave(save_, source);
        EXPECT_FALSE(imported.ok);
        EXPECT_NE(imported.reason.find(cases[i].reasonPart), std::string::npos) << imported.reason;
        // An ASSERT, because the next line indexes the first error.
        ASSERT_EQ(ErrorLines().size(), 1u);
        EXPECT_NE(ErrorLines()[0].find(source), std::string::npos) << ErrorLines()[0];
        // Comparing the whole folder also catches stray sidecars, temporary files and needlessly
        // kept copies. It runs before the save is opened again below.
        EXPECT_TRUE(Snapshot(dir_.File("")) == before)
            << "files changed; now " << Names(Snapshot(dir_.File(""))).size() << " files, were "
            << Names(before).size();
        EXPECT_EQ(GameLvOf(save_), 2);
    }
}

TEST_F(SaveTransferTest, ExportNeverWritesOverAFileNorCopiesWhatIsNotASave) {
    MakeSave(save_, 5);
    const std::string taken = dir_.File("taken.db");
    WriteBytes(taken, "someone's file");
    const std::string bad = dir_.File("bad.db");
    WriteBytes(bad, "not a save at all, just words");
    struct Case {
        const char* what;
        std::string save, target, reasonPart;
    };
    // The last two targets are free names, so the refusal can come only from the source.
    const Case cases[] = {
        {"onto an existing file", save_, taken, "already exists"},
        {"from a file that is not a save", bad, dir_.File("out1.db"), "is not a SQLite database"},
        {"from no save", dir_.File("missing.db"), dir_.File("out2.db"), "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Snapshot(dir_.File(""));
        platform::Log::ClearHistory();
        const platform::TransferReport exported = platform::ExportSave(c.save, c.target);
        EXPECT_FALSE(exported.ok);
        EXPECT_NE(exported.reason.find(c.reasonPart), std::string::npos) << exported.reason;
        EXPECT_EQ(ErrorLines().size(), 1u);
        // Also fails if a refused export leaves a partial target, or if opening the missing save
        // creates it.
        EXPECT_TRUE(Snapshot(dir_.File("")) == before) << "export changed a file";
    }
}

}  // namespace
