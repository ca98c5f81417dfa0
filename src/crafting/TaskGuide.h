// SPDX-License-Identifier: MIT
#pragma once
// The tutorial guide's half of the crafting queue: which stage the guide is in and which
// catalogue entry it points at. TaskMgr owns one and forwards its guide calls here.
//
// A new player is led through a fixed order of first crafts; while the guide runs, the craft
// list and the function upgrade window let only the entry it points at be pressed. The guide
// moves from Craft to Upgrade when the Backpack is built, and ends (None) after the Tower's
// first upgrade, announced with a congratulation.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/core/Enums.h"

class TaskGuide {
  public:
    // The congratulation shown when the guide ends ("\n" is a line break).
    static constexpr const char* kCongratulation =
        "Congratulations!\nThe tutorial is over!Now you can play on your own.Build the boats to "
        "leave the island and win";
    // The guided order of functions: Axe, Woodstorage, Workbench, Tower, Pickaxe, House,
    // Backpack, then the Tower again for its first upgrade.
    static constexpr std::array<int32_t, 8> BuildeGuideTurn = {0, 1, 2, 3, 4, 5, 6, 3};
    static constexpr int32_t kSteps = static_cast<int32_t>(BuildeGuideTurn.size());

    // Both keys have no suffix: the guide is played once, whatever the level.
    const std::string GUIDE_ = "GUIDE";
    const std::string GUIDE = GUIDE_;
    const std::string BUILDGUIDENUM_ = "BUILDGUIDENUM";
    const std::string BUILDGUIDENUM = BUILDGUIDENUM_;

    // Reads both saved keys (written back). A stage or position no run of the game writes is
    // mended on reading, with one error line each.
    void Init();
    void Clear() {}

    GuideCdt Guide() const { return m_Guide; }
    void SetGuide(GuideCdt value);  // saved at once
    // Position in the guided order, 0..8; 8 means every step is done.
    int32_t BuildGuideNum() const { return m_BuildGuideNum; }
    void SetBuildGuideNum(int32_t value);  // saved at once

    // The function value the guide points at. Asked only while the stage is Craft or Upgrade,
    // where the position stays below 8; past the end it answers -1 (nothing), with an error line.
    int32_t GetGuideNum() const;
    // After every level-up while the guide runs: one step on; at the end the guide is over.
    void GuideNumAdd();
    // When the Backpack levels up: from stage Craft on to Upgrade, and the build button's tip
    // is enabled again. In any other stage nothing happens.
    void GuideToUpgrade();
    // Only from stage Upgrade: the guide is over and the congratulation is shown as the
    // installed screen's toast.
    void GuideToNone();

  private:
    GuideCdt m_Guide = GuideCdt::Craft;
    int32_t m_BuildGuideNum = 0;
};
