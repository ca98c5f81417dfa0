// SPDX-License-Identifier: MIT
#include "workers/PlayerControl.h"

#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/UpgradeData.h"
#include "foundation/core/LocalSave.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Widgets.h"
#include "workers/FireWork.h"
#include "workers/GoCraftWork.h"
#include "workers/GoRocketWork.h"
#include "workers/IdleWork.h"
#include "workers/PickBigWork.h"
#include "workers/PickSmallWork.h"
#include "workers/PickStorageWork.h"
#include "workers/PickTreasureWork.h"
#include "workers/PlayerMgr.h"
#include "workers/SubmitCraftWork.h"
#include "workers/SubmitRocketWork.h"
#include "workers/SubmitStorageWork.h"
#include "world/AutoRec.h"
#include "world/CameraMgr.h"

using platform::GameObject;
using platform::Handle;

namespace {
// Catalogue progress from which the tools are in the crew's hands.
constexpr int kAxeFromBuildNum = 3;
constexpr int kPickaxeFromBuildNum = 7;
constexpr int kAttackReward = 5;

// Does nothing for an empty handle, so callers can pass parts that the model may lack.
void Show(const Handle<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

// Defined here because the header only forward-declares PlayerWork, and the list of unique
// pointers needs the full type to destroy its works.
PlayerControl::PlayerControl() = default;

PlayerControl::~PlayerControl() {
    // The delayed call captures this object, so it must not outlive it.
    if (smileCall_) smileCall_->Kill();
}

// The order matters: LoadData builds its save key from the worker number and hands the speed to
// the agent that FindParts looks up.
void PlayerControl::OnStart(int number) {
    bh = number;
    GameObject* self = gameObject();
    ani = Util::GetChildControl<platform::Animator>(self, kModelPath);
    bodyRenderer = Util::GetChildControl<platform::Shape>(self, kBodyPath);
    CreateWorks();
    FindParts();
    LoadData();
    // One entry per small node picked before a delivery, at most a full bag of the largest
    // kind: room for them now, so a trip never grows the list.
    smallItemControls.reserve(kSmallNodesBeforeDelivery);
}

void PlayerControl::CreateWorks() {
    works.clear();
    // The map holds plain pointers into the list above, so both are emptied together.
    DicPlayerWork.clear();
    // The order of insertion is the order the arrival tests run in.
    works.push_back(std::make_unique<IdleWork>(this));
    works.push_back(std::make_unique<FireWork>(this));
    works.push_back(std::make_unique<SubmitStorageWork>(this));
    works.push_back(std::make_unique<PickStorageWork>(this));
    works.push_back(std::make_unique<PickSmallWork>(this));
    works.push_back(std::make_unique<PickBigWork>(this, kAttackReward));
    works.push_back(std::make_unique<SubmitCraftWork>(this));
    works.push_back(std::make_unique<GoCraftWork>(this));
    works.push_back(std::make_unique<PickTreasureWork>(this));
    works.push_back(std::make_unique<SubmitRocketWork>(this));
    works.push_back(std::make_unique<GoRocketWork>(this));
    for (const auto& work : works) DicPlayerWork[work->workCdt] = work.get();
}

void PlayerControl::FindParts() {
    GameObject* self = gameObject();
    Box = self->GetComponent<platform::BoxCollider>();
    CanvasTools = Util::GetChildControl<GameObject>(self, "Tool3D");
    CanvasFace = Util::GetChildControl<GameObject>(self, "face3D");
    // The canvas is what SetView shows or hides; its first child is the part that Update turns to
    // the camera.
    Tools = CanvasTools ? CanvasTools->GetChild(0) : nullptr;
    Face1 = CanvasFace ? CanvasFace->GetChild(0) : nullptr;
    transProgress = Util::GetChildControl<GameObject>(self, "Progress/progress bar");
    imgProgress = Util::GetChildControl<platform::Image>(self, "Progress/progress bar/ring/ring");
    txtProgress = Util::GetChildControl<platform::Text>(self, "Progress/progress bar/ring/Text");
    agent = self->GetComponent<platform::NavAgent>();

    // SetWeaponView goes by position, so an entry is added even when the tool is not found: 0
    // stays the axe and 1 the pickaxe.
    transWeapon.clear();
    transWeapon.emplace_back(
        Util::GetChildControl<GameObject>(self, std::string(kHandPath) + "AXE"));
    transWeapon.emplace_back(
        Util::GetChildControl<GameObject>(self, std::string(kHandPath) + "Pickaxe"));

    // The bag's children must stand in the order of the material numbers, because a stack is found
    // by using the material as an index.
    BagF.clear();
    if (GameObject* bag = self->Find("Bag"))
        for (size_t i = 0; i < bag->childCount(); ++i) BagF.emplace_back(bag->GetChild(i));
    std::vector<Handle<GameObject>>* sums[kMaterials] = {&WoodSum, &StoneSum, &FoodSum, &OreSum,
                                                         &MetalSum};
    for (size_t k = 0; k < kMaterials; ++k) {
        sums[k]->clear();
        GameObject* stack = k < BagF.size() ? BagF[k].get() : nullptr;
        // A material without a stack keeps an empty piece list; its units still count, but nothing
        // is drawn for them.
        if (stack == nullptr) continue;
        for (size_t i = 0; i < stack->childCount(); ++i) sums[k]->emplace_back(stack->GetChild(i));
    }
}

void PlayerControl::LoadData() {
    // Each worker saves its speed under its own key: worker 3 uses "PLAYSPEED3".
    PLAYSPEED = PLAYSPEED_ + std::to_string(bh);
    // No worker is slower than the base speed or faster than the last move skill under the
    // double-speed reward; a walker at 0 or below would never arrive.
    const float fastest =
        CulMgr::PlayerSpeedFor(UpgradeData::MaxLevel(), PlayerMgr::kDoubleSpeedFactor);
    m_PlayerSpeed = LocalSave::GetFloatInRange(PLAYSPEED, 1, 1, fastest, "speed");
    if (agent) agent->SetSpeed(m_PlayerSpeed);
}

// Stores the value as given; the range is applied only when LoadData reads it back. A work in the
// middle of a walk restarts its walk clock, since that walk began at another speed.
void PlayerControl::SetPlayerSpeed(float value) {
    m_PlayerSpeed = value;
    if (agent) agent->SetSpeed(value);
    LocalSave::SetFloat(PLAYSPEED, value);
    if (playerWork != nullptr && playerWork->IsWalking()) playerWork->RestartWalkClock();
}

// Returns null for a kind that has no work. The lookup uses find because indexing the map would
// insert an empty entry.
PlayerWork* PlayerControl::Work(WorkCdt cdt) const {
    auto it = DicPlayerWork.find(cdt);
    return it != DicPlayerWork.end() ? it->second : nullptr;
}

void PlayerControl::SetView() {
    // The advert worker's time ran out while it idles: it ends its work now, and the end of
    // the work takes it out of the level.
    if (playerWorkCdt == PlayerWorkCdt::Wait && MustGoEnd) {
        PlayerWork* work = playerWork != nullptr ? playerWork : Work(WorkCdt::Idle);
        // With no material set there is nothing to return, so the work just ends; otherwise the
        // reservation has to go back.
        if (work->pickCdt == PickCdt::None)
            work->WorkEnd();
        else
            work->ReBackMat();
        return;
    }
    const PlayerMgr& roster = PlayerMgr::Instance();
    switch (playerShowCdt) {
        case PlayerShowCdt::Enable:
            // Enable is a member at work: no collider, full colour, tool and face signs hidden.
            // Disable is a friend still waiting: collider on, dimmed colour, signs shown.
            if (Box) Box->enabled = false;
            if (bodyRenderer) bodyRenderer->color = roster.BodyColour(bh, false);
            Show(CanvasTools, false);
            Show(CanvasFace, false);
            gameObject()->SetActive(true);
            break;
        case PlayerShowCdt::Disable:
            if (Box) Box->enabled = true;
            if (bodyRenderer) bodyRenderer->color = roster.BodyColour(bh, true);
            Show(CanvasTools, true);
            Show(CanvasFace, true);
            gameObject()->SetActive(true);
            break;
        case PlayerShowCdt::None:
            gameObject()->SetActive(false);
            break;
    }
}

// Picks the tool from the material and the build progress. Wood at progress 2 is gathered with
// bare hands and at 3 with the axe; stone and ore change from bare hands to the pickaxe between 6
// and 7.
void PlayerControl::ChangeWeapon(PickCdt pickCdt) {
    const int progress = BuildMgr::Instance().BuildNum();
    switch (pickCdt) {
        case PickCdt::Wood:
            weaponCtd = progress >= kAxeFromBuildNum ? WeaponCtd::Cut : WeaponCtd::None;
            break;
        case PickCdt::Stone:
        case PickCdt::Ore:
            weaponCtd = progress >= kPickaxeFromBuildNum ? WeaponCtd::Dig : WeaponCtd::None;
            break;
        case PickCdt::Food:
        case PickCdt::None:
            weaponCtd = WeaponCtd::None;
            break;
        case PickCdt::Metal:
            break;  // metal is never gathered: whatever is in the hand stays
    }
    SetWeaponView();
}

void PlayerControl::SetWeaponView() {
    if (transWeapon.size() < 2) return;
    Show(transWeapon[0], weaponCtd == WeaponCtd::Cut);
    Show(transWeapon[1], weaponCtd == WeaponCtd::Dig);
}

void PlayerControl::SetTrigger(const std::string& trigger) {
    if (ani) {
        // The previous trigger is cleared first, so that one the animator has not used yet cannot
        // fire after the new one.
        if (!LastTrigger.empty()) ani->ResetTrigger(LastTrigger);
        ani->SetTrigger(trigger);
    }
    LastTrigger = trigger;
}

// The cast cuts the fraction off, so 0.996 reads "99%" and not "100%".
std::string PlayerControl::ProgressText(float rate) {
    return std::to_string(static_cast<int>(rate * 100.0f)) + "%";
}

void PlayerControl::SetProgress(float rate) {
    if (imgProgress) imgProgress->fillAmount = rate;
    if (txtProgress) Util::SetText(txtProgress.get(), ProgressText(rate));
}

void PlayerControl::ShowThis() {
    // A friend tapped on its way to the fire must not keep that walk: the next plan may find it
    // already in the fire's ring and skip the walk, leaving the old one walking for ever.
    if (playerWork) playerWork->StopMove();
    // Set before SetView, which would otherwise take its early exit for a waiting worker that must
    // leave, and never show the body.
    playerWorkCdt = PlayerWorkCdt::None;
    playerShowCdt = PlayerShowCdt::Enable;
    SetView();
    Face3D = ObjectPool::Instance().GetGO("Fx", "face3D", gameObject(), true);
    if (Face3D) {
        if (auto* rec = Face3D->GetComponent<AutoRec>()) rec->OnStart();
        Face2 = Face3D->GetChild(0);
    }
    IsSmile = true;
    // A second call restarts the smile time. Shown at 0 s and again at 2 s, the smile ends at 5 s;
    // with the old call left running it would end at 3 s.
    if (smileCall_) smileCall_->Kill();
    smileCall_ = platform::Tweens().DelayedCall(kSmileSeconds, [this] { EndSmile(); });
}

// Changes only the scheduling state and the visibility; the bag, the current work and the place in
// a ring stay as they are.
void PlayerControl::HideThis() {
    playerWorkCdt = PlayerWorkCdt::None;
    playerShowCdt = PlayerShowCdt::None;
    SetView();
}

void PlayerControl::EndSmile() {
    IsSmile = false;
    Face3D.reset();  // the pooled face puts itself back
    Face2.reset();
}

// Guards the arrays that are indexed by material: the bag functions call it before using a
// material as an index, and a refused one is logged.
bool PlayerControl::IsBagMaterial(PickCdt m) {
    if (ToInt(m) >= 0 && ToInt(m) < kMaterials) return true;
    platform::Log::Error("PlayerControl bag has no slot for " + EnumName(m));
    return false;
}

int PlayerControl::GetMaxBagNum(PickCdt m) const {
    if (!IsBagMaterial(m)) return 0;
    // The base size is multiplied by the package level plus one. At level 3 a worker carries 2 x 4
    // = 8 wood but 1 x 4 = 4 stone.
    return BagInitNum[static_cast<size_t>(ToInt(m))] * (CulMgr::Instance().PackageCapacity + 1);
}

int PlayerControl::GetBagNum(PickCdt m) const {
    return IsBagMaterial(m) ? nowBagNum[static_cast<size_t>(ToInt(m))] : 0;
}

int PlayerControl::GetHaveBagNum(PickCdt m) const {
    return IsBagMaterial(m) ? GetMaxBagNum(m) - GetBagNum(m) : 0;
}

// Returns how many units went in, which can be fewer than asked. With room for 4 and 3 held,
// adding 2 leaves 4 in the bag and returns 1.
int PlayerControl::AddToBag(PickCdt m, int num) {
    if (!IsBagMaterial(m)) return 0;
    int& held = nowBagNum[static_cast<size_t>(ToInt(m))];
    const int max = GetMaxBagNum(m);
    const int free = max - held;
    int added = num;
    // More than fits fills the bag and reports only the room that was left.
    if (free >= num) {
        held += num;
    } else {
        held = max;
        added = free;
    }
    SetBagView(m);
    return added;
}

void PlayerControl::ClearBag() {
    nowBagNum.fill(0);
    // The stale units are part of the bag's contents, so their count must go with them.
    staleBagNum.fill(0);
    for (const auto& stack : BagF) Show(stack, false);
}

// Returns the first material, in number order, whose bag slot is full, or None while each still
// has room.
PickCdt PlayerControl::JudgeBagMax() const {
    for (int k = 0; k < kMaterials; ++k)
        if (GetHaveBagNum(static_cast<PickCdt>(k)) < 1) return static_cast<PickCdt>(k);
    return PickCdt::None;
}

// Returns the lowest-numbered material held: with 1 stone and 2 ore it gives Stone. None means an
// empty bag.
PickCdt PlayerControl::NowNagPickCdt() const {
    for (int k = 0; k < kMaterials; ++k)
        if (nowBagNum[static_cast<size_t>(k)] > 0) return static_cast<PickCdt>(k);
    return PickCdt::None;
}

const std::vector<Handle<GameObject>>* PlayerControl::Pieces(PickCdt m) const {
    switch (m) {
        case PickCdt::Wood:
            return &WoodSum;
        case PickCdt::Stone:
            return &StoneSum;
        case PickCdt::Food:
            return &FoodSum;
        case PickCdt::Ore:
            return &OreSum;
        case PickCdt::Metal:
            return &MetalSum;
        case PickCdt::None:
            break;
    }
    return nullptr;
}

// Shows one stack at a time, that of the material passed in. With 3 units held, pieces 0 to 2 are
// visible and the rest hidden; units beyond the number of pieces are not drawn.
void PlayerControl::SetBagView(PickCdt m) {
    if (!IsBagMaterial(m)) return;
    for (const auto& stack : BagF) Show(stack, false);
    const int held = nowBagNum[static_cast<size_t>(ToInt(m))];
    // Pieces returns null only for values that the test at the top has already turned away.
    const auto& pieces = *Pieces(m);
    for (size_t i = 0; i < pieces.size(); ++i) Show(pieces[i], static_cast<int>(i) < held);
    if (static_cast<size_t>(ToInt(m)) < BagF.size())
        Show(BagF[static_cast<size_t>(ToInt(m))], true);
}

void PlayerControl::Update() {
    // The works' turns and timed waits run on the frame's game time.
    const float dt = platform::Time::deltaTime();
    // The works are advanced one after another, so a step that one of them starts during this loop
    // could otherwise be charged the same frame time at once.
    advancingSteps = true;
    for (const auto& work : works) work->AdvanceStep(dt);
    advancingSteps = false;
    const GameObject* cam = CameraMgr::Instance().transCamera.get();
    // Tested after the works have run, so a missing camera stops only the turning of the signs and
    // not the workers.
    if (cam == nullptr) return;
    const platform::Vec3 facing = cam->eulerAngles();
    // Copies the camera's angles instead of aiming at its position, so the parts stay parallel to
    // the screen wherever the worker stands.
    auto face = [&](const Handle<GameObject>& part) {
        if (part) part->SetEulerAngles(facing);
    };
    if (playerShowCdt == PlayerShowCdt::Disable) {
        face(Tools);
        // Face2 belongs to the pooled smile, so it is turned only until EndSmile drops it.
        face(Face1);
    } else if (IsSmile) {
        face(Face2);
    }
    if (playerShowCdt == PlayerShowCdt::Enable) face(transProgress);
}

// Asks each work without looking at playerWork, so a work that is not walking has to sit the test
// out by itself.
void PlayerControl::FixedUpdate() {
    // At most one work walks at a time, so at most one of them arrives.
    for (const auto& work : works) work->ArriveTest();
}
