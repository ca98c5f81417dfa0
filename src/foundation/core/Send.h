// SPDX-License-Identifier: MIT
#pragma once
// The synchronous message bus: identifiers of SendType, payloads as arrays of values.
#include <algorithm>
#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"
#include "platform/scene/Handle.h"

using MsgArgs = std::vector<std::any>;

// The one empty payload every message without arguments carries.
const MsgArgs& EmptyArgs();

// A callable bound to one target and one method; equal when both match, so a subscriber
// unsubscribes by building a fresh callback for the same target and method.
class BroadcastCallBack {
  public:
    using Fn = std::function<void(const MsgArgs&)>;
    BroadcastCallBack(const void* target, const void* method, Fn fn)
        : target_(target), method_(method), fn_(std::move(fn)) {}

    // A target with a life token (every scene component, and the other subscribers that can
    // go while the game runs) is held through a handle: a delivery runs over the list as it
    // began, and a target freed while it runs (a flush of destroyed objects, or a catalogue
    // rebuilt, inside a handler) is skipped instead of called. Targets without one live for
    // the whole run.
    template <auto Method, class T>
    static BroadcastCallBack Bind(T* target) {
        if constexpr (requires { target->Life().Watch(); }) {
            BroadcastCallBack cb(target, MethodTag<Method>(),
                                 [handle = platform::Handle<T>(target)](const MsgArgs& args) {
                                     if (T* alive = handle.get()) (alive->*Method)(args);
                                 });
            cb.life_ = target->Life().Watch();
            cb.watched_ = true;
            return cb;
        } else {
            return BroadcastCallBack(target, MethodTag<Method>(),
                                     [target](const MsgArgs& args) { (target->*Method)(args); });
        }
    }

    void operator()(const MsgArgs& args) const { fn_(args); }
    // Two callbacks for the same target and method; a gone target equals nothing, so a new
    // component at a freed one's address subscribes afresh.
    bool operator==(const BroadcastCallBack& o) const {
        return target_ == o.target_ && method_ == o.method_ && !Gone() && !o.Gone();
    }
    // The target had a life token and has been freed.
    bool Gone() const { return watched_ && life_.expired(); }

  private:
    template <auto Method>
    static const void* MethodTag() {
        static const char tag = 0;
        return &tag;
    }
    const void* target_;
    const void* method_;
    Fn fn_;
    std::weak_ptr<char> life_;
    bool watched_ = false;
};

// The subscribers of one identifier, in subscription order. A delivery calls exactly those
// subscribed when it began (a target freed meanwhile excepted, see BroadcastCallBack), however
// the list changes under it: entries are stamped with the bus's clock when they come and go,
// and those that went are only erased once no delivery runs. The entries never move while a
// delivery calls one of them (a deque grows at its end without moving them), so nothing is
// copied per message.
class SubscriberList {
  public:
    struct Entry {
        BroadcastCallBack cb;
        uint64_t added = 0;
        uint64_t removed = kNever;
    };
    static constexpr uint64_t kNever = UINT64_MAX;

    // Live subscriptions.
    size_t size() const {
        return static_cast<size_t>(std::count_if(
            entries.begin(), entries.end(), [](const Entry& e) { return e.removed == kNever; }));
    }
    bool empty() const { return size() == 0; }

  private:
    template <class K, class S>
    friend class BaseSend;
    std::deque<Entry> entries;
};

template <class K, class S>
class BaseSend : public Singleton<S> {
  public:
    std::map<K, SubscriberList> broadcastTable;

    void BaseRegisterMsg(K type, const BroadcastCallBack& cb) {
        auto& list = broadcastTable[type].entries;
        // Components freed without unsubscribing leave entries that can never be called.
        for (auto& e : list)
            if (e.removed == SubscriberList::kNever && e.cb.Gone()) Remove(e);
        for (const auto& e : list)
            if (e.removed == SubscriberList::kNever && e.cb == cb) return;
        list.push_back({cb, ++clock_});
        EraseRemoved();
    }
    void BaseUnregisterMsg(K type, const BroadcastCallBack& cb) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        for (auto& e : it->second.entries)
            if (e.removed == SubscriberList::kNever && e.cb == cb) {
                Remove(e);
                EraseRemoved();
                return;
            }
    }
    // Subscribers may subscribe or unsubscribe while this delivery runs, and send messages of
    // their own (delivered completely first); this delivery goes on over the list it began with.
    void BaseSendMsg(K type, const MsgArgs& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        const uint64_t began = ++clock_;
        const std::deque<SubscriberList::Entry>& list = it->second.entries;
        const size_t n = list.size();  // later entries came after `began`
        ++delivering_;
        for (size_t i = 0; i < n; ++i) {
            const SubscriberList::Entry& e = list[i];
            if (e.added < began && e.removed > began) e.cb(objs);
        }
        --delivering_;
        EraseRemoved();
    }

  private:
    void Remove(SubscriberList::Entry& e) {
        e.removed = ++clock_;
        anyRemoved_ = true;
    }
    // Outside every delivery, the entries that went are dropped.
    void EraseRemoved() {
        if (delivering_ > 0 || !anyRemoved_) return;
        anyRemoved_ = false;
        for (auto& [type, list] : broadcastTable)
            std::erase_if(list.entries, [](const SubscriberList::Entry& e) {
                return e.removed != SubscriberList::kNever;
            });
    }

    uint64_t clock_ = 0;  // advanced by every subscription, unsubscription and delivery
    int delivering_ = 0;  // deliveries under way, nested ones included
    bool anyRemoved_ = false;
};

class Send : public BaseSend<SendType, Send> {
  public:
    static void RegisterMsg(SendType type, const BroadcastCallBack& cb) {
        Instance().BaseRegisterMsg(type, cb);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& cb) {
        Instance().BaseUnregisterMsg(type, cb);
    }
    static void SendMsg(SendType type, const MsgArgs& objs = EmptyArgs()) {
        Instance().BaseSendMsg(type, objs);
    }
};
