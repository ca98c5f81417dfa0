// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "foundation/FoundationComponents.h"
#include "foundation/scene/FxCoinProxy.h"
#include "foundation/scene/GainCoinCtrl.h"
#include "foundation/scene/LocalAssetMgr.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/UIRootTwoD.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"

using platform::GameObject;
using platform::LogLevel;
using platform::Vec3;

namespace {

// Plays GainCoinCtrl's fly effect through simulated time and checks where the icons are, which
// sprite they show and how ObjectPool takes them back and hands them out again. SetUp registers
// the components, fixes the random seed, builds the UI tree from ui/UIRoot and then initialises
// the pool; the icons are found under that tree's systemCanvas. The last two tests leave the
// effect aside and check Util's sprite and text setters and the entries of the UI atlas.
class FlyEffectTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterFoundationComponents();
        platform::Random::Seed(7);
        auto& res = platform::Engine::Get().resources();
        res.Instantiate(*res.LoadJson("ui/UIRoot"), nullptr);
        ObjectPool::Instance().Init();
    }

    static std::vector<FxCoinProxy*> Icons() {
        std::vector<FxCoinProxy*> out;
        UIRootTwoD::Instance()->systemCanvas->GetComponentsInChildren(out);
        return out;
    }

    const Vec3 start{0, 0, 0};
    const Vec3 target{0, 5, 0};
};

TEST_F(FlyEffectTest, IconsBurstOutThenFlyToTheTargetAndGoBackToThePool) {
    GainCoinCtrl::Instance().ShowFlyEffect(start, target, 3, 0.75f, "food");
    std::vector<FxCoinProxy*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (FxCoinProxy* p : icons) {
        GameObject* go = p->gameObject();
        EXPECT_EQ(go->name, "FxFly(Clone)");
        EXPECT_TRUE(go->activeSelf());
        // Nothing has moved yet when ShowFlyEffect returns: the icon still sits at the start,
        // while flyPos, its burst point, already lies 0.75 away from it.
        EXPECT_NEAR(platform::Distance(go->position(), start), 0, 1e-4f);
        EXPECT_NEAR(platform::Distance(p->flyPos, start), 0.75f, 1e-4f);
        ASSERT_NE(p->imgCoin, nullptr);
        EXPECT_EQ(p->imgCoin->spriteName(), "food");
    }
    // The burst takes 0.75 x 0.5 s; then the icons head for the target at 10 units a second.
    RunSeconds(0.37f);
    // The tolerance covers the last 0.005 s of the burst: at an even speed an icon would be 0.74
    // out after 0.37 s.
    for (FxCoinProxy* p : icons)
        EXPECT_NEAR(platform::Distance(p->gameObject()->position(), start), 0.75f, 0.05f);
    // The farthest possible burst point is 5.75 units from the target, which takes 0.575 s at that
    // speed, so one more second lets the icons land wherever the burst sent them.
    RunSeconds(1.0f);
    for (FxCoinProxy* p : icons) {
        EXPECT_FALSE(p->gameObject()->activeSelf());
        // A landed icon is switched off but stays under the canvas, at the target position.
        EXPECT_EQ(p->gameObject()->parent(), UIRootTwoD::Instance()->systemCanvas);
        EXPECT_NEAR(platform::Distance(p->gameObject()->position(), target), 0, 1e-3f);
    }
    // The pool files objects under the instance name, with its "(Clone)" suffix, and not under the
    // bare prefab name.
    EXPECT_EQ(ObjectPool::Instance().poolDic["FxFly(Clone)"].size(), 3u);
}

TEST_F(FlyEffectTest, IconsMoveOnGameTimeAndAreReused) {
    GainCoinCtrl::Instance().ShowFlyEffect(start, target, 2, 0.75f, "wood");
    // With game time stopped, two seconds of running must not bring an icon to its end, so the
    // icons are still active afterwards.
    platform::Time::SetTimeScale(0);
    RunSeconds(2.0f);
    for (FxCoinProxy* p : Icons()) EXPECT_TRUE(p->gameObject()->activeSelf());
    platform::Time::SetTimeScale(1);
    RunSeconds(2.0f);
    // Counted once the first two icons have landed. The next call asks for two again, so an
    // unchanged count shows that both came from the pool, and the sprite check shows that they
    // were given the new picture.
    size_t objects = platform::Engine::Get().scene().ObjectCount();
    GainCoinCtrl::Instance().ShowFlyEffect(start, target, 2, 0.75f, "stone");
    EXPECT_EQ(platform::Engine::Get().scene().ObjectCount(), objects);
    for (FxCoinProxy* p : Icons()) {
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_EQ(p->imgCoin->spriteName(), "stone");
    }
}

TEST_F(FlyEffectTest, SpritesAndTextsAreSetOrLeftEmptyWithTheirErrorLines) {
    GameObject* go = platform::Engine::Get().scene().CreateObject("icon");
    auto* image = go->AddComponent<platform::Image>();
    Util::SetSprite(image, "01AXE", "UI", true);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ((*image->sprite())["shape"], "diamond");
    // Only an Image was added to the object, yet a RectTransform must be there too, and it takes
    // the size 96 by 96.
    auto* rt = go->GetComponent<platform::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta, (platform::Vec2{96, 96}));
    EXPECT_TRUE(Lines(LogLevel::Error).empty());

    // An unknown name clears the sprite set earlier instead of keeping it. The atlas loader logs
    // first, then the setter.
    Util::SetSprite(image, "nope", "UI", false);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{"Load_UISprite: sprite = Atlas/UI/nope, failed!",
                                        "Sprite is null UI/nope"}));
    Util::SetSprite(nullptr, "01AXE", "UI", false);

    auto* label = go->AddComponent<platform::Text>();
    Util::SetText(label, "Lv3");
    Util::SetText(nullptr, "ignored");
    EXPECT_EQ(label->text, "Lv3");
}

TEST_F(FlyEffectTest, EveryIconTheWindowsNameIsInTheAtlas) {
    for (const char* name :
         {"01AXE",      "02Woodstorage",  "03Workbench",  "04Tower",     "05Pickaxe", "06House",
          "07Backpack", "08Stonestorage", "09Orestorage", "10Smelter",   "11Forge",   "12Platform",
          "skill_move", "skill_wood",     "skill_stone",  "skill_craft", "skill_ore", "skill_metal",
          "wood",       "stone",          "ore",          "metal",       "food",      "coin",
          "mask",       "panel",          "button",       "close"}) {
        const nlohmann::json* s = LocalAssetMgr::Instance().Load_UISprite("UI", name);
        ASSERT_NE(s, nullptr) << name;
        for (const char* key : {"shape", "color", "color2", "size"})
            EXPECT_TRUE(s->contains(key)) << name << " " << key;
        EXPECT_TRUE(s->contains("glyph") || s->contains("picture")) << name;
    }
}

}  // namespace
