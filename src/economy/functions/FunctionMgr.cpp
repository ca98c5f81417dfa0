// SPDX-License-Identifier: MIT
#include "economy/functions/FunctionMgr.h"

#include "economy/CurrencyMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/GameLevel.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "world/WorldRoot.h"

using platform::GameObject;
using platform::Handle;
using platform::Log;

// Builds the placed functions from one pooled template, keeps the material piles in step with the
// stock, and hands out views by function. Init takes the root and the level, fills the lists
// through InitModel and AddFunction, and subscribes last, because OnCurrChange walks the pile
// lists. The order of the template's children is the link between the parts: child k becomes the
// function of value k, and GetView indexes by that same value. Applying the saved states is a
// separate step, SetView, which Init does not take.
void FunctionMgr::Init() {
    F = WorldRoot(FName);
    level = GameLevel::Instance().GameLv();
    InitModel();
    InitMsg();
}

void FunctionMgr::InitModel() {
    // A second level start builds a fresh set rather than appending to the first.
    transFunction.clear();
    functionViews.clear();
    FunctionStorage.clear();
    FunctionBagF.clear();
    WoodSum.clear();
    StoneSum.clear();
    OreSum.clear();
    Function = ObjectPool::Instance().GetGO("Building", "functional building", F.get(), false);
    GameObject* root = Function.get();
    if (root == nullptr) return;  // the pool has logged the missing template
    if (root->childCount() != kFunctionCount)
        Log::Error("FunctionMgr: \"functional building\" has " +
                   std::to_string(root->childCount()) + " children, 12 expected");
    const size_t count = std::min(root->childCount(), kFunctionCount);
    // The shorter count wins: 14 children still give 12 views, while 9 give views 0 to 8 and
    // GetView answers null for 9 to 11.
    for (size_t k = 0; k < count; ++k) AddFunction(k, root->GetChild(k));

    auto pieces = [this](size_t bag, std::vector<Handle<GameObject>>& out) {
        // A template cut short can yield fewer than three bags, so the index is checked first; a
        // missing bag leaves its pile list empty and ShowPile then has nothing to do.
        GameObject* b = bag < FunctionBagF.size() ? FunctionBagF[bag].get() : nullptr;
        if (b == nullptr) return;
        for (const auto& piece : b->children()) out.emplace_back(piece.get());
    };
    pieces(0, WoodSum);
    pieces(1, StoneSum);
    pieces(2, OreSum);
}

void FunctionMgr::AddFunction(size_t k, GameObject* child) {
    const auto cdt = static_cast<FunctionCdt>(k);
    transFunction.emplace_back(child);
    auto* view = Util::AddMissingComponent<FunctionView>(child);
    view->OnStart(cdt, child);
    functionViews.emplace_back(view);
    const bool materialStorage = cdt == FunctionCdt::Woodstorage ||
                                 cdt == FunctionCdt::Stonestorage || cdt == FunctionCdt::Orestorage;
    // The order of FunctionStorage follows from the enum values 1, 5, 7 and 8 as k rises: wood,
    // House, stone, ore. Renumbering FunctionCdt would shift these indices.
    if (materialStorage || cdt == FunctionCdt::House) FunctionStorage.emplace_back(view);
    if (!materialStorage) return;
    GameObject* bag = child->FindDescendant("Bag");
    if (bag == nullptr) Log::Error("FunctionMgr: " + child->name + " has no \"Bag\"");
    FunctionBagF.emplace_back(bag);  // kept in place even when missing: wood, stone, ore
}

void FunctionMgr::InitMsg() {
    // Sent before subscribing: the piles are first drawn by the catalogue's refresh.
    Send::SendMsg(SendType::MainTopView);
    Send::RegisterMsg(SendType::MainTopView, CurrChange());
}

void FunctionMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::MainTopView, CurrChange());
}

void FunctionMgr::SetView() {
    for (const auto& view : functionViews)
        if (view) view->SetView();
}

namespace {
// With a stock of 3 and a pile of 5, pieces 0 to 2 show and 3 and 4 hide. The index is cast to int
// so that a negative stock hides the whole pile; an unsigned comparison would show it all.
void ShowPile(const std::vector<Handle<GameObject>>& pile, int stock) {
    // One piece per unit; a stock above the pile shows it all.
    for (size_t i = 0; i < pile.size(); ++i)
        if (GameObject* piece = pile[i].get()) piece->SetActive(static_cast<int>(i) < stock);
}
}  // namespace

void FunctionMgr::OnCurrChange(const MsgArgs& args) {
    (void)args;
    const CurrencyMgr& stock = CurrencyMgr::Instance();
    ShowPile(WoodSum, stock.GetMat(PickCdt::Wood));
    ShowPile(StoneSum, stock.GetMat(PickCdt::Stone));
    ShowPile(OreSum, stock.GetMat(PickCdt::Ore));
}

FunctionView* FunctionMgr::GetView(FunctionCdt cdt) const {
    // A negative value becomes a huge size_t, so the one upper bound check below rejects it too.
    const auto k = static_cast<size_t>(ToInt(cdt));
    if (k < functionViews.size() && functionViews[k]) return functionViews[k].get();
    Log::Error("FunctionMgr: no function " + EnumName(cdt));
    return nullptr;
}
