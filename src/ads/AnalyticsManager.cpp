// SPDX-License-Identifier: MIT
#include "ads/AnalyticsManager.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/core/Log.h"

// Records analytics events in memory and, when the sink names a file, appends each as one JSON
// line. A failed append stops file writing until a new sink is set, while events keep collecting
// in memory.
void AnalyticsManager::SetSink(AnalyticsSink sink) {
    sink_ = std::move(sink);
    fileFailed_ = false;
}

std::string AnalyticsManager::Line(const nlohmann::ordered_json& event) {
    // Without indentation, and with line breaks in strings escaped, an event stays on one line;
    // invalid UTF-8 is replaced where dump would otherwise throw.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const Properties& properties) {
    nlohmann::ordered_json event;
    // Whole milliseconds: the float clock's last digits say nothing and would only differ.
    event["t"] = std::round(static_cast<double>(platform::Time::time()) * 1000.0) / 1000.0;
    if (sink_.utcNow) event["utc"] = sink_.utcNow();
    event["event"] = eventName;
    if (!properties.empty()) event["properties"] = properties;
    platform::Log::Info("analytics event " + eventName);
    if (!sink_.filePath.empty()) Append(Line(event));
    // Moved last, since the file line above is still built from the event.
    events_.push_back(std::move(event));
}

void AnalyticsManager::Append(const std::string& line) {
    if (fileFailed_) return;
    std::error_code ec;
    // The 1 is the newline. With a limit of 100, 90 bytes plus a 9-byte line still fit; a 10-byte
    // line first moves the file to ".1", replacing the previous one.
    if (std::filesystem::is_regular_file(sink_.filePath, ec) &&
        std::filesystem::file_size(sink_.filePath, ec) + line.size() + 1 > sink_.fileLimit && !ec)
        std::filesystem::rename(sink_.filePath, sink_.filePath + ".1", ec);
    std::ofstream out(sink_.filePath, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (!out) {
        fileFailed_ = true;
        platform::Log::Error("analytics: cannot append to " + sink_.filePath +
                             "; events are kept in memory only");
    }
}

std::string UtcNowIso() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string AnalyticsFileBeside(const std::string& savePath) {
    // A bare "save.db" has an empty parent, which gives "analytics.jsonl" in the working
    // directory.
    return (std::filesystem::path(savePath).parent_path() / "analytics.jsonl").string();
}
