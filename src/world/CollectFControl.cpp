// SPDX-License-Identifier: MIT
#include "world/CollectFControl.h"

#include "foundation/core/LocalSave.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "world/BigItemControl.h"
#include "world/OccupyControl.h"
#include "world/SmallItemControl.h"

using platform::GameObject;

// Memory and save change together. Large nodes call this with the count plus one on exhaustion and
// minus one on regrowth.
void CollectFControl::SetExhaustNum(int value) {
    m_ExhaustNum = value;
    LocalSave::SetInt(EXHAUSTNUM, value);
}

// The order matters: the kind picks the save key and the name rules, SetModel fills the lists
// SetScript reads, and the count can be checked only after SetScript has made each large node load
// its flag.
void CollectFControl::OnStart(CollectCdt kind) {
    collectCdt = kind;
    LoadData();
    SetModel();
    SetScript();
    CountExhausted();
}

void CollectFControl::CountExhausted() {
    // The count moves with every exhaustion and regrowth, so it is the number of nodes whose
    // flag is set. Another count (an edit, or a process killed between the node's save and
    // the field's) would leave regrowth never running for a felled node, or running forever.
    int exhausted = 0;
    for (const auto& big : BigItemControls)
        if (big && big->IsExhaust()) ++exhausted;
    if (m_ExhaustNum == exhausted) return;
    platform::Log::Error(EXHAUSTNUM + " holds exhausted nodes " + std::to_string(m_ExhaustNum) +
                         ", read as " + std::to_string(exhausted));
    // Written back as well, so the next load agrees with the flags: a saved 2 with three flagged
    // nodes becomes 3.
    SetExhaustNum(exhausted);
}

void CollectFControl::LoadData() {
    // The key ends in the kind's name, so the count is kept per kind, not per field object.
    EXHAUSTNUM = EXHAUSTNUM_ + EnumName(collectCdt);
    m_ExhaustNum = LocalSave::GetInt(EXHAUSTNUM, 0);
}

CollectFControl::NodeClass CollectFControl::Classify(CollectCdt kind, const std::string& name) {
    // A case-sensitive substring test: in an ore field "Ore_1" is large, "ore_1" small and
    // "Rock_1" decoration.
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    // The large test comes first: an ore child named with both "Ore" and "ore" is large.
    switch (kind) {
        case CollectCdt::Fruit:
            return has("fruit tree") ? NodeClass::Big : NodeClass::None;
        case CollectCdt::Ore:
            return has("Ore") ? NodeClass::Big : has("ore") ? NodeClass::Small : NodeClass::None;
        case CollectCdt::stone:
            return has("Rock") ? NodeClass::Big : has("stone") ? NodeClass::Small : NodeClass::None;
        case CollectCdt::wood:
            return has("tree") ? NodeClass::Big : has("log") ? NodeClass::Small : NodeClass::None;
    }
    return NodeClass::None;
}

void CollectFControl::SetModel() {
    bigOne.clear();
    smallOne.clear();
    // Child order decides each node's number, and that number goes into the node's save keys.
    // Reordering or inserting matching children hands saved hit points to other nodes.
    for (const auto& child : gameObject()->children()) {
        switch (Classify(collectCdt, child->name)) {
            case NodeClass::Big:
                bigOne.emplace_back(child.get());
                break;
            case NodeClass::Small:
                smallOne.emplace_back(child.get());
                break;
            case NodeClass::None:
                break;  // decoration
        }
    }
}

void CollectFControl::SetScript() {
    BigItemControls.clear();
    SmallItemControls.clear();
    DicBigOccupy.clear();
    DicSmallOccupy.clear();
    for (size_t i = 0; i < bigOne.size(); ++i) {
        GameObject* node = bigOne[i].get();
        if (node == nullptr) continue;
        // The number is the place in bigOne, not in BigItemControls. If node 1 of three is gone,
        // node 2 keeps number 2 and ring key 2 but sits at index 1 of BigItemControls.
        const int number = static_cast<int>(i);
        auto* big = Util::AddMissingComponent<BigItemControl>(node);
        // Loads the node's saved state. The maximum passed here doesn't hold for fruit trees,
        // which set their own. A node repaired to exhausted during this call doesn't raise the
        // field's count; CountExhausted picks it up afterwards.
        big->OnStart(number, collectCdt, kBigHpMax, this);
        BigItemControls.emplace_back(big);
        auto* ring = Util::AddMissingComponent<OccupyControl>(node);
        ring->OnStart(number, kBigRingRadius);
        DicBigOccupy[number] = ring;
    }
    for (size_t i = 0; i < smallOne.size(); ++i) {
        GameObject* node = smallOne[i].get();
        if (node == nullptr) continue;
        // Small nodes count from 0 again, so a large and a small node can share a number; hence
        // the separate ring maps.
        const int number = static_cast<int>(i);
        auto* small = Util::AddMissingComponent<SmallItemControl>(node);
        small->OnStart(number, collectCdt);
        SmallItemControls.emplace_back(small);
        auto* ring = Util::AddMissingComponent<OccupyControl>(node);
        ring->OnStart(number, kSmallRingRadius);
        DicSmallOccupy[number] = ring;
    }
}

void CollectFControl::SetView() {
    for (const auto& big : BigItemControls)
        if (big) big->SetView();
    for (const auto& small : SmallItemControls)
        if (small) small->SetView();
}

// Leaves out small items in use or already given as a task. The pointers are borrowed from the
// components, so they shouldn't be kept.
std::vector<SmallItemControl*> CollectFControl::GetSmallControl() const {
    std::vector<SmallItemControl*> out;
    for (const auto& small : SmallItemControls)
        if (small && !small->IsUse() && !small->HaveTask) out.push_back(small.get());
    return out;
}

// Exhausted and hidden nodes are included; the caller has to test for them.
std::vector<BigItemControl*> CollectFControl::GetBigControl() const {
    std::vector<BigItemControl*> out;
    for (const auto& big : BigItemControls)
        if (big) out.push_back(big.get());
    return out;
}

void CollectFControl::Update() {
    // Walks the large nodes only while one of them is waiting to regrow.
    if (m_ExhaustNum <= 0) return;
    // Standing nodes return at once from UnExhaust. A node that regrows lowers m_ExhaustNum during
    // this walk, which still runs to its end.
    for (size_t i = 0; i < BigItemControls.size(); ++i)
        if (BigItemControl* big = BigItemControls[i].get()) big->UnExhaust();
}
