#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class GameObject;

// The settings popup's two switches, sound effects and haptic feedback. Each
// switch shows an "off" mark while it is off. The sound switch itself belongs
// to SoundManager; this screen forwards to it and follows its events to keep
// the mark right. The haptic switch is its own: stored as "HapticOn" and
// applied to GameController::useHaptics.
//
// A component of the settings popup, made with each scene and held by
// MenuController (settingsMenuManager), whose switch buttons forward here.
class SettingsMenuManager : public Component {
public:
    Ref<GameObject> soundFXOffToggle;
    Ref<GameObject> hapticOffToggle;

    void ToggleSoundEffects();
    // Flips the haptic switch, stores it and sends "haptic_disabled" or
    // "haptic_enabled".
    void ToggleHapticFeedback();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Subscription soundOn;
    Subscription soundOff;
};
