// SPDX-License-Identifier: MIT
// The seams a lower layer calls: never absent (a null seam answers neutral values), and the
// installed implementation is the one answered until another replaces it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdProvider.h"
#include "economy/LevelEffects.h"
#include "economy/functions/CraftSite.h"
#include "foundation/core/CrewLink.h"
#include "foundation/windows/ScreenLink.h"
#include "support/TestSupport.h"

namespace {

// Checks that code reaching a service through its Get() accessor finds a usable implementation,
// whether or not a real one has been installed. The tests swap implementations and judge the
// outcome by return values, by dynamic_cast on the answered object and by the captured log.
// CountingCrew reports its calls through an int owned by the test, so the count can still be read
// after Install has replaced the object.
class SeamsTest : public GameTest {};

class CountingCrew : public CrewLink {
  public:
    explicit CountingCrew(int& wakes) : wakes_(wakes) {}
    void JudegToReGo() override { ++wakes_; }
    int PlayerNum() const override { return 4; }

  private:
    // A reference, because the int must outlive this object: Install takes ownership of the link,
    // and the test reads the count after replacing it.
    int& wakes_;
};

TEST_F(SeamsTest, WithNothingInstalledEverySeamAnswersItsNullImplementation) {
    InstallNullSeams();

    CrewLink& crew = CrewLink::Get();
    crew.JudegToReGo();
    crew.BeginCraft({1, 0, 1});
    EXPECT_EQ(crew.PlayerNum(), 0);
    EXPECT_EQ(crew.EnabledWorkers(), 0);
    EXPECT_EQ(crew.FlyFriend(3), 0);
    EXPECT_EQ(crew.workThings(), WorkThings::None);
    EXPECT_FLOAT_EQ(crew.InitSpeed(), 1.0f);
    EXPECT_NE(dynamic_cast<NullScreenLink*>(&ScreenLink::Get()), nullptr);
    ScreenLink::Get().OpenGameOver();
    ScreenLink::Get().ShowCon("nobody sees this");
    LevelEffects::Get().FirstBuilt(FunctionCdt::Axe);
    LevelEffects::Get().ChangeView(3);
    // The null site must accept a null first argument and an empty second one without logging an
    // error.
    CraftSite::Get().ShowCraft(nullptr, {}, CraftingCdt::Schedule, true);
    const std::unique_ptr<AdProvider> network = AdNetworks::Get().Make("auto");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->FillName(), "none");
    EXPECT_FALSE(network->IsReady(AdKind::Rewarded));
    EXPECT_TRUE(Lines(platform::LogLevel::Error).empty());
}

TEST_F(SeamsTest, TheInstalledLinkIsAnsweredUntilAnotherReplacesIt) {
    int wakes = 0;
    CrewLink::Install(std::make_unique<CountingCrew>(wakes));
    CrewLink::Get().JudegToReGo();
    CrewLink::Get().JudegToReGo();
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(CrewLink::Get().PlayerNum(), 4);

    // Installing null brings back the null link: PlayerNum drops from 4 to 0, and the third wake
    // leaves the count at 2.
    CrewLink::Install(nullptr);
    CrewLink::Get().JudegToReGo();
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(CrewLink::Get().PlayerNum(), 0);
}

TEST_F(SeamsTest, FixturesStartWithTheGamesOwnSeams) {
    // The spine's seams, as GameApp::Boot installs them: not the null ones.
    EXPECT_EQ(dynamic_cast<NullScreenLink*>(&ScreenLink::Get()), nullptr);
    EXPECT_EQ(AdNetworks::Get().Make("manual")->FillName(), "manual");
}

}  // namespace
