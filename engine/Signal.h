#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A handle on one handler of a Signal. Dropping or resetting it unsubscribes.
// It may outlive its signal (signals live in systems and components, not only
// in statics); it then does nothing.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> unsubscribeCall) : unsubscribe(std::move(unsubscribeCall)) {}
    Connection(Connection&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, {})) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset()
    {
        if (unsubscribe)
            std::exchange(unsubscribe, {})();
    }
    bool IsActive() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

// An event with arguments, kept as a member of whoever raises it. Handlers run
// in subscription order; as with Event, handlers added during a dispatch wait
// for the next one and handlers removed during it are not called.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Subscribe(std::function<void(Args...)> handler)
    {
        std::uint64_t id = state->nextId++;
        state->handlers.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        std::weak_ptr<State> weak = state;
        return Connection([weak, id] {
            if (auto alive = weak.lock())
                std::erase_if(alive->handlers, [id](const Handler& h) { return h.id == id; });
        });
    }

    void Invoke(const Args&... args)
    {
        // The state is held so that a handler destroying the signal's owner
        // does not pull the list out from under this loop.
        std::shared_ptr<State> keep = state;
        std::vector<Handler> snapshot = keep->handlers;
        for (const Handler& handler : snapshot)
            if (keep->IsSubscribed(handler.id))
                (*handler.call)(args...);
    }

    std::size_t SubscriberCount() const { return state->handlers.size(); }

private:
    struct Handler {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> call;
    };
    struct State {
        std::vector<Handler> handlers;
        std::uint64_t nextId = 1;
        bool IsSubscribed(std::uint64_t id) const
        {
            return std::any_of(handlers.begin(), handlers.end(), [id](const Handler& h) { return h.id == id; });
        }
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};
