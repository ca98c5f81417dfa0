#pragma once
#include "foundation/core/Singleton.h"

// The crafting queue: one craft at a time.
class TaskMgr : public Singleton<TaskMgr> {
  public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
};
