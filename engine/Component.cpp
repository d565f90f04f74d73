/*
 * Switches a component on and off, and hands its delayed calls and routines to the engine under
 * the component's own identity.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <string>

void Component::SetEnabled(bool value)
{
    if (enabledFlag == value)
        return;
    // The flag is kept even when the object is inactive or being destroyed; only the hooks are
    // skipped then.
    enabledFlag = value;
    if (!object->activeInHierarchy() || object->isBeingDestroyed())
        return;
    if (value) {
        object->engine().Activate(*this);
    } else if (live) {
        // Cleared before the hook runs, so isActiveAndEnabled is already false inside OnDisable.
        live = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return live; }

void Component::Invoke(std::function<void()> operation, float delaySeconds)
{
    object->engine().Schedule(*this, delaySeconds, std::move(operation));
}

void Component::CancelInvoke() { object->engine().CancelCalls(this); }

bool Component::IsInvoking() const { return object->engine().HasCalls(this); }

std::uint64_t Component::StartRoutine(Routine routine)
{
    if (!object->activeInHierarchy() || object->isBeingDestroyed()) {
        Log::Warning("routine not started: " + object->name + " is inactive");
        // No routine was added, so there is nothing to stop; StopRoutine ignores this 0, and
        // callers may pass it back unchecked.
        return 0;
    }
    return object->engine().AddRoutine(*this, std::move(routine));
}

void Component::StopRoutine(std::uint64_t id)
{
    if (id != 0)
        object->engine().StopRoutines(this, id);
}

void Component::StopAllRoutines() { object->engine().StopRoutines(this); }

bool RequireSceneValue(bool present, std::string_view component, std::string_view value)
{
    if (!present)
        Log::Error(std::string(component) + ": missing scene value " + std::string(value));
    return present;
}
