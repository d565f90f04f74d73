#pragma once

#include <string>

// One variant of a boss level: the time limit, the baskets to score and the
// localized task text. Made by Challenges::UpdateChallenges (rebuilt on a
// language change) and handed out by value by Challenges::GetRandomBossLevel.
class BossLevel {
public:
    BossLevel() = default;
    BossLevel(float duration, int score);

    float challengeDuration = 0;
    int challengeTargetScore = 0;
    std::string challengeMessage;
};
