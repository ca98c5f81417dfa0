// SPDX-License-Identifier: MIT
#include "foundation/windows/WindowQueries.h"

#include "foundation/windows/BaseWindow.h"
#include "foundation/windows/WindowMgr.h"

// Walks openList and describes each window as JSON, reading without making anything: allList is
// searched directly, since GetWindow would instantiate a missing one.
nlohmann::json DumpWindows() {
    nlohmann::json out = nlohmann::json::array();
    WindowMgr& mgr = WindowMgr::Instance();
    for (const std::string& name : mgr.openList) {
        nlohmann::json j;
        j["name"] = name;
        auto it = mgr.allList.find(name);
        BaseWindow* w = it != mgr.allList.end() ? it->second.get() : nullptr;
        // A listed name whose window is gone is still reported, with "name" as its one key.
        if (w != nullptr) {
            WindowInfo* info = w->windowInfo();
            j["object"] = w->gameObject()->name;
            j["layer"] = EnumName(info->windowType);
            j["group"] = info->group;
            j["shown"] = w->gameObject()->activeInHierarchy();
        }
        out.push_back(std::move(j));
    }
    return out;
}
