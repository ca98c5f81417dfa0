// SPDX-License-Identifier: MIT
#include "windows/SettingsWindow.h"

#include <filesystem>

#include "foundation/scene/Util.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SaveTransfer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "windows/GameSettings.h"
#include "windows/MainWindow.h"

using platform::GameObject;

namespace {

// Links the settings controls to GameSettings and keeps no copy of a value itself. InitCtrl finds
// the controls, InitMsg attaches a listener to each button and ClearMsg detaches them by the
// stored ids, so a new button needs a line in all three. A press on a setting writes to
// GameSettings first and then calls SetView, which reads the values back and redraws. Export
// differs: it copies the save file and reports through the main window's toast. SettingsGear opens
// the window from its own button.
constexpr const char* kBody = "Root/BG/body/";
constexpr float kBarWidth = 506;  // a slider's "bar" in the template

// Looks up paths such as "Root/BG/body/music/steps/step70", the step names running from 0 to 100
// in tens. The result holds handles, and the functions below test each one, so an empty handle is
// skipped.
SettingsWindow::Slider FindSlider(const GameObject* self, const std::string& name) {
    SettingsWindow::Slider s;
    const std::string at = kBody + name + "/";
    s.value = Util::GetChildControl<platform::Text>(self, at + "value");
    s.fill = Util::GetChildControl<platform::Image>(self, at + "bar/fill");
    s.knob = Util::GetChildControl<platform::RectTransform>(self, at + "bar/knob");
    for (int i = 0; i < SettingsWindow::kSteps; ++i)
        s.steps[static_cast<size_t>(i)] = Util::GetChildControl<platform::Button>(
            self, at + "steps/step" + std::to_string(i * 10));
    return s;
}

void ShowSlider(SettingsWindow::Slider& s, int volume) {
    Util::SetText(s.value.get(), SettingsWindow::VolumeText(volume));
    // Cast before dividing, since integer division would give 0 for every volume below 100.
    const float share = static_cast<float>(volume) / 100;
    if (platform::Image* fill = s.fill.get()) fill->fillAmount = share;
    // The knob's offset counts from the middle of the bar: volume 0 gives -253, 50 gives 0 and 100
    // gives 253.
    if (platform::RectTransform* knob = s.knob.get())
        knob->SetAnchoredPosition({kBarWidth * (share - 0.5f), 0});
}

// Gives each step button its own copy of `set` and its index, so step 7 calls set(70). Each id is
// stored at the same index as its button, which Unlisten relies on.
template <class Set>
void Listen(SettingsWindow::Slider& s, Set set) {
    for (int i = 0; i < SettingsWindow::kSteps; ++i)
        if (platform::Button* b = s.steps[static_cast<size_t>(i)].get())
            s.ids[static_cast<size_t>(i)] = b->AddListener([set, i] { set(i * 10); });
}

void Unlisten(SettingsWindow::Slider& s) {
    for (int i = 0; i < SettingsWindow::kSteps; ++i)
        if (platform::Button* b = s.steps[static_cast<size_t>(i)].get())
            b->RemoveListener(s.ids[static_cast<size_t>(i)]);
    s.ids.fill(0);
}

}  // namespace

std::string SettingsWindow::VolumeText(int volume) {
    return volume <= 0 ? "Mute" : std::to_string(volume);
}

// Whole hours only: 28800 gives "8 h", and 5400 would give "1 h" because the division drops the
// rest.
std::string SettingsWindow::CapText(int seconds) {
    return std::to_string(seconds / 3600) + " h";
}

std::string SettingsWindow::ExportSave() {
    const std::string& save = GameSettings::SavePath();
    if (save.empty()) return "This game keeps no save file to export";
    const std::filesystem::path path(save);
    // A save called "game.db" yields "game-export-" plus the stamp; the extension is added below,
    // after any number.
    const std::string name = path.stem().string() + "-export-" + platform::save_file::UtcStamp();
    std::filesystem::path target = path.parent_path() / (name + ".db");
    // Two presses within one second: the second copy is numbered, never refused.
    for (int n = 2; std::filesystem::exists(target); ++n)
        target = path.parent_path() / (name + "-" + std::to_string(n) + ".db");
    // The copy is the save as the last frame left it: the frame under way is kept whole, later.
    const platform::TransferReport r = platform::ExportSave(save, target.string());
    // The reason goes both to the log and back to the caller, so the player can read why it
    // failed.
    if (!r.ok) {
        platform::Log::Error("Settings: the save was not exported: " + r.reason);
        return "The save was not exported: " + r.reason;
    }
    platform::Log::Info("Settings: the save exported to " + target.string());
    return "Save exported to " + target.string();
}

void SettingsWindow::InitCtrl() {
    GameObject* self = gameObject();
    music = FindSlider(self, "music");
    effects = FindSlider(self, "effects");
    btnClose = Util::GetChildControl<platform::Button>(self, "Root/BG/buttonclose");
    btnAdverts = Util::GetChildControl<platform::Button>(self, "Root/BG/body/adverts/toggle");
    txtAdverts = Util::GetChildControl<platform::Text>(self, "Root/BG/body/adverts/toggle/Text");
    btnAway = Util::GetChildControl<platform::Button>(self, "Root/BG/body/away/toggle");
    txtAway = Util::GetChildControl<platform::Text>(self, "Root/BG/body/away/toggle/Text");
    btnAwayCap = Util::GetChildControl<platform::Button>(self, "Root/BG/body/awaycap/toggle");
    txtAwayCap = Util::GetChildControl<platform::Text>(self, "Root/BG/body/awaycap/toggle/Text");
    btnExport = Util::GetChildControl<platform::Button>(self, "Root/BG/body/export");
    txtVersion = Util::GetChildControl<platform::Text>(self, "Root/BG/body/version");
    txtLicences = Util::GetChildControl<platform::Text>(self, "Root/BG/body/licences");
    // Version and licences do not change while the game runs, so they are set here once and
    // SetView leaves them alone.
    Util::SetText(txtVersion.get(), std::string("Liftoff Isle ") + LIFTOFF_VERSION);
    std::optional<std::string> licences =
        platform::Engine::Get().resources().LoadText("about/licences");
    if (!licences) platform::Log::Error("Settings: about/licences.txt is missing");
    Util::SetText(txtLicences.get(), licences ? *licences : "");
}

void SettingsWindow::OnPreOpen() {
    SetView();
}

void SettingsWindow::SetView() {
    GameSettings& s = GameSettings::Instance();
    ShowSlider(music, s.MusicVolume());
    ShowSlider(effects, s.EffectsVolume());
    Util::SetText(txtAdverts.get(), s.AdvertsOn() ? "On" : "Never");
    Util::SetText(txtAway.get(), s.AwayOn() ? "On" : "Off");
    Util::SetText(txtAwayCap.get(), CapText(s.AwayCapSeconds()));
}

void SettingsWindow::InitMsg() {
    // The listeners hold a handle instead of `this`, so a press that arrives after the window is
    // gone changes the setting but redraws nothing.
    platform::Handle<SettingsWindow> self(this);
    auto refresh = [self] {
        if (SettingsWindow* w = self.get()) w->SetView();
    };
    Listen(music, [refresh](int v) {
        GameSettings::Instance().SetMusicVolume(v);
        refresh();
    });
    Listen(effects, [refresh](int v) {
        GameSettings::Instance().SetEffectsVolume(v);
        refresh();
    });
    if (platform::Button* b = btnClose.get()) closeId_ = b->AddListener([] { CloseThis(); });
    if (platform::Button* b = btnAdverts.get())
        advertsId_ = b->AddListener([refresh] {
            GameSettings& s = GameSettings::Instance();
            s.SetAdvertsOn(!s.AdvertsOn());
            refresh();
        });
    if (platform::Button* b = btnAway.get())
        awayId_ = b->AddListener([refresh] {
            GameSettings& s = GameSettings::Instance();
            s.SetAwayOn(!s.AwayOn());
            refresh();
        });
    if (platform::Button* b = btnAwayCap.get())
        awayCapId_ = b->AddListener([refresh] {
            GameSettings& s = GameSettings::Instance();
            // The next cap is worked out from the current one, so the button keeps no position of
            // its own.
            s.SetAwayCap(GameSettings::NextAwayCap(s.AwayCapSeconds()));
            refresh();
        });
    // ExportSave returns a text on failure as well, so a toast is asked for either way. No refresh
    // follows, since an export changes no setting.
    if (platform::Button* b = btnExport.get())
        exportId_ = b->AddListener([] { MainWindow::ShowCon(ExportSave()); });
}

void SettingsWindow::ClearMsg() {
    Unlisten(music);
    Unlisten(effects);
    if (platform::Button* b = btnClose.get()) b->RemoveListener(closeId_);
    if (platform::Button* b = btnAdverts.get()) b->RemoveListener(advertsId_);
    if (platform::Button* b = btnExport.get()) b->RemoveListener(exportId_);
    if (platform::Button* b = btnAway.get()) b->RemoveListener(awayId_);
    if (platform::Button* b = btnAwayCap.get()) b->RemoveListener(awayCapId_);
    // Zeroed so that the ids of removed listeners are not used again.
    closeId_ = advertsId_ = exportId_ = awayId_ = awayCapId_ = 0;
}

void SettingsGear::Start() {
    button_ = gameObject()->GetComponent<platform::Button>();
    if (platform::Button* b = button_.get()) {
        id_ = b->AddListener([] { SettingsWindow::OpenThis(); });
    } else {
        platform::Log::Error("SettingsGear: " + gameObject()->Path() + " has no Button");
    }
}

void SettingsGear::OnDestroy() {
    // The Button may have been destroyed before this component; the empty handle then leaves
    // nothing to remove.
    if (platform::Button* b = button_.get()) b->RemoveListener(id_);
    id_ = 0;
}
