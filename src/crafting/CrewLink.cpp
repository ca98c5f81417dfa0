// SPDX-License-Identifier: MIT
#include "crafting/CrewLink.h"

#include "platform/Engine.h"
#include "platform/time/Tween.h"
#include "windows/GameOverWindow.h"
#include "windows/MainWindow.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"

namespace {

// Every enabled worker, the main list first, then the lent advert worker.
template <class F>
void ForEachEnabled(bool withAdvert, F&& f) {
    // The counting and the craft triggers below share this walk, which skips empty entries and
    // workers not shown as Enable; the other methods forward straight to PlayerMgr or to a window.
    PlayerMgr& roster = PlayerMgr::Instance();
    for (const auto& body : roster.playerControls)
        if (body && body->playerShowCdt == PlayerShowCdt::Enable) f(*body);
    if (!withAdvert) return;
    for (const auto& body : roster.ADplayerControls)
        if (body && body->playerShowCdt == PlayerShowCdt::Enable) f(*body);
}

}  // namespace

int CrewLink::EnabledWorkers() const {
    int n = 0;
    // Leaves the advert workers out, as ReadyWorkers does, so both counts cover the same workers
    // and can be compared.
    ForEachEnabled(false, [&n](PlayerControl&) { ++n; });
    return n;
}

int CrewLink::ReadyWorkers() const {
    int n = 0;
    ForEachEnabled(false, [&n](PlayerControl& body) {
        if (body.craftNow == CraftNow::Now) ++n;
    });
    return n;
}

void CrewLink::BeginCraft(platform::Vec3 site) {
    ForEachEnabled(true, [site](PlayerControl& body) {
        body.SetTrigger("Craft");
        // Only x and z come from the site; the target's height is fixed at 0, whatever the site's
        // own y is.
        platform::Tweens().LookAt(body.gameObject(), {site.x, 0, site.z}, 0.5f);
        // Takes the worker out of ReadyWorkers' count until craftNow is set to Now again.
        body.craftNow = CraftNow::None;
    });
}

void CrewLink::TriggerCraft() {
    ForEachEnabled(true, [](PlayerControl& body) { body.SetTrigger("Craft"); });
}

int CrewLink::PlayerNum() const {
    return PlayerMgr::Instance().PlayerNum();
}

int CrewLink::FlyFriend(int num) {
    return PlayerMgr::Instance().FlyFriend(num);
}

void CrewLink::AllPlayerToWait() {
    PlayerMgr::Instance().AllPlayerToWait();
}

WorkThings CrewLink::workThings() const {
    return PlayerMgr::Instance().workThings;
}

void CrewLink::ShowCon(const std::string& text) {
    MainWindow::ShowCon(text);
}

void CrewLink::OpenGameOver() {
    GameOverWindow::OpenThis();
}
