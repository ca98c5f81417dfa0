// SPDX-License-Identifier: MIT
// A writer killed with SIGKILL at random moments loses no kept frame, keeps no half of one and
// tears no value.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store_test_support.h"

namespace {

using platform::StoredValue;

constexpr int64_t kKeys = 50;
constexpr int kRounds = 30;
constexpr int64_t kRoundSpan = 1'000'000;  // counters of round r are r * kRoundSpan + iteration

std::string KeyOf(int64_t iteration) {
    return "K" + std::to_string(iteration % kKeys);
}

// The counter, a hash of it and a counter-dependent padding: a torn or mixed-up write cannot match.
std::string Checksum(int64_t counter) {
    const std::string digits = std::to_string(counter);
    uint64_t hash = 14695981039346656037ull;
    for (char c : digits) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return digits + ":" + std::to_string(hash) + ":" +
           std::string(static_cast<size_t>(counter % 301), static_cast<char>('a' + counter % 26));
}

// Runs in the forked child until killed. One iteration is one frame: a key and the checksum
// written together, kept together at EndFrame. Once the frame is kept, the iteration number goes
// down the pipe to the parent: that is the acknowledgement.
[[noreturn]] void RunWriter(const std::string& path, int64_t base, int ackFd) {
    platform::Log::SetStderr(false);
    platform::OpenReport report;
    auto store = platform::OpenSqliteStore(path, report);
    if (report.outcome != platform::OpenOutcome::Opened &&
        report.outcome != platform::OpenOutcome::Created) {
        _exit(3);
    }
    for (int64_t i = 0; i < kRoundSpan; ++i) {
        store->SetInt(KeyOf(i), static_cast<int32_t>(base + i));
        store->SetString("SUM", Checksum(base + i));
        store->EndFrame();
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
    }
    pause();  // out of counters for this round; wait for the kill
    _exit(4);
}

// Reads one acknowledgement; false at the end of the pipe.
bool ReadAck(int fd, int64_t& iteration) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&iteration);
    while (got < sizeof iteration) {
        const ssize_t n = read(fd, bytes + got, sizeof iteration - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

std::string Show(const std::optional<StoredValue>& v) {
    return v ? store_test::Describe(*v) : std::string("(missing)");
}

TEST(SqliteStoreCrashTest, KilledWriterLosesNoCompletedWriteAndTearsNoValue) {
    store_test::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    std::string path;
    std::map<std::string, StoredValue> before;  // the database as the parent last read it
    int64_t totalAcked = 0;
    int reopenedAsNew = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every tenth round starts on a new file and kills after next to no acknowledgements,
        // often without waiting for any, to land inside creation.
        const bool freshFile = round % 10 == 0;
        if (freshFile) {
            path = dir.File("crash" + std::to_string(round) + ".db");
            before.clear();
        }
        // The kill comes after a number of acknowledged frames, never after a time: a slow
        // machine tests exactly as much as a fast one.
        const int64_t killAfter =
            std::uniform_int_distribution<int64_t>(freshFile ? 0 : 1, freshFile ? 3 : 1000)(rng);
        const int64_t base = round * kRoundSpan;

        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        // A small pipe keeps the writer close behind the count, rather than thousands of
        // frames ahead of it.
        fcntl(acks[1], F_SETPIPE_SZ, 4096);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            RunWriter(path, base, acks[1]);
        }
        close(acks[1]);
        int64_t last = -1;  // -1: nothing acknowledged
        for (int64_t seen = 0; seen < killAfter && ReadAck(acks[0], last); ++seen) {
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;
        // What the writer acknowledged after the count was reached is still in the pipe.
        for (int64_t more = 0; ReadAck(acks[0], more);) last = more;
        close(acks[0]);
        ASSERT_GE(last + 1, killAfter) << "the writer stopped acknowledging before the kill";
        const int64_t inFlight = last + 1;  // its frame is kept whole or not at all
        totalAcked += last + 1;

        platform::Log::ClearHistory();
        platform::OpenReport report;
        auto store = platform::OpenSqliteStore(path, report);
        ASSERT_TRUE(report.outcome == platform::OpenOutcome::Opened ||
                    report.outcome == platform::OpenOutcome::Created)
            << platform::OpenOutcomeName(report.outcome) << ": " << report.reason;
        ASSERT_TRUE(store_test::ErrorLines().empty()) << store_test::ErrorLines()[0];
        if (report.outcome == platform::OpenOutcome::Created) ++reopenedAsNew;

        // Each key holds its last acknowledged value, or the in-flight one when that iteration
        // targeted it; a key this round never acknowledged may still hold the previous value.
        auto check = [&](const std::string& key, std::optional<StoredValue> acknowledged,
                         const StoredValue& inFlightValue, bool inFlightTargetsKey) {
            std::vector<std::optional<StoredValue>> allowed;
            if (acknowledged) {
                allowed.push_back(acknowledged);
            } else if (auto it = before.find(key); it != before.end()) {
                allowed.push_back(it->second);
            } else {
                allowed.push_back(std::nullopt);
            }
            if (inFlightTargetsKey) allowed.push_back(inFlightValue);
            const std::optional<StoredValue> got = store->Read(key);
            const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const auto& a) {
                return a.has_value() == got.has_value() && (!a || store_test::SameValue(*a, *got));
            });
            EXPECT_TRUE(ok) << key << " holds " << Show(got) << "; acknowledged iteration " << last;
        };
        for (int64_t k = 0; k < kKeys; ++k) {
            std::optional<StoredValue> acknowledged;
            if (last >= k) {
                acknowledged = StoredValue{static_cast<int32_t>(base + last - (last - k) % kKeys)};
            }
            check("K" + std::to_string(k), acknowledged,
                  StoredValue{static_cast<int32_t>(base + inFlight)}, inFlight % kKeys == k);
        }
        std::optional<StoredValue> acknowledgedSum;
        if (last >= 0) acknowledgedSum = StoredValue{Checksum(base + last)};
        check("SUM", acknowledgedSum, StoredValue{Checksum(base + inFlight)}, true);
        // A frame is kept whole or not at all: the key of the in-flight frame holds its value
        // exactly when the checksum of that frame is there too.
        const bool inFlightKept = store->GetString("SUM", "") == Checksum(base + inFlight);
        EXPECT_EQ(store->GetInt(KeyOf(inFlight), -1) == base + inFlight, inFlightKept)
            << "half of frame " << inFlight << " was kept";

        before.clear();
        for (auto& entry : store->All()) before.emplace(entry.key, entry.value);
        EXPECT_EQ(before.size(), store->Count());
        EXPECT_LE(before.size(), static_cast<size_t>(kKeys + 1));
    }
    std::printf("%d kills, %lld acknowledged iterations, %d reopened as a new game\n", kRounds,
                static_cast<long long>(totalAcked), reopenedAsNew);
}

}  // namespace
