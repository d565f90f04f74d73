/*
 * Advances game time and walks a flat registry of components through their hooks. Three flags gate
 * the hooks: awoken once Awake has been entered, live while enabled in an active object, started
 * once Start has been entered. Work that could pull an object or coroutine out from under a
 * running loop is split in two: destruction is queued, scene requests are noted by name and
 * stopped routines are only marked, and later steps of Frame carry them out. Time is summed in
 * whole microseconds, which keeps the sums exact.
 */
#include "engine/Engine.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <chrono>

namespace {
Engine* current = nullptr;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

Engine::Engine()
{
    if (current)
        Log::Error("a second engine was made while one exists; the new one takes over");
    current = this;
    // Time is static, so without this a new engine would begin with the clock, speed and pause of
    // the one before.
    Time::nowMicros = 0;
    Time::deltaMicros = 0;
    Time::frames = 0;
    Time::unscaledMicros = 0;
    Time::speed = 100;
    Time::isPaused = false;
    Time::speedRemainder = 0;
    // A fresh engine starts with no press and no edge left over from the last.
    Input::Reset();
}

Engine::~Engine()
{
    for (const auto& root : std::vector(rootObjects))
        root->Destroy();
    // Flushed while the systems and `current` still stand, so that OnDestroy can reach both.
    FlushDestroyed();
    systems.clear();
    if (current == this)
        current = nullptr;
}

Engine& Engine::Current() { return *current; }
bool Engine::Exists() { return current != nullptr; }

void Engine::Frame(float frameSeconds)
{
    // A negative frame time counts as 0, and a long stall is cut to the maximum so that one frame
    // cannot owe an unbounded number of fixed steps.
    std::int64_t frameMicros = std::llround(std::max(0.0f, frameSeconds) * 1e6);
    frameMicros = std::min(frameMicros, Time::maximumMicros);
    Time::unscaledMicros += frameMicros;
    if (Time::isPaused) {
        // A paused frame still runs its phases with a delta of 0: Update and routines waiting for
        // a frame go on, while fixed steps and timed waits stand still.
        frameMicros = 0;
    } else if (Time::speed != 100) {
        // Speed is a percentage, and the remainder carries what the division drops. At speed 50 a
        // frame of 16667 µs gives 833350 hundredths: 8333 now with 50 kept, and the next equal
        // frame gives 8334.
        std::int64_t hundredths = frameMicros * Time::speed + Time::speedRemainder;
        frameMicros = hundredths / 100;
        Time::speedRemainder = hundredths % 100;
    }
    Time::frames += 1;
    Time::nowMicros += frameMicros;
    fixedAccumulator += frameMicros;

    auto physicsStart = std::chrono::steady_clock::now();
    // Lets new components take part in this frame's fixed steps; the second call below catches
    // those that the steps created.
    StartPending();
    RunFixedSteps();
    phaseTimes.physicsMs = MillisecondsSince(physicsStart);

    auto updateStart = std::chrono::steady_clock::now();
    Time::deltaMicros = frameMicros;
    StartPending();
    RunUpdates();
    for (const auto& system : systems)
        system->Update(Time::deltaTime());
    RunDelayedCalls();
    RunRoutines();
    FlushDestroyed();
    // The name is taken out before loading, so a LoadScene call made by the scene's builder is
    // kept for the end of the next frame.
    if (!pendingScene.empty())
        LoadSceneImmediately(std::exchange(pendingScene, {}));
    Input::EndFrame();
    phaseTimes.updateMs = MillisecondsSince(updateStart);
}

void Engine::NotifyApplicationPause(bool paused)
{
    // Disabled components hear this too, hence the test for awoken and not live. The copy lets
    // handlers add components without upsetting the loop.
    std::vector<Component*> snapshot = registry;
    for (Component* component : snapshot)
        if (component->awoken && !component->object->isBeingDestroyed())
            component->OnApplicationPause(paused);
}

void Engine::NotifyApplicationQuit()
{
    std::vector<Component*> snapshot = registry;
    for (Component* component : snapshot)
        if (component->awoken && !component->object->isBeingDestroyed())
            component->OnApplicationQuit();
}

void Engine::StartPending()
{
    std::vector<Component*> snapshot = registry;
    for (Component* component : snapshot) {
        if (component->live && !component->started && !component->object->isBeingDestroyed()) {
            component->started = true;
            component->Start();
        }
    }
}

void Engine::RunFixedSteps()
{
    std::int64_t savedDelta = Time::deltaMicros;
    Time::deltaMicros = Time::fixedMicros;
    // Whole steps are paid out of the accumulator and the rest waits: with a step of 20000 µs,
    // 50000 gives two steps and keeps 10000. Components added during a step have not started, so
    // they sit out the remaining steps of this frame.
    while (fixedAccumulator >= Time::fixedMicros) {
        fixedAccumulator -= Time::fixedMicros;
        std::vector<Component*> snapshot = registry;
        for (Component* component : snapshot)
            if (component->live && component->started && !component->object->isBeingDestroyed())
                component->FixedUpdate();
        for (const auto& system : systems)
            system->FixedStep(Time::fixedDeltaTime());
    }
    Time::deltaMicros = savedDelta;
}

void Engine::RunUpdates()
{
    // Objects destroyed this frame stay in memory until the flush, so the
    // snapshot's pointers remain valid throughout.
    std::vector<Component*> snapshot = registry;
    for (Component* component : snapshot)
        if (component->live && component->started && !component->object->isBeingDestroyed())
            component->Update();
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->parentObject = parent;
    (parent ? parent->childObjects : rootObjects).push_back(object);
    return object.get();
}

GameObject* Engine::Instantiate(const Template& build, std::string name, GameObject* parent, Vec3 localPosition)
{
    GameObject* root = CreateObject(std::move(name), parent);
    // Placed before the template runs, so that the components it adds can already read the
    // position in Awake.
    root->localPosition = localPosition;
    build(*root);
    return root;
}

GameObject* Engine::FindObject(std::string_view name) const
{
    // Searches breadth first, with a vector as the queue, indexed because it grows while it is
    // read. Among several matches the one nearest the root level wins, even if it is inactive or
    // marked for destruction.
    std::vector<GameObject*> pending;
    for (const auto& root : rootObjects)
        pending.push_back(root.get());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i]->name == name)
            return pending[i];
        for (const auto& child : pending[i]->childObjects)
            pending.push_back(child.get());
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    // The same walk as FindObject, but objects marked for destruction are left out.
    std::vector<GameObject*> pending;
    for (const auto& root : rootObjects)
        pending.push_back(root.get());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i]->tag == tag && !pending[i]->isBeingDestroyed())
            found.push_back(pending[i]);
        for (const auto& child : pending[i]->childObjects)
            pending.push_back(child.get());
    }
    return found;
}

void Engine::RegisterScene(std::string name, SceneBuilder build) { scenes[std::move(name)] = std::move(build); }

// Of several requests in one frame the last wins.
void Engine::LoadScene(std::string name) { pendingScene = std::move(name); }

void Engine::LoadSceneImmediately(const std::string& name)
{
    auto found = scenes.find(name);
    // Checked before the teardown, so an unknown name leaves the present scene untouched.
    if (found == scenes.end()) {
        Log::Error("no scene named " + name);
        return;
    }
    TearDownScene();
    currentScene = name;
    ++loads;
    found->second(*this);
}

void Engine::TearDownScene()
{
    for (const auto& system : systems)
        system->BeforeSceneUnload();
    for (const auto& root : std::vector(rootObjects))
        if (!root->persistent)
            root->Destroy();
    // Flushed at once, so that the old scene's OnDestroy hooks finish before the builder makes new
    // objects.
    FlushDestroyed();
}

void Engine::RegisterComponent(Component* component)
{
    registry.push_back(component);
    ++registryChanges;
}

void Engine::Activate(Component& component)
{
    // Awake runs even for a component that is switched off. It may disable the component or
    // destroy its object, so the conditions for OnEnable are read after it.
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    if (component.enabledFlag && !component.live && component.object->activeInHierarchy() &&
        !component.object->isBeingDestroyed()) {
        component.live = true;
        component.OnEnable();
    }
}

void Engine::Deactivate(Component& component)
{
    StopRoutines(&component);
    if (component.live) {
        // Cleared before the hook, so a nested Deactivate does not call OnDisable again.
        component.live = false;
        component.OnDisable();
    }
}

// The shared pointer in the queue keeps the object alive until the flush.
void Engine::QueueDestroy(GameObject& object) { destroyQueue.push_back(object.shared_from_this()); }

void Engine::FlushDestroyed()
{
    // OnDestroy may destroy further objects; keep going until none is left.
    std::vector<std::shared_ptr<GameObject>> released;
    while (!destroyQueue.empty()) {
        std::vector<std::shared_ptr<GameObject>> batch = std::exchange(destroyQueue, {});
        for (const auto& object : batch)
            DestroyNow(*object);
        released.insert(released.end(), batch.begin(), batch.end());
    }
    if (released.empty())
        return;
    // Must come before the objects are released, since the test reads each component's object.
    std::erase_if(registry, [](Component* component) { return component->object->isBeingDestroyed(); });
    ++registryChanges;
    SweepStoppedRoutines();
    for (const auto& object : released) {
        auto& siblings = object->parentObject ? object->parentObject->childObjects : rootObjects;
        std::erase(siblings, object);
    }
    // Dropping the last owners here frees the objects; their Refs read as gone.
}

void Engine::DestroyNow(GameObject& object)
{
    // Read before the hooks run, since they may change what is active.
    bool wasActive = object.activeInHierarchy();
    object.ForEachInSubtree([&](GameObject& node) {
        for (const auto& component : node.componentList) {
            if (wasActive && node.activeInHierarchy())
                Deactivate(*component);
            StopRoutines(component.get());
            if (component->awoken) {
                // Makes OnDestroy run once when both a parent and its child were queued; a
                // component that never awoke gets none.
                component->awoken = false;
                component->OnDestroy();
            }
        }
    });
}

void Engine::Schedule(Component& owner, float delaySeconds, std::function<void()> call)
{
    // Due in game time, so a pause holds the call back; a negative delay counts as 0.
    std::int64_t due = Time::nowMicros + std::llround(std::max(0.0f, delaySeconds) * 1e6);
    delayedCalls.push_back({owner.weak_from_this(), due, nextSequence++, std::move(call)});
}

void Engine::CancelCalls(const Component* owner)
{
    std::erase_if(delayedCalls, [owner](const DelayedCall& call) { return call.owner.lock().get() == owner; });
}

bool Engine::HasCalls(const Component* owner) const
{
    return std::any_of(delayedCalls.begin(), delayedCalls.end(),
                       [owner](const DelayedCall& call) { return call.owner.lock().get() == owner; });
}

void Engine::RunDelayedCalls()
{
    // Collected up front, so a call scheduled by another call waits for a later frame even with no
    // delay. Sorting goes by time, then by scheduling: due times 200, 100, 100 with sequences 1,
    // 2, 3 run as 2, 3, 1.
    std::vector<std::pair<std::int64_t, std::uint64_t>> due;
    for (const DelayedCall& call : delayedCalls)
        if (call.dueMicros <= Time::nowMicros)
            due.emplace_back(call.dueMicros, call.sequence);
    std::sort(due.begin(), due.end());
    for (const auto& [when, sequence] : due) {
        // An earlier call may have cancelled this one.
        auto found = std::find_if(delayedCalls.begin(), delayedCalls.end(),
                                  [sequence](const DelayedCall& call) { return call.sequence == sequence; });
        if (found == delayedCalls.end())
            continue;
        // Taken out of the list first, since the call may schedule or cancel others and so move
        // the elements.
        DelayedCall call = std::move(*found);
        delayedCalls.erase(found);
        // The lock keeps the owner alive throughout the call. A disabled owner still gets its
        // calls.
        std::shared_ptr<Component> owner = call.owner.lock();
        if (owner && !owner->object->isBeingDestroyed())
            call.call();
    }
}

std::uint64_t Engine::AddRoutine(Component& owner, Routine routine)
{
    auto entry = std::make_unique<RunningRoutine>(RunningRoutine{nextRoutineId++, &owner, routine.Release()});
    RunningRoutine& running = *entry;
    routines.push_back(std::move(entry));
    // Runs the routine at once, inside the caller, up to its next suspension.
    ResumeRoutine(running);
    return running.id;
}

void Engine::ResumeRoutine(RunningRoutine& routine)
{
    // Keeps a sweep from destroying the coroutine frame while it executes, even if the routine
    // stops itself.
    routine.running = true;
    routine.handle.resume();
    routine.running = false;
    if (routine.handle.done())
        routine.stopped = true;
}

void Engine::RunRoutines()
{
    // Routines added during this pass have already had their first run in AddRoutine, so they wait
    // for the next frame.
    std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& routine = *routines[i];
        if (routine.stopped)
            continue;
        auto& promise = routine.handle.promise();
        if (Time::frames < promise.resumeFrame)
            continue;
        using Wait = Routine::promise_type::Wait;
        bool ready = promise.wait == Wait::Frame || promise.wait == Wait::None ||
                     (promise.wait == Wait::Seconds && Time::nowMicros >= promise.resumeMicros) ||
                     (promise.wait == Wait::Condition && promise.condition());
        // The condition may itself have stopped this routine, so the flag is read again.
        if (ready && !routine.stopped)
            ResumeRoutine(routine);
    }
    SweepStoppedRoutines();
}

void Engine::StopRoutines(const Component* owner, std::uint64_t onlyId)
{
    // Ids begin at 1, which leaves 0 free to mean every routine of the owner.
    for (const auto& routine : routines)
        if (routine->owner == owner && (onlyId == 0 || routine->id == onlyId))
            routine->stopped = true;
}

void Engine::SweepStoppedRoutines()
{
    std::erase_if(routines, [](const std::unique_ptr<RunningRoutine>& routine) {
        if (!routine->stopped || routine->running)
            return false;
        // Erasing the entry alone would not free the coroutine; its handle needs an explicit
        // destroy.
        routine->handle.destroy();
        return true;
    });
}
