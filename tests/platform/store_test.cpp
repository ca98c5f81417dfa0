// SPDX-License-Identifier: MIT
// The KeyValueStore contract, run against both implementations through the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store_test_support.h"

namespace {

using platform::KeyValueStore;
using platform::StoredValue;
using store_test::ErrorLines;

// Builds one store per test from the suite's string parameter and then drives it only through the
// KeyValueStore pointer, so an expectation here has to hold for the map in memory and for the
// database file alike. SetUp clears the log history before it opens anything, which lets a test
// read ErrorLines() as the errors of its own run. Values go in through Write or the typed setters
// and come back through Read, the typed getters, All and Count, so the two ways in and out are
// also checked against each other.
class StoreContractTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        platform::Log::ClearHistory();
        if (GetParam() == "memory") {
            store_ = std::make_unique<platform::MemoryStore>();
        } else {
            platform::OpenReport report;
            store_ = platform::OpenSqliteStore(dir_.File("save.db"), report);
            // The directory is new, so the file cannot exist yet and Created is the only right
            // outcome. A fatal failure in SetUp also keeps the test body from running on a bad
            // store.
            ASSERT_EQ(report.outcome, platform::OpenOutcome::Created);
        }
        ASSERT_TRUE(store_);
    }

    // Declared before store_ on purpose: members are destroyed in reverse order, so the store goes
    // first and the directory is removed after it.
    store_test::TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

// The lambda names the runs by parameter, so they end in /memory and /sqlite instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Both, StoreContractTest, ::testing::Values("memory", "sqlite"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST_P(StoreContractTest, EveryTypedValueReadsBackExactly) {
    const std::vector<store_test::Sample> samples = store_test::SampleValues();
    // All samples are written before the first is read, so a write that disturbs another key shows
    // up.
    for (const auto& sample : samples) store_->Write(sample.key, sample.value);

    EXPECT_EQ(store_->Count(), samples.size());
    for (const auto& sample : samples) {
        SCOPED_TRACE("key '" + sample.key + "'");
        const std::optional<StoredValue> read = store_->Read(sample.key);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(store_test::SameValue(*read, sample.value))
            << "wrote " << store_test::Describe(sample.value) << ", read "
            << store_test::Describe(*read);
    }
    // Infinities, denormals and the empty key must pass without an error line; NaN is not among
    // the samples and has its own test.
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_P(StoreContractTest, TypedGettersAnswerTheValueOrTheDefault) {
    store_->SetInt("BUILDLV1", 5);
    store_->SetFloat("PLAYSPEED0", 1.5f);
    store_->SetString("QarnSDK_FIRST_TIME_KEY", "2024-05-01");

    // The defaults passed here differ from the stored values, so a getter that fell back to its
    // default would be caught.
    EXPECT_EQ(store_->GetInt("BUILDLV1", 0), 5);
    EXPECT_EQ(store_->GetFloat("PLAYSPEED0", 1.0f), 1.5f);
    EXPECT_EQ(store_->GetString("QarnSDK_FIRST_TIME_KEY", ""), "2024-05-01");
    EXPECT_TRUE(store_->HasKey("BUILDLV1"));

    EXPECT_EQ(store_->GetInt("MISSING", 9), 9);
    EXPECT_EQ(store_->GetFloat("MISSING", 2.5f), 2.5f);
    EXPECT_EQ(store_->GetString("MISSING", "none"), "none");
    EXPECT_FALSE(store_->HasKey("MISSING"));
    EXPECT_FALSE(store_->Read("MISSING").has_value());
}

TEST_P(StoreContractTest, ReadingAnotherTypeAnswersTheDefault) {
    store_->SetInt("I", 5);
    store_->SetFloat("F", 1.5f);
    store_->SetString("S", "7");

    // Each key read as the two types it does not hold.
    EXPECT_EQ(store_->GetFloat("I", 12.5f), 12.5f);
    EXPECT_EQ(store_->GetString("I", "d1"), "d1");
    EXPECT_EQ(store_->GetInt("F", 21), 21);
    EXPECT_EQ(store_->GetString("F", "d2"), "d2");
    // No conversion takes place: "7" read as an int answers the default 31, not 7.
    EXPECT_EQ(store_->GetInt("S", 31), 31);
    EXPECT_EQ(store_->GetFloat("S", 32.5f), 32.5f);
    // A mismatched read leaves the value alone.
    EXPECT_EQ(store_->GetInt("I", 0), 5);
    EXPECT_EQ(store_->GetFloat("F", 0.0f), 1.5f);
    EXPECT_EQ(store_->GetString("S", ""), "7");
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_P(StoreContractTest, WritingAgainReplacesValueAndType) {
    store_->SetInt("A", 1);
    store_->SetInt("A", 2);
    EXPECT_EQ(store_->GetInt("A", 0), 2);
    store_->SetString("A", "two");
    // The default comes back, so the old int 2 is not left behind under its former type.
    EXPECT_EQ(store_->GetInt("A", -1), -1);
    EXPECT_EQ(store_->GetString("A", ""), "two");
    store_->SetFloat("A", 2.0f);
    EXPECT_EQ(store_->GetFloat("A", 0.0f), 2.0f);
    EXPECT_EQ(store_->Count(), 1u);
}

TEST_P(StoreContractTest, DeleteAllRemovesEveryKey) {
    for (const auto& sample : store_test::SampleValues()) store_->Write(sample.key, sample.value);
    store_->DeleteAll();

    EXPECT_EQ(store_->Count(), 0u);
    EXPECT_TRUE(store_->All().empty());
    EXPECT_EQ(store_->GetInt("GAMELV", 1), 1);
    EXPECT_FALSE(store_->HasKey("SLONG"));

    // A wiped store must take new writes; 3 differs from the default 1, so the answer comes from
    // the store.
    store_->SetInt("GAMELV", 3);
    EXPECT_EQ(store_->GetInt("GAMELV", 1), 3);
    EXPECT_EQ(store_->Count(), 1u);
    store_->DeleteAll();
    store_->DeleteAll();  // on an empty store too
    EXPECT_EQ(store_->Count(), 0u);
}

TEST_P(StoreContractTest, AllListsEveryEntryOrderedByKey) {
    const std::vector<std::string> keys = {"NUM3", "HP10", "B", "a",        "",     "HP2", "HP1",
                                           "Z",    "AA",   "A", "\xC3\xA9", "NUM0", "_",   "0"};
    for (size_t i = 0; i < keys.size(); ++i) store_->SetInt(keys[i], static_cast<int32_t>(i));
    store_->SetString("HP2", "text");

    // std::string compares bytes as unsigned, so HP10 sorts before HP2, "_" before "a", and the
    // two-byte UTF-8 key comes last.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<platform::StoreEntry> all = store_->All();
    ASSERT_EQ(all.size(), sorted.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, sorted[i]) << "at " << i;
        const std::optional<StoredValue> read = store_->Read(all[i].key);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(store_test::SameValue(all[i].value, *read)) << all[i].key;
    }
    EXPECT_EQ(store_->Count(), keys.size());
}

TEST_P(StoreContractTest, NanIsSavedAsZeroWithAnErrorLine) {
    store_->SetFloat("BIGNOWTIMEwood00", std::nanf(""));
    // The default is 5, so 0 proves that a zero was stored and the key not merely skipped.
    EXPECT_EQ(store_->GetFloat("BIGNOWTIMEwood00", 5.0f), 0.0f);
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("BIGNOWTIMEwood00"), std::string::npos) << errors[0];
}

}  // namespace
