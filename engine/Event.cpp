/*
 * Stores handlers under increasing ids and calls them in that order. A Subscription holds the
 * event's address and an id, so the event must outlive it and stay in place.
 */
#include "engine/Event.h"

#include <algorithm>

Subscription::Subscription(Subscription&& other) noexcept : event(other.event), id(other.id)
{
    other.event = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Ends the subscription held so far, which would otherwise stay with no handle to remove
        // it.
        Reset();
        event = other.event;
        id = other.id;
        other.event = nullptr;
    }
    return *this;
}

void Subscription::Reset()
{
    if (event)
        event->Unsubscribe(id);
    event = nullptr;
}

Subscription Event::Subscribe(std::function<void()> handler)
{
    std::uint64_t id = nextId++;
    // Shared, so a handler that unsubscribes itself stays alive in Invoke's snapshot until it
    // returns.
    handlers.push_back({id, std::make_shared<std::function<void()>>(std::move(handler))});
    return Subscription(this, id);
}

void Event::Invoke()
{
    std::vector<Handler> snapshot = handlers;
    for (const Handler& handler : snapshot)
        if (IsSubscribed(handler.id))
            (*handler.call)();
}

void Event::Unsubscribe(std::uint64_t id)
{
    std::erase_if(handlers, [id](const Handler& handler) { return handler.id == id; });
}

bool Event::IsSubscribed(std::uint64_t id) const
{
    return std::any_of(handlers.begin(), handlers.end(), [id](const Handler& h) { return h.id == id; });
}
