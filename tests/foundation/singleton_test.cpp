// SPDX-License-Identifier: MIT
// Plain singletons and scene singletons: one instance, created on first use.
#include "foundation/core/Singleton.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace {

struct Counter : Singleton<Counter> {
    int value = 0;
};

// A manager whose destructor says, through the exit status, that it ran.
struct Departing : Singleton<Departing> {
    ~Departing() { std::_Exit(3); }
};

// A scene singleton of the tests' own, so no game behaviour runs alongside.
class Beacon : public SceneSingleton<Beacon> {
  public:
    static constexpr std::string_view kTypeName = "Beacon";
    int awakes = 0;
    void Awake() override {
        if (!SurvivesDuplicateCheck()) return;
        ++awakes;
    }
};

using SingletonTest = GameTest;

platform::Scene& TheScene() {
    return platform::Engine::Get().scene();
}

TEST_F(SingletonTest, APlainSingletonIsCreatedOnceOnFirstUse) {
    EXPECT_FALSE(Counter::HasInstance());
    Counter::Instance().value = 4;
    EXPECT_TRUE(Counter::HasInstance());
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 4);
}

// Managers are not destroyed at the process's exit: their destructors (unsubscribing from the
// bus, say) would run in the order statics happen to be freed, after the scene and other
// managers they reach are gone. The released sim crashed so on its second start on a save.
TEST_F(SingletonTest, NoManagerIsDestroyedAtTheProcesssExit) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Departing::Instance();
        std::exit(0);  // static destructors run here
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SingletonTest, TheSecondCarrierOfASceneSingletonIsDestroyedWithItsObject) {
    platform::GameObject* first = TheScene().CreateObject("first");
    Beacon* kept = first->AddComponent<Beacon>();
    platform::GameObject* second = TheScene().CreateObject("second");
    second->AddComponent<Beacon>();
    platform::Engine::Get().Frame(1.0f / 60.0f);  // destruction happens at the end of a frame

    EXPECT_EQ(&Beacon::Instance(), kept);
    EXPECT_EQ(kept->awakes, 1);
    EXPECT_NE(TheScene().FindRoot("first"), nullptr);
    EXPECT_EQ(TheScene().FindRoot("second"), nullptr);
    EXPECT_EQ(Lines(platform::LogLevel::Warning),
              std::vector<std::string>{"has instance destory Beacon"});
}

TEST_F(SingletonTest, ASceneSingletonAlreadyInTheSceneIsFoundNotCreated) {
    platform::GameObject* holder = TheScene().CreateObject("holder");
    Beacon* placed = holder->AddComponent<Beacon>();
    EXPECT_EQ(&Beacon::Instance(), placed);
    EXPECT_EQ(TheScene().FindRoot("Beacon"), nullptr);
}

TEST_F(SingletonTest, ASceneSingletonNobodyPlacedGetsAnObjectNamedAfterItsType) {
    Beacon* made = &Beacon::Instance();
    ASSERT_NE(made, nullptr);
    platform::GameObject* object = TheScene().FindRoot("Beacon");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(made->gameObject(), object);
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(&Beacon::Instance(), made);
    EXPECT_TRUE(Lines(platform::LogLevel::Warning).empty());
}

TEST_F(SingletonTest, ADestroyedSceneSingletonIsReplacedOnTheNextUse) {
    Beacon* old = &Beacon::Instance();
    TheScene().Destroy(old->gameObject());
    platform::Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(Beacon::HasInstance());

    Beacon* fresh = &Beacon::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->awakes, 1);
    EXPECT_NE(TheScene().FindRoot("Beacon"), nullptr);
}

}  // namespace
