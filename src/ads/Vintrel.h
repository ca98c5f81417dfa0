// SPDX-License-Identifier: MIT
#pragma once
// The publisher layer's static facade; analytics calls go on unchanged.
#include <string>

#include "ads/AnalyticsManager.h"

class Vintrel {
  public:
    static void TrackCustomEvent(const std::string& eventName,
                                 const AnalyticsManager::Properties& properties = {}) {
        AnalyticsManager::Instance().TrackCustomEvent(eventName, properties);
    }
};
