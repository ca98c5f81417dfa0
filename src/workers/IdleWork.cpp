// SPDX-License-Identifier: MIT
#include "workers/IdleWork.h"

// Passes the Idle tag and the worker on to PlayerWork.
IdleWork::IdleWork(PlayerControl* worker) : PlayerWork(WorkCdt::Idle, worker) {}
