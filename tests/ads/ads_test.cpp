// SPDX-License-Identifier: MIT
// The advert layer: rewarded adverts only for watching to the end, interstitials per interval,
// the local panel, fill switched off, and the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsDump.h"
#include "foundation/FoundationComponents.h"
#include "foundation/windows/UIRootTwoD.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/Engine.h"
#include "platform/ui/UiQueries.h"
#include "support/TestSupport.h"
#include "windows/AdWindow.h"
#include "windows/LocalAdProvider.h"
#include "windows/WindowsComponents.h"

using platform::LogLevel;

namespace {

// The interface root and the window templates, without the rest of the game.
class AdsTest : public GameTest {
  protected:
    // The component types are registered before UIRoot is instantiated, so that they are known
    // when its JSON is built. The settings are fixed at 5 s rewarded, 3 s interstitial and a 60 s
    // interval; the times in the tests below are worked out from these, not from the shipped file.
    void SetUp() override {
        GameTest::SetUp();
        RegisterFoundationComponents();
        RegisterWindowsComponents();
        auto& res = platform::Engine::Get().resources();
        res.Instantiate(*res.LoadJson("ui/UIRoot"), nullptr);
        AdSettings s;
        s.rewardedSeconds = 5;
        s.interstitialSeconds = 3;
        s.interstitialInterval = 60;
        Ads().SetSettings(s);
    }
    static AdManager& Ads() { return AdManager::Instance(); }
    // Frames of 1/32 s: five seconds are exactly 160 of them.
    static constexpr float kStep = 1.0f / 32.0f;
    static void Run(float seconds) { RunSeconds(seconds, kStep); }
    // A path that isn't in the scene counts as hidden, so this can be asked before the window has
    // ever been opened.
    static bool PanelShown() { return platform::ShownAt("Win_AdWindow/Root").value_or(false); }

    // Shows a rewarded advert that counts its done and failed actions.
    void Reward(const std::string& placement = "DoubleSpeed") {
        // The callbacks write to the fixture's counters, which run on across several adverts in
        // one test unless the test resets them.
        Ads().ShowRewardAD(
            placement, [this] { ++done; }, [this] { ++failed; });
    }
    int done = 0, failed = 0;
};

// The panel closes at 5 s, but the reward comes later. Counting frames from the close, three make
// 0.09375 s, still under a tenth, and the fourth makes 0.125 s and grants it.
TEST_F(AdsTest, AWatchedAdvertGrantsItsRewardOnceATenthOfASecondAfterTheEnd) {
    Reward();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(AdWindow::Instance()->gameObject()->parent(), UIRootTwoD::Instance()->systemCanvas);
    EXPECT_EQ(platform::TextAt("Win_AdWindow/Root/placement"), "DoubleSpeed");
    EXPECT_EQ(platform::TextAt("Win_AdWindow/Root/time"), "Reward in 5");
    Run(1);
    EXPECT_EQ(platform::TextAt("Win_AdWindow/Root/time"), "Reward in 4");
    Run(4);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(done, 0);
    Run(0.09375f);
    EXPECT_EQ(done, 0);
    Run(kStep);
    EXPECT_EQ(done, 1);
    // Ten more seconds would expose a second grant from a delay that fires again.
    Run(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("PLAYER_AD_COUNT", 0), 1);
}

// Whole seconds rounded up: half a second in it still reads the full five, and with half a
// second left it reads 1, not yet earned.
TEST_F(AdsTest, TheCountdownShowsWholeSecondsRoundedUp) {
    // 4.96875 s is 159 frames, the last one before the 5 s end: 0.03125 s is left, which still
    // rounds up to 1.
    const struct {
        float at;
        const char* text;
    } cases[] = {{0.5f, "Reward in 5"},
                 {1.0f, "Reward in 4"},
                 {2.5f, "Reward in 3"},
                 {4.5f, "Reward in 1"},
                 {4.96875f, "Reward in 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // A new provider closes the advert left open by the previous round, so each case starts
        // its countdown from 5. The failures this counts are not looked at here.
        Ads().SetProvider(MakeAdProvider("manual"));
        Reward();
        Run(c.at);
        EXPECT_EQ(platform::TextAt("Win_AdWindow/Root/time"), c.text);
    }
    // The last case stopped at 4.96875 s, so one more second takes it past the end.
    Run(1);
    EXPECT_EQ(platform::TextAt("Win_AdWindow/Root/time"), "Reward earned");
    EXPECT_EQ(done, 0);  // manual: earned, not yet granted
}

TEST_F(AdsTest, ClosingBeforeTheEndGrantsNothing) {
    struct Case {
        const char* how;
        float after;
    };
    // Covers a close before any frame has run, one half a second before the end, and one made
    // through the provider instead of the button.
    for (const Case& c :
         {Case{"close button", 0}, Case{"close button", 4.5f}, Case{"provider", 2}}) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.after));
        // Both counters start again for each case, since each expects exactly one failure of its
        // own.
        done = failed = 0;
        Reward();
        Run(c.after);
        if (std::string(c.how) == "close button")
            EXPECT_EQ(platform::TapPath("Win_AdWindow/Root/btnClose"), "");
        else
            EXPECT_TRUE(Ads().provider().Close());
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(Ads().provider().Showing().showing);
        // Long enough to pass the full 5 s and the grant delay, so a countdown that survived the
        // close would show up in done.
        Run(10);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(failed, 1);
    }
    EXPECT_FALSE(Ads().provider().Close());  // nothing showing
}

TEST_F(AdsTest, WithoutFillNoAdvertIsEverReadyAndNothingIsGranted) {
    Ads().SetProvider(MakeAdProvider("none"));
    EXPECT_FALSE(Ads().provider().IsReady(AdKind::Rewarded));
    EXPECT_FALSE(Ads().provider().IsReady(AdKind::Interstitial));
    Reward();
    // 200 s is well over the 60 s interval, so the interstitial is due by time and the missing
    // fill alone holds it back.
    Run(200);
    Ads().ShowInterstitialAD();
    Run(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    // Accepts a window that was never created as well as one that exists but isn't open.
    EXPECT_EQ(AdWindow::Instance() != nullptr && AdWindow::Instance()->hasOpen, false);
    EXPECT_EQ(DumpAds()["fill"], "none");
}

TEST_F(AdsTest, AManualAdvertWaitsForTheScript) {
    Ads().SetProvider(MakeAdProvider("manual"));
    Reward("SpaceSheep");
    // Twelve times the advert's length: the remaining time stops at 0 and the panel stays up until
    // Finish is called.
    Run(60);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(done, 0);
    nlohmann::json dump = DumpAds();
    EXPECT_EQ(dump["showing"], true);
    EXPECT_EQ(dump["placement"], "SpaceSheep");
    EXPECT_EQ(dump["kind"], "rewarded");
    EXPECT_EQ(dump["remaining"], 0.0);
    EXPECT_TRUE(Ads().provider().Finish());
    // Four frames, just enough to cover the tenth of a second between the end and the grant.
    Run(0.125f);
    EXPECT_EQ(done, 1);

    // Closed while it still runs: nothing.
    Reward("SpaceShuttle");
    Run(2);
    // 5 - 2 = 3 can be compared exactly because steps of 1/32 s add up without rounding.
    EXPECT_EQ(DumpAds()["remaining"], 3.0);
    EXPECT_TRUE(Ads().provider().Close());
    Run(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
}

// The second request fails at once, before any frame runs, and leaves the first one playing. Both
// requests share the counters, so done at 1 means a single grant between them.
TEST_F(AdsTest, OnlyOneAdvertShowsAtATime) {
    Reward("DoubleSpeed");
    Reward("InvitePeople");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Ads().provider().Showing().placement, "DoubleSpeed");
    Run(6);
    EXPECT_EQ(done, 1);
}

// Timeline in test seconds: refused at 59, shown at 60, over by 63 and refused again there. The
// reward is requested at 113 and granted at about 118.1. The request at 174 is some 56 s after
// that grant and is refused; the one at 179 is nearly 61 s after it and is shown.
TEST_F(AdsTest, InterstitialsComeAtMostOncePerIntervalCountedFromTheLastAdvert) {
    auto shown = [] { return Ads().provider().Showing().showing; };
    Run(59);
    Ads().ShowInterstitialAD();
    EXPECT_FALSE(shown());
    Run(1);
    Ads().ShowInterstitialAD();
    EXPECT_TRUE(shown());
    EXPECT_EQ(Ads().provider().Showing().kind, AdKind::Interstitial);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("PLAYER_INTERSTITIAL_AD_COUNT", 0), 1);
    Run(3);
    EXPECT_FALSE(shown());  // it ends by itself
    Ads().ShowInterstitialAD();
    EXPECT_FALSE(shown());  // the clock started again with it

    // A rewarded reward starts the clock again too.
    Run(50);
    Reward();
    Run(6);
    EXPECT_EQ(done, 1);
    Run(55);  // 61 s after the interstitial, 55 after the reward
    Ads().ShowInterstitialAD();
    EXPECT_FALSE(shown());
    Run(5);
    Ads().ShowInterstitialAD();
    EXPECT_TRUE(shown());
}

// Zero means off, not "always due": even after 1000 s without an advert nothing is shown.
TEST_F(AdsTest, AnIntervalOfZeroTurnsInterstitialsOff) {
    AdSettings s = Ads().settings();
    s.interstitialInterval = 0;
    Ads().SetSettings(s);
    Run(1000);
    Ads().ShowInterstitialAD();
    EXPECT_FALSE(Ads().provider().Showing().showing);
}

// A missing key keeps its default silently, while a bad one keeps it and logs one error, so two
// bad keys give two. Zero is accepted for the interval but not for rewardedSeconds, a number in
// quotes is refused, and a root that isn't an object counts as one error for the whole file.
TEST_F(AdsTest, TheSettingsFileKeepsDefaultsForWhatIsMissingOrBad) {
    struct Case {
        const char* json;
        float rewarded, interstitial, interval;
        size_t errors;
    };
    const AdSettings d = DefaultAdSettings();
    for (const Case& c : {
             Case{R"({"rewardedSeconds": 8, "interstitialSeconds": 2, "interstitialInterval": 0})",
                  8, 2, 0, 0},
             Case{R"({})", d.rewardedSeconds, d.interstitialSeconds, d.interstitialInterval, 0},
             Case{R"({"rewardedSeconds": 0})", d.rewardedSeconds, d.interstitialSeconds,
                  d.interstitialInterval, 1},
             Case{R"({"rewardedSeconds": "5", "interstitialInterval": -1})", d.rewardedSeconds,
                  d.interstitialSeconds, d.interstitialInterval, 2},
             Case{R"([5])", d.rewardedSeconds, d.interstitialSeconds, d.interstitialInterval, 1},
         }) {
        SCOPED_TRACE(c.json);
        // The history is cleared per case so that the error count below belongs to this JSON
        // alone.
        platform::Log::ClearHistory();
        AdSettings s = AdSettingsFrom(nlohmann::json::parse(c.json));
        EXPECT_EQ(s.rewardedSeconds, c.rewarded);
        EXPECT_EQ(s.interstitialSeconds, c.interstitial);
        EXPECT_EQ(s.interstitialInterval, c.interval);
        EXPECT_EQ(Lines(LogLevel::Error).size(), c.errors);
    }
}

// An interval above 0 matters because 0 would switch interstitials off.
TEST_F(AdsTest, TheShippedSettingsAreRead) {
    const AdSettings s = LoadAdSettings();
    EXPECT_EQ(s.rewardedSeconds, 5);
    EXPECT_GT(s.interstitialInterval, 0);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

// An unknown name falls back to the "none" provider, so callers still have one to ask, and the log
// line tells why no advert appears.
TEST_F(AdsTest, AnUnknownFillIsReportedAndFillsNothing) {
    Ads().SetProvider(MakeAdProvider("sometimes"));
    EXPECT_EQ(Ads().provider().FillName(), "none");
    EXPECT_TRUE(
        Logged(LogLevel::Error, "ads: unknown fill \"sometimes\"; no advert will be shown"));
}

TEST_F(AdsTest, APanelClosedFromOutsideIsAnAdvertClosedEarly) {
    Reward();
    Run(1);
    // This closes the window without going through the provider, which has to notice and end its
    // advert; otherwise it would still count as showing and the later request would be refused.
    WindowMgr::Instance().CloseGroupWindow(0);  // as a change of game state does
    EXPECT_FALSE(Ads().provider().Showing().showing);
    Run(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(failed, 1);
    Reward();  // the next one shows again
    EXPECT_TRUE(PanelShown());
}

// The old advert's failure is reported inside SetProvider, before another frame runs. The ten
// seconds afterwards show that its countdown doesn't live on under the new provider.
TEST_F(AdsTest, ChangingTheNetworkMidAdvertClosesItWithoutReward) {
    Reward();
    Run(1);
    Ads().SetProvider(MakeAdProvider("manual"));
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(failed, 1);
    Run(10);
    EXPECT_EQ(done, 0);
}

}  // namespace
