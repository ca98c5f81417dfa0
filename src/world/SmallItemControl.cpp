// SPDX-License-Identifier: MIT
#include "world/SmallItemControl.h"

#include "foundation/core/LocalSave.h"
#include "platform/scene/GameObject.h"
#include "world/CameraMgr.h"
#include "world/NodeKey.h"

// Keeps a node's used flag in memory and in the local save together. OnStart has to come before
// SetIsUse, because SetData builds the save key from kind and number. SetView hides a node that is
// out of view, promised or used.
void SmallItemControl::SetIsUse(bool value) {
    m_IsUse = value;
    LocalSave::SetBool(ISUSE, value);
}

void SmallItemControl::OnStart(int number, CollectCdt kind) {
    bh = number;
    collectCdt = kind;
    SetData();
}

void SmallItemControl::SetData() {
    ISUSE = NodeKey(ISUSE_, collectCdt, bh);
    m_IsUse = LocalSave::GetBool(ISUSE, false);
}

void SmallItemControl::SetView() {
    const bool inView = CameraMgr::Instance().IsInView(gameObject()->position());
    gameObject()->SetActive(inView && !HaveTask && !m_IsUse);
}
