// SPDX-License-Identifier: MIT
// The message bus: subscription rules and delivery while subscribers change the lists.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/Send.h"
#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace {

// Collects the names of handlers in the order they run, in one list shared by the whole process,
// and compares that list after each message. Listener objects and scene components write to it;
// Deliver empties it, sends one message and returns what was recorded. This works because a
// message is delivered before SendMsg returns. Most cases change the subscriptions from inside a
// handler, through `during`, and then send a second message to see the lasting effect.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A subscriber whose two handlers record their calls; `during` runs inside OnA.
struct Listener {
    explicit Listener(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> during;
    // Keeps the address, not the contents, so a test can tell whether the very same array arrived.
    // It may be followed only while that array exists.
    const MsgArgs* lastArgs = nullptr;

    void OnA(const MsgArgs& args) {
        lastArgs = &args;
        // Recorded before `during` runs, so calls caused by a nested message are listed after the
        // handler that sent it.
        Calls().push_back(name + ".A");
        if (during) during();
    }
    void OnB(const MsgArgs& args) {
        lastArgs = &args;
        Calls().push_back(name + ".B");
    }
    // Makes a new callback on each call. Unsubscribing with it still works, because callbacks are
    // compared by target and method, not by identity.
    BroadcastCallBack A() { return BroadcastCallBack::Bind<&Listener::OnA>(this); }
    BroadcastCallBack B() { return BroadcastCallBack::Bind<&Listener::OnB>(this); }
};

class BusTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The list is static and outlives a test, so the entries of the one before must go.
        Calls().clear();
    }
    static std::vector<std::string> Deliver(SendType type) {
        Calls().clear();
        Send::SendMsg(type);
        return Calls();
    }
};

TEST_F(BusTest, OneSubscriptionPerTargetAndMethod) {
    Listener one{"one"}, two{"two"};
    Send::RegisterMsg(SendType::MainTopView, one.A());
    // The second identical subscription is dropped without an error. The others are called in the
    // order in which they subscribed.
    Send::RegisterMsg(SendType::MainTopView, one.A());
    Send::RegisterMsg(SendType::MainTopView, one.B());  // another method: another subscription
    Send::RegisterMsg(SendType::MainTopView, two.A());  // another target likewise
    EXPECT_EQ(Deliver(SendType::MainTopView),
              (std::vector<std::string>{"one.A", "one.B", "two.A"}));

    Send::UnregisterMsg(SendType::MainTopView, one.A());
    EXPECT_EQ(Deliver(SendType::MainTopView), (std::vector<std::string>{"one.B", "two.A"}));
}

TEST_F(BusTest, UnknownUnsubscriptionsAndUnknownMessagesDoNothing) {
    Listener one{"one"};
    Send::UnregisterMsg(SendType::AddWork, one.A());  // identifier never subscribed to
    Send::RegisterMsg(SendType::AddWork, one.A());
    Send::UnregisterMsg(SendType::AddWork, one.B());  // callback never subscribed
    EXPECT_EQ(Deliver(SendType::AddWork), std::vector<std::string>{"one.A"});
    EXPECT_TRUE(Deliver(SendType::FruitShow).empty());

    // The identifier keeps its (now empty) list once it has been subscribed to.
    Send::UnregisterMsg(SendType::AddWork, one.A());
    EXPECT_TRUE(Deliver(SendType::AddWork).empty());
    // An emptied list and one that never existed are different things in the table. FruitShow was
    // sent above and still has no entry, so sending must look the list up without creating it.
    ASSERT_EQ(Send::Instance().broadcastTable.count(SendType::AddWork), 1u);
    EXPECT_TRUE(Send::Instance().broadcastTable.at(SendType::AddWork).empty());
    EXPECT_EQ(Send::Instance().broadcastTable.count(SendType::FruitShow), 0u);
}

TEST_F(BusTest, AnUnsubscriptionDuringDeliveryTakesEffectFromTheNextMessage) {
    Listener first{"first"}, second{"second"};
    // `first` runs before `second` and removes it, yet `second` is still called this time, because
    // a delivery keeps to the subscribers it began with. The second message repeats the removal,
    // which then does nothing.
    first.during = [&] { Send::UnregisterMsg(SendType::ShowBottom, second.A()); };
    Send::RegisterMsg(SendType::ShowBottom, first.A());
    Send::RegisterMsg(SendType::ShowBottom, second.A());
    EXPECT_EQ(Deliver(SendType::ShowBottom), (std::vector<std::string>{"first.A", "second.A"}));
    EXPECT_EQ(Deliver(SendType::ShowBottom), std::vector<std::string>{"first.A"});
}

TEST_F(BusTest, ASubscriptionDuringDeliveryIsFirstCalledByTheNextMessage) {
    Listener first{"first"}, late{"late"};
    // Runs during the second message too, but late.B is subscribed by then, so it is neither added
    // nor called twice.
    first.during = [&] { Send::RegisterMsg(SendType::ShowBottom, late.B()); };
    Send::RegisterMsg(SendType::ShowBottom, first.A());
    EXPECT_EQ(Deliver(SendType::ShowBottom), std::vector<std::string>{"first.A"});
    EXPECT_EQ(Deliver(SendType::ShowBottom), (std::vector<std::string>{"first.A", "late.B"}));
}

TEST_F(BusTest, AMessageSentByASubscriberIsDeliveredCompletelyFirst) {
    Listener outer{"outer"}, inner1{"inner1"}, inner2{"inner2"}, after{"after"};
    // The inner message goes to both of its subscribers before SendMsg returns to outer.A; only
    // then does the outer delivery move on to after.B.
    outer.during = [] { Send::SendMsg(SendType::UpgradeRefresh); };
    Send::RegisterMsg(SendType::BuildDataUp, outer.A());
    Send::RegisterMsg(SendType::BuildDataUp, after.B());
    Send::RegisterMsg(SendType::UpgradeRefresh, inner1.B());
    Send::RegisterMsg(SendType::UpgradeRefresh, inner2.B());
    EXPECT_EQ(Deliver(SendType::BuildDataUp),
              (std::vector<std::string>{"outer.A", "inner1.B", "inner2.B", "after.B"}));
}

// Each delivery, nested ones too, calls the subscribers of the moment it began.
TEST_F(BusTest, ANestedDeliveryOfTheSameMessageSeesTheListAsItBegan) {
    Listener outer{"outer"}, added{"added"}, removed{"removed"}, after{"after"};
    int depth = 0;
    outer.during = [&] {
        // Without this stop the inner call of outer.A would send again, and the nesting would
        // never end.
        if (++depth > 1) return;  // only the outer call changes the list and sends again
        Send::RegisterMsg(SendType::ShowBottom, added.B());
        Send::UnregisterMsg(SendType::ShowBottom, removed.B());
        Send::SendMsg(SendType::ShowBottom);
    };
    // The list begins as outer, removed, after and is outer, after, added when the inner message
    // starts. The inner delivery calls those three, and then the outer one goes on with removed
    // and after.
    Send::RegisterMsg(SendType::ShowBottom, outer.A());
    Send::RegisterMsg(SendType::ShowBottom, removed.B());
    Send::RegisterMsg(SendType::ShowBottom, after.B());
    // Inner: the one added already, the one removed no longer; outer: the list it began with.
    EXPECT_EQ(Deliver(SendType::ShowBottom),
              (std::vector<std::string>{"outer.A", "outer.A", "after.B", "added.B", "removed.B",
                                        "after.B"}));
    EXPECT_EQ(Send::Instance().broadcastTable.at(SendType::ShowBottom).size(), 3u);
    outer.during = nullptr;
    EXPECT_EQ(Deliver(SendType::ShowBottom),
              (std::vector<std::string>{"outer.A", "after.B", "added.B"}));
}

// A subscriber that goes and comes back during a delivery is heard once by it, at its old
// place, and afterwards once, at its new place.
TEST_F(BusTest, ASubscriberThatLeavesAndComesBackDuringADeliveryIsHeardOnce) {
    Listener first{"first"}, hopper{"hopper"}, last{"last"};
    first.during = [&] {
        // Many rounds, so that anything a round left behind in the list would pile up and show in
        // the size checked below.
        for (int i = 0; i < 50; ++i) {
            Send::UnregisterMsg(SendType::ShowBottom, hopper.B());
            Send::RegisterMsg(SendType::ShowBottom, hopper.B());
        }
    };
    Send::RegisterMsg(SendType::ShowBottom, first.A());
    Send::RegisterMsg(SendType::ShowBottom, hopper.B());
    Send::RegisterMsg(SendType::ShowBottom, last.B());
    EXPECT_EQ(Deliver(SendType::ShowBottom),
              (std::vector<std::string>{"first.A", "hopper.B", "last.B"}));
    first.during = nullptr;
    // Fifty departures and returns must leave three entries, with nothing kept for the ones that
    // left.
    EXPECT_EQ(Send::Instance().broadcastTable.at(SendType::ShowBottom).size(), 3u);
    EXPECT_EQ(Deliver(SendType::ShowBottom),
              (std::vector<std::string>{"first.A", "last.B", "hopper.B"}));
}

// A handler that subscribes many others makes the list grow while it is being called.
TEST_F(BusTest, AListThatGrowsUnderARunningHandlerKeepsThatHandlerIntact) {
    Listener grower{"grower"};
    std::vector<std::unique_ptr<Listener>> crowd;
    grower.during = [&] {
        for (int i = 0; i < 200; ++i) {
            // Each listener has its own allocation, so its address stays the same while the vector
            // grows. The callbacks hold that address and would point at moved objects if the
            // listeners were stored by value.
            crowd.push_back(std::make_unique<Listener>("c" + std::to_string(i)));
            Send::RegisterMsg(SendType::ShowBottom, crowd.back()->B());
        }
        // Still this handler's own state, after the list moved on under it.
        Calls().push_back(grower.name + ".done");
    };
    Send::RegisterMsg(SendType::ShowBottom, grower.A());
    // None of the 200 newcomers is called by the delivery during which they subscribed.
    EXPECT_EQ(Deliver(SendType::ShowBottom), (std::vector<std::string>{"grower.A", "grower.done"}));
    // Otherwise the next message would subscribe another 200. Now it reaches the grower and the
    // first 200, 201 calls in all.
    grower.during = nullptr;
    EXPECT_EQ(Deliver(SendType::ShowBottom).size(), 201u);
}

TEST_F(BusTest, PayloadsReachEverySubscriberAsTheSameArray) {
    Listener one{"one"}, two{"two"};
    Send::RegisterMsg(SendType::SendTreasure, one.B());
    Send::RegisterMsg(SendType::SendTreasure, two.B());

    Send::SendMsg(SendType::SendTreasure);
    // A message sent without a payload hands out the one shared empty array, so a handler always
    // gets a valid reference.
    EXPECT_EQ(one.lastArgs, &EmptyArgs());
    EXPECT_EQ(two.lastArgs, &EmptyArgs());
    EXPECT_TRUE(EmptyArgs().empty());

    const MsgArgs payload{std::any(int32_t{5}), std::any(int32_t{6}), std::any(int32_t{7})};
    Send::SendMsg(SendType::SendTreasure, payload);
    // Equal addresses show that the payload is passed on by reference and not copied for each
    // subscriber.
    EXPECT_EQ(one.lastArgs, &payload);
    EXPECT_EQ(two.lastArgs, &payload);
    // any_cast needs the exact type that was put in; another integer type would throw
    // std::bad_any_cast.
    EXPECT_EQ(std::any_cast<int32_t>(payload[2]), 7);
}

// A scene behaviour that listens while it lives, as the game's components do.
struct ListeningComponent : platform::Component {
    // Set after the component has been added. That is early enough, because only On reads it, when
    // a message arrives.
    std::string name;
    void Awake() override {
        Send::RegisterMsg(SendType::CloseGroundAD,
                          BroadcastCallBack::Bind<&ListeningComponent::On>(this));
    }
    void OnDestroy() override {
        // Must name the same target and method as the subscription in Awake, or it would not be
        // found and the entry would stay.
        Send::UnregisterMsg(SendType::CloseGroundAD,
                            BroadcastCallBack::Bind<&ListeningComponent::On>(this));
    }
    void On(const MsgArgs&) { Calls().push_back(name); }
};

TEST_F(BusTest, AComponentFreedDuringADeliveryIsSkippedAndTheOthersStillHearIt) {
    platform::Scene& scene = platform::Engine::Get().scene();
    Listener first{"first"};
    Send::RegisterMsg(SendType::CloseGroundAD, first.A());
    auto make = [&scene](const std::string& name) {
        auto* c = scene.CreateObject(name)->AddComponent<ListeningComponent>();
        c->name = name;
        return c;
    };
    ListeningComponent* doomed = make("doomed");
    make("kept");
    // The first subscriber frees the doomed one before the delivery reaches it.
    first.during = [&] {
        // Destroy only marks the object; FlushDestroyed frees it at once, in the middle of the
        // delivery. A plain unsubscription would still let this delivery call it, but a freed
        // component has to be skipped, since calling it would use memory that is gone.
        scene.Destroy(doomed->gameObject());
        scene.FlushDestroyed();
    };
    EXPECT_EQ(Deliver(SendType::CloseGroundAD), (std::vector<std::string>{"first.A", "kept"}));
    // The lambda still holds the pointer to the freed component and must not run again.
    first.during = nullptr;
    EXPECT_EQ(Deliver(SendType::CloseGroundAD), (std::vector<std::string>{"first.A", "kept"}));
}

TEST_F(BusTest, AComponentOnlyMarkedForDestructionStillHearsTheDeliveryUnderWay) {
    platform::Scene& scene = platform::Engine::Get().scene();
    Listener first{"first"};
    Send::RegisterMsg(SendType::CloseGroundAD, first.A());
    auto* later = scene.CreateObject("later")->AddComponent<ListeningComponent>();
    later->name = "later";
    // No flush here, so the component still exists when its turn comes and can be called like any
    // other.
    first.during = [&] { scene.Destroy(later->gameObject()); };  // freed at the frame's end
    EXPECT_EQ(Deliver(SendType::CloseGroundAD), (std::vector<std::string>{"first.A", "later"}));
    // Now the component is freed and its OnDestroy takes the subscription away, so the next
    // message reaches only `first`.
    scene.FlushDestroyed();
    first.during = nullptr;
    EXPECT_EQ(Deliver(SendType::CloseGroundAD), std::vector<std::string>{"first.A"});
}

// Forgets to unsubscribe: its entry outlives it.
struct ForgetfulComponent : platform::Component {
    std::string name;
    // There is no OnDestroy to match, so freeing the component leaves its entry in the list.
    void Listen() {
        Send::RegisterMsg(SendType::ChangeMid,
                          BroadcastCallBack::Bind<&ForgetfulComponent::On>(this));
    }
    void On(const MsgArgs&) { Calls().push_back(name); }
};

TEST_F(BusTest, AFreedComponentsLeftoverEntryNeitherRunsNorBlocksANewSubscriber) {
    platform::Scene& scene = platform::Engine::Get().scene();
    auto* old = scene.CreateObject("old")->AddComponent<ForgetfulComponent>();
    old->name = "old";
    old->Listen();
    // Made while the component is alive, so the test has a callback of its own to examine once the
    // target is gone.
    const BroadcastCallBack leftover = BroadcastCallBack::Bind<&ForgetfulComponent::On>(old);
    scene.Destroy(old->gameObject());
    scene.FlushDestroyed();
    EXPECT_TRUE(leftover.Gone());
    // A callback whose target is gone equals nothing, not even itself. Otherwise a new component
    // at the same address could be taken for the old one, and its subscription dropped as a
    // duplicate.
    EXPECT_FALSE(leftover == leftover);
    EXPECT_TRUE(Deliver(SendType::ChangeMid).empty());

    // Whatever address the next one gets, it is heard, once.
    auto* fresh = scene.CreateObject("fresh")->AddComponent<ForgetfulComponent>();
    fresh->name = "fresh";
    fresh->Listen();
    // Between living callbacks the rule of one subscription still holds, so this second call adds
    // nothing.
    fresh->Listen();
    EXPECT_EQ(Deliver(SendType::ChangeMid), std::vector<std::string>{"fresh"});
    // Only the new entry is left; the one the freed component left behind is no longer in the
    // list.
    EXPECT_EQ(Send::Instance().broadcastTable.at(SendType::ChangeMid).size(), 1u);
}

}  // namespace
