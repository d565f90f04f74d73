#pragma once

#include "engine/EngineSystem.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

// The engine's runtime: the scene tree, the frame loop, delayed calls,
// routines, scene loading and the systems. Exactly one exists at a time and is
// reachable through Engine::Current(); it is made by the application (or a
// test) and lives until the end of the run.
//
// One frame (Frame):
//   1. game time advances by the frame time, capped at Time::maximumDeltaTime;
//   2. as many fixed steps as the time allows: FixedUpdate, then the systems'
//      FixedStep (physics, whose contact notices are delivered right after);
//   3. Start for components that have not started, then Update;
//   4. the systems' Update (gestures, tweens);
//   5. delayed calls that are due, then routines whose wait is over;
//   6. deferred destruction, then a pending scene load.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    using Template = std::function<void(GameObject& root)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    void Frame(float frameSeconds);

    // Tell every awake component that the application was paused or resumed,
    // or is about to quit.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A fresh subtree built by the template, placed at a local position under
    // the parent (or at the root).
    GameObject* Instantiate(const Template& build, std::string name, GameObject* parent = nullptr,
                            Vec3 localPosition = {});
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return rootObjects; }
    // The first object with this name, searching the whole tree.
    GameObject* FindObject(std::string_view name) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;

    // Scenes by name; LoadScene replaces the current scene at the end of the frame.
    void RegisterScene(std::string name, SceneBuilder build);
    void LoadScene(std::string name);
    // Loads a scene right now, outside any frame (start-up, tests, benchmark).
    void LoadSceneImmediately(const std::string& name);
    const std::string& sceneName() const { return currentScene; }
    std::uint64_t sceneLoadCount() const { return loads; }

    // Systems live as long as the engine.
    template <class T, class... Args>
    T* AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // Every component of a kind in creation order, for systems that look for
    // their kind. Each kind's list is kept until a component is added or
    // removed: systems ask every frame, and a cast of every component for
    // the camera alone cost half of a headless run.
    template <class T>
    std::vector<T*> ComponentsOfType() const;

    // Time spent in the phases of the last frame, for the benchmark.
    struct PhaseTimes {
        double updateMs = 0;
        double physicsMs = 0;
    };
    const PhaseTimes& lastFrameTimes() const { return phaseTimes; }

private:
    friend class GameObject;
    friend class Component;

    struct DelayedCall {
        std::weak_ptr<Component> owner;
        std::int64_t dueMicros;
        std::uint64_t sequence;
        std::function<void()> call;
    };
    struct RunningRoutine {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };

    void RegisterComponent(Component* component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueDestroy(GameObject& object);
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void StartPending();
    void RunFixedSteps();
    void RunUpdates();
    void RunDelayedCalls();
    void RunRoutines();
    void TearDownScene();
    void ResumeRoutine(RunningRoutine& routine);
    void SweepStoppedRoutines();
    std::uint64_t AddRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component* owner, std::uint64_t onlyId = 0);
    void Schedule(Component& owner, float delaySeconds, std::function<void()> call);
    void CancelCalls(const Component* owner);
    bool HasCalls(const Component* owner) const;

    std::vector<std::shared_ptr<GameObject>> rootObjects;
    std::vector<Component*> registry;
    // Counts the changes of the registry, which the kept lists are of.
    std::uint64_t registryChanges = 0;
    struct KeptKind {
        std::uint64_t registryChanges = UINT64_MAX;
        // Each one already cast to the kind, as void*.
        std::vector<void*> components;
    };
    mutable std::map<std::type_index, KeptKind> kinds;
    std::vector<std::shared_ptr<GameObject>> destroyQueue;
    std::vector<DelayedCall> delayedCalls;
    // Held by pointer: a routine may start another while it runs.
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::string currentScene;
    std::string pendingScene;
    std::int64_t fixedAccumulator = 0;
    std::uint64_t nextSequence = 1;
    std::uint64_t nextRoutineId = 1;
    std::uint64_t loads = 0;
    PhaseTimes phaseTimes;
};

template <class T, class... Args>
T* Engine::AddSystem(Args&&... args)
{
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = system.get();
    systems.push_back(std::move(system));
    return raw;
}

template <class T>
T* Engine::GetSystem() const
{
    for (const auto& system : systems)
        if (auto* match = dynamic_cast<T*>(system.get()))
            return match;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::ComponentsOfType() const
{
    KeptKind& kind = kinds[std::type_index(typeid(T))];
    if (kind.registryChanges != registryChanges) {
        kind.components.clear();
        for (Component* component : registry)
            if (auto* match = dynamic_cast<T*>(component))
                kind.components.push_back(match);
        kind.registryChanges = registryChanges;
    }
    std::vector<T*> found;
    found.reserve(kind.components.size());
    for (void* component : kind.components)
        found.push_back(static_cast<T*>(component));
    return found;
}
