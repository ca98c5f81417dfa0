// SPDX-License-Identifier: MIT
// Every input on which the save fuzz target once broke a rule (fuzz/regressions/save_fuzz-*),
// replayed through the same rules (fuzz/save_fuzz_check.h) on a sound and a failing disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../fuzz/save_fuzz_check.h"
#include "platform/core/Log.h"
#include "platform/store_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> KeptCases() {
    std::vector<fs::path> cases;
    const fs::path folder = fs::path(LIFTOFF_TEST_FIXTURES) / ".." / ".." / "fuzz" / "regressions";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("save_fuzz-", 0) == 0)
            cases.push_back(entry.path());
    }
    std::sort(cases.begin(), cases.end());
    return cases;
}

TEST(SqliteStoreRegressionTest, EveryCaseTheSaveFuzzerFoundKeepsEveryRule) {
    platform::Log::SetStderr(false);
    const std::vector<fs::path> cases = KeptCases();
    ASSERT_FALSE(cases.empty()) << "no kept cases found";
    store_test::TempDir dir;
    save_fuzz::SaveOpenCheck check(dir.File("case"));
    for (const fs::path& kept : cases) {
        const std::string bytes = store_test::ReadBytes(kept.string());
        EXPECT_EQ(check.Run(bytes), "") << kept.filename();
        platform::Log::ClearHistory();
    }
}

}  // namespace
