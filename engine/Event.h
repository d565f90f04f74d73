#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Event;

// A handle on one subscription. Dropping or resetting it unsubscribes, so a
// subscription kept as a member cannot outlive its subscriber.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();
    bool IsActive() const { return event != nullptr; }

private:
    friend class Event;
    Subscription(Event* source, std::uint64_t handlerId) : event(source), id(handlerId) {}
    Event* event = nullptr;
    std::uint64_t id = 0;
};

// A static event without arguments. Handlers run in subscription order.
// During a dispatch a handler may subscribe or unsubscribe anything: handlers
// added then wait for the next dispatch, handlers removed then are not called.
// Events are meant to be static members, which outlive every subscription.
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void()> handler);
    void Invoke();
    std::size_t SubscriberCount() const { return handlers.size(); }

private:
    friend class Subscription;
    struct Handler {
        std::uint64_t id;
        std::shared_ptr<std::function<void()>> call;
    };
    void Unsubscribe(std::uint64_t id);
    bool IsSubscribed(std::uint64_t id) const;

    std::vector<Handler> handlers;
    std::uint64_t nextId = 1;
};
