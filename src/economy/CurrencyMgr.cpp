// SPDX-License-Identifier: MIT
#include "economy/CurrencyMgr.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/core/CrewLink.h"
#include "foundation/core/Send.h"
#include "platform/core/Log.h"

namespace {
// Keeps one stock entry per storable material, found by its PickCdt value. Stored units and
// unclaimed room move separately: DecreaseMatNum changes the first and sends the messages,
// UseMatToDecrease changes only the second. Both Judge methods ask FirstWithRoom, so with no
// change in between they speak of the same entry. Init has to run before a lookup can find
// anything.
constexpr int32_t kStoredMaterials = 4;
// Food is looked at first although it is entry 2.
constexpr std::array<PickCdt, kStoredMaterials> kRoomOrder = {PickCdt::Food, PickCdt::Wood,
                                                              PickCdt::Stone, PickCdt::Ore};
}  // namespace

void CurrencyMgr::Init() {
    matNums.clear();
    // Each bh equals its index, which GetMatNum and JudgeHaveMat rely on. The saved stock is
    // loaded here, but room stays 0 until a capacity is set.
    for (int32_t bh = 0; bh < kStoredMaterials; ++bh) matNums.emplace_back(bh);
}

MatNum* CurrencyMgr::GetMatNum(PickCdt pickCdt) {
    // Dropping const is sound because this overload runs only on a manager that is not const.
    return const_cast<MatNum*>(std::as_const(*this).GetMatNum(pickCdt));
}

const MatNum* CurrencyMgr::GetMatNum(PickCdt pickCdt) const {
    const auto index = static_cast<size_t>(ToInt(pickCdt));
    if (ToInt(pickCdt) < 0 || index >= matNums.size()) {
        platform::Log::Error("CurrencyMgr has no stock of " + EnumName(pickCdt));
        return nullptr;
    }
    return &matNums[index];
}

void CurrencyMgr::UseMatToDecrease(PickCdt pickCdt, int Num) {
    // With room 10, a claim of 4 leaves 6 and an amount of -4 restores 10. Room may fall below
    // zero; FirstWithRoom passes over such an entry.
    if (MatNum* entry = GetMatNum(pickCdt))
        entry->UseNum = SaturatedInt(int64_t{entry->UseNum} - Num);
}

int CurrencyMgr::GetMat(PickCdt pickCdt) const {
    const MatNum* entry = GetMatNum(pickCdt);
    return entry != nullptr ? entry->Num() : 0;
}

void CurrencyMgr::DecreaseMatNum(PickCdt pickCdt, int pickNum) {
    MatNum* entry = GetMatNum(pickCdt);
    if (entry == nullptr) return;
    // UseNum is left as it was: a load claimed earlier has already been taken off the room.
    entry->SetNum(SaturatedInt(int64_t{entry->Num()} + pickNum));
    Send::SendMsg(SendType::MainTopView);
    if (pickCdt != PickCdt::Food) return;
    Send::SendMsg(SendType::UpgradeRefresh);
    // Spent food makes room in the House: workers idling at the fire may gather again.
    if (pickNum < 0) CrewLink::Get().JudegToReGo();
}

const MatNum* CurrencyMgr::FirstWithRoom() const {
    for (PickCdt pickCdt : kRoomOrder) {
        const auto index = static_cast<size_t>(ToInt(pickCdt));
        // The size test lets a search before Init end in null without the error line that
        // GetMatNum writes.
        if (index < matNums.size() && matNums[index].UseNum > 0) return &matNums[index];
    }
    return nullptr;
}

PickCdt CurrencyMgr::JudgeHaveMat() const {
    const MatNum* entry = FirstWithRoom();
    return entry != nullptr ? static_cast<PickCdt>(entry->bh) : PickCdt::None;
}

int CurrencyMgr::JudgeMatNum() const {
    const MatNum* entry = FirstWithRoom();
    return entry != nullptr ? entry->UseNum : 0;
}
