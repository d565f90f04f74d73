#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <string>

// A sound emitter on a scene object, playing one clip at a time: playing
// again cuts off what it was playing. Pitch is taken when a clip starts;
// volume and mute follow the fields while it plays, from the next frame on. A
// muted source still plays, silently, so it reads as playing and is heard
// from where it has got to when unmuted. Owned by its object; disabling or
// destroying it stops its sound.
class AudioSource : public Component {
public:
    std::string clip;
    float pitch = 1;
    float volume = 1;
    bool mute = false;

    void Play();
    void PlayClip(std::string clipName);
    void Stop();
    bool isPlaying() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float HeardVolume() const { return mute ? 0 : volume; }

    std::uint64_t voice = 0;
    float appliedVolume = 0;
};
