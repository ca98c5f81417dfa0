// SPDX-License-Identifier: MIT
#include "workers/WorkSites.h"

#include <algorithm>

#include "crafting/TaskMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "platform/core/Log.h"
#include "world/BackgroundMgr.h"
#include "world/OccupyControl.h"
#include "world/RocketControl.h"

namespace {

constexpr size_t kSmelterIndex = 9;  // functionViews is indexed by FunctionCdt

WorkSite SiteOf(const FunctionView* view) {
    if (view == nullptr || !view->trans) return {};
    return {view->occupyControl.get(), view->trans->position(), true};
}

// The queue names the function it works on once it keeps that reference; a queue without the
// field has no site, and the works say so.
template <class Queue>
const FunctionView* QueueSite(const Queue& queue) {
    if constexpr (requires { queue.functionView.get(); })
        return queue.functionView.get();
    else
        return nullptr;
}

}  // namespace

namespace WorkSites {

WorkSite CraftSite() {
    return SiteOf(QueueSite(TaskMgr::Instance()));
}

RocketControl* Rocket() {
    if (!BackgroundMgr::HasInstance()) return nullptr;
    return BackgroundMgr::Instance().rocketControl.get();
}

WorkSite RocketSite() {
    RocketControl* rocket = Rocket();
    if (rocket == nullptr) return {};
    platform::GameObject* object = rocket->gameObject();
    return {object->GetComponent<OccupyControl>(), object->position(), true};
}

FunctionView* Smelter() {
    const auto& views = FunctionMgr::Instance().functionViews;
    FunctionView* view = kSmelterIndex < views.size() ? views[kSmelterIndex].get() : nullptr;
    if (view == nullptr) platform::Log::Error("WorkSites: the functions have no Smelter view");
    return view;
}

WorkSite SmelterSite() {
    return SiteOf(Smelter());
}

float SmeltSeconds(int metalSpeed) {
    return 1.0f + 3.0f * std::max(0.0f, 1.0f - 0.05f * static_cast<float>(metalSpeed));
}

}  // namespace WorkSites
