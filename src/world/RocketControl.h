// SPDX-License-Identifier: MIT
#pragma once
// The escape rocket on the "Rocket" set piece, the end of the game. Offered once the Platform
// stands, built from fixed amounts of wood, stone and ore that the crew brings, crafted for two
// minutes, then launched with as many members as the Platform's level lets fly. After the
// flight it is offered again to whoever is left; when nobody is, the game is over.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Send.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

class RocketControl : public platform::Component {
  public:
    static constexpr float kCraftSeconds = 120;
    static constexpr float kFlightSeconds = 5;
    static constexpr float kFlightHeight = 10;

    // One material slot: 0 wood, 1 stone, 2 ore; both counts saved per slot.
    struct RocketMatNum {
        explicit RocketMatNum(int slot);
        int32_t bh = 0;
        std::string ROCKETNUM, ROCKETNUMMAX;
        int32_t rocketNum = 0;     // delivered so far; may pass the need (a full bag)
        int32_t rocketNumMax = 0;  // needed in all: 0 until a build first starts, then the need
        void SetRocketNum(int32_t value);
        void SetRocketNumMax(int32_t value);
        // Still missing; negative when more came than was needed.
        int32_t GetNeedNum() const;
    };

    const std::string TOSHOW = "TOSHOW";
    const std::string ROCKETLV = "ROCKETLV";
    // Nothing in the game raises the rocket's level.
    static constexpr IntRange kRocketLvRange{0, 0, "rocket level"};
    // A slot's deliveries never go below 0 and stop at the largest int (more is harmless).
    static constexpr IntRange kDeliveredRange{0, std::numeric_limits<int32_t>::max(),
                                              "units delivered"};
    int32_t RocketLv = 0;  // read at start; nothing uses it
    std::vector<RocketMatNum> RocketMatNums;
    // What one rocket needs, by slot: wood, stone, ore.
    const std::array<int32_t, 3> InitBuildNum{75, 90, 60};

    // The stage models: 0 parts on the ground, 1 the scaffold, 2 the launch smoke.
    std::vector<platform::Handle<platform::GameObject>> transRocket;
    platform::Handle<platform::GameObject> transRock;   // the body that flies
    platform::Handle<platform::GameObject> transFlame;  // "Rocket/flame": lit while it flies
    platform::Handle<platform::GameObject> transTxt;    // the offer panel
    std::vector<platform::Handle<platform::GameObject>> MatList;
    std::vector<platform::Handle<platform::Text>> Show3;
    platform::Handle<platform::GameObject> transBlack;   // the build button's dark cover
    platform::Handle<platform::GameObject> TxtBuilding;  // the building panel
    platform::Handle<platform::GameObject> transBuildingF;
    std::vector<platform::Handle<platform::GameObject>> MatListBuild;
    std::vector<platform::Handle<platform::Text>> ShowBuild3;
    platform::Handle<platform::GameObject> transImg;
    platform::Handle<platform::GameObject> transCraft;
    platform::Handle<platform::Image> img;  // the crafting progress fill

    bool StartCraft = false;  // crafting under way; not saved
    float nowTime = 0;        // seconds crafted; not saved
    const float maxTime = kCraftSeconds;

    RocketCdt ToShow() const { return m_ToShow; }
    void SetToShow(RocketCdt value);  // saved

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Offers the rocket to build (state Lock); from any state.
    void ShowThis();
    // A tap on it starts a build while it is offered; in any other state nothing happens.
    void BuildThis();
    // The first slot (wood, stone, ore) whose need is above 0, or None.
    PickCdt JudgeHaveMat() const;
    // The need of the slot JudgeHaveMat() names; 0 when every need is met.
    int JudgeMatNum() const;
    // num units of that kind were delivered (saved); a kind without a slot only redraws.
    void DecreaseMatNum(PickCdt pickCdt, int num);
    // A worker arrived; crafting starts once every need is met.
    void JudgeToCraft();
    // The bus's ShowbtnRocket: the build button's cover follows the crew's work.
    void ShowBtnRock(const MsgArgs& args);

    void SetView();
    void CraftingStart();
    // The launch: members fly, the toast tells how many, the crew is released, the flight.
    void HideCraft();
    void ShowFlyEnd();
    void TrueEnd();

    // The toast after a launch: "Congratulations!\n <n> member escaped from space.".
    static std::string EscapeText(int flew);
    // The slot of a material, or -1 for a kind the rocket does not take.
    static int SlotOf(PickCdt pickCdt);
    // Whether a flight is under way (the body rising).
    bool Flying() const { return flight_ != nullptr && flight_->IsActive(); }

  private:
    void EnsureLoaded();
    void MendNeeds();
    void Gather();
    static void SendTipState(BuildTipState state);
    BroadcastCallBack ShowBtnRockCallBack() {
        return BroadcastCallBack::Bind<&RocketControl::ShowBtnRock>(this);
    }

    RocketCdt m_ToShow = RocketCdt::None;
    bool loaded_ = false;
    bool gathered_ = false;
    bool subscribed_ = false;
    platform::TweenPtr flight_;
};
