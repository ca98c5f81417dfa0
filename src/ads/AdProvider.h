// SPDX-License-Identifier: MIT
#pragma once
// What the game needs of an advert network. AdManager talks only to this, so a real network
// can stand in for the local one without the game noticing.
#include <functional>
#include <memory>
#include <string>

#include "foundation/core/SeamSlot.h"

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

// A network without fill: nothing is ever ready, so no reward is ever granted.
class NoFillAdProvider : public AdProvider {
  public:
    bool IsReady(AdKind) const override { return false; }
    void Show(AdKind, const std::string&, Finished finished) override {
        if (finished) finished(false);
    }
    AdShowing Showing() const override { return {}; }
    std::string FillName() const override { return "none"; }
};

// Where a new AdManager gets its first network ("auto"): the spine installs the local one
// (windows/LocalAdProvider.h, whose MakeAdProvider the front ends call after each boot); until
// then every fill is "none".
class AdNetworks {
  public:
    virtual ~AdNetworks() = default;
    static AdNetworks& Get() { return SeamSlot<AdNetworks>::Get(); }
    static void Install(std::unique_ptr<AdNetworks> networks) {
        SeamSlot<AdNetworks>::Install(std::move(networks));
    }
    virtual std::unique_ptr<AdProvider> Make(const std::string& fill) {
        (void)fill;
        return std::make_unique<NoFillAdProvider>();
    }
};
