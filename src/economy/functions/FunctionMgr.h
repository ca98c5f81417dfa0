// SPDX-License-Identifier: MIT
#pragma once
// The twelve functions standing on the island, built from one template; the four storages;
// and the piles on the material storages, kept in step with the stock.
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"
#include "foundation/core/Singleton.h"
#include "platform/scene/GameObject.h"

class FunctionView;

class FunctionMgr : public Singleton<FunctionMgr> {
  public:
    static constexpr size_t kFunctionCount = 12;

    const std::string FName = "Function";
    platform::Handle<platform::GameObject> F;
    platform::Handle<platform::GameObject> Function;
    std::vector<platform::Handle<platform::GameObject>> transFunction;
    std::vector<platform::Handle<FunctionView>> functionViews;  // index = FunctionCdt value
    // Woodstorage, House, Stonestorage, Orestorage: index 0 wood, 1 food, 2 stone, 3 ore.
    std::vector<platform::Handle<FunctionView>> FunctionStorage;
    std::vector<platform::Handle<platform::GameObject>> FunctionBagF;  // wood, stone, ore
    std::vector<platform::Handle<platform::GameObject>> WoodSum, StoneSum, OreSum;
    int level = 0;

    void Init();
    void InitModel();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }
    void SetView();
    void OnCurrChange(const MsgArgs& args);

    // The view of one function; null, with an error line, when the template lacked it.
    FunctionView* GetView(FunctionCdt cdt) const;

  private:
    void AddFunction(size_t k, platform::GameObject* child);
    BroadcastCallBack CurrChange() {
        return BroadcastCallBack::Bind<&FunctionMgr::OnCurrChange>(this);
    }
};
