// SPDX-License-Identifier: MIT
#include "ads/AdManager.h"

#include "foundation/core/LocalSave.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

using platform::Log;

// Shows adverts through one replaceable provider and keeps the real-time clock that spaces
// interstitials. A request is dropped while play is unattended or the provider has nothing ready;
// otherwise the provider shows the advert. An earned reward restarts the clock, raises a saved
// count and schedules the done action, while an interstitial restarts the clock and counts before
// it is shown.
const char* AdKindName(AdKind kind) {
    return kind == AdKind::Rewarded ? "rewarded" : "interstitial";
}

// The clock starts here, so the first interstitial waits a full interval too.
AdManager::AdManager() : settings_(LoadAdSettings()), provider_(AdNetworks::Get().Make("auto")) {
    clockStart_ = platform::Time::realtimeSinceStartup();
}

AdManager::~AdManager() = default;

void AdManager::SetProvider(std::unique_ptr<AdProvider> provider) {
    // An advert of the old network on screen ends as closed early: no reward.
    if (provider_) provider_->Close();
    // Null becomes a provider without fill because the show methods use provider_ without testing
    // it.
    provider_ = provider ? std::move(provider) : std::make_unique<NoFillAdProvider>();
}

float AdManager::InterstitialClock() const {
    const float now = unattended_ ? unattendedSince_ : platform::Time::realtimeSinceStartup();
    return now - clockStart_;
}

void AdManager::SetUnattended(bool unattended) {
    if (unattended == unattended_) return;
    const float now = platform::Time::realtimeSinceStartup();
    // Moving the start forward by the pause freezes the clock: started at 10, unattended from 40
    // to 100, the start becomes 70 and the clock still reads 30.
    if (unattended)
        unattendedSince_ = now;
    else
        clockStart_ += now - unattendedSince_;  // the time nobody watched does not count
    unattended_ = unattended;
}

void AdManager::RestartInterstitialClock() {
    clockStart_ = platform::Time::realtimeSinceStartup();
}

void AdManager::LoadData() {
    LocalSave::GetIntInRange(PLAYER_AD_COUNT, 0, kCountRange);
    LocalSave::GetIntInRange(PLAYER_INTERSTITIAL_AD_COUNT, 0, kCountRange);
}

void AdManager::Count(const std::string& key) {
    LocalSave::AddToInt(key, 1, kCountRange);
}

void AdManager::ShowRewardAD(const std::string& adName, Action doneCallBack,
                             Action failedCallBack) {
    // Here failedCallBack runs before ShowRewardAD returns, so a caller must be ready for it at
    // once.
    if (unattended_ || !provider_->IsReady(AdKind::Rewarded)) {
        Log::Info("advert " + adName + ": no rewarded advert ready");
        if (failedCallBack) failedCallBack();
        return;
    }
    // The manager outlives every advert it starts, so the callback may hold it.
    provider_->Show(AdKind::Rewarded, adName,
                    [this, adName, done = std::move(doneCallBack),
                     failed = std::move(failedCallBack)](bool watched) {
                        if (!watched) {
                            Log::Info("advert " + adName + ": closed before the end, no reward");
                            if (failed) failed();
                            return;
                        }
                        Log::Info("advert " + adName + ": reward earned");
                        RestartInterstitialClock();
                        Count(PLAYER_AD_COUNT);
                        if (done) platform::Tweens().DelayedCall(kRewardDelay, done)->SetRealTime();
                    });
}

void AdManager::ShowInterstitialAD() {
    if (unattended_ || settings_.interstitialInterval <= 0) return;
    if (InterstitialClock() < settings_.interstitialInterval) return;
    // Leaving before the restart keeps the elapsed time, so a later call can show one as soon as
    // the provider is ready.
    if (!provider_->IsReady(AdKind::Interstitial)) return;
    RestartInterstitialClock();
    Count(PLAYER_INTERSTITIAL_AD_COUNT);
    provider_->Show(AdKind::Interstitial, "Interstitial", [](bool) {});
}
