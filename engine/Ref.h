#pragma once

#include <memory>

// A reference to a scene object or component that reads as gone once its
// target has been destroyed (at the end of the frame of the Destroy call), so
// it never dangles. Scene values that point at other objects are Refs.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target)
            pointer = std::shared_ptr<T>(target->SharedFromThis(), target);
    }

    T* get() const { return pointer.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<T> pointer;
};
