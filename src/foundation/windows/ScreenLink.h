// SPDX-License-Identifier: MIT
#pragma once
// The windows the lower layers open: the game over, the main window's toast, the function
// upgrade dialog and the sheep's and UFO's reward dialog. The spine installs the game's screen
// (GameScreenLink, opening the windows of src/windows/); a headless fixture installs
// NullScreenLink, which opens nothing.
#include <memory>
#include <string>

#include "foundation/core/Enums.h"
#include "foundation/core/SeamSlot.h"

class ScreenLink {
  public:
    virtual ~ScreenLink() = default;

    // The installed screen (the null one until the spine installs the game's).
    static ScreenLink& Get();
    static void Install(std::unique_ptr<ScreenLink> screen);

    // Every member has left: the game over window.
    virtual void OpenGameOver() = 0;
    // The main window's toast ("\n" is a line break).
    virtual void ShowCon(const std::string& text) = 0;
    // The upgrade dialog of one placed function, tapped in the world.
    virtual void OpenFunctionUpgrade(FunctionCdt function) = 0;
    // The reward dialog of the space sheep (Cow) or the UFO (Fly).
    virtual void OpenReward(ADCdt which) = 0;
};

class NullScreenLink : public ScreenLink {
  public:
    void OpenGameOver() override {}
    void ShowCon(const std::string& text) override { (void)text; }
    void OpenFunctionUpgrade(FunctionCdt function) override { (void)function; }
    void OpenReward(ADCdt which) override { (void)which; }
};

inline ScreenLink& ScreenLink::Get() {
    return SeamSlot<ScreenLink, NullScreenLink>::Get();
}

inline void ScreenLink::Install(std::unique_ptr<ScreenLink> screen) {
    SeamSlot<ScreenLink, NullScreenLink>::Install(std::move(screen));
}
