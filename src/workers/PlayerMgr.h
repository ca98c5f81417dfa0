#pragma once
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"

// The crew: worker bodies and the work scheduler.
class PlayerMgr : public Singleton<PlayerMgr> {
  public:
    // Speed factor of every worker: 1, or 2 while the double-speed reward runs.
    float InitSpeed = 1;

    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void OnUpdate() {}

    // Filled in with the roster: every crew body in worker-number order, then the advert
    // worker, takes this speed and saves it.
    void ApplyPlayerSpeed(float speed) { (void)speed; }
    // Filled in with the roster: one more friend is promised and shown dimmed.
    void AddNewFriend() {}
    // Filled in with the work scheduler: wakes the workers waiting at the fire.
    void JudegToReGo() {}
    // Filled in with the roster: a tapped dimmed friend joins the crew (both counts saved).
    void DecreaseNewFriend() {}
    // Filled in with the roster: the invite reward lends the advert worker (true) or ends its
    // stay (false; it leaves once its current work ends).
    void ADFriend(bool active) { (void)active; }
    // Filled in with the roster: up to num members leave on the rocket; answers how many flew.
    int FlyFriend(int num) {
        (void)num;
        return 0;
    }
    // Filled in with the work scheduler: back to storage mode; every active worker is planned
    // again in the next frame.
    void AllPlayerToWait() {}

    // The current work kind: fill the storages (None), the crafting queue, or the rocket.
    WorkThings workThings = WorkThings::None;
};
