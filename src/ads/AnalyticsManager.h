#pragma once
// The analytics side of the publisher's layer. This build has no analytics provider, so an
// event is only written to the log.
#include <map>
#include <string>

#include "foundation/core/Singleton.h"

class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    using Properties = std::map<std::string, std::string>;
    void TrackCustomEvent(const std::string& eventName, const Properties& properties = {});
};
