/*
 * Keeps a list of tweens and places each by the time since its start on the engine's clock. Every
 * starting call goes through Add, which stores a start value or a reader for it, a setter and a
 * completion. Update reads the start on the first step, hands eased values to the setter and, when
 * time runs out, the target, then calls the completion. Stopping a tween only raises its finished
 * flag; entries are removed at the end of Update, so callbacks can start or cancel tweens during
 * its loop.
 */
#include "engine/Tween.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

Tweens::Id Tweens::MoveX(GameObject* object, float toX, float seconds, EaseType ease,
                         std::function<void()> onComplete)
{
    // The 0 given as start is overwritten by the reader on the first step, so the motion begins
    // where the object then is.
    return Add(
        object, [object] { return object->localPosition.x; }, [object](float x) { object->localPosition.x = x; }, 0,
        toX, seconds, ease, std::move(onComplete));
}

Tweens::Id Tweens::MoveY(GameObject* object, float toY, float seconds, EaseType ease,
                         std::function<void()> onComplete)
{
    return Add(
        object, [object] { return object->localPosition.y; }, [object](float y) { object->localPosition.y = y; }, 0,
        toY, seconds, ease, std::move(onComplete));
}

Tweens::Id Tweens::Scale(GameObject* object, float toScale, float seconds, EaseType ease,
                         std::function<void()> onComplete)
{
    // Only x is read but both axes are written, so an object scaled {2, 1} becomes uniform at the
    // first step, starting from 2.
    return Add(
        object, [object] { return object->localScale.x; }, [object](float s) { object->localScale = {s, s}; }, 0,
        toScale, seconds, ease, std::move(onComplete));
}

Tweens::Id Tweens::Value(GameObject* object, float from, float to, float seconds, EaseType ease,
                         std::function<void(float)> setter, std::function<void()> onComplete)
{
    // Checked here because Add, given no reader, would take a null object to mean an untied tween
    // and run it.
    if (!object) {
        Log::Warning("a value tween was tied to no object; not started");
        return 0;
    }
    return Add(object, {}, std::move(setter), from, to, seconds, ease, std::move(onComplete));
}

Tweens::Id Tweens::Value(float from, float to, float seconds, EaseType ease, std::function<void(float)> setter,
                         std::function<void()> onComplete)
{
    return Add(nullptr, {}, std::move(setter), from, to, seconds, ease, std::move(onComplete));
}

Tweens::Id Tweens::Add(GameObject* object, std::function<float()> readStart, std::function<void(float)> setter,
                       float from, float to, float seconds, EaseType ease, std::function<void()> onComplete)
{
    if ((readStart && !object) || !setter) {
        Log::Warning("a tween was given no object or no setter; not started");
        return 0;
    }
    // A negative duration becomes 0, which Update finishes on the first step without dividing by
    // it.
    auto tween = std::make_unique<Tween>(Tween{
        nextId, Ref<GameObject>(object), object != nullptr, std::move(readStart), std::move(setter), from, to,
        Time::nowMicroseconds(), std::max<std::int64_t>(0, std::llround(static_cast<double>(seconds) * 1e6)), ease,
        std::move(onComplete)});
    tweens.push_back(std::move(tween));
    return nextId++;
}

void Tweens::SetDelay(Id id, float seconds)
{
    Tween* tween = FindTween(id);
    if (!tween)
        return;
    if (tween->started) {
        Log::Warning("a delay was set on a tween that has already started; ignored");
        return;
    }
    // Counted from this call, not from when the tween was made.
    tween->startMicros = Time::nowMicroseconds() + std::max<std::int64_t>(0, std::llround(seconds * 1e6));
}

void Tweens::Cancel(Id id)
{
    if (Tween* tween = FindTween(id))
        tween->finished = true;
}

void Tweens::CancelAll(const GameObject* object)
{
    // Untied tweens are passed over, so a null object does not match them.
    for (const auto& tween : tweens)
        if (tween->tied && tween->object == object)
            tween->finished = true;
}

bool Tweens::IsRunning(Id id) const
{
    return std::any_of(tweens.begin(), tweens.end(),
                       [id](const auto& tween) { return tween->id == id && !tween->finished; });
}

void Tweens::Update(float /*deltaTime*/)
{
    // The engine's clock in whole microseconds, rather than a sum of frame
    // times, so a tween ends on the very frame its time runs out.
    std::int64_t now = Time::nowMicroseconds();
    // Tweens started by the callbacks below begin next frame.
    std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the tween itself, not its slot, so it stays valid when a callback grows the
        // vector.
        Tween& tween = *tweens[i];
        if (tween.finished || now < tween.startMicros)
            continue;
        if (tween.tied && !tween.object) {
            tween.finished = true;
            continue;
        }
        if (!tween.started) {
            tween.started = true;
            if (tween.readStart)
                tween.from = tween.readStart();
        }
        std::int64_t elapsed = now - tween.startMicros;
        if (elapsed < tween.durationMicros) {
            // Divided as doubles: 150000 of 600000 microseconds gives 0.25, which the ease
            // reshapes before Lerp.
            float fraction = static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(tween.durationMicros));
            tween.setter(Lerp(tween.from, tween.to, Ease::Evaluate(tween.ease, fraction)));
            continue;
        }
        // Set before the callbacks, so inside them IsRunning is already false for this id.
        tween.finished = true;
        tween.setter(tween.to);
        if (auto complete = std::move(tween.onComplete))
            complete();
    }
    std::erase_if(tweens, [](const auto& tween) { return tween->finished; });
}

Tweens::Tween* Tweens::FindTween(Id id)
{
    for (const auto& tween : tweens)
        if (tween->id == id && !tween->finished)
            return tween.get();
    return nullptr;
}
