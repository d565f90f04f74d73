#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "services/SoundFXOutput.h"

#include <string>
#include <vector>

class GameObject;
class ParticleEffect;

// The ring that shows the time left of a taken bonus: its two halves turn
// away, each under a mask over its own side, as the 15 s run out, then the
// ring vanishes. A scored double-score
// basket makes it vanish early. A component on the board's bonus timer
// object, which is shown when a bonus is taken and hides itself once the
// ring is reset; it lives with the scene.
class BonusTimerManager : public Component {
public:
    // One icon per BonusType.
    std::vector<Ref<GameObject>> bonuses;
    // Share of the time elapsed, 0 to 1.
    float progress = 0;
    // Progress per second.
    float progressSpeed = 0;
    Ref<GameObject> progressBarRightPart;
    Ref<GameObject> progressBarLeftPart;
    SoundFXOutput efxSource;
    std::string disappearSound;
    Ref<ParticleEffect> disappearFX;
    Ref<GameObject> timerImage;

    void SetBonusTimer();
    void UpdateCircularProgressBar();
    void VanishTimer();
    void ResetProgressBar();
    void PlayFX(const std::string& clip);
    void MuteAudioSource();
    void UnmuteAudioSource();

    bool CallOperation(std::string_view name) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
