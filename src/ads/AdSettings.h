// SPDX-License-Identifier: MIT
#pragma once
// The advert layer's settings, read from assets/ads.json.
#include <nlohmann/json.hpp>

struct AdSettings {
    float rewardedSeconds = 5;        // length of a rewarded advert [> 0]
    float interstitialSeconds = 3;    // length of an interstitial [> 0]
    float interstitialInterval = 90;  // at most one interstitial per this many seconds; 0: none
};

AdSettings DefaultAdSettings();
// Reads the fields it knows; a missing field keeps its default, a bad one is logged and keeps
// its default too.
AdSettings AdSettingsFrom(const nlohmann::json& settings);
// The settings of the resource "ads"; the defaults, with an error line, when it is missing.
AdSettings LoadAdSettings();
