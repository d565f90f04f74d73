#pragma once

#include "board/SoundFXComponent.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class GameObject;
class ParticleEffect;

// The ring that shows the time left of a taken bonus: its two halves turn
// away, each under a mask over its own side, as the bonus effect runs out, then the
// ring vanishes. A scored double-score
// basket makes it vanish early. A component on the board's bonus timer
// object, which is shown when a bonus is taken and hides itself once the
// ring is reset; it lives with the scene.
class BonusTimerManager : public SoundFXComponent {
public:
    // One icon per BonusType.
    std::vector<Ref<GameObject>> bonuses;
    // Share of the time elapsed, 0 to 1.
    float progress = 0;
    // Progress per second.
    float progressSpeed = 0;
    Ref<GameObject> progressBarRightPart;
    Ref<GameObject> progressBarLeftPart;
    std::string disappearSound;
    Ref<ParticleEffect> disappearFX;
    Ref<GameObject> timerImage;

    void SetBonusTimer();
    void UpdateCircularProgressBar();
    void VanishTimer();
    void ResetProgressBar();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
