// SPDX-License-Identifier: MIT
#pragma once
// The reward dialog of the space sheep and the UFO. The sheep fills the food storage (and
// more) for watching a rewarded advert; the UFO sends an airdrop of wood, stone and ore into
// the treasure chest. Accepting or closing hides the wandering object at once; the reward
// itself comes only through the advert's done action, so an advert that never completes
// grants nothing.
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/core/Enums.h"
#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "windows/CostLayouts.h"

namespace platform {
class Text;
}

class SpaceSheepWindow : public BaseWindowWrapper<SpaceSheepWindow> {
  public:
    static constexpr std::string_view kTypeName = "SpaceSheepWindow";
    // The food counter of the main window, where the flying food icons land.
    static constexpr const char* kFoodIconPath = "Win_MainWindow/Root/Top";
    static constexpr size_t kFoodCounter = 2;

    platform::Handle<platform::Text> txtTitle;         // "Root/BG/title/Text"
    platform::Handle<platform::Text> txtDesc;          // "Root/BG/txt"
    platform::Handle<platform::Button> btnAD;          // "Root/BG/button"
    platform::Handle<platform::Text> txtBtnAD;         // "Root/BG/button/icon/Text"
    platform::Handle<platform::Button> btnClose;       // "Root/BG/close"
    platform::Handle<platform::GameObject> transFood;  // "Root/BG/bg/FoodList/List1"
    platform::Handle<platform::Text> txtFood;          // ".../List1/icon1/Text"
    platform::Handle<platform::GameObject> transMat;   // "Root/BG/bg/MatList"
    CostLayouts layouts;                               // wood; wood, stone; wood, stone, ore
    // The airdrop amounts by PickCdt: wood 0, stone 1, ore 3 (entry 2 is not used).
    std::array<int32_t, 4> matNum{};
    float rate = 3;
    ADCdt aDCdt = ADCdt::Cow;

    // Remembers which object was tapped and opens the dialog.
    static void OpenThis(ADCdt adCdt);
    static void CloseThis();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnADClick();
    void OnCloseClick();
    // The advert's done actions.
    void CowSuccessed();
    void FlySuccessed();

    // An airdrop amount for a capacity: rate x (2 x capacity), single precision, truncated.
    int32_t AirdropFor(int32_t capacity) const;
    // The food the sheep brings for a food capacity: 3 x capacity + 5.
    static int32_t FoodFor(int32_t capacity);

  private:
    void ShowSheep();
    void ShowUfo();
    void FlyFood();
    platform::Button::ListenerId adId_ = 0, closeId_ = 0;
};
