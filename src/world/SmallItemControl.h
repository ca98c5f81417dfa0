// SPDX-License-Identifier: MIT
#pragma once
// A small resource node (log, stone, ore lump): promised to one worker, picked once, and used
// for good once its material is delivered.
#include <string>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"

class SmallItemControl : public platform::Component {
  public:
    std::string ISUSE;
    const std::string ISUSE_ = "ISUSE";
    bool m_IsUse = false;
    int bh = 0;
    CollectCdt collectCdt = CollectCdt::Fruit;
    // Promised to a worker; never saved, so a restart before delivery frees the node again.
    bool HaveTask = false;

    bool IsUse() const { return m_IsUse; }
    void SetIsUse(bool value);

    void OnStart(int number, CollectCdt kind);
    void SetData();
    void SetView();
};
