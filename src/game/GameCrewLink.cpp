// SPDX-License-Identifier: MIT
#include "game/GameCrewLink.h"

#include "foundation/windows/ScreenLink.h"
#include "platform/Engine.h"
#include "platform/time/Tween.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"

namespace {

// Every enabled worker, the main list first, then the lent advert worker.
template <class F>
void ForEachEnabled(bool withAdvert, F&& f) {
    // Both lists may hold empty entries, which are skipped along with workers that are not
    // enabled.
    PlayerMgr& roster = PlayerMgr::Instance();
    for (const auto& body : roster.playerControls)
        if (body && body->playerShowCdt == PlayerShowCdt::Enable) f(*body);
    if (!withAdvert) return;
    for (const auto& body : roster.ADplayerControls)
        if (body && body->playerShowCdt == PlayerShowCdt::Enable) f(*body);
}

}  // namespace

int GameCrewLink::EnabledWorkers() const {
    int n = 0;
    // The advert worker is left out of this count, although it joins in the crafting motions
    // below.
    ForEachEnabled(false, [&n](PlayerControl&) { ++n; });
    return n;
}

int GameCrewLink::ReadyWorkers() const {
    int n = 0;
    ForEachEnabled(false, [&n](PlayerControl& body) {
        // Counts a subset of EnabledWorkers, so the two numbers are equal once the whole main crew
        // is ready.
        if (body.craftNow == CraftNow::Now) ++n;
    });
    return n;
}

void GameCrewLink::BeginCraft(platform::Vec3 site) {
    ForEachEnabled(true, [site](PlayerControl& body) {
        body.SetTrigger("Craft");
        // The height is replaced by 0: a site at (3, 2, 5) makes the workers face (3, 0, 5),
        // turning over half a second.
        platform::Tweens().LookAt(body.gameObject(), {site.x, 0, site.z}, 0.5f);
        // Clears the mark ReadyWorkers counts, so with three ready workers it drops from 3 to 0
        // until they are marked Now again.
        body.craftNow = CraftNow::None;
    });
}

void GameCrewLink::TriggerCraft() {
    // Replays the motion without turning the workers or touching craftNow, so the ready count
    // stays as it was.
    ForEachEnabled(true, [](PlayerControl& body) { body.SetTrigger("Craft"); });
}

int GameCrewLink::PlayerNum() const {
    return PlayerMgr::Instance().PlayerNum();
}

int GameCrewLink::FlyFriend(int num) {
    return PlayerMgr::Instance().FlyFriend(num);
}

void GameCrewLink::AllPlayerToWait() {
    PlayerMgr::Instance().AllPlayerToWait();
}

WorkThings GameCrewLink::workThings() const {
    return PlayerMgr::Instance().workThings;
}

void GameCrewLink::ShowCon(const std::string& text) {
    // Goes to whichever screen is installed; under NullScreenLink the text is dropped.
    ScreenLink::Get().ShowCon(text);
}

void GameCrewLink::OpenGameOver() {
    ScreenLink::Get().OpenGameOver();
}

void GameCrewLink::JudegToReGo() {
    PlayerMgr::Instance().JudegToReGo();
}

void GameCrewLink::ApplyPlayerSpeed(float speed) {
    PlayerMgr::Instance().ApplyPlayerSpeed(speed);
}

float GameCrewLink::InitSpeed() const {
    return PlayerMgr::Instance().InitSpeed;
}
