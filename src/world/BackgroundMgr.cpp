// SPDX-License-Identifier: MIT
#include "world/BackgroundMgr.h"

#include "foundation/core/GameLevel.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "world/OccupyControl.h"
#include "world/RocketControl.h"
#include "world/TreasureControl.h"
#include "world/WorldRoot.h"

using platform::GameObject;

// The pooled object is parented to whatever F holds at the call, so Init must set F before the
// first Place.
GameObject* BackgroundMgr::Place(const char* templateName) {
    return ObjectPool::Instance().GetGO(FName, templateName, F.get(), false);
}

void BackgroundMgr::Init() {
    F = WorldRoot(FName);
    level = GameLevel::Instance().GameLv();
    deepSum = Place("deepSum");
    fire = Place("fire");
    Plane = Place("Plane");
    spaceSheep = Place("space sheep");
    UFO = Place("UFO");
    transTreasure = Place("treasure chest");
    transRocket = Place("Rocket");

    // Idle workers gather round the camp fire.
    if (GameObject* campFire = fire.get())
        Util::AddMissingComponent<OccupyControl>(campFire)->OnStart(0, kFireRingRadius);
    // Both wanderers start hidden; BackGroundADControl::StartAD shows them once their wait is
    // over.
    if (spaceSheep) spaceSheep->SetActive(false);
    if (UFO) UFO->SetActive(false);

    // Destroying the old controls kills their running moves and takes their handlers off the
    // message bus, so a second Init doesn't leave two sets answering.
    backGroundADControls.clear();
    // Each control is held by pointer because OnStart registers its address on the bus; growth of
    // the vector must not move it.
    for (int i = 0; i < 2; ++i)
        backGroundADControls.push_back(
            std::make_unique<BackGroundADControl>(kWaitTime, kSpeed, kFlyTime));
    backGroundADControls[0]->OnStart(spaceSheep.get(), ADCowPos, ADCdt::Cow);
    backGroundADControls[1]->OnStart(UFO.get(), ADFlyPos, ADCdt::Fly);

    // Stays null when the chest wasn't placed; StartAD then treats the airdrop as not waiting.
    treasureControl = transTreasure ? transTreasure->GetComponent<TreasureControl>() : nullptr;
    rocketControl = transRocket ? transRocket->GetComponent<RocketControl>() : nullptr;
}

void BackgroundMgr::Updata() {
    for (const auto& ad : backGroundADControls) ad->Updata();
}
