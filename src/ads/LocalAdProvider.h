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
