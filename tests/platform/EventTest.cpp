/*
 * Covers how events treat changes to their subscribers, above all while a raise is running. A
 * callback is subscribed alone, and removed by the returned id, or with an owner, whose
 * destruction ends it. Removals count at once even in the middle of a raise, while additions wait
 * for the next one. The last test checks the weak reference, which likewise notices when its
 * target is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Event.h"
#include "platform/Weak.h"

using namespace platform;

namespace {

struct Subscriber : Tracked {};

TEST(Events, CallbacksRunInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Events, UnsubscribingInsideACallbackIsSafeAndTakesEffectAtOnce) {
    Event<> event;
    std::vector<std::string> calls;
    Subscriber later;
    int self = 0;
    // The id is known only once Subscribe returns, so the callback captures `self` by reference
    // and reads it when raised.
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
        event.Unsubscribe(&later);
    });
    event.Subscribe(&later, [&] { calls.push_back("later"); });
    event.Subscribe([&] { calls.push_back("last"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last", "last"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Events, CallbackAddedDuringARaiseWaitsForTheNextRaise) {
    Event<> event;
    int added = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++added; }); });
    event.Raise();
    EXPECT_EQ(added, 0);
    event.Raise();
    // The second raise adds yet another callback, but only the one from the first raise runs, so
    // the count is 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST(Events, ADestroyedOwnersCallbackIsDropped) {
    Event<> event;
    int calls = 0;
    {
        Subscriber owner;
        event.Subscribe(&owner, [&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Events, AGoneOwnersCallbackIsFreedByTheNextSubscriptionWithoutARaise) {
    // A static event that subscribers of every scene join and that is seldom raised.
    Event<> event;
    std::weak_ptr<int> held;
    {
        auto payload = std::make_shared<int>(7);
        held = payload;
        Subscriber owner;
        // The callback's copy is the only one left after this block, so `held` shows whether the
        // callback still exists.
        event.Subscribe(&owner, [payload] {});
    }
    EXPECT_FALSE(held.expired()) << "kept until the event is touched again";
    Subscriber next;
    event.Subscribe(&next, [] {});
    EXPECT_TRUE(held.expired()) << "the gone owner's callback and what it held are freed";
    EXPECT_EQ(event.SubscriberCount(), 1u);

    // While raising, the list stays as it is: a callback that destroys an owner and subscribes
    // leaves the entries in place, and the gone owner is not called.
    int calls = 0;
    auto gone = std::make_unique<Subscriber>();
    event.Subscribe(&next, [&] {
        // Destroys the owner before its own entry has had its turn in this raise.
        gone.reset();
        event.Subscribe(&next, [] {});
        ++calls;
    });
    event.Subscribe(gone.get(), [&] { calls += 10; });
    event.Raise();
    // Would be 11 if the gone owner's callback had still run.
    EXPECT_EQ(calls, 1);
    // The empty callback from above, the raising one and the one it added; the gone owner's is not
    // counted.
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST(WeakReferences, ReadEmptyOnceTheTargetIsGone) {
    Weak<Subscriber> weak;
    EXPECT_FALSE(weak);
    {
        Subscriber target;
        weak = &target;
        EXPECT_EQ(weak.Get(), &target);
    }
    // The target was destroyed at the end of the block, and Get now gives null instead of its old
    // address.
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.Get(), nullptr);
}

}  // namespace
