#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <string>

class TextField;
class TextLocalizerUI;

// One card of the challenges screen: the challenge's kind by picture and
// title, the level that unlocks it, its price and reward, its state by a mark
// (locked, opened but never won, won) and, once won, the best result; its
// buttons open it, play it again, or play it again after a video.
//
// Made by ChallengeManager from the card template, one per challenge; it
// starts in the locked look (the lock shown, the reward and every button
// hidden), is filled once and shows its state again each time the screen is
// shown.
class ChallengeDisplayManager : public Component {
public:
    // After the screen is shown again, the state follows this much later.
    static constexpr float refreshDelay = 0.15f;

    int challengeNo = 0;
    std::array<Ref<GameObject>, 3> challengeImages;
    // Hidden while locked.
    Ref<GameObject> reward;
    Ref<GameObject> openChallengeButton;
    Ref<GameObject> replayButton;
    Ref<GameObject> watchAdButton;
    Ref<GameObject> challengeLockedImage;
    Ref<GameObject> challengeSucceededImage;
    Ref<GameObject> challengeFailedImage;
    // Shows the best result of a won challenge.
    Ref<GameObject> bestScore;
    Ref<TextLocalizerUI> challengeName;
    Ref<TextLocalizerUI> unlockMessage;
    Ref<TextField> rewardText;
    Ref<TextField> priceText;
    Ref<TextField> bestScoreText;
    bool isSet = false;

    // The best result as the card shows it: balls for a shootout ("9"),
    // seconds for the others ("00:09", "00:23").
    static std::string BestResultText(ChallengeType type, int best);

    void SetChallenge();
    void UpdateChallenge();

protected:
    void OnEnable() override;
};
