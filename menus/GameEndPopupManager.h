#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Animator;
class ButtonManager;
class GemFlight;
class SpriteRenderer;
class TextField;
class TextLocalizerUI;

// The end popup of a cleared regular level and of an endless run. It opens
// on the level's result with the counter still on the balance before the
// level's gems, which the win has already stored; 2.2 s later its buttons
// come in, the settings button comes back and the gems fly into the counter.
// The five-fold video flies the extra gems the same way, once, and takes its
// button away. Hidden for a store or the settings, it cuts a flight short;
// shown again, it shows the final numbers and does not fly again.
//
// A component of each of the two popups (MenuController's successPopupManager
// and failPopupManager), made with the scene; every field is a scene value
// that may be missing.
class GameEndPopupManager : public Component {
public:
    // From the popup's start to its buttons, and from them to the flight.
    static constexpr float buttonsDelay = 2.2f;
    static constexpr float transferDelay = 0.1f;

    // The endless popup's band under the top row, down from the screen's top edge.
    Ref<GameObject> topShadowTransform;
    Ref<SpriteRenderer> topShadowSprite;
    // The success popup's headings for a normal and a boss level, and the
    // cleared level's number.
    Ref<GameObject> successPopupLevelText;
    Ref<GameObject> successPopupBossLevelText;
    Ref<TextLocalizerUI> successPopup_levelNo;
    // The level's gems.
    Ref<TextField> currentGemCountText;
    // The endless run's score and the best score.
    Ref<TextField> failPopup_score;
    Ref<TextField> failPopup_bestScore;
    Ref<GameObject> doubleGemButton;
    // The gems that fly, from where the first of them lies.
    Ref<GemFlight> gemFlight;
    // Plays "SecondPartAnimation": the buttons come in.
    Ref<Animator> popupAnimator;
    // Their marks tell, after the flight, what the new balance affords.
    Ref<ButtonManager> ballStoreButton;
    Ref<ButtonManager> flipperStoreButton;
    Ref<ButtonManager> backgroundStoreButton;

    bool gemTransferred() const { return transferred; }

    void ShowButtons();
    // Flies the gems from the number the counter shows to the stored
    // balance; a flight still running starts again from the pile.
    void TransferGems();
    void UpdateGemCount();
    void UpdateCurrentGemCount();
    void DisableDoubleGemsButton();
    void SetTopShadowPosition();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void AfterTransfer();

    bool shownBefore = false;
    bool transferred = false;
    Vec3 gemStartPosition;
};
