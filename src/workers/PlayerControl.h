// SPDX-License-Identifier: MIT
#pragma once
// One astronaut worker: its body parts (model, tool, faces, progress ring, bag), what its bag
// holds, its speed, its visibility and scheduling states, and its eleven works. The body
// decides nothing itself: the scheduler hands it work and the works drive it.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Tween.h"

namespace platform {
class NavAgent;
class Image;
class Text;
}  // namespace platform
class OccupyControl;
class SmallItemControl;
class PlayerWork;

class PlayerControl : public platform::Component {
  public:
    static constexpr int kMaterials = 5;  // Wood, Stone, Food, Ore, Metal: the bag's slots
    static constexpr float kSmileSeconds = 3.0f;
    static constexpr size_t kSmallNodesBeforeDelivery = 32;
    static constexpr const char* kModelPath = "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02";
    static constexpr const char* kBodyPath =
        "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02/SM_Chr_ScifiWorlds_SpaceSuit_Male_02";
    static constexpr const char* kHandPath =
        "player/SM_Chr_ScifiWorlds_SpaceSuit_Male_02/Root/Hips/Spine_01/Spine_02/Spine_03/"
        "Clavicle_R/Shoulder_R/Elbow_R/Hand_R/";

    PlayerControl();
    ~PlayerControl() override;

    int bh = 0;  // worker number: 0.. for the crew, 50 for the advert worker
    CraftNow craftNow = CraftNow::None;
    WorkCdt workCdt = WorkCdt::Idle;  // kind of the work prepared last
    PlayerShowCdt playerShowCdt = PlayerShowCdt::None;
    // Small nodes set out for since the last delivery; the delivery marks them used.
    std::vector<platform::Handle<SmallItemControl>> smallItemControls;
    PlayerWorkCdt playerWorkCdt = PlayerWorkCdt::None;
    const std::array<int, kMaterials> BagInitNum{2, 1, 2, 1, 1};
    std::array<int, kMaterials> nowBagNum{};  // units per PickCdt; never saved
    platform::Handle<platform::Animator> ani;
    // In insertion order (the order the arrival tests run); the map finds a work by kind.
    std::vector<std::unique_ptr<PlayerWork>> works;
    std::map<WorkCdt, PlayerWork*> DicPlayerWork;
    AniTrigger aniTrigger = AniTrigger::Idle;  // kept for the animation set; triggers go by name
    std::string LastTrigger;
    platform::Handle<OccupyControl> occupyControl;  // the ring this worker holds a place in
    platform::Handle<platform::BoxCollider> Box;
    platform::Handle<platform::GameObject> CanvasTools, CanvasFace, Face3D, Tools, Face1, Face2;
    bool IsSmile = false;
    WorkThings workThings = WorkThings::None;
    PlayerWork* playerWork = nullptr;  // the current work
    platform::Handle<platform::GameObject> transProgress;
    platform::Handle<platform::Image> imgProgress;
    platform::Handle<platform::Text> txtProgress;
    platform::Handle<platform::NavAgent> agent;
    std::string PLAYSPEED;
    const std::string PLAYSPEED_ = "PLAYSPEED";
    float m_PlayerSpeed = 1;
    std::vector<platform::Handle<platform::GameObject>> BagF;
    std::vector<platform::Handle<platform::GameObject>> WoodSum, StoneSum, FoodSum, OreSum,
        MetalSum;
    WeaponCtd weaponCtd = WeaponCtd::None;
    std::vector<platform::Handle<platform::GameObject>> transWeapon;  // axe, pickaxe
    bool MustGoEnd = false;  // the advert worker leaves once its current work ends
    // The frame update is advancing the works' timed steps; one started now waits a frame.
    bool advancingSteps = false;
    platform::Handle<platform::Shape> bodyRenderer;
    // Per material, the storage capacity under which this worker's last stock claim was made.
    std::array<int, kMaterials> claimCapacity{-1, -1, -1, -1, -1};
    // Bag units claimed under an older capacity, whose claims the new capacity dropped.
    std::array<int, kMaterials> staleBagNum{};

    void OnStart(int number);
    void LoadData();
    float PlayerSpeed() const { return m_PlayerSpeed; }
    void SetPlayerSpeed(float value);
    void SetView();
    void ChangeWeapon(PickCdt pickCdt);
    void SetWeaponView();
    void SetTrigger(const std::string& trigger);
    // Fill fraction `rate`; the label shows rate x 100 truncated toward zero, then "%".
    void SetProgress(float rate);
    void ShowThis();
    void HideThis();
    void EndSmile();

    // Bag operations take the five real materials; None is refused with an error line.
    int GetMaxBagNum(PickCdt m) const;
    int GetMaxBagNum(int m) const { return GetMaxBagNum(static_cast<PickCdt>(m)); }
    int GetBagNum(PickCdt m) const;
    int GetHaveBagNum(PickCdt m) const;
    int AddToBag(PickCdt m, int num);
    void ClearBag();
    PickCdt JudgeBagMax() const;
    PickCdt NowNagPickCdt() const;
    void SetBagView(PickCdt m);

    PlayerWork* Work(WorkCdt cdt) const;
    // The label the progress ring shows for a rate.
    static std::string ProgressText(float rate);

    void Update() override;       // the works' timed steps; floating parts face the camera
    void FixedUpdate() override;  // every work's arrival test

  private:
    static bool IsBagMaterial(PickCdt m);
    void CreateWorks();
    void FindParts();
    const std::vector<platform::Handle<platform::GameObject>>* Pieces(PickCdt m) const;
    platform::TweenPtr smileCall_;
};
