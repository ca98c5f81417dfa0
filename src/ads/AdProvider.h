// SPDX-License-Identifier: MIT
#pragma once
// What the game needs of an advert network. AdManager talks only to this, so a real network
// can stand in for the local one without the game noticing.
#include <functional>
#include <memory>
#include <string>

enum class AdKind { Rewarded, Interstitial };

const char* AdKindName(AdKind kind);  // "rewarded", "interstitial"

// The advert on screen, if any.
struct AdShowing {
    bool showing = false;
    AdKind kind = AdKind::Rewarded;
    std::string placement;
    float remaining = 0;  // seconds until it has played to the end; 0 once it has
};

class AdProvider {
  public:
    // Runs once, on the main loop, when the advert is gone: `watched` is true only when it
    // played to the end (for a rewarded advert, the player has earned the reward).
    using Finished = std::function<void(bool watched)>;

    virtual ~AdProvider() = default;
    // Whether an advert of this kind would be shown now (filled and nothing else showing).
    virtual bool IsReady(AdKind kind) const = 0;
    // Shows an advert under a placement name. A provider that cannot show it calls
    // `finished(false)` before returning.
    virtual void Show(AdKind kind, const std::string& placement, Finished finished) = 0;
    virtual AdShowing Showing() const = 0;
    // How the provider fills, for the dump: "auto", "manual", "none", ...
    virtual std::string FillName() const = 0;

    // Outside control, as a player (or a script) would: the advert played to the end, or its
    // close button was pressed. Both answer false when no advert is showing.
    virtual bool Finish() { return false; }
    virtual bool Close() { return false; }
};

// "auto" (or "local"): the local panel, every advert plays to the end unless closed;
// "manual": the local panel, an advert waits for Finish or Close; "none": nothing is ever
// filled. Anything else is logged and taken as "none".
std::unique_ptr<AdProvider> MakeAdProvider(const std::string& fill);
