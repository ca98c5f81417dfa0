// SPDX-License-Identifier: MIT
#include "workers/WorkersInvariants.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "crafting/TaskMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/core/Invariants.h"
#include "workers/PickBigWork.h"
#include "workers/PickSmallWork.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/PlayerWork.h"
#include "workers/SiteDeliveryWork.h"
#include "workers/StockClaims.h"
#include "world/SmallItemControl.h"

namespace {

using Lines = std::vector<std::string>;

std::string Who(const PlayerControl& w) {
    return "worker " + std::to_string(w.bh);
}

bool Busy(const PlayerWork& work) {
    return work.IsWalking() || work.InTimedStep();
}

std::vector<PlayerControl*> Bodies() {
    if (!PlayerMgr::HasInstance()) return {};
    return PlayerMgr::Instance().AllBodies();
}

// A worker in state Work is walking, turning or in a timed step of its current work.
void BusyWorkersAct(Lines& out) {
    for (const PlayerControl* w : Bodies()) {
        if (w->playerWorkCdt != PlayerWorkCdt::Work) continue;
        const PlayerWork* work = w->playerWork;
        if (work == nullptr)
            out.push_back(Who(*w) + " is working without a work");
        else if (!Busy(*work))
            out.push_back(Who(*w) + " is working but " + EnumName(work->workCdt) +
                          " neither walks nor runs a timed step");
    }
}

// No walk lasts longer than its path length over its speed, times the slack, plus the margin.
void WalksEnd(Lines& out) {
    for (const PlayerControl* w : Bodies())
        for (const auto& work : w->works)
            if (work->IsWalking() && work->WalkSeconds() > work->WalkBoundSeconds())
                out.push_back(Who(*w) + " has walked for " + EnumName(work->workCdt) + " " +
                              std::to_string(work->WalkSeconds()) + " s, more than its " +
                              std::to_string(work->WalkBoundSeconds()) + " s");
}

// Every finished walk keeps to its shortest path on the mesh, give or take a little.
void WalksShort(Lines& out) {
    for (const PlayerControl* w : Bodies())
        for (const auto& work : w->works) {
            float walked = 0, shortest = 0;
            if (work->OverlongWalk(walked, shortest))
                out.push_back(Who(*w) + " walked " + std::to_string(walked) + " for " +
                              EnumName(work->workCdt) + " where the shortest path was " +
                              std::to_string(shortest));
        }
}

// A small node is fetched by one worker at most, and is promised while it is fetched.
void SmallNodesOnce(Lines& out) {
    std::map<const SmallItemControl*, int> fetchers;
    for (const PlayerControl* w : Bodies()) {
        const auto* work = dynamic_cast<const PickSmallWork*>(w->Work(WorkCdt::PickSmall));
        if (work == nullptr || w->playerWork != work || !Busy(*work)) continue;
        const SmallItemControl* node = work->NowSmallItem.get();
        if (node == nullptr) continue;
        if (!node->HaveTask) out.push_back(Who(*w) + " fetches a small node nobody promised");
        if (++fetchers[node] == 2)
            out.push_back("small node " + node->gameObject()->name + " is fetched twice");
    }
}

// Every bag slot holds between 0 and its capacity.
void BagsWithinCapacity(Lines& out) {
    for (const PlayerControl* w : Bodies())
        for (int k = 0; k < PlayerControl::kMaterials; ++k) {
            const auto m = static_cast<PickCdt>(k);
            const int held = w->nowBagNum[static_cast<size_t>(k)];
            if (held < 0 || held > w->GetMaxBagNum(m))
                out.push_back(Who(*w) + " carries " + std::to_string(held) + " " + EnumName(m) +
                              " with room for " + std::to_string(w->GetMaxBagNum(m)));
        }
}

// What storage-mode workers hold claims on: the trip under way and the bag claimed under
// the storage's present capacity.
int ClaimsOf(const PlayerControl& w, PickCdt m) {
    const auto i = static_cast<size_t>(ToInt(m));
    // Claims made under an earlier capacity were dropped with it.
    if (w.workThings != WorkThings::None || !StockClaims::Stands(w.claimCapacity[i], m)) return 0;
    int claims = 0;
    const PlayerWork* work = w.playerWork;
    const bool fetching = work != nullptr && (work->workCdt == WorkCdt::PickTreasure ||
                                              work->workCdt == WorkCdt::PickSmall ||
                                              work->workCdt == WorkCdt::PickBig);
    if (w.playerWorkCdt == PlayerWorkCdt::Work && fetching && work->pickCdt == m &&
        work->workThings == WorkThings::None && Busy(*work))
        claims += work->workCdt == WorkCdt::PickBig ? work->TaskNum : 1;
    claims += std::max(0, w.nowBagNum[i] - w.staleBagNum[i]);
    return claims;
}

// The stock's unclaimed room stays within its capacity, but for room the crew gave back
// beyond its claims (an abandoned trip's whole load) since the capacity last changed.
void RoomWithinCapacity(Lines& out) {
    if (!CurrencyMgr::HasInstance()) return;
    for (const MatNum& entry : CurrencyMgr::Instance().matNums) {
        const auto m = static_cast<PickCdt>(entry.bh);
        const int givenBack = PlayerMgr::Instance().claims.GivenBack(m);
        if (int64_t{entry.UseNum} > int64_t{entry.NumMax} + givenBack)
            out.push_back(EnumName(m) + " has room " + std::to_string(entry.UseNum) +
                          " above its capacity " + std::to_string(entry.NumMax) +
                          (givenBack > 0 ? " (+" + std::to_string(givenBack) + " given back)"
                                         : std::string()));
    }
}

// Room claimed in the stock (capacity - stock - unclaimed room), plus units that left the
// claims uncounted, covers every claim a worker holds.
void StockClaimsCovered(Lines& out) {
    if (!CurrencyMgr::HasInstance()) return;
    const auto bodies = Bodies();
    for (const MatNum& entry : CurrencyMgr::Instance().matNums) {
        const auto m = static_cast<PickCdt>(entry.bh);
        int claims = 0;
        for (const PlayerControl* w : bodies) claims += ClaimsOf(*w, m);
        const int claimed = entry.NumMax - entry.Num() - entry.UseNum;
        const int excess = PlayerMgr::Instance().claims.Excess(m);
        if (claimed + excess < claims)
            out.push_back(EnumName(m) + ": workers claim " + std::to_string(claims) +
                          " units of room, the stock holds " + std::to_string(claimed) +
                          " claimed (+" + std::to_string(excess) + " given back uncounted)");
    }
}

// No work puts metal in a bag: ore is smelted on its way to the site and counted as ore.
void NoMetalCarried(Lines& out) {
    for (const PlayerControl* w : Bodies())
        if (w->nowBagNum[static_cast<size_t>(ToInt(PickCdt::Metal))] != 0)
            out.push_back(Who(*w) + " carries metal");
}

bool Smelts(const PlayerControl& w) {
    for (WorkCdt kind : {WorkCdt::SubmitCraft, WorkCdt::SubimtRocket}) {
        const auto* delivery = dynamic_cast<const SiteDeliveryWork*>(w.Work(kind));
        if (delivery != nullptr && delivery->IsSmelting()) return true;
    }
    return false;
}

// A worker smelts only ore it carries, and shows its progress ring only while it smelts.
void SmeltingCarriesOre(Lines& out) {
    for (const PlayerControl* w : Bodies()) {
        const bool smelts = Smelts(*w);
        if (smelts && w->nowBagNum[static_cast<size_t>(ToInt(PickCdt::Ore))] <= 0)
            out.push_back(Who(*w) + " smelts without ore in its bag");
        if (!smelts && w->transProgress && w->transProgress->activeSelf())
            out.push_back(Who(*w) + " shows its progress ring with nothing smelting");
    }
}

// What one worker gathering for the craft holds of m: the fetch under way (a big node its
// reserved count, a chest, a storage or a small node one unit) and its bag.
int HeldForCraft(const PlayerControl& w, PickCdt m) {
    if (w.workThings != WorkThings::Craft) return 0;
    int held = w.GetBagNum(m);
    const PlayerWork* work = w.playerWork;
    if (work == nullptr || w.playerWorkCdt != PlayerWorkCdt::Work || work->pickCdt != m ||
        work->workThings != WorkThings::Craft || !(work->IsWalking() || work->InTimedStep()))
        return held;
    switch (work->workCdt) {
        case WorkCdt::PickBig:
            return held + work->TaskNum;
        case WorkCdt::PickTreasure:
        case WorkCdt::PickStorage:
        case WorkCdt::PickSmall:
            return held + 1;
        default:
            return held;
    }
}

// While the crew gathers for the craft, the units the queue handed out and that are neither
// delivered nor given back are on their way: held by the workers sent for them. A unit handed
// out that nobody carries is never handed out again, and the craft would wait for it until the
// whole crew stands at the site.
void CraftHandOutRule(std::vector<std::string>& violations) {
    if (!TaskMgr::HasInstance() || !PlayerMgr::HasInstance()) return;
    const TaskMgr& task = TaskMgr::Instance();
    const PlayerMgr& roster = PlayerMgr::Instance();
    if (task.craftingCdt() != CraftingCdt::Schedule || roster.workThings != WorkThings::Craft)
        return;
    static constexpr PickCdt kByList[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Ore};
    for (int k = 1; k <= TaskMgr::kListCount; ++k) {
        const TaskMgr::CraftList& list = task.List(k);
        const int out = std::max(list.remaining, 0) - list.unhanded;
        if (out <= 0) continue;
        const PickCdt m = kByList[k - 1];
        int held = 0;
        for (const auto* bodies : {&roster.playerControls, &roster.ADplayerControls})
            for (const auto& body : *bodies)
                if (const PlayerControl* w = body.get()) held += HeldForCraft(*w, m);
        if (held < out)
            violations.push_back("list " + std::to_string(k) + " (" + EnumName(m) + ") has " +
                                 std::to_string(out) + " handed out, the crew holds " +
                                 std::to_string(held));
    }
}

}  // namespace

void RegisterWorkersInvariants() {
    Invariants::Add("room", RoomWithinCapacity);
    Invariants::Add("workers-busy", BusyWorkersAct);
    Invariants::Add("workers-walk-bound", WalksEnd);
    Invariants::Add("workers-walk-length", WalksShort);
    Invariants::Add("workers-small-node-once", SmallNodesOnce);
    Invariants::Add("workers-bag-capacity", BagsWithinCapacity);
    Invariants::Add("workers-stock-claims", StockClaimsCovered);
    Invariants::Add("workers-no-metal", NoMetalCarried);
    Invariants::Add("workers-smelting-ore", SmeltingCarriesOre);
    Invariants::Add("craft hand-out", CraftHandOutRule);
}
