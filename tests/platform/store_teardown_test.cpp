// SPDX-License-Identifier: MIT
// Whoever ends the engine, the scene ends first: the objects' teardown saves reach a live store,
// which keeps them before it goes. And each frame's writes are kept once, at the frame's end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"

using namespace platform;

namespace {

// What happened to the stores, in order. Shared, so it outlives every store it describes.
using Journal = std::shared_ptr<std::vector<std::string>>;

// A memory store that tells of its writes, frame ends and its own end.
class NotingStore final : public KeyValueStore {
  public:
    using Note = std::function<void(const std::string&)>;
    explicit NotingStore(Note note) : note_(std::move(note)) {}
    ~NotingStore() override { note_("gone"); }
    std::optional<StoredValue> Read(const std::string& key) const override {
        return values_.Read(key);
    }
    void Write(const std::string& key, const StoredValue& value) override {
        note_("write " + key);
        values_.Write(key, value);
    }
    void DeleteAll() override { values_.DeleteAll(); }
    std::vector<StoreEntry> All() const override { return values_.All(); }
    size_t Count() const override { return values_.Count(); }
    void EndFrame() override { note_("end frame"); }

  private:
    Note note_;
    MemoryStore values_;
};

// Saves its regrowth timer as it goes, the way the island's nodes do.
struct SavesOnDestroy : Component {
    void OnDestroy() override { Engine::Get().store().SetFloat("BIGNOWTIMEwood01", 2.5f); }
};

// Ends itself in its first update: its teardown save belongs to that frame.
struct EndsInUpdate : Component {
    void Update() override { CurrentScene().Destroy(gameObject()); }
    void OnDestroy() override { Engine::Get().store().SetInt("ISUSEwood01", 1); }
};

class StoreTeardownTest : public GameTest {
  protected:
    Journal journal_ = std::make_shared<std::vector<std::string>>();

    void UseStore(const std::string& name) {
        Engine::Get().SetStore(
            std::make_unique<NotingStore>([journal = journal_, name](const std::string& what) {
                journal->push_back(name + " " + what);
            }));
    }
    static void AddSaver() { CurrentScene().CreateObject("node")->AddComponent<SavesOnDestroy>(); }
    // The entries so far, repeats in a row counted once: a second frame end with nothing
    // written since is free and says nothing about the order.
    std::vector<std::string> Taken() {
        std::vector<std::string> entries;
        for (const std::string& e : *journal_)
            if (entries.empty() || entries.back() != e) entries.push_back(e);
        journal_->clear();
        return entries;
    }
};

using Entries = std::vector<std::string>;

TEST_F(StoreTeardownTest, EveryWayOfEndingTheEngineSavesIntoTheLiveStoreAndKeepsIt) {
    struct Case {
        const char* how;
        void (*end)();
        Entries expected;
    };
    const Case cases[] = {
        {"Engine::Reset",
         [] { Engine::Reset(); },
         {"A write BIGNOWTIMEwood01", "A end frame", "A gone"}},
        {"Engine::Shutdown",
         [] { Engine::Get().Shutdown(); },
         {"A write BIGNOWTIMEwood01", "A end frame"}},
        {"SetStore with another store",
         [] { Engine::Get().SetStore(std::make_unique<MemoryStore>()); },
         {"A write BIGNOWTIMEwood01", "A end frame", "A gone"}},
        {"SetStore with none",
         [] { Engine::Get().SetStore(nullptr); },
         {"A write BIGNOWTIMEwood01", "A end frame", "A gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine::Reset();
        UseStore("A");
        AddSaver();
        Taken();
        c.end();
        EXPECT_EQ(Taken(), c.expected);
        EXPECT_EQ(CurrentScene().ObjectCount(), 0u);
    }
}

TEST_F(StoreTeardownTest, AFrameEndsItsStoreFrameAfterTheDestructionsItFlushed) {
    UseStore("A");
    CurrentScene().CreateObject("picked")->AddComponent<EndsInUpdate>();
    Taken();
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(Taken(), (Entries{"A write ISUSEwood01", "A end frame"}));
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(Taken(), (Entries{"A end frame"}));
}

// The process ends without anyone ending the game: the static engine's own teardown must
// still find its store. A child process shows it; under the sanitizers a store used after it
// went would end the child with an error instead of status 0.
TEST_F(StoreTeardownTest, ProcessExitEndsTheSceneBeforeTheStore) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        const int fd = fds[1];
        Engine::Get().SetStore(std::make_unique<NotingStore>([fd](const std::string& what) {
            const std::string line = what + "\n";
            if (write(fd, line.data(), line.size()) < 0) _exit(3);
        }));
        AddSaver();
        std::exit(0);
    }
    close(fds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(said, "write BIGNOWTIMEwood01\nend frame\ngone\n");
}

}  // namespace
