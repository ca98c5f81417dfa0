#pragma once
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
};
