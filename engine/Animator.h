#pragma once

#include "engine/AnimationClip.h"
#include "engine/Component.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Plays named animation states on its object and the object's descendants,
// one state at a time, and moves between states when its boolean flags say
// so. Scene code adds the states and transitions once, after AddComponent; the
// animator then samples the current state's clip every frame in its Update,
// so nothing moves while its object is inactive. A non-looping clip holds its
// last frame. Lives as long as its object.
class Animator : public Component {
public:
    // The state entered at the first frame when nothing has been played yet;
    // AddState sets it to the first state added when it is empty.
    std::string defaultState;

    // Adds a state, or replaces the clip of an existing one.
    void AddState(std::string name, AnimationClip clip);
    // Restarts the state from its beginning, even when it is the current one.
    // An unknown name is reported once and leaves the current state playing.
    void Play(std::string_view name);

    void SetBool(std::string_view name, bool value);
    // False for a flag never set.
    bool GetBool(std::string_view name) const;
    // When the flag has the value and the current state is `fromState` (any
    // state for ""), the animator moves to `toState`. Checked every frame in
    // the order added, taking at most one transition a frame, and never
    // towards the state already playing.
    void AddTransition(std::string fromState, std::string flag, bool value, std::string toState);

    // "" before any state has been entered.
    const std::string& currentState() const { return current; }
    // Time in the current state over its clip's length: held at 1 at the end
    // of a non-looping clip, counting on past 1 (one per lap) for a looping one.
    float normalizedTime() const;
    // Whether the named state is current and has not reached its end (a
    // looping state never does).
    bool IsPlaying(std::string_view name) const;

protected:
    void Update() override;

private:
    struct Transition {
        std::string fromState;
        std::string flag;
        bool value;
        std::string toState;
    };

    bool Enter(std::string_view name);
    void TakeTransition();
    void Sample();
    void Apply(const AnimationTrack& track, float value);
    void WarnOnce(std::string message);
    std::int64_t lengthMicros() const;

    std::map<std::string, AnimationClip, std::less<>> states;
    std::map<std::string, bool, std::less<>> flags;
    std::vector<Transition> transitions;
    std::string current;
    const AnimationClip* clip = nullptr;
    // Whole microseconds, as the engine keeps time, so that a state ends on
    // the very frame its length runs out.
    std::int64_t elapsedMicros = 0;
    // The frame of the last state change: that frame's Update shows the
    // state's start rather than advancing it, whatever the update order.
    std::int64_t enteredFrame = -1;
    std::set<std::string, std::less<>> reported;
};
