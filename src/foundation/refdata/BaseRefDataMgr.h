// SPDX-License-Identifier: MIT
#pragma once
// Loads one reference table into its row class's map, through the asset folders.
#include <optional>
#include <string>

#include "foundation/refdata/D2TableMgr.h"
#include "foundation/scene/LocalAssetMgr.h"
#include "platform/core/Log.h"

class BaseRefDataMgr {
  public:
    // The table is named after the row class ("RefBuild" reads "refdata/build"). A missing
    // file has already been logged by the asset loader and leaves the table empty.
    template <class T>
    void LoadGeneric(OrderedMap<int32_t, T>& map) {
        const std::string name = D2TableMgr::TableNameOf(T::kClassName);
        platform::Log::Info("LoadTable:<" + name + "> start ...");
        std::optional<TextAsset> resource;
        LocalAssetMgr::Instance().Load_RefData(name, [&](const std::optional<std::string>& text) {
            if (text) resource = TextAsset{name, *text};
        });
        D2TableMgr::LoadByTable(map, D2TableMgr::LoadTable(resource ? &*resource : nullptr, 2, 3));
    }
};
