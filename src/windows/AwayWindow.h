// SPDX-License-Identifier: MIT
#pragma once
// "While you were away": what the island did while the game was closed (the time played, the
// stock per kind, the levels reached, the friends waiting at the fire, what stopped the crew).
// Its one button closes it.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// What a catch-up did, from the store before and after it.
struct AwaySummary {
    struct Stock {
        std::string kind;
        int before = 0, after = 0;
    };
    struct Level {
        std::string function;
        int before = 0, after = 0;
    };
    double seconds = 0;  // played
    double away = 0;     // away in all, the part beyond the cap included
    std::vector<Stock> stock;
    std::vector<Level> levels;  // the functions whose level rose
    int friendsWaiting = 0;
    std::vector<std::string> stops;  // what stopped the crew, in the player's words
};

// "2 h 14 min", "5 min", "59 s": how the windows show a span of time.
std::string AwaySpan(double seconds);
// The summary's lines as the window shows them, one a line.
std::string AwayTimeLine(const AwaySummary& s);
std::string AwayStockLines(const AwaySummary& s);
std::string AwayNewsLines(const AwaySummary& s);

class AwayWindow : public BaseWindowWrapper<AwayWindow> {
  public:
    static constexpr std::string_view kTypeName = "AwayWindow";

    platform::Handle<platform::Text> txtTime;   // "Root/win/time"
    platform::Handle<platform::Text> txtStock;  // "Root/win/stock"
    platform::Handle<platform::Text> txtNews;   // "Root/win/news"
    platform::Handle<platform::Button> btnOk;   // "Root/win/btnOk"
    AwaySummary summary;

    static void OpenThis(const AwaySummary& summary);
    static void CloseThis() { WindowMgr::Instance().CloseWindow<AwayWindow>(); }

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    platform::Button::ListenerId okId_ = 0;
};

// "Catching up: 2 h 14 min of 8 h" over a bar, while a long catch-up plays.
class CatchUpWindow : public BaseWindowWrapper<CatchUpWindow> {
  public:
    static constexpr std::string_view kTypeName = "CatchUpWindow";

    static void Show(double played, double total);
    static void CloseThis() { WindowMgr::Instance().CloseWindow<CatchUpWindow>(); }
    // "Catching up: 2 h 14 min of 8 h"
    static std::string Caption(double played, double total);

    void InitCtrl() override;

  private:
    void Set(double played, double total);
    platform::Handle<platform::Text> txtCaption_;  // "Root/win/caption"
    platform::Handle<platform::Image> imgBar_;     // "Root/win/bar/fill"
};
