#pragma once

#include "engine/Ease.h"
#include "engine/EngineSystem.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameObject;

// Eased motions over game time: an object's local x, y or uniform scale, or
// any number through a setter. Added once with engine.AddSystem<Tweens>() and
// owned by the engine; game code reaches it with GetSystem<Tweens>(). Each
// tween is known by the id it is made with, runs from the frame it is made in
// (or after its delay) and lands exactly on its target value on the frame its
// time runs out, then calls its completion once. A tween whose object has been
// destroyed stops silently, without its completion. Several tweens of the same
// property run side by side; cancel the old one to replace it.
class Tweens : public EngineSystem {
public:
    using Id = std::uint64_t;

    // Object tweens start from the property's value when they start (after
    // the delay, if any).
    Id MoveX(GameObject* object, float toX, float seconds, EaseType ease, std::function<void()> onComplete = {});
    Id MoveY(GameObject* object, float toY, float seconds, EaseType ease, std::function<void()> onComplete = {});
    Id Scale(GameObject* object, float toScale, float seconds, EaseType ease, std::function<void()> onComplete = {});
    // A number handed to a setter each frame. Tied to an object, it stops
    // with the object's destruction; untied, the setter must stay valid
    // until the tween ends or is cancelled.
    Id Value(GameObject* object, float from, float to, float seconds, EaseType ease,
             std::function<void(float)> setter, std::function<void()> onComplete = {});
    Id Value(float from, float to, float seconds, EaseType ease, std::function<void(float)> setter,
             std::function<void()> onComplete = {});

    // Holds a tween that has not started yet back until `seconds` from now;
    // meant for a tween just made.
    void SetDelay(Id id, float seconds);
    // Stops a tween where it is, without its completion. Unknown or finished
    // ids are ignored.
    void Cancel(Id id);
    void CancelAll(const GameObject* object);
    bool IsRunning(Id id) const;

    void Update(float deltaTime) override;

private:
    struct Tween {
        Id id;
        Ref<GameObject> object;
        bool tied;
        // Reads the start value when the tween starts; empty when the start is given.
        std::function<float()> readStart;
        std::function<void(float)> setter;
        float from;
        float to;
        std::int64_t startMicros;
        std::int64_t durationMicros;
        EaseType ease;
        std::function<void()> onComplete;
        bool started = false;
        bool finished = false;
    };

    Id Add(GameObject* object, std::function<float()> readStart, std::function<void(float)> setter, float from,
           float to, float seconds, EaseType ease, std::function<void()> onComplete);
    Tween* FindTween(Id id);

    // Held by pointer: a setter or completion may start tweens while it runs.
    std::vector<std::unique_ptr<Tween>> tweens;
    Id nextId = 1;
};
