// SPDX-License-Identifier: MIT
#include "foundation/scene/GainCoinCtrl.h"

#include "foundation/scene/FxCoinProxy.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/UIRootTwoD.h"

// Takes `count` icons from the pool and launches each on its own flight, after which they run and
// recycle themselves. A count of zero or less shows nothing.
void GainCoinCtrl::ShowFlyEffect(platform::Vec3 start, platform::Vec3 final, int count,
                                 float radius, const std::string& iconStr) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    for (int i = 0; i < count; ++i) {
        platform::GameObject* icon = ObjectPool::Instance().Get("Fx", "FxFly", false);
        if (icon == nullptr) return;  // the loader has said why
        auto* proxy = Util::AddMissingComponent<FxCoinProxy>(icon);
        // Reparenting comes before Spawn, so that position and scale are set under the final
        // parent. Without a root the icon stays under the pool object.
        if (root != nullptr && root->systemCanvas != nullptr)
            icon->SetParent(root->systemCanvas, true);
        proxy->Init(iconStr);
        proxy->Spawn(start, final, radius, 1);
    }
}
