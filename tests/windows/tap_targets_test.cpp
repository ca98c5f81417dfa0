// SPDX-License-Identifier: MIT
// Every control a player can press is at least 44 x 44 pixels on the smallest phone the game
// is laid out for (540 x 960): the phone guideline for a fingertip. Checked on the main
// screen and in every window, as the player meets them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WindowsTestSupport.h"
#include "foundation/windows/WindowMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "windows/CraftAndBuildWindow.h"
#include "windows/GameOverWindow.h"
#include "windows/GetWindow.h"
#include "windows/SpaceSheepWindow.h"
#include "windows/UpgradePeopleWindow.h"
#include "windows/UpgradeWindow.h"

namespace {

constexpr float kFingertipPx = 44.0f;

class TapTargetTest : public BootedGameTest {
  protected:
    // The shown buttons, each checked; returns how many there were.
    static int CheckShownButtons(const std::string& where) {
        int count = 0;
        platform::Engine::Get().scene().ForEach<platform::Button>([&](const platform::Button* b) {
            const platform::GameObject* o = b->gameObject();
            if (!b->enabled || !o->activeInHierarchy()) return;
            std::optional<platform::UiRect> r = platform::UiLayout::ScreenRect(o);
            if (!r) return;
            ++count;
            EXPECT_GE(r->w, kFingertipPx) << where << ": " << o->Path();
            EXPECT_GE(r->h, kFingertipPx) << where << ": " << o->Path();
        });
        return count;
    }
};

TEST_F(TapTargetTest, EveryShownButtonIsAFingertipWideOnTheSmallestPhone) {
    platform::Screen::SetSize(540, 960);
    Run(1.0f);
    EXPECT_GE(CheckShownButtons("the main screen"), 1);  // craft and build; the rest come later

    struct Window {
        const char* name;
        std::string_view type;
        std::function<void()> open;
    };
    const Window windows[] = {
        {"the craft list", CraftAndBuildWindow::kTypeName, [] { CraftAndBuildWindow::OpenThis(); }},
        {"the skill list", UpgradePeopleWindow::kTypeName, [] { UpgradePeopleWindow::OpenThis(); }},
        {"the function upgrade", UpgradeWindow::kTypeName, [] { UpgradeWindow::OpenThis(); }},
        {"the tool found", GetWindow::kTypeName, [] { GetWindow::OpenThis(GetCdt::Axe); }},
        {"the sheep's reward", SpaceSheepWindow::kTypeName,
         [] { SpaceSheepWindow::OpenThis(ADCdt::Cow); }},
        {"the UFO's reward", SpaceSheepWindow::kTypeName,
         [] { SpaceSheepWindow::OpenThis(ADCdt::Fly); }},
        {"game over", GameOverWindow::kTypeName, [] { GameOverWindow::OpenThis(); }},
    };
    for (const Window& w : windows) {
        w.open();
        Run(1.0f);  // past the opening animation, which grows the window from small
        EXPECT_GE(CheckShownButtons(w.name), 1) << w.name << " shows no button";
        WindowMgr::Instance().CloseWindow(std::string(w.type));
        Run(1.0f);
    }
}

}  // namespace
