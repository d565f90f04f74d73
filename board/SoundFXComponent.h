#pragma once

#include "engine/Component.h"
#include "services/SoundFXOutput.h"

#include <string>

// The base of a board piece with a sound output of its own (a ball, a
// basket, the bonus pick-up and its timer ring, a collectible, a counter):
// `efxSource` plays its clips and follows the player's sound switch while the
// piece is enabled. The source is a scene value, handed over before the piece
// wakes; a derived piece that overrides OnEnable or OnDisable calls these.
class SoundFXComponent : public Component {
public:
    SoundFXOutput efxSource;

    // Plays `clip` on efxSource, cutting what it was playing.
    void PlayFX(const std::string& clip) { efxSource.Play(clip); }
    void MuteAudioSource() { efxSource.Mute(); }
    void UnmuteAudioSource() { efxSource.Unmute(); }

protected:
    void OnEnable() override
    {
        efxSource.FollowSoundSwitch();
        efxSource.MuteIfSoundFXOff();
    }
    void OnDisable() override { efxSource.StopFollowingSoundSwitch(); }
};
