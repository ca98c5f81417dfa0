// SPDX-License-Identifier: MIT
#include "economy/CulMgr.h"

#include <nlohmann/json.hpp>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyComponents.h"
#include "game/GameApp.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "workers/PlayerMgr.h"

using platform::Engine;
using platform::LogLevel;

// Checks the shared tuning values in CulMgr: storage capacities, yields per action, worker speed
// and crew size. Storage setters turn a level into a capacity and pass it on as the stock's
// maximum, so SetUp starts CurrencyMgr first. Yields and speed are worked out on request from the
// current fields. Crew size comes from the scene object's JSON, and Instance creates an object of
// its own when the scene has none.
class CulMgrTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        CurrencyMgr::Instance().Init();
    }
    CulMgr& cul() { return CulMgr::Instance(); }
};

TEST_F(CulMgrTest, NewGameHasNoCapacityNoYieldAndPlainSpeed) {
    EXPECT_EQ(cul().WoodCapacity, 0);
    EXPECT_EQ(cul().FoodCapacity, 0);
    EXPECT_EQ(cul().StoneCapacity, 0);
    EXPECT_EQ(cul().OreCapacity, 0);
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Wood), 0);
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Stone), 0);
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Ore), 0);
    // Food yields 1 from the start, while the other three need a level first.
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Food), 1);
    EXPECT_FLOAT_EQ(cul().GetPlayerSpeed(), 1.0f);
}

TEST_F(CulMgrTest, InstanceWithoutSceneObjectCreatesOneNamedCulMgr) {
    CulMgr* first = &CulMgr::Instance();
    ASSERT_NE(first->gameObject(), nullptr);
    EXPECT_EQ(first->gameObject()->name, "CulMgr");
    EXPECT_EQ(&CulMgr::Instance(), first);
}

// Member pointers let one loop cover four setters and their matching capacity fields.
struct StorageCase {
    void (CulMgr::*setter)(int);
    int level;
    int32_t CulMgr::*capacity;
    PickCdt material;
    int expected;
};

TEST_F(CulMgrTest, StorageLevelsBecomeCapacitiesAndStockMaxima) {
    // Capacity is level times a fixed amount per material: wood 7, food 20, stone 12, ore 10. Wood
    // at level 3 gives 21. The last row lowers ore from level 1 back to 0, so a maximum must be
    // able to shrink.
    const StorageCase cases[] = {
        {&CulMgr::SetWoodStorage, 3, &CulMgr::WoodCapacity, PickCdt::Wood, 21},
        {&CulMgr::SetFoodStorage, 2, &CulMgr::FoodCapacity, PickCdt::Food, 40},
        {&CulMgr::SetStoneStorage, 2, &CulMgr::StoneCapacity, PickCdt::Stone, 24},
        {&CulMgr::SetOreStorage, 1, &CulMgr::OreCapacity, PickCdt::Ore, 10},
        {&CulMgr::SetOreStorage, 0, &CulMgr::OreCapacity, PickCdt::Ore, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.material) + " level " + std::to_string(c.level));
        (cul().*c.setter)(c.level);
        EXPECT_EQ(cul().*c.capacity, c.expected);
        EXPECT_EQ(CurrencyMgr::Instance().GetMatNum(c.material)->NumMax, c.expected);
    }
}

TEST_F(CulMgrTest, StorageSetterBeforeTheStockStartsOnlyLogs) {
    // With no stock entries there is nothing to pass the maximum to. The capacity must still be
    // kept: 2 x 7 = 14.
    CurrencyMgr::Instance().matNums.clear();
    cul().SetWoodStorage(2);
    EXPECT_EQ(cul().WoodCapacity, 14);
    EXPECT_TRUE(Logged(LogLevel::Error, "CurrencyMgr has no stock of Wood"));
}

// A smelter value of 0 means there is none and leaves the ore yield at 2, where multiplying would
// give 0. With 3 the yield is 2 x 3 = 6. Stone uses OnceMine alone, so it stays at 2.
TEST_F(CulMgrTest, OreYieldMultipliesByTheSmelterOnceThereIsOne) {
    cul().OnceMine = 2;
    cul().OnceProcess = 0;
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Ore), 2);
    cul().OnceProcess = 3;
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Ore), 6);
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Stone), 2);
    EXPECT_EQ(cul().GetOnceNum(PickCdt::Metal), 0);
    EXPECT_EQ(cul().GetOnceNum(PickCdt::None), 0);
}

// Skill level 5 makes a factor of 1.5, which is multiplied by InitSpeed: 1.5 x 2 = 3.
// PlayerSpeedFor does the same sum from its arguments, without reading the instance.
TEST_F(CulMgrTest, MoveSkillAndDoubleSpeedCombine) {
    PlayerMgr::Instance().InitSpeed = 2;
    cul().SetMoveSpeed(5);
    EXPECT_EQ(cul().MoveSpeed, 5);
    EXPECT_FLOAT_EQ(cul().GetPlayerSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(CulMgr::PlayerSpeedFor(5, 1.0f), 1.5f);
}

TEST_F(CulMgrTest, SceneObjectAuthorsTheCrewSize) {
    // The type name in the JSON has to be registered before the template is instantiated.
    RegisterEconomyComponents();
    const auto tmpl = nlohmann::json::parse(
        R"({"name": "CulMgr", "components": [{"type": "CulMgr", "MaxPlayerNum": 11}]})");
    Engine::Get().resources().Instantiate(tmpl, nullptr);
    EXPECT_EQ(CulMgr::Instance().MaxPlayerNum, 11);
}

TEST_F(CulMgrTest, UnusableCrewSizeFallsBackToOne) {
    for (const char* bad : {R"({"MaxPlayerNum": 0})", R"({"MaxPlayerNum": "many"})"}) {
        SCOPED_TRACE(bad);
        platform::Log::ClearHistory();
        // A value that is neither the fallback nor in the JSON, so a Configure that changed
        // nothing would be noticed.
        cul().MaxPlayerNum = 7;
        cul().Configure(nlohmann::json::parse(bad));
        EXPECT_EQ(cul().MaxPlayerNum, CulMgr::kFallbackMaxPlayerNum);
        EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
    }
}

TEST_F(CulMgrTest, StartSceneCarriesTheTuningRecord) {
    GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
    platform::GameObject* obj = Engine::Get().scene().FindRoot("CulMgr");
    ASSERT_NE(obj, nullptr);
    // Instance must return the component the start scene brought along and not make a second one.
    EXPECT_EQ(&CulMgr::Instance(), obj->GetComponent<CulMgr>());
    EXPECT_EQ(CulMgr::Instance().MaxPlayerNum, 11);
}
