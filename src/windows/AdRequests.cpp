// SPDX-License-Identifier: MIT
#include "windows/AdRequests.h"

// Each request first checks its own replacement function: a set one takes the call and the manager
// is not reached, an empty one lets it through to AdManager or AnalyticsManager.
void AdRequests::ShowRewardAD(const std::string& placement, AdManager::Action done) {
    if (reward_) {
        reward_(placement, std::move(done));
        return;
    }
    AdManager::Instance().ShowRewardAD(placement, std::move(done), nullptr);
}

void AdRequests::ShowInterstitialAD() {
    if (interstitial_) {
        interstitial_();
        return;
    }
    AdManager::Instance().ShowInterstitialAD();
}

void AdRequests::TrackCustomEvent(const std::string& eventName) {
    if (track_) {
        track_(eventName);
        return;
    }
    AnalyticsManager::Instance().TrackCustomEvent(eventName);
}

// Overwrites all three together, so a function passed empty here sends that kind of request back
// to its manager.
void AdRequests::Replace(RewardFn reward, InterstitialFn interstitial, TrackFn track) {
    reward_ = std::move(reward);
    interstitial_ = std::move(interstitial);
    track_ = std::move(track);
}
