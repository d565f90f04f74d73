#pragma once

#include <string>
#include <vector>

// What an animation track drives on its target object. Colour channels act on
// the target's SpriteRenderer, or its TextField when it has no sprite.
// Visible switches the target on (value at least 0.5) or off.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    ScaleUniform,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Visible,
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// One property of one object over time: keyframes in time order, joined by
// straight lines (held from key to key for Visible). Before the first key the
// first value holds, after the last key the last value. Owned by its clip.
class AnimationTrack {
public:
    // The object below the animated one, "" for the animated object itself,
    // "a/b" for a deeper descendant.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;

    // Adds a key, keeping the keys in time order whatever order they come in.
    AnimationTrack& Key(float time, float value);
    const std::vector<Keyframe>& keys() const { return keyframes; }
    // The value at a time; 0 on a track without keys.
    float Sample(float time) const;

private:
    std::vector<Keyframe> keyframes;
};

// A named state's animation: a length, whether it loops, and tracks. Clips are
// scene values built in code and copied into an Animator, which plays them.
//
//     AnimationClip enlarge(0.3f);
//     enlarge.Track("hoop", AnimatedProperty::ScaleUniform).Key(0, 1).Key(0.3f, 1.3f);
struct AnimationClip {
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    explicit AnimationClip(float seconds = 0, bool looping = false) : length(seconds), loop(looping) {}

    // The track of this path and property, made empty on first use. The
    // reference is for adding keys at once: a later Track call may move it.
    AnimationTrack& Track(std::string path, AnimatedProperty property);
};
