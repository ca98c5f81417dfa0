// SPDX-License-Identifier: MIT
#pragma once
// "Settings": the music and effects volumes (0 to 100 in steps of ten, 0 mutes), adverts on
// this machine (on or never), the time away (on or off) and its cap (1 h, 8 h or 24 h, a press
// takes the next), an export of the save beside it, the version and the licences
// of the libraries the game is made with. The gear on the main window opens it; its close
// button (and so Escape) closes it.
#include <array>
#include <string>
#include <string_view>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class SettingsWindow : public BaseWindowWrapper<SettingsWindow> {
  public:
    static constexpr std::string_view kTypeName = "SettingsWindow";
    static constexpr int kSteps = 11;  // "step0" .. "step100" under a slider's "steps"

    // One slider: "Root/BG/body/<name>" with "value", "bar/fill" and "steps/stepN".
    struct Slider {
        platform::Handle<platform::Text> value;
        platform::Handle<platform::Image> fill;
        platform::Handle<platform::RectTransform> knob;  // "bar/knob", at the fill's end
        std::array<platform::Handle<platform::Button>, kSteps> steps;
        std::array<platform::Button::ListenerId, kSteps> ids{};
    };

    Slider music, effects;
    platform::Handle<platform::Button> btnClose;    // "Root/BG/buttonclose"
    platform::Handle<platform::Button> btnAdverts;  // "Root/BG/body/adverts/toggle"
    platform::Handle<platform::Text> txtAdverts;    // "Root/BG/body/adverts/toggle/Text"
    platform::Handle<platform::Button> btnAway;     // "Root/BG/body/away/toggle"
    platform::Handle<platform::Text> txtAway;       // "Root/BG/body/away/toggle/Text"
    platform::Handle<platform::Button> btnAwayCap;  // "Root/BG/body/awaycap/toggle"
    platform::Handle<platform::Text> txtAwayCap;    // "Root/BG/body/awaycap/toggle/Text"
    platform::Handle<platform::Button> btnExport;   // "Root/BG/body/export"
    platform::Handle<platform::Text> txtVersion;    // "Root/BG/body/version"
    platform::Handle<platform::Text> txtLicences;   // "Root/BG/body/licences"

    static void OpenThis() { WindowMgr::Instance().OpenWindow<SettingsWindow>(); }
    static void CloseThis() { WindowMgr::Instance().CloseWindow<SettingsWindow>(); }

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // What a volume shows: "Mute" at 0, else the number.
    static std::string VolumeText(int volume);
    // What a cap shows: "1 h", "8 h", "24 h".
    static std::string CapText(int seconds);
    // Writes a copy of the save beside it, named with the UTC time, and says where in the
    // toast (or why not). Returns the toast's text.
    static std::string ExportSave();

  private:
    void SetView();
    platform::Button::ListenerId closeId_ = 0, advertsId_ = 0, exportId_ = 0, awayId_ = 0,
                                 awayCapId_ = 0;
};

// The gear on the main window: a press opens the settings. On the button's own object.
class SettingsGear : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "SettingsGear";
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Handle<platform::Button> button_;
    platform::Button::ListenerId id_ = 0;
};
