// SPDX-License-Identifier: MIT
#pragma once
// The treasure chest: wood, stone and ore from the UFO airdrop, apart from the storages.
// Workers fetching for a craft or the rocket try it first and take one unit per trip; a drop
// replaces whatever it still held. A small display above it shows "left/dropped" for each
// material; while empty the chest is hidden from the level.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class Text;
}
class OccupyControl;

class TreasureControl : public platform::Component {
  public:
    static constexpr int kSlots = 3;  // 0 wood, 1 stone, 2 ore
    static constexpr float kRingRadius = 0.5f;

    // One material slot; both counts saved per slot. Once read, 0 <= treasureNum <=
    // treasureNumMax: a saved pair no run of the game writes is mended on reading.
    struct treasureMatNum {
        explicit treasureMatNum(int slot);
        int bh = 0;
        std::string TREASURENUM;
        std::string TREASURENUMMAX;
        int32_t treasureNum = 0;        // units still in the chest
        int32_t treasureNumMax = 0;     // units the last drop put in
        void SetNum(int32_t value);     // saved at once
        void SetNumMax(int32_t value);  // saved at once
        // "count/max", e.g. "12/40".
        std::string Text() const;

      private:
        void Mend();
    };
    std::vector<treasureMatNum> treasureMatNums;
    // The three layouts under "Txt/MatList": one material (wood), two (wood, stone), three.
    std::vector<platform::Handle<platform::GameObject>> MatList;
    // The count labels of layouts 0, 1 and 2; an absent label shows nothing.
    std::vector<platform::Handle<platform::Text>> Show1, Show2, Show3;
    platform::Handle<OccupyControl> occupyControl;

    void Start() override;
    void OnDestroy() override;

    // True while the wood, stone and ore counts sum to more than 0.
    bool HaveNum();
    // The count of that material's slot; 0 for a kind without one (Food, Metal, None).
    int HaveNum(PickCdt pickCdt);
    // Takes num units of that material (saved), then SetView. No clamp at 0: callers take at
    // most what HaveNum(pickCdt) answered just before. A kind without a slot only redraws.
    void DecreaseNum(PickCdt pickCdt, int num);
    // Shown with the layout ShowThis picks while it holds something, hidden while empty.
    void SetView();
    // Picks the layout by the highest slot that still holds something and fills its texts.
    void ShowThis();
    // False when the wood slot was never filled; otherwise true exactly when nothing has been
    // taken since the last drop.
    bool JudgeAllMax();
    // The airdrop (bus SendTreasure): three integers, wood, stone, ore.
    void ShowTreasure(const MsgArgs& objs);
    // The drop itself: every slot's count and maximum become the amount given for it, even
    // where the drop gives 0; then waiting workers are sent out again and the view redrawn.
    void Refill(const std::array<int32_t, kSlots>& amounts);

    // The index in MatList of the layout on show, or -1 while the chest is hidden.
    int ShownLayout() const;
    // The slot of a material, or -1 for a kind the chest does not hold.
    static int SlotOf(PickCdt pickCdt);

  private:
    void EnsureSlots();
    void FindLayouts();
};
