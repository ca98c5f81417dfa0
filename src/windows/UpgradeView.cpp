// SPDX-License-Identifier: MIT
#include "windows/UpgradeView.h"

#include "economy/CurrencyMgr.h"
#include "economy/UpgradeData.h"
#include "foundation/scene/Util.h"
#include "platform/Engine.h"
#include "platform/ui/Widgets.h"
#include "windows/AdRequests.h"

using platform::GameObject;

// Binds one list cell to one skill and sells its next level for food. SetData wires the cell's
// controls through Init, then stores the entry and redraws; calling it again with another entry
// only swaps the data. RefreshData writes the texts and the icon, while RefreshView compares the
// food stock with the price and sets the lock. A food message runs both, and so does a purchase in
// OnUpgradeClick, which then plays the press animation.
void UpgradeView::SetData(GameObject* cell, UpgradeData* entry) {
    Init(cell);
    data = entry;
    RefreshData();
    RefreshView();
    if (cell != nullptr) cell->SetActive(true);
}

void UpgradeView::Init(GameObject* cell) {
    // A cell handed out again keeps its wiring. A second pass would add another click listener, so
    // one tap could buy two levels.
    if (cell_ || cell == nullptr) return;
    cell_ = cell;
    imgIcon = Util::GetChildControl<platform::Image>(cell, "icon");
    txtTitle = Util::GetChildControl<platform::Text>(cell, "title");
    txtIntroduction = Util::GetChildControl<platform::Text>(cell, "Introduction");
    txtlv = Util::GetChildControl<platform::Text>(cell, "lv");
    btnUpgrade = Util::GetChildControl<platform::Button>(cell, "buttonUpgrade");
    Upgrade = Util::GetChildControl<GameObject>(cell, "buttonUpgrade");
    Lock = Util::GetChildControl<GameObject>(cell, "buttonLock");
    LockWhy = Util::GetChildControl<platform::Text>(cell, "buttonLock/why");
    Cost = Util::GetChildControl<platform::Text>(cell, "MatList/List/icon1/Text");
    if (platform::Button* b = btnUpgrade.get()) b->AddListener([this] { OnUpgradeClick(); });
    if (!subscribed_) {
        Send::RegisterMsg(SendType::UpgradeRefresh, RefreshCallback());
        subscribed_ = true;
    }
}

void UpgradeView::OnDestroy() {
    if (press_) press_->Kill();  // its callbacks point at this view's button
    // Skips the unregistering when the message hub no longer exists.
    if (subscribed_ && Send::HasInstance())
        Send::UnregisterMsg(SendType::UpgradeRefresh, RefreshCallback());
    subscribed_ = false;
}

void UpgradeView::OnFoodChanged(const MsgArgs& args) {
    (void)args;
    RefreshData();
    RefreshView();
}

void UpgradeView::RefreshData() {
    if (data == nullptr) return;
    const RefUpgrade& row = data->refUpgrade;
    buildID = row.ItemID;
    Util::SetSprite(imgIcon.get(), row.Icon, "UI", false);
    // Names and descriptions are shown as the table has them.
    if (platform::Text* t = txtTitle.get()) t->text = row.Name;
    if (platform::Text* t = txtIntroduction.get()) t->text = row.Desc;
    // The stored level counts from 0 and the label from 1: a stored 3 shows as "Lv4".
    if (platform::Text* t = txtlv.get()) t->text = "Lv" + std::to_string(data->UpgradeLv() + 1);
    if (platform::Text* t = Cost.get()) t->text = std::to_string(data->GetCost());
}

void UpgradeView::RefreshView() {
    if (data == nullptr) return;
    const int have = CurrencyMgr::Instance().GetMat(PickCdt::Food);
    // A stock equal to the price is enough: at a price of 50, 50 food hides the lock, while 30
    // shows it with "Needs 20 more food".
    const bool tooPoor = have < data->GetCost();
    if (GameObject* lock = Lock.get()) lock->SetActive(tooPoor);
    if (tooPoor)
        Util::SetText(LockWhy.get(),
                      "Needs " + std::to_string(data->GetCost() - have) + " more food");
}

void UpgradeView::OnUpgradeClick() {
    if (data != nullptr) {
        const int price = data->GetCost();
        CurrencyMgr& stock = CurrencyMgr::Instance();
        if (stock.GetMat(PickCdt::Food) >= price) {
            // The House gets its room back, then the stock goes down; the stock announces it.
            stock.UseMatToDecrease(PickCdt::Food, -price);
            stock.DecreaseMatNum(PickCdt::Food, -price);
            data->LevelUp();
            // Any redraw set off by the stock change came before LevelUp and showed the old level,
            // so the cell is drawn again with the new level and price.
            RefreshData();
            RefreshView();
            PlayPress();
        }
    }
    // Asked for whether or not the skill went up.
    AdRequests::Instance().ShowInterstitialAD();
}

void UpgradeView::PlayPress() {
    GameObject* button = Upgrade.get();
    if (button == nullptr) return;
    // Stops a press still running, so a quick second tap does not leave two tweens scaling the
    // same button.
    if (press_) press_->Kill();
    platform::TweenSystem& tweens = platform::Tweens();
    const platform::Vec3 down{kPressScale, kPressScale, kPressScale};
    platform::Handle<GameObject> target = Upgrade;
    press_ = tweens.Scale(button, down, kPressSeconds);
    // The way back is a tween of its own that replaces press_, so a later tap or OnDestroy kills
    // whichever half is running. The button is reached through a handle, as it may be gone by
    // then.
    press_->OnComplete([this, target] {
        if (GameObject* b = target.get())
            press_ = platform::Tweens().Scale(b, platform::Vec3::One(), kPressSeconds);
    });
}
