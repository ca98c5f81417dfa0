// SPDX-License-Identifier: MIT
#pragma once
// The advert layer as the sim reports it.
#include <nlohmann/json.hpp>

// {"fill", "showing", "kind", "placement", "remaining", "interstitialClock",
//  "interstitialInterval"}; kind, placement and remaining only while an advert shows.
nlohmann::json DumpAds();
// {"analytics": [event, ...]} with every event of this run.
nlohmann::json DumpAnalytics();
