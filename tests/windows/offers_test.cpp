// SPDX-License-Identifier: MIT
// The advert offers: the two-minute countdown on the button, the bonus of a watched advert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AnalyticsManager.h"
#include "windows/LocalAdProvider.h"
#include "windows/WindowsTestSupport.h"
#include "workers/PlayerMgr.h"

namespace {

// Taps the two offer buttons in a running game and steps the clock to check the label, the click
// events and the speed bonus against each other. A press starts a 120-second countdown whether or
// not an advert can be shown, while the bonus also needs the advert watched to its end. SetUp
// shows the strip first, since the tests press its buttons by path. Both offers keep their own
// countdown, and a restart drops it.
class OffersTest : public BootedGameTest {
  protected:
    void SetUp() override {
        BootedGameTest::SetUp();
        MainWindow::ShowCon("the strip is shown from now on");
    }
    // Looks the offer up afresh on each call, so a check made after Restart does not use a
    // reference taken before it.
    static MidAD& Offer(MidCdt cdt) { return *Main().mainMidProxy.midADs[ToInt(cdt)]; }
    static std::string Label(const char* ads) {
        return TextOf(std::string("Root/Mid/") + ads + "/Text");
    }
    // Names come back in the order they were recorded, so comparing the whole list checks order
    // and count together.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsManager::Instance().Events())
            names.push_back(e["event"].get<std::string>());
        return names;
    }
};

TEST_F(OffersTest, TheCountdownIsMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // The seconds are not padded: 65 is one minute and 5 left over, so the text is "1:5", not
    // "1:05".
    for (const Case& c : {Case{120, "2:0"}, Case{119, "1:59"}, Case{65, "1:5"}, Case{60, "1:0"},
                          Case{59, "0:59"}, Case{2, "0:2"}, Case{0, "0:0"}})
        EXPECT_EQ(MidAD::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(OffersTest, TheOffersAreInviteThenSpeedWithTheirLabels) {
    ASSERT_EQ(Main().mainMidProxy.midADs.size(), 2u);
    EXPECT_EQ(Offer(MidCdt::Invite).ObjGo->name, "ADS01");
    EXPECT_EQ(Offer(MidCdt::Speed).ObjGo->name, "ADS02");
    EXPECT_EQ(Label("ADS01"), "INVITE");
    EXPECT_EQ(Label("ADS02"), "SPEED");
}

TEST_F(OffersTest, APressCountsDownOnTheButtonAndTheLabelReturnsAfterTwoMinutes) {
    ASSERT_EQ(platform::TapPath("Win_MainWindow/Root/Mid/ADS02"), "");
    EXPECT_TRUE(Offer(MidCdt::Speed).HaveAD);
    EXPECT_EQ(Label("ADS02"), "SPEED");  // the first number comes a second later
    // The label lags the press by one tick: 2:0 shows at second 1 and 1:59 at second 2, so second
    // 119 shows 0:2 and second 120 brings back the word, without 0:1.
    Run(1);
    EXPECT_EQ(Label("ADS02"), "2:0");
    Run(1);
    EXPECT_EQ(Label("ADS02"), "1:59");
    Run(117);
    EXPECT_EQ(Label("ADS02"), "0:2");
    // Further presses are ignored while it counts: one click event only.
    platform::TapPath("Win_MainWindow/Root/Mid/ADS02");
    // Stops at 119.96875 seconds, 1/32 short of the end. Both parts are exact in binary, so the
    // two runs add up to one second without rounding.
    Run(0.96875f);
    EXPECT_EQ(Label("ADS02"), "0:2");
    Run(0.03125f);
    EXPECT_EQ(Label("ADS02"), "SPEED");
    EXPECT_FALSE(Offer(MidCdt::Speed).HaveAD);
    EXPECT_EQ(Events(), std::vector<std::string>{"Ad_DoubleSpeed_Click"});
    // Idle again: a press starts a new countdown.
    platform::TapPath("Win_MainWindow/Root/Mid/ADS02");
    Run(1);
    EXPECT_EQ(Label("ADS02"), "2:0");
}

TEST_F(OffersTest, AWatchedSpeedAdvertDoublesTheSpeedUntilTheCountdownEnds) {
    PlayerMgr& players = PlayerMgr::Instance();
    const float advert = AdManager::Instance().settings().rewardedSeconds;
    platform::TapPath("Win_MainWindow/Root/Mid/ADS02");
    EXPECT_TRUE(AdManager::Instance().provider().Showing().showing);
    Run(advert);
    EXPECT_EQ(players.InitSpeed, 1);  // earned; granted a tenth of a second later
    Run(0.125f);
    EXPECT_EQ(players.InitSpeed, 2);
    // Brings the total since the press to 120 seconds less one step: the bonus is timed from the
    // press, not from the grant.
    Run(120 - advert - 0.125f - kStep);
    EXPECT_EQ(players.InitSpeed, 2);
    Run(kStep);
    EXPECT_EQ(players.InitSpeed, 1);
}

TEST_F(OffersTest, WithoutAnAdvertTheCountdownStillRunsButNoBonusIsGiven) {
    struct Case {
        const char* fill;
        bool closeEarly;
    };
    for (const Case& c : {Case{"none", false}, Case{"auto", true}}) {
        SCOPED_TRACE(c.fill);
        // Both rounds share one game. The first lasts exactly 10 + 110 = 120 seconds, so its
        // countdown is over before the second press, which would otherwise be ignored.
        AdManager::Instance().SetProvider(MakeAdProvider(c.fill));
        platform::TapPath("Win_MainWindow/Root/Mid/ADS02");
        if (c.closeEarly) {
            Run(1);
            EXPECT_TRUE(AdManager::Instance().provider().Close());
        }
        Run(10);
        EXPECT_EQ(PlayerMgr::Instance().InitSpeed, 1);
        EXPECT_TRUE(Offer(MidCdt::Speed).HaveAD);
        Run(110);
        EXPECT_EQ(Label("ADS02"), "SPEED");
        EXPECT_EQ(PlayerMgr::Instance().InitSpeed, 1);
    }
}

TEST_F(OffersTest, SpeedAndInviteCountDownIndependently) {
    AdManager::Instance().SetProvider(MakeAdProvider("none"));
    platform::TapPath("Win_MainWindow/Root/Mid/ADS02");
    Run(30);
    platform::TapPath("Win_MainWindow/Root/Mid/ADS01");
    // Now 31 seconds after the speed press and 1 after the invite press: speed shows 120 - 30 = 90
    // seconds, invite its first number.
    Run(1);
    EXPECT_EQ(Label("ADS02"), "1:30");
    EXPECT_EQ(Label("ADS01"), "2:0");
    // At 121 seconds speed has ended, while invite, pressed 30 seconds later, is at second 91 and
    // shows 120 - 90 = 30.
    Run(90);
    EXPECT_EQ(Label("ADS02"), "SPEED");
    EXPECT_EQ(Label("ADS01"), "0:30");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Ad_DoubleSpeed_Click", "Ad_InvitePeople_Click"}));
}

TEST_F(OffersTest, ARestartForgetsTheCountdownButKeepsTheStripShown) {
    platform::TapPath("Win_MainWindow/Root/Mid/ADS01");
    Run(3);
    // SetUp's ShowCon is not repeated here, so the strip must come back by itself.
    Restart();
    EXPECT_TRUE(Shown("Root/Mid/ADS01"));
    EXPECT_FALSE(Offer(MidCdt::Invite).HaveAD);
    EXPECT_EQ(Label("ADS01"), "INVITE");
    EXPECT_EQ(PlayerMgr::Instance().InitSpeed, 1);
}

}  // namespace
