#pragma once
// The dialogs' one way to the advert layer: a rewarded advert with its done action, and the
// interstitial after a craft or upgrade press. It forwards to AdManager unchanged; a test puts
// a recorder in its place to see what a dialog asked for and to run the done action itself.
#include <functional>
#include <string>

#include "ads/AdManager.h"
#include "foundation/core/Singleton.h"

class AdRequests : public Singleton<AdRequests> {
  public:
    using RewardFn = std::function<void(const std::string& placement, AdManager::Action done)>;
    using InterstitialFn = std::function<void()>;

    // No failure action: a reward that never arrives grants nothing.
    void ShowRewardAD(const std::string& placement, AdManager::Action done);
    void ShowInterstitialAD();

    // Empty restores the advert layer.
    void Replace(RewardFn reward, InterstitialFn interstitial);

  private:
    RewardFn reward_;
    InterstitialFn interstitial_;
};
