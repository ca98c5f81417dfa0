// SPDX-License-Identifier: MIT
#include "windows/LocalAdProvider.h"

#include <cmath>

#include "ads/AdManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "windows/AdWindow.h"

using platform::Log;

// Plays adverts as a panel with a countdown, one at a time. Show records the advert and its
// callback, then ties the panel's close button and a tween to this object; Tick turns the
// remaining seconds into the panel's text. The end of the countdown in Auto mode, Finish and Close
// all lead to End, which clears the state and reports the result. In Manual mode the panel stays
// up after the countdown until Finish or Close.
std::unique_ptr<AdProvider> MakeAdProvider(const std::string& fill) {
    if (fill == "auto" || fill == "local")
        return std::make_unique<LocalAdProvider>(LocalAdProvider::Mode::Auto);
    if (fill == "manual") return std::make_unique<LocalAdProvider>(LocalAdProvider::Mode::Manual);
    if (fill != "none") Log::Error("ads: unknown fill \"" + fill + "\"; no advert will be shown");
    return std::make_unique<NoFillAdProvider>();
}

LocalAdProvider::~LocalAdProvider() {
    if (countdown_) countdown_->Kill();
}

bool LocalAdProvider::IsReady(AdKind) const {
    return !showing_.showing;
}

AdShowing LocalAdProvider::Showing() const {
    return showing_;
}

void LocalAdProvider::Show(AdKind kind, const std::string& placement, Finished finished) {
    AdWindow* panel = showing_.showing ? nullptr : AdWindow::Instance();
    if (panel == nullptr) {
        Log::Error("advert " + placement + " not shown: " +
                   (showing_.showing ? "another advert is showing" : "no advert panel"));
        // This is the refused caller's own callback; the one in finished_ belongs to the advert
        // still showing and stays untouched.
        if (finished) finished(false);
        return;
    }
    const AdSettings& s = AdManager::Instance().settings();
    const float seconds = kind == AdKind::Rewarded ? s.rewardedSeconds : s.interstitialSeconds;
    showing_ = AdShowing{true, kind, placement, seconds};
    finished_ = std::move(finished);

    // The callbacks hold only a weak pointer: it expires with this object, so a late call does
    // nothing. A shared one would keep the flag alive and defeat the check.
    std::weak_ptr<char> alive = alive_;
    panel->onClose = [this, alive] {
        if (!alive.expired()) Close();
    };
    panel->SetTexts(kind == AdKind::Rewarded ? "ADVERT" : "ADVERT BREAK", placement);
    // Puts the full time on the panel before it opens. Tick picks its wording by showing_.kind, so
    // showing_ must be set by now.
    Tick(seconds);
    AdWindow::OpenThis();
    // Real time: an advert plays at the pace of the clock on the wall, whatever the game does.
    countdown_ = platform::Tweens().Value(seconds, 0, seconds, [this, alive](float v) {
        if (!alive.expired()) Tick(v);
    });
    countdown_->SetRealTime();
    countdown_->OnComplete([this, alive] {
        if (!alive.expired()) CountdownOver();
    });
}

void LocalAdProvider::Tick(float remaining) {
    showing_.remaining = std::max(0.0f, remaining);
    AdWindow* panel = AdWindow::Instance();
    if (panel == nullptr) return;
    // Rounded up, so 4.2 seconds left reads as 5 and the finished text appears only when nothing
    // remains.
    const int whole = static_cast<int>(std::ceil(showing_.remaining));
    if (showing_.kind == AdKind::Rewarded)
        panel->SetTime(whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned");
    else
        panel->SetTime(whole > 0 ? "Back to the island in " + std::to_string(whole) : "");
}

void LocalAdProvider::CountdownOver() {
    // Dropped first, so that End doesn't kill the tween from inside its own completion callback.
    countdown_ = nullptr;
    // Sets the remaining time to exactly 0, which is what Close tests when a Manual advert is
    // closed later.
    Tick(0);
    if (mode_ == Mode::Auto) End(true);
}

bool LocalAdProvider::Finish() {
    if (!showing_.showing) return false;
    End(true);
    return true;
}

bool LocalAdProvider::Close() {
    if (!showing_.showing) return false;
    // Closing once the countdown is over is watching to the end.
    End(showing_.remaining <= 0);
    return true;
}

void LocalAdProvider::End(bool watched) {
    if (countdown_) countdown_->Kill();
    countdown_ = nullptr;
    showing_ = AdShowing{};
    AdWindow::CloseThis();
    // Moved out and called last, when the state is already clear: a callback that starts the next
    // advert at once finds nothing showing, and its new finished_ isn't wiped afterwards.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    if (finished) finished(watched);
}
