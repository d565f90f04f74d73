#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class GameObject;
struct Collision;

// The base of every behaviour attached to a scene object. The engine calls the
// hooks in this order: Awake once, when the object is first active; OnEnable
// each time the component becomes active and enabled; Start once, before its
// first Update; Update every frame; FixedUpdate every physics step; OnDisable
// when it stops being active and enabled; OnDestroy at the end of the frame of
// its object's destruction (only if Awake ran). A component is owned by its
// object and lives exactly as long.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object; }

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Calls the operation after `delaySeconds` of game time. The call still
    // comes when the object has been deactivated meanwhile, but not once it
    // has been destroyed.
    void Invoke(std::function<void()> operation, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // Runs the routine's first step now, the rest as its waits end. Returns an
    // id for StopRoutine.
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

    // Contact notices from the physics, delivered after the step that made them.
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The process is ending normally; the last chance to save.
    virtual void OnApplicationQuit() {}

    std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* object = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    // Whether OnEnable has run without a matching OnDisable.
    bool live = false;
};

// The singleton rule of the game's lasting and per-scene controllers, for
// their Awake: the first of its kind to wake becomes `instance`; a later
// duplicate destroys its object at once and gets false.
template <class T>
bool ClaimInstance(T*& instance, T& self)
{
    if (instance && instance != &self) {
        self.gameObject().Destroy();
        return false;
    }
    instance = &self;
    return true;
}

// For OnDestroy: only the instance itself gives the place up.
template <class T>
void ReleaseInstance(T*& instance, T& self)
{
    if (instance == &self)
        instance = nullptr;
}

// A scene value a component cannot work without. A missing one is an error
// in the debug log ("missing scene value"), which the scene tests look for,
// and the component gets false so it can stand down instead of crashing.
bool RequireSceneValue(bool present, std::string_view component, std::string_view value);
