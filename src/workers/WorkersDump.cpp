// SPDX-License-Identifier: MIT
#include "workers/WorkersDump.h"

#include "platform/nav/NavAgent.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/PlayerWork.h"

using nlohmann::json;

namespace {

// Builds a JSON snapshot of the crew: DumpWorkers goes through the roster's bodies, lets DumpBody
// turn each into one object, and sets the roster's own counts and modes beside them. Enum values
// are written by name, so a reader does not need their numbers.
json DumpBody(const PlayerControl& w) {
    const platform::Vec3 p = w.gameObject()->position();
    json bag = json::object();
    // Empty slots are written as well, so each worker's bag shows the same keys.
    for (int k = 0; k < PlayerControl::kMaterials; ++k)
        bag[EnumName(static_cast<PickCdt>(k))] = w.nowBagNum[static_cast<size_t>(k)];
    // A body without a current work is still listed, with material None and moving false.
    const PlayerWork* work = w.playerWork;
    return {{"bh", w.bh},
            {"show", EnumName(w.playerShowCdt)},
            {"sched", EnumName(w.playerWorkCdt)},
            {"work", EnumName(w.workCdt)},
            {"things", EnumName(w.workThings)},
            {"material", EnumName(work != nullptr ? work->pickCdt : PickCdt::None)},
            {"moving", work != nullptr && work->IsWalking()},
            {"position", json::array({p.x, p.y, p.z})},
            {"bag", bag},
            {"speed", w.PlayerSpeed()},
            {"tool", EnumName(w.weaponCtd)}};
}

}  // namespace

json DumpWorkers() {
    const PlayerMgr& roster = PlayerMgr::Instance();
    // Starts as an explicit array, so an empty crew prints as [] and not as null.
    json workers = json::array();
    for (const PlayerControl* body : roster.AllBodies()) workers.push_back(DumpBody(*body));
    json summary = {{"PlayerNum", roster.PlayerNum()},
                    {"NewFriendNum", roster.NewFriendNum()},
                    {"workThings", EnumName(roster.workThings)},
                    {"getMatCdt", EnumName(roster.getMatCdt)},
                    {"InitSpeed", roster.InitSpeed}};
    return {{"workers", workers}, {"roster", summary}};
}
