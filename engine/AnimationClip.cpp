/*
 * Builds animation tracks and reads values from them. Key inserts in time order, which is what
 * lets Sample find the keys around a moment by binary search.
 */
#include "engine/AnimationClip.h"

#include "engine/Math.h"

#include <algorithm>

AnimationTrack& AnimationTrack::Key(float time, float value)
{
    // A key at an already used time goes after the earlier one, so two keys at one time make a
    // jump.
    auto later = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    keyframes.insert(later, Keyframe{time, value});
    return *this;
}

float AnimationTrack::Sample(float time) const
{
    if (keyframes.empty())
        return 0;
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    if (next == keyframes.begin())
        return keyframes.front().value;
    auto previous = next - 1;
    if (next == keyframes.end() || property == AnimatedProperty::Visible)
        return previous->value;
    // The next key is strictly later than the time, so span is above zero. Keys (0, 1) and (0.3,
    // 1.3) give 1.15 at 0.15.
    float span = next->time - previous->time;
    return Lerp(previous->value, next->value, (time - previous->time) / span);
}

AnimationTrack& AnimationClip::Track(std::string path, AnimatedProperty property)
{
    for (AnimationTrack& track : tracks)
        if (track.path == path && track.property == property)
            return track;
    AnimationTrack& track = tracks.emplace_back();
    track.path = std::move(path);
    track.property = property;
    return track;
}
