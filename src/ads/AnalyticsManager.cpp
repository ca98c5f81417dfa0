#include "ads/AnalyticsManager.h"

#include "platform/core/Log.h"

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const Properties& properties) {
    std::string line = "analytics event " + eventName;
    for (const auto& [key, value] : properties) line += " " + key + "=" + value;
    platform::Log::Info(line);
}
