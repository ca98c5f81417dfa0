#pragma once
// The treasure chest: wood, stone and ore from the UFO airdrop, apart from the storages.
// Only what the background objects ask of it so far: whether the last drop is untouched.
// The display, the taking of units and the refill come with the chest's own work.
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"

class TreasureControl : public platform::Component {
  public:
    // One material slot: 0 wood, 1 stone, 2 ore; both counts saved per slot.
    struct treasureMatNum {
        explicit treasureMatNum(int slot);
        int bh = 0;
        std::string TREASURENUM;
        std::string TREASURENUMMAX;
        int treasureNum = 0;
        int treasureNumMax = 0;
    };
    std::vector<treasureMatNum> treasureMatNums;

    void Start() override;
    // True while any slot still holds something.
    bool HaveNum();
    // Filled in with the chest: the count of one material's slot; 0 for a kind without one.
    int HaveNum(PickCdt pickCdt);
    // Filled in with the chest: takes num units of that material (saved), then SetView.
    void DecreaseNum(PickCdt pickCdt, int num);
    // The chest hides itself while empty; the count display comes with the chest's work.
    void SetView();
    // False when the wood slot was never filled; otherwise true exactly when nothing has been
    // taken since the last drop.
    bool JudgeAllMax();

  private:
    void EnsureSlots();
};
