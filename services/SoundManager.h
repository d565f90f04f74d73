#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>

class AudioSource;
class Engine;

// The game's sound effects on three channels (main, secondary, auxiliary),
// and the player's sound switch, stored as "SoundFXOn". Each channel plays
// one clip at a time, so a new sound on a channel cuts the one before it.
// Objects with sound sources of their own follow the switch through
// OnToggleSoundFXOn and OnToggleSoundFXOff, and mute themselves on enabling
// while SoundFXOff() holds. At wake it also applies the stored haptics
// setting ("HapticOn") to GameController::useHaptics.
//
// A component on the lasting "SoundManager" object (AddSoundManager). The
// first to wake becomes `instance` and lives to the end of the process, so the
// channels keep their mute state across scene loads; every later copy
// destroys itself at once.
class SoundManager : public Component {
public:
    static inline SoundManager* instance = nullptr;

    static inline Event OnToggleSoundFXOn;
    static inline Event OnToggleSoundFXOff;

    Ref<AudioSource> efxSource;
    Ref<AudioSource> efxSource2;
    Ref<AudioSource> efxSource3;
    float lowPitchRange = 0.9f;
    float highPitchRange = 1.1f;
    float defaultPitch = 1;

    // Main channel at defaultPitch.
    void PlayFX(const std::string& clip);
    // Main channel at a pitch drawn from [lowPitchRange, highPitchRange].
    void PlayRandomizedFX(const std::string& clip);
    // Secondary and auxiliary channels, at whatever pitch they have.
    void PlaySecondaryFX(const std::string& clip);
    void PlayAuxilaryFX(const std::string& clip);

    // Flips the sound switch: stores it, mutes or unmutes the three channels,
    // raises the matching event and sends "SFX_disabled" or "SFX_enabled".
    void ToggleSoundEffects();

    // True when the player has switched sound effects off ("SoundFXOn" stored as 0).
    static bool SoundFXOff();
    // The heavy-impact pulse of a scored basket, given only while
    // GameController::useHaptics is on.
    static void HeavyImpact();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MuteChannels(bool muted);
};

// Puts the lasting "SoundManager" object with its three channels in the
// scene. Called on every load right after AddLastingObjects (the haptics
// setting goes into the GameController made there); on reloads the new copy
// removes itself.
void AddSoundManager(Engine& engine);
