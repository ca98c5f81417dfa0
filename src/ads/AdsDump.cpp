// SPDX-License-Identifier: MIT
#include "ads/AdsDump.h"

#include <cmath>

#include "ads/AdManager.h"
#include "ads/AnalyticsManager.h"

namespace {

// Seconds to the millisecond, so that a dump reads the same on every machine.
double Seconds(float s) {
    // Widened to double before scaling: 1.23456 becomes 1234.56, rounds to 1235 and gives 1.235.
    return std::round(static_cast<double>(s) * 1000.0) / 1000.0;
}

}  // namespace

nlohmann::json DumpAds() {
    AdManager& ads = AdManager::Instance();
    // One snapshot serves every field below, so kind, placement and remaining describe the same
    // advert.
    const AdShowing showing = ads.provider().Showing();
    nlohmann::json out = {
        {"fill", ads.provider().FillName()},
        {"showing", showing.showing},
        {"interstitialClock", Seconds(ads.InterstitialClock())},
        {"interstitialInterval", Seconds(ads.settings().interstitialInterval)},
    };
    if (showing.showing) {
        out["kind"] = AdKindName(showing.kind);
        out["placement"] = showing.placement;
        out["remaining"] = Seconds(showing.remaining);
    }
    return out;
}

nlohmann::json DumpAnalytics() {
    nlohmann::json events = nlohmann::json::array();
    // Each event goes through the same text as its line in the file, so bytes that are not valid
    // UTF-8 are already replaced and dumping the result cannot throw on them.
    for (const auto& e : AnalyticsManager::Instance().Events())
        events.push_back(nlohmann::json::parse(AnalyticsManager::Line(e)));
    return {{"analytics", events}};
}
