// SPDX-License-Identifier: MIT
#include "windows/SpaceSheepWindow.h"

#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "foundation/core/Send.h"
#include "foundation/scene/GainCoinCtrl.h"
#include "foundation/scene/Util.h"
#include "foundation/windows/UIRootTwoD.h"
#include "platform/core/Log.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/Widgets.h"
#include "windows/AdRequests.h"

using platform::GameObject;

namespace {
// Runs one dialog for two advert offers, food from the sheep or an airdrop of wood, stone and ore
// from the UFO, with aDCdt choosing between them. OnPreOpen works out the airdrop and fills the
// matching view; OnADClick requests the advert, and its callback grants the reward. The food is
// worked out afresh at that moment and added to the stock here, while the airdrop is sent on as a
// message with the amounts from the opening. Both grants end by closing the window.
constexpr int kFlyingIcons = 15;
constexpr float kFlyRadius = 0.75f;

// A material without an entry counts as capacity 0, which ShowUfo takes as not yet storable.
int32_t Capacity(PickCdt m) {
    const MatNum* entry = CurrencyMgr::Instance().GetMatNum(m);
    return entry != nullptr ? entry->NumMax : 0;
}

template <class C>
void Show(const platform::Handle<C>& c, bool shown) {
    // The untaken branch is dropped at compile time for each C, so a GameObject needs no
    // gameObject() of its own.
    if constexpr (std::is_same_v<C, GameObject>) {
        if (GameObject* o = c.get()) o->SetActive(shown);
    } else {
        if (C* comp = c.get()) comp->gameObject()->SetActive(shown);
    }
}
}  // namespace

void SpaceSheepWindow::OpenThis(ADCdt adCdt) {
    if (SpaceSheepWindow* window = Instance()) window->aDCdt = adCdt;
    WindowMgr::Instance().OpenWindow<SpaceSheepWindow>();
}

void SpaceSheepWindow::CloseThis() {
    WindowMgr::Instance().CloseWindow<SpaceSheepWindow>();
}

void SpaceSheepWindow::InitCtrl() {
    GameObject* self = gameObject();
    txtTitle = Util::GetChildControl<platform::Text>(self, "Root/BG/title/Text");
    txtDesc = Util::GetChildControl<platform::Text>(self, "Root/BG/txt");
    btnAD = Util::GetChildControl<platform::Button>(self, "Root/BG/button");
    txtBtnAD = Util::GetChildControl<platform::Text>(self, "Root/BG/button/icon/Text");
    btnClose = Util::GetChildControl<platform::Button>(self, "Root/BG/close");
    transFood = Util::GetChildControl<GameObject>(self, "Root/BG/bg/FoodList/List1");
    txtFood = Util::GetChildControl<platform::Text>(self, "Root/BG/bg/FoodList/List1/icon1/Text");
    transMat = Util::GetChildControl<GameObject>(self, "Root/BG/bg/MatList");
    layouts.Gather(transMat.get());
}

// The limit 2147483520 is the largest float below 2^31, so whatever passes both tests converts to
// int32_t without overflow. The first test is negated so that a NaN is caught there too and gives
// INT32_MAX.
int32_t SpaceSheepWindow::AirdropFor(int32_t capacity) const {
    const float amount = rate * (2.0f * static_cast<float>(capacity));
    // Far beyond any storage the game builds; kept from wrapping round.
    if (!(amount < 2147483520.0f)) return INT32_MAX;
    if (!(amount > -2147483520.0f)) return 0;
    return static_cast<int32_t>(amount);
}

// Capacity 100 gives 305. The sum is done in 64 bits because three times the capacity can exceed
// int32_t; from capacity 715827881 upwards the result stays at INT32_MAX.
int32_t SpaceSheepWindow::FoodFor(int32_t capacity) {
    const int64_t food = 3 * static_cast<int64_t>(capacity) + 5;
    return food > INT32_MAX ? INT32_MAX : static_cast<int32_t>(food);
}

void SpaceSheepWindow::OnPreOpen() {
    // Clears what the last opening left. No food amount is stored here, since the sheep offer
    // calls FoodFor instead.
    matNum = {};
    matNum[ToInt(PickCdt::Wood)] = AirdropFor(Capacity(PickCdt::Wood));
    matNum[ToInt(PickCdt::Stone)] = AirdropFor(Capacity(PickCdt::Stone));
    matNum[ToInt(PickCdt::Ore)] = AirdropFor(Capacity(PickCdt::Ore));
    if (aDCdt == ADCdt::Cow)
        ShowSheep();
    else
        ShowUfo();
}

void SpaceSheepWindow::ShowSheep() {
    Util::SetText(txtTitle.get(), "WOW!YOU FOUND A SPACE SHEEP");
    Util::SetText(txtDesc.get(), "You can make your food storage FULL by watching ads");
    Util::SetText(txtBtnAD.get(), "GET THE FOOD");
    Util::SetText(txtFood.get(), std::to_string(FoodFor(Capacity(PickCdt::Food))));
    Show(transMat, false);
    Show(transFood, true);
}

void SpaceSheepWindow::ShowUfo() {
    Util::SetText(txtTitle.get(), "WOW!YOU FOUND A UFO");
    Util::SetText(txtDesc.get(), "You can ask to send you an airdrop with resourses");
    Util::SetText(txtBtnAD.get(), "GET THE UFO");
    const std::string wood = std::to_string(matNum[ToInt(PickCdt::Wood)]);
    const std::string stone = std::to_string(matNum[ToInt(PickCdt::Stone)]);
    const std::string ore = std::to_string(matNum[ToInt(PickCdt::Ore)]);
    // Only the materials the island can store yet are offered.
    std::vector<std::string> shown{wood};
    // Fill gets bare numbers without material names, so only their position tells them apart. Ore
    // is therefore offered only after stone: without stone it would stand second, in stone's
    // place.
    if (Capacity(PickCdt::Stone) != 0) {
        shown.push_back(stone);
        if (Capacity(PickCdt::Ore) != 0) shown.push_back(ore);
    }
    layouts.Fill(shown);
    layouts.ShowFor(static_cast<int>(shown.size()));
    Show(transMat, true);
    Show(transFood, false);
}

void SpaceSheepWindow::InitMsg() {
    if (platform::Button* b = btnClose.get()) closeId_ = b->AddListener([this] { OnCloseClick(); });
    if (platform::Button* b = btnAD.get()) adId_ = b->AddListener([this] { OnADClick(); });
}

void SpaceSheepWindow::ClearMsg() {
    if (platform::Button* b = btnClose.get()) b->RemoveListener(closeId_);
    if (platform::Button* b = btnAD.get()) b->RemoveListener(adId_);
    closeId_ = adId_ = 0;
}

void SpaceSheepWindow::OnADClick() {
    // The reward may arrive after the game has torn its windows down; then it finds nobody.
    platform::Handle<SpaceSheepWindow> self(this);
    if (aDCdt == ADCdt::Cow) {
        AdRequests::Instance().TrackCustomEvent("Ad_SpaceSheep_Click");
        AdRequests::Instance().ShowRewardAD("SpaceSheep", [self] {
            if (SpaceSheepWindow* w = self.get()) w->CowSuccessed();
        });
    } else {
        AdRequests::Instance().TrackCustomEvent("Ad_SpaceShuttle_Click");
        AdRequests::Instance().ShowRewardAD("SpaceShuttle", [self] {
            if (SpaceSheepWindow* w = self.get()) w->FlySuccessed();
        });
    }
    // The window stays open until the reward arrives or the player closes it.
    Send::SendMsg(SendType::CloseGroundAD, {aDCdt});
}

// Sent even if OnADClick has already sent it, so one offer can announce its end twice.
void SpaceSheepWindow::OnCloseClick() {
    Send::SendMsg(SendType::CloseGroundAD, {aDCdt});
    CloseThis();
}

void SpaceSheepWindow::CowSuccessed() {
    // Granted from the capacity as it is now, not as it was when the dialog opened; the
    // stock may end above the capacity.
    if (MatNum* food = CurrencyMgr::Instance().GetMatNum(PickCdt::Food)) {
        const int32_t amount = FoodFor(food->NumMax);
        food->SetNum(food->Num() + amount);
        food->UseNum -= amount;
    }
    // The top bar redraws from the stock on this message, so it must follow the change.
    Send::SendMsg(SendType::MainTopView);
    // FlyFood may give up early at no cost to the reward, which is already in the stock. It runs
    // before CloseThis because the icons start from this window's position.
    FlyFood();
    CloseThis();
}

void SpaceSheepWindow::FlyFood() {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr || root->systemCanvas == nullptr) return;
    const GameObject* top = platform::FindUiPath(kFoodIconPath);
    const GameObject* counter =
        top != nullptr && top->childCount() > kFoodCounter ? top->GetChild(kFoodCounter) : nullptr;
    const GameObject* icon = counter != nullptr ? counter->Find("icon") : nullptr;
    if (icon == nullptr) {
        platform::Log::Warning("no food counter to fly the food to");
        return;
    }
    // The window's local position goes through the canvas's matrix to become a world position.
    const platform::Vec3 start =
        root->systemCanvas->WorldMatrix().TransformPoint(gameObject()->localPosition);
    GainCoinCtrl::Instance().ShowFlyEffect(start, icon->position(), kFlyingIcons, kFlyRadius,
                                           "food");
}

void SpaceSheepWindow::FlySuccessed() {
    // The message carries three bare numbers, so the order wood, stone, ore matters. A material
    // with capacity 0 was left out of the view by ShowUfo and goes out as 0.
    Send::SendMsg(
        SendType::SendTreasure,
        {matNum[ToInt(PickCdt::Wood)], matNum[ToInt(PickCdt::Stone)], matNum[ToInt(PickCdt::Ore)]});
    CloseThis();
}
