#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Animator;

// The save-me popup: a second chance (extra balls in a shootout) for a
// rewarded video, under a ring that empties clockwise in five seconds. The
// decline comes only after 2 s, so that the tap that was meant for the
// flippers does not throw the offer away; when the ring is empty the video
// button is covered and the decline is the way on. In an endless run or a
// challenge its small buttons come in a little later.
//
// A component of the popup, made with the scene; it starts afresh each time
// the popup is shown.
class GameOverDisplayManager : public Component {
public:
    static constexpr float replayButtonDelay = 2;
    static constexpr float smallButtonsDelay = 2.3f;

    // The halves of the ring, turned about the view axis.
    Ref<GameObject> progressBarRightPart;
    Ref<GameObject> progressBarLeftPart;
    // Over the video button once the ring is empty.
    Ref<GameObject> watchAdButton_Off;
    // Declines the offer.
    Ref<GameObject> restartButton;
    Ref<GameObject> smallButtons;
    // The decline's labels: a fresh try, or a diamond level's result.
    Ref<GameObject> tryAgainText;
    Ref<GameObject> continueText;
    // The headings: a second chance, or a shootout's extra balls.
    Ref<GameObject> secondChanceText;
    Ref<GameObject> extraBallsText;
    // From 0 to 1 as the ring empties.
    float progress = 0;
    // Per second.
    float progressSpeed = 0.2f;
    Ref<Animator> popupAnimator;

    // The ring ran out: the offer is over.
    bool timeIsUp() const { return progress >= 1; }

    void ResetProgressBar();
    // The ring emptied at once, with what the countdown brings on its way:
    // the video covered and the decline's buttons in.
    void RunOut();
    void UpdateCircularProgressBar();
    void ActivateReplayButton();
    void ActivateSmallButtons();

protected:
    void OnEnable() override;
    void Update() override;
};
