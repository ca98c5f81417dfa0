// SPDX-License-Identifier: MIT
#pragma once
// The advert network that ships with the game: nothing leaves the machine. An "advert" is the
// full-screen panel of AdWindow with a countdown; it has played to the end when the countdown
// runs out (Auto) or when told so (Manual, for scripts), and its close button ends it early.
#include <memory>
#include <string>

#include "ads/AdProvider.h"
#include "platform/time/Tween.h"

class LocalAdProvider : public AdProvider {
  public:
    enum class Mode { Auto, Manual };
    explicit LocalAdProvider(Mode mode) : mode_(mode) {}
    ~LocalAdProvider() override;

    bool IsReady(AdKind kind) const override;
    void Show(AdKind kind, const std::string& placement, Finished finished) override;
    AdShowing Showing() const override;
    std::string FillName() const override { return mode_ == Mode::Auto ? "auto" : "manual"; }
    bool Finish() override;
    bool Close() override;

  private:
    void Tick(float remaining);
    void CountdownOver();
    void End(bool watched);

    Mode mode_;
    AdShowing showing_;
    Finished finished_;
    platform::TweenPtr countdown_;
    // Callbacks the engine holds (tween, close button) check this before they touch us.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// "auto" (or "local"): the local panel, every advert plays to the end unless closed;
// "manual": the local panel, an advert waits for Finish or Close; "none": nothing is ever
// filled. Anything else is logged and taken as "none".
std::unique_ptr<AdProvider> MakeAdProvider(const std::string& fill);

// The networks the spine installs for a new AdManager: MakeAdProvider's.
class LocalAdNetworks : public AdNetworks {
  public:
    std::unique_ptr<AdProvider> Make(const std::string& fill) override {
        return MakeAdProvider(fill);
    }
};
