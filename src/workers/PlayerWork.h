// SPDX-License-Identifier: MIT
#pragma once
// The common life of every work a worker does: choose a target (JudgeToMove), claim a place at
// it and walk there (MovePrepare), arrive (tested every physics step), run the kind's own timed
// steps (MoveEnd onward), and end (WorkEnd): chain into the delivery or free the worker.
#include <functional>

#include "foundation/core/Enums.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace platform {
class NavAgent;
}
class PlayerControl;
class OccupyControl;

class PlayerWork {
  public:
    static constexpr float kArriveDistance = 0.2f;  // at most this far counts as arrived
    static constexpr float kPickSeconds = 1.5f;
    static constexpr float kHitSeconds = 1.0f;
    // A walk may last its path length over its speed times this, plus kWalkSlackSeconds.
    static constexpr float kWalkSlackFactor = 1.5f;
    static constexpr float kWalkSlackSeconds = 2.0f;
    // A finished walk covers at most its shortest path times this, plus kWalkLengthMargin.
    static constexpr float kWalkLengthFactor = 1.1f;
    static constexpr float kWalkLengthMargin = 0.3f;

    PlayerWork(WorkCdt cdt, PlayerControl* worker);
    virtual ~PlayerWork();
    PlayerWork(const PlayerWork&) = delete;
    PlayerWork& operator=(const PlayerWork&) = delete;

    WorkCdt workCdt;
    PlayerControl* playerControl;  // the owner; a work never outlives its worker
    platform::Handle<platform::NavAgent> agent;
    platform::Handle<platform::GameObject> Fire;
    platform::Vec3 EndPos;
    platform::Vec3 LookPos;
    ProcessCdt processCdt = ProcessCdt::None;
    PickCdt pickCdt = PickCdt::None;
    platform::Handle<platform::GameObject> trans;
    float LookTime = 0.5f;
    WorkThings workThings = WorkThings::None;
    PlayerWork* NextWork = nullptr;  // a work of the same worker
    bool CanNext = false;
    int TaskNum = 0;  // units reserved for this trip (big nodes only)

    virtual void Idle() {}
    virtual bool JudgeToMove(PickCdt m);
    virtual void MovePrepare();
    virtual void MovePrepare(WorkThings w);
    virtual void MovePrepare(WorkThings w, PlayerWork* next);
    virtual void ToNext() { CanNext = true; }
    virtual void MoveToTarget(platform::Vec3 endPos, platform::Vec3 lookPos);
    virtual void MoveEnd();
    virtual void StopMove();

    void Clear();
    // Each physics step: a walking work within kArriveDistance of its place arrives.
    void ArriveTest();
    // Gives back what this trip reserved (TaskNum, else one load of the material), then ends.
    void ReBackMat();
    void ReturnMat(int num);
    // The storage room this trip still holds claimed: its count (1 without one) when its
    // claim was made under the storage's present capacity, else 0.
    int StandingClaim() const;
    void WorkEnd();

    // A turn or a timed wait of this work is running.
    bool InTimedStep() const { return step_.active; }
    // Runs the turn or timed wait under way for `dt` more game seconds; the worker's frame
    // update calls it. A step started by the completion of another (of any work of the same
    // worker) begins in the next frame.
    void AdvanceStep(float dt);
    bool IsWalking() const { return processCdt == ProcessCdt::IsMove; }
    // Game seconds the current walk has taken, and the longest it may take.
    float WalkSeconds() const;
    float WalkBoundSeconds() const;
    // The finished walk that went furthest past its shortest path by more than the rule
    // allows: what it covered and how long the path was; false while every walk kept to it.
    bool OverlongWalk(float& walked, float& shortest) const;
    // The speed changed under a walk: its bound counts from here.
    void RestartWalkClock();

  protected:
    // The walk to a target shared by every kind: already in ring R means arrived at once;
    // otherwise give up the old place, claim one in R and walk to it, facing `target`. With
    // `reclaim` a worker already in R gives its place up too and claims the nearest again.
    void WalkToRing(OccupyControl* ring, platform::Vec3 target, bool reclaim = false);
    // The 0.5 s turn toward LookPos, then `then`.
    void TurnThen(std::function<void()> then);
    // A plain timed wait (a value tween from 0 to 10 nobody reads), then `then`.
    void WaitThen(float seconds, std::function<void()> then);
    // A timed wait that hands its progress, 0 to 1, to `progress` at every update, then `then`.
    void ProgressThen(float seconds, std::function<void(float)> progress,
                      std::function<void()> then);
    void KillStep();

  private:
    // The one timed step a work runs at a time: a turn toward LookPos, a plain wait, or a wait
    // that reports its progress. Kept in the work and reused, so the steps every worker runs
    // every second or so allocate nothing (callbacks that capture only the work fit inside
    // std::function).
    struct TimedStep {
        bool active = false;
        int heldInFrame = -1;  // started while the body advanced its steps: not in that frame
        float elapsed = 0;
        float duration = 0;
        bool turns = false;
        platform::Vec3 euler;  // the angles at the start of a turn
        float fromYaw = 0;
        float deltaYaw = 0;  // the short way round, in degrees
        std::function<void(float)> progress;
        std::function<void()> then;
    };
    void StartStep(float seconds, std::function<void()> then);

    // The walk's whole length, once its first physics step has laid its path down.
    void MeasureWalk();

    TimedStep step_;
    float walkStart_ = 0;
    float walkLength_ = 0;  // below 0: not measured yet
    float walkSpeed_ = 1;
    platform::Vec3 walkFrom_;  // where the clock was last started
    float walkedSoFar_ = 0;    // ground covered since the walk began, step by step
    platform::Vec3 lastSeen_;  // where the last physics step saw the worker
    float overWalked_ = -1;    // the overlong walk kept for the rule; below 0: none
    float overShortest_ = 0;
};
