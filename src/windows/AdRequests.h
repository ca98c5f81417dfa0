// SPDX-License-Identifier: MIT
#pragma once
// The dialogs' one way to the advert and analytics layer: a rewarded advert with its done
// action, the interstitial after a craft or upgrade press, and the analytics events. It
// forwards to AdManager and AnalyticsManager unchanged; a test puts a recorder in its place to
// see what a dialog asked for and to run the done action itself.
#include <functional>
#include <string>

#include "ads/AdManager.h"
#include "ads/AnalyticsManager.h"
#include "foundation/core/Singleton.h"

class AdRequests : public Singleton<AdRequests> {
  public:
    using RewardFn = std::function<void(const std::string& placement, AdManager::Action done)>;
    using InterstitialFn = std::function<void()>;
    using TrackFn = std::function<void(const std::string& eventName)>;

    // No failure action: a reward that never arrives grants nothing.
    void ShowRewardAD(const std::string& placement, AdManager::Action done);
    void ShowInterstitialAD();
    // One analytics event, without properties.
    void TrackCustomEvent(const std::string& eventName);

    // Empty functions restore the layer.
    void Replace(RewardFn reward, InterstitialFn interstitial, TrackFn track);

  private:
    RewardFn reward_;
    InterstitialFn interstitial_;
    TrackFn track_;
};
