#pragma once
// The synchronous message bus: identifiers of SendType, payloads as arrays of values.
#include <any>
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
    // go while the game runs) is held through a handle: a delivery runs over a copy of the
    // list, and a target freed while it runs (a flush of destroyed objects, or a catalogue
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

template <class K, class S>
class BaseSend : public Singleton<S> {
  public:
    std::map<K, std::vector<BroadcastCallBack>> broadcastTable;

    void BaseRegisterMsg(K type, const BroadcastCallBack& cb) {
        auto& list = broadcastTable[type];
        // Components freed without unsubscribing leave entries that can never be called.
        std::erase_if(list, [](const BroadcastCallBack& c) { return c.Gone(); });
        for (const auto& c : list)
            if (c == cb) return;
        list.push_back(cb);
    }
    void BaseUnregisterMsg(K type, const BroadcastCallBack& cb) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        for (auto c = list.begin(); c != list.end(); ++c)
            if (*c == cb) {
                list.erase(c);
                return;
            }
    }
    void BaseSendMsg(K type, const MsgArgs& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        // Subscribers may subscribe or unsubscribe while this delivery runs; it goes on unchanged.
        const std::vector<BroadcastCallBack> copy = it->second;
        for (const auto& cb : copy) cb(objs);
    }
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
