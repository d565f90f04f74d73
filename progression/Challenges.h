#pragma once

#include "progression/BossLevel.h"
#include "progression/Challenge.h"

#include <array>

// The catalog of the 20 challenges and 7 boss level variants, and the
// player's state of every challenge: opened (paid for), won at least once,
// best result. Static for the whole process: start-up builds it
// (UpdateChallenges, after the active language is loaded), a language change
// rebuilds it, and the three Update operations write each state change
// through to the store and save it at once.
//
// A challenge is named by its number, the 0-based index into challengeList.
// The state arrays hold only 0 or 1: a stored state other than 0 or 1 reads
// as 1 (the key was written, so it counts as set) and a negative stored best
// reads as 0 (no result); both are logged and the stored keys are left as
// they are.
class Challenges {
public:
    static constexpr int noOfChallenges = 20;
    static constexpr int noOfBossLevels = 7;

    static inline std::array<Challenge, noOfChallenges> challengeList;
    // 1 = opened (paid for), 0 = not.
    static inline std::array<int, noOfChallenges> challengeOpenStates{};
    // 1 = won at least once, 0 = never.
    static inline std::array<int, noOfChallenges> challengeSuccessStates{};
    // Lower is better: balls used (shootout) or whole seconds (timed, star); 0 = none yet.
    static inline std::array<int, noOfChallenges> challengeBestScores{};
    static inline std::array<BossLevel, noOfBossLevels> bossLevelList;

    // Rebuilds every record in the active language and reloads the states.
    static void UpdateChallenges();
    // Reads "challengeOpenState_n", then "challengeSuccessState_n", then
    // "challengeBestScore_n" for n = 0 to 19 (absent means 0).
    static void SetChallengeStates();
    // Each marks the challenge, stores and saves; a number outside the
    // catalog is logged and changes nothing.
    static void UpdateChallengeOpenState(int challengeNo);
    static void UpdateChallengeSuccessState(int challengeNo);
    // Records `score` when there is no best yet or it is lower than the best.
    static void UpdateBestScore(int challengeNo, int score);
    // The variant for GameController's current level, drawn from the bosses'
    // stream (which the caller seeds with the day of the month): index 0
    // below level 25, 0 to 4 up to level 99, 1 to 6 from level 100.
    static BossLevel GetRandomBossLevel();
    // Whether the challenge-unlocked popup is due on Play: the current level
    // is 10, 20, ... 200 and the challenge unlocked there is not open yet.
    // False from level 210 on, where no challenge is left. Opening the popup
    // is MenuController's (MenuController::OpenChallengeUnlockedPopup).
    static bool OpenChallengeUnlockedPopup();
};
