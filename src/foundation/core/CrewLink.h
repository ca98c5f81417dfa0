// SPDX-License-Identifier: MIT
#pragma once
// What the lower layers ask of the crew: the stock, the big nodes and the chest wake the
// workers waiting for work; the tuning sets the workers' speed; the crafting queue and the
// rocket ask who counts for the start of a craft, who is told to begin, who flies away, and
// open the two windows the rocket needs. The spine installs the game's link (GameCrewLink,
// forwarding to the roster and the windows); a test may install a recording one. The
// defaults here are the null link: no crew, nothing done.
#include <string>

#include "foundation/core/Enums.h"
#include "foundation/core/SeamSlot.h"
#include "platform/core/Math.h"

class CrewLink {
  public:
    virtual ~CrewLink() = default;

    // The installed link (the null one until the spine installs the game's).
    static CrewLink& Get() { return SeamSlot<CrewLink>::Get(); }
    static void Install(std::unique_ptr<CrewLink> link) {
        SeamSlot<CrewLink>::Install(std::move(link));
    }

    // Workers of the roster's main list that are shown as Enable (advert workers not counted).
    virtual int EnabledWorkers() const { return 0; }
    // Of those, how many stand at the crafting site ready to craft (craftNow Now).
    virtual int ReadyWorkers() const { return 0; }
    // Every enabled worker, main list first, then the advert workers: trigger "Craft", turn to
    // face `site` over 0.5 s, and no longer count as ready.
    virtual void BeginCraft(platform::Vec3 site) { (void)site; }
    // Every enabled worker, main list first, then the advert workers: trigger "Craft" only.
    virtual void TriggerCraft() {}
    // Members in the crew (the saved member count).
    virtual int PlayerNum() const { return 0; }
    // Up to `num` members leave on the rocket; answers how many flew.
    virtual int FlyFriend(int num) {
        (void)num;
        return 0;
    }
    // Back to storage mode: every worker is planned again.
    virtual void AllPlayerToWait() {}
    // The current work kind of the scheduler.
    virtual WorkThings workThings() const { return WorkThings::None; }
    // The main window's toast.
    virtual void ShowCon(const std::string& text) { (void)text; }
    virtual void OpenGameOver() {}

    // Workers waiting for work look again (the stock fell, a node or the chest came back).
    virtual void JudegToReGo() {}
    // Every worker walks at `speed`.
    virtual void ApplyPlayerSpeed(float speed) { (void)speed; }
    // The roster's speed factor (1, or 2 while the double-speed reward runs).
    virtual float InitSpeed() const { return 1; }
};
