// SPDX-License-Identifier: MIT
#pragma once
// What the crafting queue and the rocket ask of the rest of the game: the crew (who counts for
// the start of a craft, who is told to begin, who flies away) and the two windows the rocket
// opens. The game's own link forwards to the roster and the windows; a test puts a recording
// link in its place to see what was asked.
#include <string>

#include "foundation/core/Enums.h"
#include "platform/core/Math.h"

class CrewLink {
  public:
    virtual ~CrewLink() = default;

    // Workers of the roster's main list that are shown as Enable (advert workers not counted).
    virtual int EnabledWorkers() const;
    // Of those, how many stand at the crafting site ready to craft (craftNow Now).
    virtual int ReadyWorkers() const;
    // Every enabled worker, main list first, then the advert workers: trigger "Craft", turn to
    // face `site` over 0.5 s, and no longer count as ready.
    virtual void BeginCraft(platform::Vec3 site);
    // Every enabled worker, main list first, then the advert workers: trigger "Craft" only.
    virtual void TriggerCraft();
    // Members in the crew (the saved member count).
    virtual int PlayerNum() const;
    // Up to `num` members leave on the rocket; answers how many flew.
    virtual int FlyFriend(int num);
    // Back to storage mode: every worker is planned again.
    virtual void AllPlayerToWait();
    // The current work kind of the scheduler.
    virtual WorkThings workThings() const;
    // The main window's toast.
    virtual void ShowCon(const std::string& text);
    virtual void OpenGameOver();
};
