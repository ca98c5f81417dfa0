// SPDX-License-Identifier: MIT
#include "workers/PlayerWork.h"

#include <algorithm>
#include <cmath>

#include "crafting/TaskMgr.h"
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "platform/Engine.h"
#include "platform/core/Math.h"
#include "platform/nav/NavAgent.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/StockClaims.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"

using platform::Vec3;

PlayerWork::PlayerWork(WorkCdt cdt, PlayerControl* worker)
    : workCdt(cdt), playerControl(worker), trans(worker->gameObject()) {
    agent = worker->gameObject()->GetComponent<platform::NavAgent>();
    if (agent) agent->Stop();
    // The level start places the fire before the first worker.
    Fire = BackgroundMgr::Instance().fire;
}

PlayerWork::~PlayerWork() {
    // The timed step lives in the work, so nothing can call back into a work that is gone.
    KillStep();
}

bool PlayerWork::JudgeToMove(PickCdt m) {
    (void)m;
    return false;
}

void PlayerWork::MovePrepare() {
    playerControl->workCdt = workCdt;
    playerControl->playerWork = this;
}

void PlayerWork::MovePrepare(WorkThings w) {
    workThings = w;
    playerControl->workCdt = workCdt;
    playerControl->workThings = w;
    playerControl->playerWork = this;
}

void PlayerWork::MovePrepare(WorkThings w, PlayerWork* next) {
    workThings = w;
    playerControl->workThings = w;
    playerControl->playerWork = this;
    NextWork = next;
    playerControl->workCdt = workCdt;
}

void PlayerWork::MoveToTarget(Vec3 endPos, Vec3 lookPos) {
    // The worker left the level since the trip was planned (the advert worker's time ran out).
    if (!trans || !trans->activeSelf()) {
        ReBackMat();
        return;
    }
    EndPos = endPos;
    LookPos = {lookPos.x, 0, lookPos.z};
    if (agent) {
        agent->SetDestination(endPos);
        agent->Resume();
    }
    playerControl->SetTrigger("Run");
    // One walk at a time: a worker planned again mid-walk (a friend tapped on its way to the
    // fire, say) must not have the older walk's arrival stop this one on the way.
    for (const auto& [kind, work] : playerControl->DicPlayerWork)
        if (work != this && work->IsWalking()) work->processCdt = ProcessCdt::None;
    processCdt = ProcessCdt::IsMove;
    RestartWalkClock();
    walkedSoFar_ = 0;
    lastSeen_ = trans->position();
}

void PlayerWork::MoveEnd() {
    if (agent) agent->Stop();
}

void PlayerWork::StopMove() {
    processCdt = ProcessCdt::None;
    if (agent) agent->Stop();
    playerControl->SetTrigger("Idle");
}

void PlayerWork::Clear() {
    NextWork = nullptr;
    processCdt = ProcessCdt::None;
    pickCdt = PickCdt::None;
    workThings = WorkThings::None;
    TaskNum = 0;
    CanNext = false;
}

void PlayerWork::ArriveTest() {
    if (processCdt != ProcessCdt::IsMove || !trans) return;
    if (walkLength_ < 0) MeasureWalk();
    // Counted here, apart from the walker's own count, so that a walker that strays is caught.
    const Vec3 here = trans->position();
    walkedSoFar_ += platform::Length2D(here.x - lastSeen_.x, here.z - lastSeen_.z);
    lastSeen_ = here;
    // Squared, so a place exactly kArriveDistance away along an axis counts as arrived.
    const Vec3 d = here - EndPos;
    if (platform::Dot(d, d) > kArriveDistance * kArriveDistance) return;
    processCdt = ProcessCdt::None;
    if (agent && agent->plannedLength() >= 0) {
        const float walked = walkedSoFar_, shortest = agent->plannedLength();
        const bool over = walked > shortest * kWalkLengthFactor + kWalkLengthMargin;
        if (over && (overWalked_ < 0 || walked - shortest > overWalked_ - overShortest_)) {
            overWalked_ = walked;
            overShortest_ = shortest;
        }
    }
    MoveEnd();
}

bool PlayerWork::OverlongWalk(float& walked, float& shortest) const {
    if (overWalked_ < 0) return false;
    walked = overWalked_;
    shortest = overShortest_;
    return true;
}

void PlayerWork::ReturnMat(int num) {
    if (workThings != WorkThings::None)
        TaskMgr::Instance().UseMatToDecrease(pickCdt, num);
    else
        CurrencyMgr::Instance().UseMatToDecrease(pickCdt, num);
}

void PlayerWork::ReBackMat() {
    // Without a count of its own the trip gives back one whole load of its material, which
    // for a one-unit trip can be more than it took.
    const int n = TaskNum != 0 ? TaskNum : CulMgr::Instance().GetOnceNum(pickCdt);
    if (workThings == WorkThings::None)
        PlayerMgr::Instance().claims.GaveBack(pickCdt, n - StandingClaim());
    ReturnMat(-n);
    WorkEnd();
}

int PlayerWork::StandingClaim() const {
    if (pickCdt == PickCdt::None || ToInt(pickCdt) >= PlayerControl::kMaterials) return 0;
    // A claim made under an older capacity was dropped with it.
    const auto i = static_cast<size_t>(ToInt(pickCdt));
    if (!StockClaims::Stands(playerControl->claimCapacity[i], pickCdt)) return 0;
    return TaskNum != 0 ? TaskNum : 1;
}

void PlayerWork::WorkEnd() {
    PlayerControl& w = *playerControl;
    w.ChangeWeapon(PickCdt::None);
    if (NextWork != nullptr && CanNext) {
        CanNext = false;
        PlayerWork* next = w.Work(NextWork->workCdt);
        if (next != nullptr && next->JudgeToMove(pickCdt)) {
            next->MovePrepare();
            return;
        }
    }
    w.SetTrigger("Idle");
    w.playerWorkCdt = PlayerWorkCdt::None;
    if (w.MustGoEnd) PlayerMgr::Instance().LeaveLevel(w, workThings);
}

float PlayerWork::WalkSeconds() const {
    return IsWalking() ? platform::Time::time() - walkStart_ : 0;
}

float PlayerWork::WalkBoundSeconds() const {
    const float speed = walkSpeed_ > 0 ? walkSpeed_ : 1e-3f;
    // Asked before the first step: the path as it will be found.
    const float length = walkLength_ >= 0 ? walkLength_ : agent ? agent->RemainingDistance() : 0;
    return length / speed * kWalkSlackFactor + kWalkSlackSeconds;
}

void PlayerWork::RestartWalkClock() {
    walkStart_ = platform::Time::time();
    walkSpeed_ = agent ? agent->speed() : 0;
    walkFrom_ = trans ? trans->position() : Vec3{};
    // Before the walk's first step its path would have to be searched for here (a search that
    // builds its lists on the heap); after it, the crowd holds the path and reads its length.
    walkLength_ = agent ? -1 : 0;
}

void PlayerWork::MeasureWalk() {
    const Vec3 here = trans ? trans->position() : walkFrom_;
    walkLength_ = agent ? agent->RemainingDistance() + platform::Distance(walkFrom_, here) : 0;
}

namespace {
bool HasFreePlace(const OccupyControl& ring) {
    // A place whose holder is gone counts as free, as the ring itself counts it.
    for (const auto& holder : ring.OccupyTrans)
        if (!holder) return true;
    return false;
}

Vec3 NearestPlace(const OccupyControl& ring, Vec3 from, Vec3 none) {
    Vec3 nearest = none;
    float nearestDistance = 0;
    bool found = false;
    for (const Vec3& place : ring.OccupyPos) {
        const float d = platform::Distance(place, from);
        if (!found || d < nearestDistance) {
            nearest = place;
            nearestDistance = d;
            found = true;
        }
    }
    return nearest;
}
}  // namespace

void PlayerWork::WalkToRing(OccupyControl* ring, Vec3 target, bool reclaim) {
    PlayerControl& w = *playerControl;
    if (!reclaim && ring != nullptr && w.occupyControl.get() == ring) {
        // No walk to set it, so the arrival faces this target, not the last one walked to.
        LookPos = {target.x, 0, target.z};
        MoveEnd();
        return;
    }
    if (OccupyControl* old = w.occupyControl.get()) old->RemoveOcc(trans.get());
    if (ring != nullptr && !HasFreePlace(*ring)) {
        // A ring has a place per crew body, one short when the advert worker comes to the
        // same node too: it stands beside the nearest holder rather than at the zero point.
        w.occupyControl = nullptr;
        MoveToTarget(NearestPlace(*ring, trans->position(), target), target);
        return;
    }
    w.occupyControl = ring;
    const Vec3 place = ring != nullptr ? ring->AddOcc(trans.get()) : target;
    MoveToTarget(place, target);
}

void PlayerWork::StartStep(float seconds, std::function<void()> then) {
    step_.active = true;
    step_.heldInFrame = playerControl->advancingSteps ? platform::Time::frameCount() : -1;
    step_.elapsed = 0;
    step_.duration = std::max(0.0f, seconds);
    step_.turns = false;
    step_.progress = nullptr;
    step_.then = std::move(then);
}

void PlayerWork::TurnThen(std::function<void()> then) {
    KillStep();
    if (!trans) return;
    StartStep(LookTime, std::move(then));
    // Toward LookPos about the vertical axis, the short way round; facing it already, or
    // standing on it, the turn just waits.
    const Vec3 e = trans->eulerAngles();
    const Vec3 d = LookPos - trans->position();
    const float toYaw =
        (std::fabs(d.x) + std::fabs(d.z) > 1e-6f) ? std::atan2(d.x, d.z) / platform::kDeg2Rad : e.y;
    step_.turns = true;
    step_.euler = e;
    step_.fromYaw = e.y;
    step_.deltaYaw = std::fmod(toYaw - e.y + 540.0f, 360.0f) - 180.0f;
}

void PlayerWork::WaitThen(float seconds, std::function<void()> then) {
    KillStep();
    StartStep(seconds, std::move(then));
}

void PlayerWork::ProgressThen(float seconds, std::function<void(float)> progress,
                              std::function<void()> then) {
    KillStep();
    StartStep(seconds, std::move(then));
    step_.progress = std::move(progress);
}

void PlayerWork::KillStep() {
    step_.active = false;
}

void PlayerWork::AdvanceStep(float dt) {
    if (!step_.active) return;
    if (step_.heldInFrame == platform::Time::frameCount()) return;
    step_.elapsed += dt;
    const float k = step_.duration <= 0 ? 1.0f : std::min(1.0f, step_.elapsed / step_.duration);
    if (step_.turns && trans)
        trans->SetEulerAngles({step_.euler.x, step_.fromYaw + step_.deltaYaw * k, step_.euler.z});
    if (step_.progress) step_.progress(k);
    if (k < 1.0f || !step_.active) return;
    step_.active = false;
    // Moved out first: the callback usually starts the next step in this same slot.
    std::function<void()> done = std::move(step_.then);
    step_.then = nullptr;
    if (done) done();
}
