/*
 * Advances a clock through the current state's clip and writes the sampled track values onto the
 * target objects. Update runs in a fixed order: enter the default state or advance the clock,
 * follow at most one transition, then sample, so a state entered by a transition shows its start
 * in that same frame. Enter alone changes the current state, setting its name, clip, clock and
 * entry frame together; Play and TakeTransition go through it. Sample needs a clip, so its callers
 * make sure of one first.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace {
Color* ColorOf(GameObject& target)
{
    if (auto* sprite = target.GetComponent<SpriteRenderer>())
        return &sprite->color;
    if (auto* text = target.GetComponent<TextField>())
        return &text->color;
    return nullptr;
}

// The one number a property stands for; null for the properties that are not
// a single number (uniform scale, visibility) or when there is no colour.
float* Field(GameObject& target, AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::PositionX: return &target.localPosition.x;
    case AnimatedProperty::PositionY: return &target.localPosition.y;
    case AnimatedProperty::ScaleX: return &target.localScale.x;
    case AnimatedProperty::ScaleY: return &target.localScale.y;
    case AnimatedProperty::Rotation: return &target.localRotation;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
        Color* color = ColorOf(target);
        if (!color)
            return nullptr;
        if (property == AnimatedProperty::ColorR)
            return &color->r;
        if (property == AnimatedProperty::ColorG)
            return &color->g;
        return property == AnimatedProperty::ColorB ? &color->b : &color->a;
    }
    case AnimatedProperty::ScaleUniform:
    case AnimatedProperty::Visible: break;
    }
    return nullptr;
}
} // namespace

void Animator::AddState(std::string name, AnimationClip stateClip)
{
    if (defaultState.empty())
        defaultState = name;
    // Replacing a clip assigns into the existing map node, so the clip pointer of a playing state
    // stays valid and its clock runs on.
    states.insert_or_assign(std::move(name), std::move(stateClip));
}

void Animator::Play(std::string_view name)
{
    if (Enter(name))
        Sample();
}

void Animator::SetBool(std::string_view name, bool value)
{
    auto found = flags.find(name);
    if (found == flags.end())
        flags.emplace(std::string(name), value);
    else
        found->second = value;
}

bool Animator::GetBool(std::string_view name) const
{
    auto found = flags.find(name);
    return found != flags.end() && found->second;
}

void Animator::AddTransition(std::string fromState, std::string flag, bool value, std::string toState)
{
    transitions.push_back({std::move(fromState), std::move(flag), value, std::move(toState)});
}

float Animator::normalizedTime() const
{
    if (!clip)
        return 0;
    std::int64_t length = lengthMicros();
    if (length <= 0)
        return 1;
    // At 3 s into a 2 s clip this gives 1.5 when looping and 1 otherwise.
    float fraction = static_cast<float>(static_cast<double>(elapsedMicros) / static_cast<double>(length));
    return clip->loop ? fraction : std::min(fraction, 1.0f);
}

bool Animator::IsPlaying(std::string_view name) const
{
    return clip && current == name && (clip->loop || elapsedMicros < lengthMicros());
}

void Animator::Update()
{
    // The clock stands still in the frame a state was entered, so a Play earlier in that frame
    // does not skip the clip's first moment.
    if (!clip && !defaultState.empty())
        Enter(defaultState);
    else if (clip && enteredFrame != Time::frameCount())
        elapsedMicros += std::llround(static_cast<double>(Time::deltaTime()) * 1e6);
    TakeTransition();
    if (clip)
        Sample();
}

bool Animator::Enter(std::string_view name)
{
    auto found = states.find(name);
    if (found == states.end()) {
        WarnOnce("animator on '" + gameObject().name + "' has no state '" + std::string(name) + "'");
        return false;
    }
    current = found->first;
    clip = &found->second;
    elapsedMicros = 0;
    enteredFrame = Time::frameCount();
    return true;
}

void Animator::TakeTransition()
{
    for (const Transition& transition : transitions) {
        // Passing over the current state keeps a flag that stays set from restarting it every
        // frame.
        if (transition.toState == current || (!transition.fromState.empty() && transition.fromState != current))
            continue;
        // Enter fails for an unknown state, and the search then goes on to the later transitions.
        if (GetBool(transition.flag) == transition.value && Enter(transition.toState))
            return;
    }
}

void Animator::Sample()
{
    // A looping clip wraps, so 3.2 s into a 1.5 s clip samples 0.2 s, and exactly 1.5 s samples
    // its start; other clips stop at their last moment.
    std::int64_t length = lengthMicros();
    std::int64_t at = elapsedMicros;
    if (length <= 0)
        at = 0;
    else if (clip->loop)
        at %= length;
    else
        at = std::min(at, length);
    float time = static_cast<float>(static_cast<double>(at) * 1e-6);
    // A track without keys is skipped, since its sample of 0 would overwrite the target's own
    // value.
    for (const AnimationTrack& track : clip->tracks)
        if (!track.keys().empty())
            Apply(track, track.Sample(time));
}

void Animator::Apply(const AnimationTrack& track, float value)
{
    // The path is looked up anew for each sample, so no pointer to a descendant is kept that could
    // go stale.
    GameObject* target = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
    if (!target) {
        WarnOnce("animator on '" + gameObject().name + "': state '" + current + "' animates '" + track.path +
                 "', which does not exist");
        return;
    }
    if (track.property == AnimatedProperty::Visible) {
        target->SetActive(value >= 0.5f);
    } else if (track.property == AnimatedProperty::ScaleUniform) {
        target->localScale = {value, value};
    } else if (float* field = Field(*target, track.property)) {
        *field = value;
    } else {
        WarnOnce("animator on '" + gameObject().name + "': state '" + current + "' colours '" + target->name +
                 "', which has no sprite or text");
    }
}

void Animator::WarnOnce(std::string message)
{
    // The whole text is the key, so the same problem in another state is reported separately.
    if (reported.insert(message).second)
        Log::Warning(message);
}

std::int64_t Animator::lengthMicros() const { return std::llround(static_cast<double>(clip->length) * 1e6); }
