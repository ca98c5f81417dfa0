#pragma once
// The advert side of the publisher's layer. Placeholder until the local advert layer lands:
// no advert is ever ready, so no reward is ever granted and no interstitial shows.
#include <functional>
#include <string>

#include "foundation/core/Singleton.h"

class AdManager : public Singleton<AdManager> {
  public:
    using Action = std::function<void()>;
    void ShowRewardAD(const std::string& adName, Action doneCallBack, Action failedCallBack) {
        (void)adName, (void)doneCallBack, (void)failedCallBack;
    }
    void ShowInterstitialAD() {}
};
