/*
 * Checks that an event calls its handlers in order, and that a subscription lasts as long as its
 * handle, even when handles are dropped or added while the event is being invoked.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(Events, HandlersRunInSubscriptionOrderUntilUnsubscribed)
{
    Event event;
    std::vector<int> calls;
    Subscription first = event.Subscribe([&] { calls.push_back(1); });
    Subscription second = event.Subscribe([&] { calls.push_back(2); });
    event.Invoke();
    first.Reset();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(Events, DroppedHandleUnsubscribes)
{
    Event event;
    int calls = 0;
    {
        Subscription scoped = event.Subscribe([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Events, ChangesDuringDispatchAreSafe)
{
    Event event;
    std::vector<int> calls;
    // Optional, so that the handler below can destroy the handle in the middle of a dispatch.
    std::optional<Subscription> victim;
    std::optional<Subscription> added;
    Subscription remover = event.Subscribe([&] {
        calls.push_back(1);
        victim.reset();
        // Without this check the second Invoke would subscribe again and replace the handle.
        if (!added)
            added = event.Subscribe([&] { calls.push_back(3); });
    });
    victim = event.Subscribe([&] { calls.push_back(2); });

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1})) << "removed handlers are skipped, added ones wait";
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(Events, HandlerMayUnsubscribeItself)
{
    Event event;
    int calls = 0;
    // Declared before it is assigned because the handler captures it by reference.
    Subscription self;
    self = event.Subscribe([&] {
        ++calls;
        self.Reset();
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}
