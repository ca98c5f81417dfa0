// SPDX-License-Identifier: MIT
#pragma once
// The analytics side of the advert layer. Nothing leaves the machine: each event becomes one
// JSON line {"t":<game seconds>,"utc":"<ISO time>","event":"<name>"} kept in memory and, when
// the front end names a file, appended to it.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"

// Where events go. Without a file they stay in memory; without a clock the wall-clock field
// is left out (the headless game, whose runs must be byte-identical).
// The file stays bounded: once past `fileLimit` bytes it is moved aside as FILE.1 (the one
// before dropped) and a fresh file begins.
struct AnalyticsSink {
    std::string filePath;
    std::function<std::string()> utcNow;  // "2026-12-24T01:02:03Z"
    uint64_t fileLimit = 4u << 20;        // bytes, [1, ...]
};

class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    using Properties = std::map<std::string, std::string>;

    void SetSink(AnalyticsSink sink);
    void TrackCustomEvent(const std::string& eventName, const Properties& properties = {});

    // Every event recorded by this run, oldest first, as written.
    const std::vector<nlohmann::ordered_json>& Events() const { return events_; }
    // One event as its line (without the line end).
    static std::string Line(const nlohmann::ordered_json& event);

  private:
    void Append(const std::string& line);

    AnalyticsSink sink_;
    std::vector<nlohmann::ordered_json> events_;
    bool fileFailed_ = false;  // reported once; later events stay in memory
};

// The current time in UTC as "YYYY-MM-DDTHH:MM:SSZ", for front ends that keep a wall clock.
std::string UtcNowIso();
// The events file beside a save file: "<folder of the save>/analytics.jsonl".
std::string AnalyticsFileBeside(const std::string& savePath);
