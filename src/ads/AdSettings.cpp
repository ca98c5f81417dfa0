// SPDX-License-Identifier: MIT
#include "ads/AdSettings.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/core/Log.h"

// Turns the advert settings resource into an AdSettings that always holds usable numbers. Loading
// fetches the JSON and hands it on; each field starts from its default and is overwritten only by
// a value that passes the check, so one bad entry leaves the others in force.
AdSettings DefaultAdSettings() {
    return AdSettings{};
}

namespace {

// A finite number of seconds, above 0 or (when zeroAllowed) exactly 0.
void ReadSeconds(const nlohmann::json& settings, const char* key, bool zeroAllowed, float& out) {
    if (!settings.contains(key)) return;
    const nlohmann::json& v = settings[key];
    // The type is tested first because get<double> throws on a string or an object. Anything
    // unusable becomes -1, which is never stored.
    const bool number = v.is_number() && std::isfinite(v.get<double>());
    const double d = number ? v.get<double>() : -1;
    if (!number || d < 0 || (d == 0 && !zeroAllowed)) {
        platform::Log::Error(std::string("ads: ") + key + " must be a number of seconds" +
                             (zeroAllowed ? ", 0 or more" : " above 0") + ", not " + v.dump() +
                             "; keeping " + std::to_string(out));
        return;
    }
    out = static_cast<float>(d);
}

}  // namespace

AdSettings AdSettingsFrom(const nlohmann::json& settings) {
    AdSettings s = DefaultAdSettings();
    if (!settings.is_object()) {
        platform::Log::Error("ads: the settings are not a JSON object; using the defaults");
        return s;
    }
    ReadSeconds(settings, "rewardedSeconds", false, s.rewardedSeconds);
    ReadSeconds(settings, "interstitialSeconds", false, s.interstitialSeconds);
    // Only the interval may be 0, which turns interstitials off; an advert's length must be above
    // 0.
    ReadSeconds(settings, "interstitialInterval", true, s.interstitialInterval);
    return s;
}

AdSettings LoadAdSettings() {
    const nlohmann::json* settings = platform::Engine::Get().resources().LoadJson("ads");
    if (settings == nullptr) {
        platform::Log::Error("ads: no settings file ads.json; using the defaults");
        return DefaultAdSettings();
    }
    return AdSettingsFrom(*settings);
}
