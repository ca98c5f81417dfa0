// SPDX-License-Identifier: MIT
#pragma once
// The game booted on a prepared save, with the dialogs' advert and analytics calls recorded
// instead of sent, and the bus messages the dialogs send written down in order.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/BuildMgr.h"
#include "economy/CurrencyMgr.h"
#include "foundation/core/Send.h"
#include "foundation/windows/BaseWindow.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiQueries.h"
#include "platform/ui/Widgets.h"
#include "support/TestSupport.h"
#include "windows/AdRequests.h"
#include "windows/CraftHandOff.h"

// Kept apart from other fixtures of the same test program.
namespace dialogtest {

// What the dialogs asked of the advert and analytics layer.
struct AdLog {
    std::vector<std::string> rewards;      // placements, in order
    std::vector<AdManager::Action> dones;  // their done actions, same order
    std::vector<std::string> events;       // analytics events
    int interstitials = 0;
    // Everything in one sequence, to check orders across kinds: "reward SpaceSheep", ...
    std::vector<std::string>* sequence = nullptr;
};

// Bus messages as they arrive: name and payload.
class BusLog {
  public:
    struct Entry {
        SendType type;
        MsgArgs args;
    };
    std::vector<Entry> entries;
    std::vector<std::string>* sequence = nullptr;
    // Runs when a message arrives, before it is written down (to look at the game then).
    std::function<void(SendType)> onMessage;

    void Listen(std::initializer_list<SendType> types) {
        for (SendType t : types) {
            listeners_.push_back(std::make_unique<Listener>(this, t));
            Send::RegisterMsg(t, BroadcastCallBack::Bind<&Listener::On>(listeners_.back().get()));
        }
    }
    int Count(SendType t) const {
        int n = 0;
        for (const Entry& e : entries) n += e.type == t ? 1 : 0;
        return n;
    }
    const Entry* Last(SendType t) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->type == t) return &*it;
        return nullptr;
    }
    template <class V>
    V Arg(SendType t, size_t i) const {
        const Entry* e = Last(t);
        if (e == nullptr || i >= e->args.size()) return V{};
        const V* v = std::any_cast<V>(&e->args[i]);
        return v != nullptr ? *v : V{};
    }

  private:
    struct Listener {
        Listener(BusLog* log, SendType type) : log_(log), type_(type) {}
        void On(const MsgArgs& args) {
            if (log_->onMessage) log_->onMessage(type_);
            log_->entries.push_back({type_, args});
            if (log_->sequence != nullptr) log_->sequence->push_back("send " + EnumName(type_));
        }
        BusLog* log_;
        SendType type_;
    };
    std::vector<std::unique_ptr<Listener>> listeners_;
};

class DialogTest : public GameTest {
  protected:
    using Saved = std::vector<std::pair<std::string, int32_t>>;

    // Boots a game whose save holds `saved` (integer keys), runs its first frame, and puts the
    // recorder in place of the advert layer.
    void Boot(const Saved& saved = {}) {
        auto store = std::make_unique<platform::MemoryStore>();
        for (const auto& [key, value] : saved) store->SetInt(key, value);
        GameApp::Boot(GameOptions{}, std::move(store));
        RunFrames(1);
        RecordAds();
    }
    void RecordAds() {
        AdRequests::Instance().Replace(
            [this](const std::string& placement, AdManager::Action done) {
                ads.rewards.push_back(placement);
                ads.dones.push_back(std::move(done));
                if (ads.sequence != nullptr) ads.sequence->push_back("reward " + placement);
            },
            [this] { ++ads.interstitials; },
            [this](const std::string& name) { ads.events.push_back(name); });
    }

    // How many ChangeBuildTipState messages the hand-off of a recipe sends by itself, on a game
    // booted from `saved`: drawing the function in its new state may already disable the build
    // button. The game is booted afresh afterwards, with nothing recorded yet.
    int TipsFromHandOff(const Saved& saved, FunctionCdt f, FunctionState state) {
        Boot(saved);
        bus = BusLog{};
        bus.Listen({SendType::ChangeBuildTipState});
        CraftHandOff::Start(*BuildMgr::Instance().GetBuildData(f), ToInt(f), state);
        const int tips = bus.Count(SendType::ChangeBuildTipState);
        ResetProcessState();
        bus = BusLog{};
        ads = AdLog{};
        Boot(saved);
        return tips;
    }

    // The saved level key of a function on level 1 of the game ("BUILDLV1001").
    static std::string LevelKey(int function) {
        return "BUILDLV" + std::to_string(100 + function) + "1";
    }
    static std::string LevelKey(FunctionCdt f) { return LevelKey(ToInt(f)); }
    static constexpr const char* kBuildNum = "BUILDNUM1";

    // Frames until `done` holds, at most `limit`; false when it never did.
    static bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }
    // Open, with the opening animation finished.
    static bool Settled(const BaseWindow* w) {
        return w != nullptr && w->hasOpen && w->tweener == nullptr;
    }

    // A press at the middle of the object on the screen, routed like a player's finger.
    static void TapMiddle(const platform::GameObject* obj) {
        platform::UiLayout::Build();
        auto rect = platform::UiLayout::ScreenRect(obj);
        ASSERT_TRUE(rect.has_value()) << obj->Path();
        platform::TapScreen({rect->x + rect->w / 2, rect->y + rect->h / 2});
        RunFrames(1);
    }

    // Presses a shown button object directly (list cells share their names, so no path).
    static void Press(const platform::GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->Path();
        platform::Button* b = obj->GetComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << obj->Path();
        b->Press();
    }

    static bool ShownIn(const platform::GameObject* root, const std::string& path) {
        const platform::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
        return o != nullptr && o->activeInHierarchy();
    }
    static std::string TextIn(const platform::GameObject* root, const std::string& path) {
        const platform::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
        const platform::Text* t = o != nullptr ? o->GetComponent<platform::Text>() : nullptr;
        return t != nullptr ? t->text : "<no label at " + path + ">";
    }
    static std::string SpriteIn(const platform::GameObject* root, const std::string& path) {
        const platform::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
        const platform::Image* i = o != nullptr ? o->GetComponent<platform::Image>() : nullptr;
        return i != nullptr ? i->spriteName() : "<no image at " + path + ">";
    }
    static MatNum& Stock(PickCdt m) { return *CurrencyMgr::Instance().GetMatNum(m); }

    AdLog ads;
    BusLog bus;
};

}  // namespace dialogtest
