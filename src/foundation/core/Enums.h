// SPDX-License-Identifier: MIT
#pragma once
// The game's vocabulary. Values are fixed: several are saved or sent as integers.
#include "foundation/core/EnumNames.h"

// Material and work vocabulary.
DECLARE_ENUM(PickCdt, Wood = 0, Stone = 1, Food = 2, Ore = 3, Metal = 4, None = 5);
// Numbered apart from PickCdt: Metal is 2 here but 4 there, so a plain cast from one to the other
// would turn metal into Food.
DECLARE_ENUM(Mat, Wood = 0, Stone = 1, Metal = 2);
// The order again differs from PickCdt, and stone and wood are lower case: EnumFromName finds them
// from "Stone" or "Wood" only when ignoreCase is set.
DECLARE_ENUM(CollectCdt, Fruit = 0, Ore = 1, stone = 2, wood = 3);
DECLARE_ENUM(GetMatCdt, None = 0, Treasure = 1, Storage = 2, Small = 3, Big = 4);
// EnumName gives these spellings letter for letter, SubimtRocket included, so text matched against
// them must use the same letters.
DECLARE_ENUM(WorkCdt, Idle = 0, GoFire = 1, SubmitStorage = 2, PickTreasure = 3, PickStorage = 4,
             PickSmall = 5, PickBig = 6, SubmitCraft = 7, GoCraft = 8, SubimtRocket = 9,
             GoRocket = 10);
DECLARE_ENUM(WorkThings, None = 0, Craft = 1, Rocket = 2);
DECLARE_ENUM(PlayerWorkCdt, None = 0, Wait = 1, Work = 2);
DECLARE_ENUM(PlayerShowCdt, None = 0, Disable = 1, Enable = 2);
DECLARE_ENUM(ProcessCdt, None = 0, IsMove = 1);
DECLARE_ENUM(CraftNow, None = 0, Now = 1);
DECLARE_ENUM(AniTrigger, Idle = 0, Run = 1, Beat = 2, PickDown = 3, PickUp = 4, Craft = 5);
DECLARE_ENUM(WeaponCtd, None = 0, Cut = 1, Dig = 2);

// Building, upgrade and crafting vocabulary.
DECLARE_ENUM(FunctionCdt, Axe = 0, Woodstorage = 1, Workbench = 2, Tower = 3, Pickaxe = 4,
             House = 5, Backpack = 6, Stonestorage = 7, Orestorage = 8, Smelter = 9, Forge = 10,
             Platform = 11);
// FunctionView saves this as an integer and clamps what it reads to None..Show, 0 to 3. A state
// added after Show needs that upper bound moved, or it would read back as Show.
DECLARE_ENUM(FunctionState, None = 0, Lock = 1, Upgrade = 2, Show = 3);
// Not interchangeable with FunctionState: Lock is 2 here and 1 there, Show is 0 here and 3 there.
DECLARE_ENUM(BuildState, Show = 0, Next = 1, Lock = 2);
// The values double as row numbers of the upgrade table, so the order here and the order of the
// rows must change together.
DECLARE_ENUM(UpgradeCdt, Move = 0, Wood = 1, Stone = 2, Craft = 3, Ore = 4, Metal = 5);
DECLARE_ENUM(CraftingCdt, None = 0, Schedule = 1, Crafting = 2);
// None comes last, so a zero-initialised value means Craft and "no guide" has to be set
// explicitly.
DECLARE_ENUM(GuideCdt, Craft = 0, Upgrade = 1, None = 2);
DECLARE_ENUM(BuildTipType, Build = 0, Wait = 1, Friend = 2, Upgrade = 3, End = 4);
DECLARE_ENUM(BuildTipState, None = 0, Disable = 1, Enable = 2, ShowTips = 3);
DECLARE_ENUM(RocketCdt, None = 0, Lock = 1, Building = 2, End = 3);

// World objects and rewards.
DECLARE_ENUM(BackgroundObj, Deep = 0, Fire = 1, Plane = 2, SpaceSheep = 3, UFO = 4);
DECLARE_ENUM(ADCdt, Cow = 0, Fly = 1);
DECLARE_ENUM(MidCdt, Invite = 0, Speed = 1);
DECLARE_ENUM(GetCdt, Axe = 0, Pickaxe = 1);

// Framework vocabulary.
DECLARE_ENUM(WindowType, Normal = 0, Modal = 1, Tips = 2, System = 3);
DECLARE_ENUM(OpenAnimType, None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4,
             Custom = 5);
DECLARE_ENUM(UIMaskState, None = 0, Use = 1);
DECLARE_ENUM(GameState, None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4);
DECLARE_ENUM(BattleState, Wait = 0, Game = 1, Pause = 2, WaitRevive = 3, GameOver = 4);

// Bus message identifiers; they start at 1.
DECLARE_ENUM(SendType, TimeUpdate = 1, LoadingProgress = 2, SignChane = 3, GradeChange = 4,
             ExpChange = 5, GoldChange = 6, ScoreChange = 7, RoleChange = 8, SignDayChange = 9,
             TryUnLockItem = 10, UnLockItemSuccess = 11, UseItemChange = 12, TaskComplete = 13,
             TaskValueChange = 14, LangChange = 15, ChangeBuildTipState = 16, BuildMsg = 17,
             MainTopView = 18, AddWork = 19, BuildDataRefresh = 20, BuildDataUp = 21,
             FruitShow = 22, ShowBottom = 23, UpgradeRefresh = 24, SendTreasure = 25,
             CloseGroundAD = 26, ChangeMid = 27, ShowbtnRocket = 28);

// Scoped enums do not convert to int by themselves; this makes the cast explicit where a value is
// saved or used as an index, as in FunctionView::SetFunctionState and FunctionMgr::GetView.
template <class E>
constexpr int32_t ToInt(E e) {
    return static_cast<int32_t>(e);
}
