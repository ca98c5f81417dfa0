// SPDX-License-Identifier: MIT
#pragma once
// The game's side of the advert layer: rewarded adverts under placement names, interstitials
// at most once per interval. Which network shows them is the provider's business.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ads/AdProvider.h"
#include "ads/AdSettings.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Singleton.h"

class AdManager : public Singleton<AdManager> {
  public:
    using Action = std::function<void()>;
    // Seconds between the reward being earned and the done action running.
    static constexpr float kRewardDelay = 0.1f;

    const std::string PLAYER_AD_COUNT = "PLAYER_AD_COUNT";
    const std::string PLAYER_INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    // Both counts only ever grow by one from 0, and stop at the largest int.
    static constexpr IntRange kCountRange{0, std::numeric_limits<int32_t>::max(), "adverts"};

    // Settings from ads.json; the local provider, playing every advert to the end.
    AdManager();
    ~AdManager();

    // A null provider is taken as one that never fills.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider() { return *provider_; }
    const AdProvider& provider() const { return *provider_; }
    const AdSettings& settings() const { return settings_; }
    void SetSettings(const AdSettings& settings) { settings_ = settings; }

    // `doneCallBack` runs once, on the main loop, kRewardDelay seconds after the player has
    // earned the reward; never when no advert is ready, it fails, or it is closed early
    // (then `failedCallBack` runs, when given).
    void ShowRewardAD(const std::string& adName, Action doneCallBack, Action failedCallBack = {});
    // Shows an interstitial when the interval has passed since the last interstitial or
    // rewarded reward, and nothing else is showing. The caller relies on no result.
    void ShowInterstitialAD();

    // Reads both saved counts at the level's start, so a damaged one is named then.
    void LoadData();

    // Seconds since the interstitial clock last started again (real time).
    float InterstitialClock() const;

    // Nobody at the screen (the island plays the time it was closed): no advert shows, none
    // is granted, and the interstitial clock stands still until it ends.
    void SetUnattended(bool unattended);
    bool unattended() const { return unattended_; }

  private:
    void RestartInterstitialClock();
    void Count(const std::string& key);

    AdSettings settings_;
    std::unique_ptr<AdProvider> provider_;
    float clockStart_ = 0;  // real time of the last interstitial or reward
    bool unattended_ = false;
    float unattendedSince_ = 0;
};
