#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

class Animator;
class GemFlight;
class TextField;

// The end popup of a challenge: won or lost as the board and the level's
// outcome said (not by counting the score), the reward, flown into the gem
// counter on the first win only, and the buttons, which come a while after
// it opens. After a loss it offers a retry at once only for a challenge won
// before; an unwon one is retried after a video, or given up. A first win
// also offers its reward five times over for a video, once: the button goes
// when the extra gems fly in. A win again has no reward to multiply and no
// such button.
//
// A component of the popup, made with each scene; the board marks it
// through MenuController before the popup opens, and it sets itself up the
// first time it shows.
class ChallengeEndPopupManager : public Component {
public:
    static constexpr float transferDelay = 0.3f;
    static constexpr float buttonsDelay = 2.2f;

    int challengeNo = 0;
    bool failedChallenge = false;
    // Won for the first time; the reward is already in the gem total.
    bool firstSuccess = false;
    int reward = 0;
    Ref<TextField> rewardText;
    // The parts of each look: its title and what it tells.
    std::vector<Ref<GameObject>> failMessage;
    std::vector<Ref<GameObject>> successMessage;
    Ref<GameObject> failButtons;
    Ref<GameObject> successButtons;
    Ref<GameObject> retryWithAdButton;
    Ref<GameObject> retryButton;
    // Among the success buttons: the reward five times over for a video.
    Ref<GameObject> doubleGemButton;
    // Flies the reward from its pile to the gem counter.
    Ref<GemFlight> gemFlight;
    Ref<Animator> popupAnimator;
    // The reward has been shown as transferred, or there is none to show.
    bool gemTransferred = false;

    void TransferGems();
    void ShowButtons();
    // The reward of a first win multiplied, once; returns the gems it adds
    // (none after a loss, a win again or a second time), for the caller to
    // put in the balance before FlyInMultipliedReward.
    int MultiplyReward(int factor);
    // Flies the multiplied reward in over the counter's number, over a
    // flight still running, and takes the button away.
    void FlyInMultipliedReward();

protected:
    void Start() override;

private:
    void FlyToTheBalance();

    bool rewardMultiplied = false;
};
