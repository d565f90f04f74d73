#pragma once

#include "core/GameTypes.h"

#include <string>

// One challenge of the catalog: its kind, limits, price, first-win reward and
// the regular level from which it can be opened, with its task text in the
// language that was active when it was made. Made only by
// Challenges::UpdateChallenges, which rebuilds all of them on a language
// change; lives in Challenges::challengeList until the next rebuild.
class Challenge {
public:
    Challenge() = default;
    Challenge(float duration, int targetScore, ChallengeType type, int price, int reward, int unlockLevel);

    // The localized task text of a kind with its target and its time limit
    // (or ball count) filled in. Boss levels use the timed text.
    static std::string TaskText(ChallengeType type, int targetScore, float duration);

    // Timed and star: the time limit in seconds; shootout: the balls granted.
    float challengeDuration = 0;
    // Timed and shootout: baskets to score; star: stars to collect.
    int challengeTargetScore = 0;
    ChallengeType challengeType = ChallengeType::timed;
    std::string challengeMessage;
    int challengePrice = 0;
    int challengeReward = 0;
    int challengeUnlockLevel = 0;
};
