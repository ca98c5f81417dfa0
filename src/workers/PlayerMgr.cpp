// SPDX-License-Identifier: MIT
#include "workers/PlayerMgr.h"

#include <algorithm>

#include "crafting/TaskMgr.h"
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/core/GameLevel.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/SoundCue.h"
#include "foundation/scene/LocalAssetMgr.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/ScreenLink.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerWork.h"
#include "world/OccupyControl.h"
#include "world/WorldRoot.h"

using platform::GameObject;

void PlayerMgr::SetNewFriendNum(int value) {
    m_NewFriendNum = value;
    LocalSave::SetInt(NEWFRIENDNUM, value);
}

void PlayerMgr::SetPlayerNum(int value) {
    m_PlayerNum = value;
    LocalSave::SetInt(PLAYERNUM, value);
}

// The order matters: Place parents bodies under F, InitModel sizes the roster from the counts
// LoadData reads, and GetNewFriend needs the finished list to find the bodies above the crew.
void PlayerMgr::Init() {
    F = WorldRoot(FName);
    level = GameLevel::Instance().GameLv();
    LoadData();
    InitModel();
    InitMsg();
    GetNewFriend();
}

void PlayerMgr::Clear() {
    ClearMsg();
}

void PlayerMgr::InitMsg() {
    Send::RegisterMsg(SendType::AddWork, AddWorkCallBack());
}

// Builds the same object and method binding that InitMsg registered, so Clear undoes exactly that
// registration.
void PlayerMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::AddWork, AddWorkCallBack());
}

void PlayerMgr::LoadData() {
    maxNum = CulMgr::Instance().MaxPlayerNum;
    // The crew and the friends waiting share the bodies; the last flight leaves a crew of 0,
    // which reopens on the game-over dialog.
    m_PlayerNum = LocalSave::GetIntInRange(PLAYERNUM, 1, 0, maxNum, "crew members");
    m_NewFriendNum =
        LocalSave::GetIntInRange(NEWFRIENDNUM, 0, 0, maxNum - m_PlayerNum, "friends waiting");
}

namespace {
platform::Color LoadColour(const std::string& name) {
    const nlohmann::json* material = LocalAssetMgr::Instance().Load_Material(name);
    if (material == nullptr) return {};  // the loader has written its line
    return platform::JsonColor(material->value("color", nlohmann::json()), {});
}
}  // namespace

void PlayerMgr::InitModel() {
    materialsWhite.clear();
    materialsBlack.clear();
    for (int i = 1; i <= kBodyColours; ++i) {
        // Built by appending: GCC 12 warns falsely about "0" + std::to_string(i) at -O2.
        std::string name(1, '0');
        name += std::to_string(i);
        materialsWhite.push_back(LoadColour(name));
        materialsBlack.push_back(LoadColour(name + "-1"));
    }
    // A level started again replaces the bodies of the one before.
    for (const auto* list : {&transPlayer, &ADtransPlayer})
        for (const auto& body : *list)
            if (body) platform::Engine::Get().scene().Destroy(body.get());
    transPlayer.clear();
    playerControls.clear();
    ADtransPlayer.clear();
    ADplayerControls.clear();
    for (int i = 0; i < maxNum; ++i) {
        if (i < PlayerNum())
            SetTruePlayer(i);
        else
            SetFalsePlayer(i);
    }
    SetADPlayer();
    // Every member has already escaped.
    if (PlayerNum() == 0) ScreenLink::Get().OpenGameOver();
}

// The show state is set between OnStart and SetView, so the view is drawn once, from the final
// state. Without a pooled object neither list grows, which keeps the object and control lists in
// step.
PlayerControl* PlayerMgr::Place(int bh, platform::Vec3 pos, PlayerShowCdt show, bool advert) {
    GameObject* obj = ObjectPool::Instance().GetGO("Player", "player", F.get(), false);
    if (obj == nullptr) return nullptr;  // the pool has written its line
    obj->SetPosition(pos);
    obj->localEulerAngles = {};
    auto* body = Util::AddMissingComponent<PlayerControl>(obj);
    body->OnStart(bh);
    body->playerShowCdt = show;
    (advert ? ADtransPlayer : transPlayer).emplace_back(obj);
    (advert ? ADplayerControls : playerControls).emplace_back(body);
    body->SetView();
    return body;
}

// The crew starts in a line along z, 0.2 apart: worker 3 stands at z -2.61 + 0.6 = -2.01.
void PlayerMgr::SetTruePlayer(int i) {
    Place(i, InitPos + platform::Vec3{0, 0, 0.2f * static_cast<float>(i)}, PlayerShowCdt::Enable,
          false);
}

void PlayerMgr::SetFalsePlayer(int i) {
    Place(i, PlayerDisablePos[static_cast<size_t>(i % 2)], PlayerShowCdt::None, false);
}

// Kept in lists of its own, so the crew counts never index it and FlyFriend leaves it alone.
void PlayerMgr::SetADPlayer() {
    Place(kAdPlayerBh, PlayerDisablePos[0], PlayerShowCdt::None, true);
}

// With 3 members and 2 friends, bodies 3 and 4 are dimmed. Running it again sets the same states,
// so AddNewFriend can call it for the whole group.
void PlayerMgr::GetNewFriend() {
    for (int k = 0; k < NewFriendNum(); ++k) {
        const auto index = static_cast<size_t>(PlayerNum() + k);
        // A save with more friends than bodies: the extra ones have no body to show.
        if (index >= playerControls.size()) {
            platform::Log::Warning("PlayerMgr: " + std::to_string(NewFriendNum()) +
                                   " new friends with " + std::to_string(PlayerNum()) +
                                   " members exceed the " + std::to_string(playerControls.size()) +
                                   " bodies; the rest wait for a body");
            // Later friends have still higher indices, so none of them could find a body either.
            return;
        }
        if (PlayerControl* body = playerControls[index].get()) {
            body->playerShowCdt = PlayerShowCdt::Disable;
            body->SetView();
        }
    }
}

// Bodies out of play take the speed too, so a friend who joins later already has it.
void PlayerMgr::ApplyPlayerSpeed(float speed) {
    ForEachBody([speed](PlayerControl& body) { body.SetPlayerSpeed(speed); });
}

void PlayerMgr::AddNewFriend() {
    // The Tower can bring more friends than there are bodies: a friend past the last body
    // would have nobody to show, so the count stays within the bodies.
    if (PlayerNum() + NewFriendNum() >= maxNum) {
        platform::Log::Warning("PlayerMgr: no body left for a new friend (" +
                               std::to_string(PlayerNum()) + " members, " +
                               std::to_string(NewFriendNum()) + " waiting, " +
                               std::to_string(maxNum) + " bodies)");
        return;
    }
    SetNewFriendNum(NewFriendNum() + 1);
    GetNewFriend();
}

void PlayerMgr::DecreaseNewFriend() {
    SetNewFriendNum(NewFriendNum() - 1);
    SetPlayerNum(PlayerNum() + 1);
    SoundCues::Emit(SoundCue::FriendJoined);
}

void PlayerMgr::ADFriend(bool active) {
    for (const auto& handle : ADplayerControls) {
        PlayerControl* body = handle.get();
        if (body == nullptr) continue;
        if (active) {
            body->playerShowCdt = PlayerShowCdt::Enable;
            // Lending again before the worker has left cancels its pending departure.
            body->MustGoEnd = false;
        } else {
            body->MustGoEnd = true;  // a busy body finishes its work first
        }
        body->SetView();
    }
}

int PlayerMgr::FlyFriend(int num) {
    if (num < 0) {
        platform::Log::Error("PlayerMgr::FlyFriend: " + std::to_string(num) +
                             " members cannot fly");
        return 0;
    }
    // Asking for 7 with 4 members flies 4. The lowered count is stored before the loop, which
    // starts from it.
    const int n = std::min(num, PlayerNum());
    SetPlayerNum(PlayerNum() - n);
    // Pending friends sit above the crew and leave with the flight's bodies; their count stays.
    for (size_t i = static_cast<size_t>(PlayerNum()); i < playerControls.size(); ++i) {
        PlayerControl* body = playerControls[i].get();
        if (body == nullptr) continue;
        body->playerWorkCdt = PlayerWorkCdt::None;
        body->playerShowCdt = PlayerShowCdt::None;
        body->SetView();
    }
    return n;
}

void PlayerMgr::LeaveLevel(PlayerControl& w, WorkThings purpose) {
    const PickCdt held = w.NowNagPickCdt();
    if (held != PickCdt::None) {
        const int units = w.GetBagNum(held);
        if (purpose != WorkThings::None) {
            TaskMgr::Instance().UseMatToDecrease(held, -units);
        } else {
            // Units carried from before the storage's last capacity hold no claim any more.
            const auto i = static_cast<size_t>(ToInt(held));
            const bool claimStands = StockClaims::Stands(w.claimCapacity[i], held);
            claims.GaveBack(held, claimStands ? w.staleBagNum[i] : units);
            CurrencyMgr::Instance().UseMatToDecrease(held, -units);
        }
    }
    w.ClearBag();
    for (const auto& work : w.works) work->Clear();
    // Its standing place is given up too: coming back, it must not count as already there.
    if (OccupyControl* ring = w.occupyControl.get()) ring->RemoveOcc(w.gameObject());
    w.occupyControl.reset();
    if (w.agent) {
        w.agent->Stop();
        w.agent->Warp(PlayerDisablePos[0]);
    } else {
        w.gameObject()->SetPosition(PlayerDisablePos[0]);
    }
    w.playerShowCdt = PlayerShowCdt::None;
    w.SetView();
    w.MustGoEnd = false;
    JudegToReGo();
}

// The pointers own nothing and last only until InitModel destroys the bodies for the next level.
std::vector<PlayerControl*> PlayerMgr::AllBodies() const {
    std::vector<PlayerControl*> out;
    ForEachBody([&out](PlayerControl& body) { out.push_back(&body); });
    return out;
}

// Colours repeat every five workers: 7 takes index 2, and the advert worker's 50 takes index 0,
// like worker 0.
platform::Color PlayerMgr::BodyColour(int bh, bool dimmed) const {
    const auto& list = dimmed ? materialsBlack : materialsWhite;
    const auto index = static_cast<size_t>(GetMaterialBh(bh));
    return index < list.size() ? list[index] : platform::Color{};
}
